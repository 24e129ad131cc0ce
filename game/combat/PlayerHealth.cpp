#include "game/combat/PlayerHealth.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/ads/GoogleAds.h"
#include "game/ads/VantorAds.h"
#include "game/rescue/GameManager.h"

void PlayerHealth::Start() {
    // The hero is spawned from a template, so its widgets live on the mission manager.
    GameManager& gm = *GameManager::instance;
    nameTxt = gm.playerNameTxt;
    healthbar = gm.playerHealthBar;
    healthPercentageTxt = gm.playerHealthPercentageTxt;
    nameTxt->text = gm.playerNames[engine::Prefs::GetInt("currentSelectedCar")];
}

void PlayerHealth::ApplyDemage(int demage) {
    HealthManager::ApplyDemage(demage);
    GameManager& gm = *GameManager::instance;
    // isGame guards the death: a second hit on the fallen hero only refreshes the bar.
    if (health == 0 && gm.isGame) {
        gm.isGame = false;
        engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->CrossFade("Death", 0.0f);
        gm.audioSource->PlayOneShot(gm.playerDeathAudio);
        Invoke("levelFaield", 2.0f);
    }
}

void PlayerHealth::levelFaield() {
    // Without an adapter on the scene there is no video to offer.
    bool vantorReady = VantorAds::Instance && VantorAds::Instance->isloadedRewardedVideoAd;
    bool googleReady = GoogleAds::Instance && GoogleAds::Instance->isloadedRewardedAd();
    if (vantorReady || googleReady)
        GameManager::instance->ShowRewardedAdPanel();
    else
        GameManager::instance->LevelFailed();
}

void PlayerHealth::Reflect(engine::TypeBuilder<PlayerHealth>& t) {
    t.base<HealthManager>().method<&PlayerHealth::levelFaield>("levelFaield");
}
