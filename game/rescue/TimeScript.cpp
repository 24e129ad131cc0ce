#include "game/rescue/TimeScript.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/ads/AdManager.h"
#include "game/ads/GoogleAds.h"
#include "game/ads/VantorAds.h"
#include "game/rescue/GameManager.h"

void TimeScript::OnEnable() {
    text = GetComponent<engine::Text>();
    StartCoroutine(startTime());
}

void TimeScript::OnDisable() {
    StopAllCoroutines();
}

// 5 down to 0, then 2 s more: the player has 7 s of game time from the offer's appearance.
engine::Routine TimeScript::startTime() {
    for (int left = 5; left >= 0; --left) {
        text->text = "00 : 0" + std::to_string(left);
        co_await engine::WaitForSeconds(left > 0 ? 1.0f : 2.0f);
    }
    panelhideaAnimations->Restart("hide");
    GameManager::instance->LevelFailed();
}

// An adapter missing from the scene (no mediator object) has no video ready.
bool TimeScript::RewardedVideoReady() {
    if (VantorAds* video = VantorAds::Instance.get(); video && video->isloadedRewardedVideoAd) return true;
    GoogleAds* search = GoogleAds::Instance.get();
    return search && search->isloadedRewardedAd();
}

void TimeScript::OnButtonClick() {
    GameManager& manager = *GameManager::instance;
    manager.audioSource->PlayOneShot(manager.buttonClick);
    // With no video ready the countdown goes on.
    if (!RewardedVideoReady()) return;
    StopAllCoroutines();
    if (AdManager* ads = AdManager::Instance.get()) ads->RewardedVideo();
}

void TimeScript::Reflect(engine::TypeBuilder<TimeScript>& t) {
    t.field<&TimeScript::text>("text")
        .field<&TimeScript::panelhideaAnimations>("panelhideaAnimations")
        .method<&TimeScript::startTime>("startTime")
        .method<&TimeScript::OnButtonClick>("OnButtonClick");
}
