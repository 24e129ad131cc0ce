#pragma once
// HealthManager: a fighter's health (0..100) with its fill bar and percentage text kept in step.
// Damage arrives only through ApplyDemage; the hero and enemy subclasses add what happens at 0.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HealthManager : public engine::Component {
  public:
    int health = 100;
    engine::Ref<engine::Image> healthbar;
    engine::Ref<engine::Text> healthPercentageTxt;
    engine::Ref<engine::Text> nameTxt;

    virtual void ApplyDemage(int demage);

    static void Reflect(engine::TypeBuilder<HealthManager>& t);
};
