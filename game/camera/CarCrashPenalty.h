#pragma once
// CarCrashPenalty: on a traffic car. When the hero (tagged "Player") flies into it, the scene's coin
// penalty (CameraShake) runs once per crash. A crash is many contacts in a moment (the hero scrapes along
// a car, bounces off it, or lands between two), so contacts with any car within `crashSeconds` of the
// last penalty of that CameraShake count as the same crash. A hero walking into a car, or a car whose
// scene has no penalty, costs nothing.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

class CarCrashPenalty : public engine::Component {
  public:
    float crashSeconds = 1.0f;  // game seconds; as long as the penalty label shows

    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<CarCrashPenalty>& t);
};
