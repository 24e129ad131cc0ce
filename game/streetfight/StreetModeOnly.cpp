/*
 * Compares the saved "endless" value with the object's own flag on waking and switches the object
 * off when they differ.
 */
#include "game/streetfight/StreetModeOnly.h"

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"

void StreetModeOnly::Awake() {
    const bool endlessRun = engine::Prefs::GetInt("endless") == 1;
    if (endlessRun != endless) gameObject()->SetActive(false);
}

void StreetModeOnly::Reflect(engine::TypeBuilder<StreetModeOnly>& t) {
    t.field<&StreetModeOnly::endless>("endless");
}
