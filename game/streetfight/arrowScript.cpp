#include "game/streetfight/arrowScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void arrowScript::Awake() {
    instance = this;
}

void arrowScript::Start() {
    // Overrides whatever the manager wrote before this first start: the arrow follows the "Player".
    playerTransform = engine::GameObject::FindWithTag("Player");
}

void arrowScript::Update() {
    engine::Transform& self = *transform();
    self.LookAt(target->position());
    const engine::Vector3 hero = playerTransform->transform()->position();
    self.SetPosition({hero.x, self.position().y, hero.z + 0.3f});
}

void arrowScript::Reflect(engine::TypeBuilder<arrowScript>& t) {
    t.field<&arrowScript::target>("target").field<&arrowScript::playerTransform>("playerTransform");
}
