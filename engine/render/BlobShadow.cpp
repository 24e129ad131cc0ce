/*
 * Each LateUpdate asks Place for the disc's spot, size and alpha from the parent's world position,
 * then writes them to the disc's own transform and renderer.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
constexpr float kPlaneSide = 10.0f;  // the plane primitive's side, m
}

BlobShadow::Placement BlobShadow::Place(const Vector3& owner) const {
    // A parent below groundY counts as standing on it.
    const float height = std::max(owner.y - groundY, 0.0f);
    // At half of fadeHeight t is 0.5, so a disc of size 1 and darkness 0.55 gets size 0.75 and
    // alpha about 0.34. A fadeHeight of zero or less gives the smallest, faintest disc.
    const float t = fadeHeight > 0.0f ? std::min(height / fadeHeight, 1.0f) : 1.0f;
    return {{owner.x, groundY, owner.z}, size * (1.0f - 0.5f * t), darkness * (1.0f - 0.75f * t)};
}

void BlobShadow::LateUpdate() {
    Transform* self = transform();
    Transform* owner = self->parent();
    if (!owner) return;
    const Placement p = Place(owner->position());
    self->SetPositionAndRotation(p.position, Quaternion::identity());
    // The parent's own scale is divided out so the disc is `size` across in the world.
    const Vector3 ps = owner->lossyScale();
    // For size 1, k is 0.1, and under a parent scaled by 2 the local scale is 0.05. A zero parent
    // scale skips the division.
    const float k = p.size / kPlaneSide;
    self->SetLocalScale({ps.x != 0 ? k / ps.x : k, 1.0f, ps.z != 0 ? k / ps.z : k});
    if (MeshRenderer* r = gameObject()->GetComponent<MeshRenderer>()) r->color.a = p.alpha;
}

void BlobShadow::Reflect(TypeBuilder<BlobShadow>& t) {
    t.field<&BlobShadow::groundY>("groundY")
        .field<&BlobShadow::size>("size")
        .field<&BlobShadow::darkness>("darkness")
        .field<&BlobShadow::fadeHeight>("fadeHeight");
}

}  // namespace engine
