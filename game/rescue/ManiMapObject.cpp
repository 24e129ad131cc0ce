/*
 * Moves a map marker in a straight line each frame, either at the destination or back at the hero.
 * Update measures the distances first and picks the direction from them, so it needs GameManager's
 * player and DestinationObject to be set. The two public turning methods share TurnTowards and
 * change the rotation only.
 */
#include "game/rescue/ManiMapObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "game/rescue/GameManager.h"

namespace {
constexpr float kLeash = 190.0f;       // m from the hero
// At 60 frames a second this makes 300 m/s, at 30 only 150 m/s.
constexpr float kStepPerFrame = 5.0f;  // m per frame, whatever the frame time
constexpr float kTurnFactor = 15.0f;   // interpolation factor of the turn; clamped to 1, so it turns at once
}  // namespace

void ManiMapObject::Start() {
    parent = engine::Ref<engine::Transform>(transform());
    zerovector = engine::Vector3::zero();
}

void ManiMapObject::Update() {
    const engine::Vector3 hero = GameManager::instance->player->transform()->position();
    const engine::Vector3 destination = DestinationObject->position();
    const engine::Vector3 here = transform()->position();
    dis_Player_Destination = engine::Vector3::Distance(hero, destination);
    dis_Player_ThisObject = engine::Vector3::Distance(here, hero);
    dis_ThisObject_DestinationObject = engine::Vector3::Distance(here, destination);
    // Both distances must exceed the leash to pull the marker back. With the destination 500 m
    // from the hero, a marker 192 m out on the line between them steps back to 187 m, and the next
    // frame goes forward to 192 m again.
    if (dis_Player_Destination > kLeash && dis_Player_ThisObject > kLeash)
        transform()->SetPosition(engine::Vector3::MoveTowards(here, hero, kStepPerFrame));
    else
        transform()->SetPosition(engine::Vector3::MoveTowards(here, destination, kStepPerFrame));
}

// Turns about the vertical axis only: dropping the height difference keeps the marker level.
void ManiMapObject::TurnTowards(const engine::Vector3& point) {
    engine::Vector3 direction = point - transform()->position();
    direction.y = 0.0f;
    // Directly above, below or on the point there is no heading to look along, so the rotation
    // stays.
    if (direction == engine::Vector3::zero()) return;
    const engine::Quaternion look = engine::Quaternion::LookRotation(direction);
    transform()->SetRotation(
        engine::Quaternion::Slerp(transform()->rotation(), look, engine::Mathf::Clamp01(kTurnFactor)));
}

void ManiMapObject::RotateTowardPlayer() {
    TurnTowards(GameManager::instance->player->transform()->position());
}

void ManiMapObject::RotateTowardDestinationObject() {
    TurnTowards(DestinationObject->position());
}

void ManiMapObject::Reflect(engine::TypeBuilder<ManiMapObject>& t) {
    t.field<&ManiMapObject::dis_Player_Destination>("dis_Player_Destination")
        .field<&ManiMapObject::dis_Player_ThisObject>("dis_Player_ThisObject")
        .field<&ManiMapObject::dis_ThisObject_DestinationObject>("dis_ThisObject_DestinationObject")
        .field<&ManiMapObject::DestinationObject>("DestinationObject")
        .field<&ManiMapObject::parent>("parent")
        .field<&ManiMapObject::onetime>("onetime")
        .field<&ManiMapObject::zerovector>("zerovector")
        .method<&ManiMapObject::RotateTowardPlayer>("RotateTowardPlayer")
        .method<&ManiMapObject::RotateTowardDestinationObject>("RotateTowardDestinationObject");
}
