#include "game/streetfight/arrowScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void arrowScript::Awake() {
    instance = this;
}

void arrowScript::Start() {
    // The arrow follows the "Player". A hero still hidden for his teleport is not found: the one the
    // manager wrote just before this first start stays.
    if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player")) playerTransform = hero;
}

void arrowScript::Update() {
    // Nothing to point at or to follow (a wave enemy gone, no hero yet): it stands this frame.
    if (!target || !playerTransform) return;
    engine::Transform& self = *transform();
    self.LookAt(target->position());
    const engine::Vector3 hero = playerTransform->transform()->position();
    self.SetPosition({hero.x, self.position().y, hero.z + 0.3f});
}

void arrowScript::Reflect(engine::TypeBuilder<arrowScript>& t) {
    t.field<&arrowScript::target>("target").field<&arrowScript::playerTransform>("playerTransform");
}
