/*
 * Moves the map camera with the hero: Start takes him from the GameManager, replacing a target set
 * in the scene, and LateUpdate copies his place and heading.
 */
#include "game/rescue/miniCameraScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/rescue/GameManager.h"

void miniCameraScript::Start() {
    MiniMapTarget = engine::Ref<engine::Transform>(GameManager::instance->player->transform());
}

void miniCameraScript::LateUpdate() {
    engine::Transform& self = *transform();
    const engine::Vector3 target = MiniMapTarget->position();
    self.SetPosition({target.x, self.position().y, target.z});
    const engine::Vector3 own = self.eulerAngles();
    // With own tilt 90 and the hero heading 30, the result is (90, 30, own roll).
    self.SetEulerAngles({own.x, MiniMapTarget->eulerAngles().y, own.z});
}

void miniCameraScript::Reflect(engine::TypeBuilder<miniCameraScript>& t) {
    t.field<&miniCameraScript::MiniMapTarget>("MiniMapTarget");
}
