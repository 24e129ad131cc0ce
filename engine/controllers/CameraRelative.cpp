#include "engine/controllers/CameraRelative.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

namespace engine::controllers {

namespace {
constexpr const char* kMainCameraTag = "MainCamera";
// Below this squared length a direction counts as none.
constexpr float kTiny = 1e-8f;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}
}  // namespace

Transform* ResolveCamera(const Ref<Transform>& field, Ref<Transform>& found) {
    if (Transform* t = field.get()) return t;
    Transform* cached = found.get();
    if (cached && cached->gameObject()->activeInHierarchy() && cached->CompareTag(kMainCameraTag))
        return cached;
    GameObject* go = GameObject::FindWithTag(kMainCameraTag);
    found = go ? go->transform() : nullptr;
    return found.get();
}

Vector3 StickDirection(const Transform* camera, float h, float v, bool keepPitch) {
    Vector3 right = Vector3::right();
    Vector3 forward = Vector3::forward();
    if (camera) {
        Vector3 r = Flat(camera->right());
        // A camera rolled onto its side has no horizontal right; its up then points the way instead.
        if (r.sqrMagnitude() < kTiny) r = Flat(camera->up());
        if (r.sqrMagnitude() >= kTiny) {
            right = r.normalized();
            // Right × up is the flattened view, even for a camera looking straight down.
            forward = Vector3::Cross(right, Vector3::up());
        }
        if (keepPitch) forward = camera->forward();
    }
    Vector3 dir = right * h + forward * v;
    float length = std::sqrt(h * h + v * v);
    if (dir.sqrMagnitude() < kTiny || length < 1e-6f) return Vector3::zero();
    return dir.normalized() * (length > 1.0f ? 1.0f : length);
}

void TurnToward(Transform* t, const Vector3& direction, float maxDeg) {
    Vector3 flat = Flat(direction);
    if (flat.sqrMagnitude() < kTiny) return;
    Quaternion goal = Quaternion::LookRotation(flat.normalized());
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), goal, maxDeg));
}

}  // namespace engine::controllers
