#include "game/streetfight/StreetSpawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void StreetSpawnPoint::OnEnable() {
    // Only an active hero is found: once hidden for the teleport he keeps the place he was given.
    engine::GameObject* hero = engine::GameObject::FindWithTag("Player");
    if (!hero) return;
    hero->transform()->SetPosition(transform()->position());
    hero->transform()->SetRotation(transform()->rotation());
}

void StreetSpawnPoint::Reflect(engine::TypeBuilder<StreetSpawnPoint>&) {}
