/*
 * Update adds the offset in world space to the position of the object Start looked up, so turning
 * that object does not swing the camera round it.
 */
#include "game/camera/cameraScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void cameraScript::Start() { player = engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("Player")); }

void cameraScript::Update() {
    transform()->SetPosition(player->transform()->position() + engine::Vector3{0.0f, 1.0f, -5.0f});
}

void cameraScript::Reflect(engine::TypeBuilder<cameraScript>& t) { t.field<&cameraScript::player>("player"); }
