#pragma once
// HealthObjectScript: a health pickup. The hero (the object tagged "Player") touching its trigger heals
// by kHeal, never above his full health, and the pickup is gone.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Collider;
}

class HealthObjectScript : public engine::Component {
  public:
    static constexpr int kHeal = 50;

    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<HealthObjectScript>& t);

  private:
    bool taken_ = false;  // two of the hero's colliders touching in one step heal once
};
