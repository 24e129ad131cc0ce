#pragma once
// StreetPlayerHealth: the street-fight hero's health. The manager fills it from the hero's power row;
// enemy blows take from it (a blow shows as "Hit") and pickups give back (never above maxHealth). At
// 0 the hero falls: the "Death" state, the controls off, and the level lost 2 s later (the delayed
// call "HeroFell").
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class StreetPlayerHealth : public engine::Component {
  public:
    int health = 0;
    int maxHealth = 0;
    engine::Ref<engine::Image> healthBar;  // fill = health / maxHealth
    engine::Ref<engine::Text> healthTxt;   // optional
    // Both unset (a hero spawned from his template): the HUD's, from StreetHeroHud, as he wakes.

    void Awake() override;
    void Start() override;

    void TakeDamage(int damage);
    void Heal(int amount);
    // Full health of `value`.
    void SetFull(int value);
    void HeroFell();

    bool dead() const { return dead_; }

    static void Reflect(engine::TypeBuilder<StreetPlayerHealth>& t);

  private:
    void Refresh();
    bool dead_ = false;  // fallen: no more blows, no second failure
};
