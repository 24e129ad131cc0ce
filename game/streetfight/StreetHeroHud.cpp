/*
 * Publishes the scene's health widgets through a static instance, which is set only once Awake
 * runs.
 */
#include "game/streetfight/StreetHeroHud.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void StreetHeroHud::Awake() {
    instance = this;
}

void StreetHeroHud::Reflect(engine::TypeBuilder<StreetHeroHud>& t) {
    t.field<&StreetHeroHud::healthBar>("healthBar").field<&StreetHeroHud::healthTxt>("healthTxt");
}
