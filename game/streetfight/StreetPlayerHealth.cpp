/*
 * Takes blows and healing for the street-fight hero and keeps his bar and number in step. SetFull,
 * TakeDamage and Heal each change health and then call Refresh, which writes the new value to
 * whichever widgets are set. dead_ is the latch they share: TakeDamage sets it at 0, after which
 * blows and healing return at once, and SetFull clears it.
 */
#include "game/streetfight/StreetPlayerHealth.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/controllers/ThirdPersonCharacter.h"
#include "engine/controllers/ThirdPersonUserControl.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/streetfight/GMScript.h"
#include "game/streetfight/StreetHeroHud.h"

namespace {
template <class T>
T& Required(const engine::GameObject& object) {
    return *engine::Ref<T>(object.GetComponent<T>());
}
}  // namespace

void StreetPlayerHealth::Awake() {
    // A hero spawned from a template names no scene widgets: he shows on the HUD's.
    if (!healthBar && !healthTxt && StreetHeroHud::instance) {
        healthBar = StreetHeroHud::instance->healthBar;
        healthTxt = StreetHeroHud::instance->healthTxt;
    }
}

void StreetPlayerHealth::Start() {
    Refresh();
}

void StreetPlayerHealth::SetFull(int value) {
    maxHealth = value;
    health = value;
    dead_ = false;
    Refresh();
}

void StreetPlayerHealth::Refresh() {
    // maxHealth is 0 until it is set, and the test keeps that from being a divisor. The casts
    // matter as well: 30 of 40 gives 0.75, where integer division would give 0.
    if (healthBar && maxHealth > 0)
        healthBar->SetFillAmount(static_cast<float>(health) / static_cast<float>(maxHealth));
    if (healthTxt) healthTxt->text = std::to_string(health);
}

void StreetPlayerHealth::TakeDamage(int damage) {
    if (dead_) return;
    // Stops at 0: a blow of 8 on 5 health leaves 0, and the bar gets no negative fill.
    health = std::max(0, health - damage);
    Refresh();
    engine::GameObject& hero = *gameObject();
    if (health > 0) {
        // The blow shows, unless it lands while the hero swings one of his own.
        if (!Required<engine::ThirdPersonUserControl>(hero).IsAttacking())
            Required<engine::Animator>(hero).CrossFade("Hit", 0.1f);
        return;
    }
    // Set before the 2 s wait, so a further blow in that time returns at the top and HeroFell is
    // not scheduled twice.
    dead_ = true;
    Required<engine::Animator>(hero).CrossFade("Death", 0.1f);
    Required<engine::ThirdPersonCharacter>(hero).enabled = false;
    Required<engine::ThirdPersonUserControl>(hero).enabled = false;
    // The string has to match the method name given in Reflect.
    Invoke("HeroFell", 2.0f);
}

void StreetPlayerHealth::Heal(int amount) {
    if (dead_) return;
    health = std::min(maxHealth, health + amount);
    Refresh();
}

void StreetPlayerHealth::HeroFell() {
    GMScript::instance->levelFailed();
}

void StreetPlayerHealth::Reflect(engine::TypeBuilder<StreetPlayerHealth>& t) {
    t.field<&StreetPlayerHealth::health>("health")
        .field<&StreetPlayerHealth::maxHealth>("maxHealth")
        .field<&StreetPlayerHealth::healthBar>("healthBar")
        .field<&StreetPlayerHealth::healthTxt>("healthTxt")
        .method<&StreetPlayerHealth::TakeDamage>("TakeDamage")
        .method<&StreetPlayerHealth::Heal>("Heal")
        .method<&StreetPlayerHealth::HeroFell>("HeroFell");
}
