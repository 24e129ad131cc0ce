#include "game/frontend/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"

void SaveNotice::Start() {
    const engine::Store* store = engine::Prefs::Current();
    if (shown || !store || !store->ReadOnly()) {
        gameObject()->SetActive(false);
        return;
    }
    shown = true;
    left_ = seconds;
}

void SaveNotice::Update() {
    // Real time: the notice must not wait on a paused or slowed game.
    left_ -= engine::Time::unscaledDeltaTime;
    if (left_ <= 0.0f) gameObject()->SetActive(false);
}

void SaveNotice::Reflect(engine::TypeBuilder<SaveNotice>& t) {
    t.field<&SaveNotice::seconds>("seconds");
}
