/*
 * Publishes the checkpoint through a static instance in Awake and exposes its three references to
 * the reflection system.
 */
#include "game/streetfight/CheckPointScript.h"

#include "engine/core/GameObject.h"

void CheckPointScript::Awake() {
    instance = this;
}

void CheckPointScript::Reflect(engine::TypeBuilder<CheckPointScript>& t) {
    t.field<&CheckPointScript::toActive>("toActive")
        .field<&CheckPointScript::player>("player")
        .field<&CheckPointScript::target>("target");
}
