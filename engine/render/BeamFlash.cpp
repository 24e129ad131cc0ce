#include "engine/render/BeamFlash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace engine {

BeamFlash* BeamFlash::Spawn(const Vector3& from, const Vector3& to, const Color& color, float width, float life) {
    GameObject* go = World::Current()->CreateGameObject("BeamFlash");
    auto* beam = go->AddComponent<BeamFlash>();
    beam->from = from;
    beam->to = to;
    beam->color = color;
    beam->width = width;
    beam->life = life;
    return beam;
}

float BeamFlash::strength() const {
    if (life <= 0.0f) return 0.0f;
    return std::clamp(1.0f - age_ / life, 0.0f, 1.0f);
}

void BeamFlash::Start() {
    GameObject* child = World::Current()->CreateGameObject("Line", transform());
    line_ = child->AddComponent<MeshRenderer>();
    line_->mesh = PrimitiveType::Box;
    Place();
}

void BeamFlash::Update() {
    age_ += Time::deltaTime;
    if (age_ >= life) {
        Destroy(gameObject());
        return;
    }
    Place();
}

void BeamFlash::Place() {
    if (!line_) return;
    const Vector3 along = to - from;
    const float length = along.magnitude();
    const float k = strength();
    // Thins as it fades, and the colour runs to full brightness at its core: lit from any side, the
    // line still reads as light, not as a rod.
    const float w = std::max(width * (0.35f + 0.65f * k), 0.005f);
    transform()->SetPositionAndRotation((from + to) * 0.5f, length > 1e-4f ? Quaternion::LookRotation(along)
                                                                             : Quaternion::identity());
    line_->transform()->SetLocalScale({w, w, std::max(length, 1e-3f)});
    line_->color = {std::min(color.r * 1.6f, 1.0f), std::min(color.g * 1.6f, 1.0f), std::min(color.b * 1.6f, 1.0f),
                    color.a * k};
}

void BeamFlash::Reflect(TypeBuilder<BeamFlash>& t) {
    t.field<&BeamFlash::from>("from")
        .field<&BeamFlash::to>("to")
        .field<&BeamFlash::color>("color")
        .field<&BeamFlash::width>("width")
        .field<&BeamFlash::life>("life")
        .method<&BeamFlash::age>("age");
}

}  // namespace engine
