/*
 * Drifts a camera between two marker objects while it faces a target. Start places the camera,
 * creates the markers round it and draws the first; Update then steers by whichever marker is
 * drawn. The target must be set before Start, which reads its position without a test.
 */
#include "game/camera/cameraRoationScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

cameraRoationScript::cameraRoationScript() {
    // Two empty slots, so that Start can assign by index.
    camerPoints.Add(Ref<GameObject>());
    camerPoints.Add(Ref<GameObject>());
}

void cameraRoationScript::Start() {
    const Vector3 at = target->transform()->position();
    // With the target at (2, 1, 3), hight 4 and distance 6, the camera starts at (2, 4, 9) and the
    // markers get x 7 and -3.
    transform()->SetPosition({at.x, hight, at.z + distance});
    const Vector3 start = transform()->position();
    GameObject* right = engine::World::Current()->CreateGameObject("camerPoint0");
    right->transform()->SetPosition(start + Vector3{5.0f, 0.0f, 0.0f});
    GameObject* left = engine::World::Current()->CreateGameObject("camerPoint1");
    left->transform()->SetPosition(start + Vector3{-5.0f, 0.0f, 0.0f});
    camerPoints[0] = Ref<GameObject>(right);
    camerPoints[1] = Ref<GameObject>(left);
    index = engine::Random::RangeInclusive(0, 1);
}

void cameraRoationScript::Update() {
    engine::Transform& self = *transform();
    self.LookAt(target->transform());
    const Vector3 point = camerPoints[index]->transform()->position();
    if (Vector3::Distance(self.position(), point) > 1.0f) {
        // Each step covers a share of the gap that is left: at speed 2 and 0.1 s, 10 m shrinks to
        // 8 and then 6.4. The drift slows near the marker, so the 1 m limit ends it.
        self.SetPosition(Vector3::Lerp(self.position(), point, speed * engine::Time::deltaTime));
    } else {
        index = engine::Random::RangeInclusive(0, 1);
    }
}

void cameraRoationScript::Reflect(engine::TypeBuilder<cameraRoationScript>& t) {
    t.field<&cameraRoationScript::target>("target")
        .field<&cameraRoationScript::hight>("hight")
        .field<&cameraRoationScript::distance>("distance")
        .field<&cameraRoationScript::speed>("speed")
        .field<&cameraRoationScript::index>("index")
        .field<&cameraRoationScript::camerPoints>("camerPoints");
}
