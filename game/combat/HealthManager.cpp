/*
 * Takes damage off a fighter's health and redraws the bar and percentage text from the result on
 * each call, even when nothing was subtracted.
 */
#include "game/combat/HealthManager.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void HealthManager::ApplyDemage(int demage) {
    // A fighter already at 0 stays there: only the displays are refreshed.
    if (health >= 1) {
        // Subtracting in 64 bits keeps an extreme damage value from overflowing int before the
        // clamp; 30 health less 45 damage gives -15, stored as 0.
        long long next = static_cast<long long>(health) - demage;
        health = static_cast<int>(std::clamp<long long>(next, 0, 100));
    }
    healthbar->fillAmount = static_cast<float>(health) / 100.0f;
    healthPercentageTxt->text = std::to_string(health) + "%";
}

void HealthManager::Reflect(engine::TypeBuilder<HealthManager>& t) {
    t.field<&HealthManager::health>("health")
        .field<&HealthManager::healthbar>("healthbar")
        .field<&HealthManager::healthPercentageTxt>("healthPercentageTxt")
        .field<&HealthManager::nameTxt>("nameTxt")
        .method<&HealthManager::ApplyDemage>("ApplyDemage");
}
