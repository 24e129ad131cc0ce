#include "game/rescue/GameManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/controllers/OrbitCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/StringFormat.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/ads/AdManager.h"
#include "game/combat/EnemyAI_2.h"
#include "game/combat/Fight.h"
#include "game/combat/PlayerHealth.h"
#include "game/common/BlackFade.h"
#include "game/common/mathodClass.h"
#include "game/rescue/LevelManager.h"

namespace {

using engine::Prefs;

// A component the scene must supply on `object`: a missing one ends the calling handler with one log
// line, like any other missing scene reference.
template <class T>
T& Required(engine::GameObject& object) {
    return *engine::Ref<T>(object.GetComponent<T>());
}

// The intro camera of a mission group: the first enabled camera on an active object in it.
engine::Camera* FirstActiveCamera(engine::GameObject& group) {
    for (engine::Camera* camera : group.GetComponentsInChildren<engine::Camera>())
        if (camera->enabled) return camera;
    return nullptr;
}

// The minimap camera's follow component is whichever of its components has a "MiniMapTarget" field:
// point it at the hero and switch it on. A camera without one is left as it is.
void FollowOnMiniMap(engine::GameObject& miniMapCamera, engine::Transform* target) {
    for (const auto& component : miniMapCamera.components()) {
        const engine::TypeInfo* type = component->type();
        const engine::FieldInfo* field = type ? type->FindField("MiniMapTarget") : nullptr;
        if (!field) continue;
        std::string error;
        if (!field->set(component.get(), engine::Value::FromObject(target), error)) {
            engine::Log::Error("GameManager: '" + miniMapCamera.Path() + "' " + type->name +
                               ".MiniMapTarget: " + error);
            return;
        }
        component->enabled = true;
        return;
    }
}

// The victim model carried by the hero, found anywhere in the hero's hierarchy.
engine::GameObject& CarriedVictim(engine::GameObject& hero) {
    engine::Ref<engine::Transform> found =
        mathodClass::FindDeepChild(hero.transform(), LevelManager::instance->characterName);
    return *found->gameObject();
}

}  // namespace

AdManager* GameManager::Ads() {
    return AdManager::Instance.get();
}

engine::AudioSource& GameManager::MusicSource() const {
    return Required<engine::AudioSource>(*CameraObject);
}

void GameManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void GameManager::Start() {
    // A copy that removed itself on wake lives on until the end of the frame; it must not prepare the
    // level a second time (a second hero).
    if (instance.get() != this) return;
    isadshow = true;
    if (AdManager* ads = Ads()) ads->Google_Hide_Banner();
    LevelManager::instance->levelManger_Function();

    // The traffic starts only now, once the hero it drives around exists.
    if (car_Instantiate) car_Instantiate->enabled = true;

    auto& orbit = Required<engine::OrbitCamera>(*CameraObject);
    orbit.target = player->transform();
    orbit.enabled = true;

    if (MiniMapCamera) {
        Required<engine::Camera>(*MiniMapCamera).targetTexture = ManiMapTexture;
        FollowOnMiniMap(*MiniMapCamera, player->transform());
    }

    audioSource = GetComponent<engine::AudioSource>();
    time = LevelManager::instance->time;
    InvokeRepeating("time_Fucntion", 0.0f, 1.0f);
    BGMusic_Sound();
}

void GameManager::Update() {
    if (instance.get() != this) return;
    using engine::TouchControls;
    if (TouchControls::GetKeyDown(engine::KeyCode::Escape)) BackKey();
    if ((TouchControls::GetAxis("Horizontal") != 0.0f || TouchControls::GetAxis("Vertical") != 0.0f) &&
        !imageOneTime && handImgJoyStick->activeInHierarchy()) {
        imageOneTime = true;
        Invoke("HideJoyStickHandImage", 1.0f);
    }
    if ((TouchControls::GetAxis("Mouse X") != 0.0f || TouchControls::GetAxis("Mouse Y") != 0.0f) &&
        !trackpadeOntime && handImgTrackPade->activeInHierarchy()) {
        trackpadeOntime = true;
        Invoke("HideTrackPadeHand", 1.0f);
    }
}

// Escape (a pad's Start) is the back key: on the topmost panel it does what that panel's back or first
// button does, through the same handler; in play it pauses. The continue offer (while it counts down)
// and the loading screen have no back.
void GameManager::BackKey() {
    auto shown = [](const engine::Ref<engine::GameObject>& panel) {
        return panel && panel->activeInHierarchy();
    };
    if (shown(loadingPanel)) return;
    // The failure panel comes before the offer: an offer whose countdown ran out stays on screen.
    if (shown(rateUsPanel))
        RateUsPanel(2);  // later
    else if (shown(levelCompletePanel))
        LevelCompletePanel(1);  // menu
    else if (shown(levelFailedPanel))
        LevelFailedPanel(1);  // menu
    else if (shown(rewardAdPanel))
        return;
    else if (shown(pausePanel))
        PausePanel(1);  // resume
    else if (shown(introductionPanel))
        IntroductionPanel(1);  // start
    else if (shown(gamePlayPanel))
        GamePlayPanel(1);  // pause
}

void GameManager::time_Fucntion() {
    mint = time / 60;
    sec = time % 60;
    timeTxt->text = engine::ClockText(mint, sec);
    // The clock shows but stands still before play, while paused, after death and after the end.
    if (!isGame) return;
    time -= 1;
    if (time <= 0) {
        timeFinished->SetActive(true);
        LevelFailed();
        CancelInvoke();  // ends the clock, and any pending hint call with it
    }
}

void GameManager::BGMusic_Sound() {
    if (Prefs::GetInt("Music") == 0) MusicSource().Play();
    if (Prefs::GetInt("Sound") == 1) engine::AudioListener::volume = 0.0f;
}

void GameManager::LevelFailed() {
    isGame = false;
    audioSource->PlayOneShot(levelFailedSound);
    gamePlayPanel->SetActive(false);
    levelFailedPanel->SetActive(true);
    // The clock shows "TIME IS UP!" before it fails the mission; any other failure is the hero's fall.
    if (failReasonTxt)
        failReasonTxt->text =
            timeFinished && timeFinished->activeSelf() ? "THE TIME RAN OUT" : "THE HERO FELL";
    // One end-of-mission interstitial per scene; a second failure repeats only the panel and sound.
    if (isadshow) {
        if (AdManager* ads = Ads()) {
            ads->Intrestitial_Vantor_First();
            ads->Google_Hide_Banner();
        }
        isadshow = false;
    }
}

void GameManager::LevelComplete() {
    if (!isGame) return;  // failed already, or the hero died during the delivery fade
    isGame = false;
    audioSource->PlayOneShot(levelCompleteSound);
    gamePlayPanel->SetActive(false);

    if (!Prefs::HasKey("ratedone")) Prefs::SetInt("rate", Prefs::GetInt("rate") + 1);
    if (Prefs::GetInt("rate") == 2) {
        // The prompt's buttons lead on to the success panel; no interstitial over it.
        rateUsPanel->SetActive(true);
        Prefs::SetInt("rate", 0);
    } else {
        levelCompletePanel->SetActive(true);
        if (isadshow) {
            if (AdManager* ads = Ads()) {
                ads->Intrestitial_Vantor_First();
                ads->Google_Hide_Banner();
            }
            isadshow = false;
        }
    }

    Prefs::SetInt("level" + std::to_string(Prefs::GetInt("Level") - 1), 1);
    const LevelManager& table = *LevelManager::instance;
    levelScoreTxt->text = std::to_string(table.levelScore);
    const int elapsed = table.time - time;  // s
    timeTake->text = engine::ClockText(elapsed / 60, elapsed % 60);
    Prefs::SetInt("Cash", Prefs::GetInt("Cash") + table.levelScore);
}

engine::Routine GameManager::LoadScene(engine::Ref<engine::GameObject> PanelToHide, int SceneIndex) {
    PanelToHide->SetActive(false);
    loadingPanel->SetActive(true);
    engine::SceneManager::LoadSceneAsync(SceneIndex);
    co_await engine::NextFrame();
}

void GameManager::IntroductionPanel(int btn) {
    if (btn != 1) return;
    audioSource->PlayOneShot(buttonClick);
    isGame = true;
    introductionPanel->SetActive(false);
    gamePlayPanel->SetActive(true);

    engine::Ref<engine::Camera> introCamera = FirstActiveCamera(*levelObject);
    engine::Destroy(introCamera->gameObject());
    Required<engine::Camera>(*CameraObject).enabled = true;

    for (engine::GameObject* enemy : engine::GameObject::FindGameObjectsWithTag("Enemy"))
        Required<EnemyAI_2>(*enemy).enabled = true;

    // The burning-building and gas-station missions bring their own effects; the group's ambient
    // sounds go quiet for them.
    engine::Ref<engine::GameObject> revealed;
    switch (Prefs::GetInt("Level")) {
        case 9:
            revealed = level9GameObject;
            break;
        case 7:
            revealed = level7GameObject;
            break;
        case 3:
            revealed = level3GameObject;
            break;
        default:
            return;
    }
    revealed->SetActive(true);
    for (engine::AudioSource* source : levelObject->GetComponentsInChildren<engine::AudioSource>())
        source->enabled = false;
}

void GameManager::GamePlayPanel(int btn) {
    if (btn != 1) return;
    if (AdManager* ads = Ads()) {
        ads->admob_vantor();
        ads->Google_Show_Banner();
    }
    audioSource->PlayOneShot(buttonClick);
    gamePlayPanel->SetActive(false);
    pausePanel->SetActive(true);
    engine::Time::timeScale = 0.0f;
    engine::AudioListener::volume = 0.0f;
    isGame = false;
    MusicSource().Stop();
}

void GameManager::PausePanel(int btn) {
    AdManager* ads = Ads();
    switch (btn) {
        case 1:
            if (ads) ads->Google_Hide_Banner();
            engine::Time::timeScale = 1.0f;
            // Back at the volume the player chose: a player who switched sounds off keeps them off.
            engine::AudioListener::volume = Prefs::GetInt("Sound") == 1 ? 0.0f : 1.0f;
            pausePanel->SetActive(false);
            gamePlayPanel->SetActive(true);
            isPassued = true;
            isGame = true;
            if (Prefs::GetInt("Music") == 0) MusicSource().Play();
            break;
        case 2:
            if (ads) ads->Google_Hide_Banner();
            isPassued = true;
            engine::Time::timeScale = 1.0f;
            StartCoroutine(LoadScene(pausePanel, 1));
            if (Prefs::GetInt("Sound") == 0) engine::AudioListener::volume = 1.0f;
            break;
        case 3:
            if (ads) {
                ads->Google_Hide_Banner();
                ads->Intrestitial_Facebook_First();
            }
            if (Prefs::GetInt("Sound") == 0) engine::AudioListener::volume = 1.0f;
            isPassued = true;
            engine::Time::timeScale = 1.0f;
            StartCoroutine(LoadScene(pausePanel, 0));
            break;
        default:
            return;
    }
    audioSource->PlayOneShot(buttonClick);
}

void GameManager::LevelCompletePanel(int btn) {
    audioSource->Play();
    AdManager* ads = Ads();
    switch (btn) {
        case 1:
            if (ads) {
                ads->Google_Hide_Banner();
                ads->Intrestitial_Facebook_First();
            }
            StartCoroutine(LoadScene(levelCompletePanel, 0));
            break;
        case 2:
            // "Level" stays as it is: the same mission starts again.
            if (ads) ads->Google_Hide_Banner();
            StartCoroutine(LoadScene(levelCompletePanel, 1));
            break;
        case 3:
            if (ads) {
                ads->Google_Hide_Banner();
                ads->Intrestitial_Google_First();
            }
            Prefs::SetString("Panel", "carSelection");  // the menu opens on the hero showroom
            StartCoroutine(LoadScene(levelCompletePanel, 0));
            break;
        default:
            return;
    }
    audioSource->PlayOneShot(buttonClick);
}

void GameManager::LevelFailedPanel(int btn) {
    audioSource->Play();
    AdManager* ads = Ads();
    switch (btn) {
        case 1:
            if (ads) {
                ads->Google_Hide_Banner();
                ads->Intrestitial_Facebook_First();
            }
            StartCoroutine(LoadScene(levelFailedPanel, 0));
            break;
        case 2:
            if (ads) {
                ads->Intrestitial_Google_First();
                ads->Google_Hide_Banner();
            }
            StartCoroutine(LoadScene(levelFailedPanel, 1));
            break;
        default:
            return;
    }
    audioSource->PlayOneShot(buttonClick);
}

void GameManager::RateUsPanel(int btn) {
    audioSource->Play();
    switch (btn) {
        case 1:
            engine::Application::OpenURL(rateUsUrl);
            rateUsPanel->SetActive(false);
            levelCompletePanel->SetActive(true);
            Prefs::SetInt("ratedone", 1);  // no more prompts, ever
            break;
        case 2:
            rateUsPanel->SetActive(false);
            levelCompletePanel->SetActive(true);
            break;
        default:
            return;
    }
    audioSource->PlayOneShot(buttonClick);
}

void GameManager::StartPadeEffect(engine::Ref<engine::GameObject> objectToHide) {
    StartCoroutine(PadeEffect(objectToHide));
}

void GameManager::StartLevelCompletePadeEffect() {
    StartCoroutine(LevelCompletePadeEffect());
}

// The pick-up: fade to black over about 1 s of game time, put the victim on the hero behind the black
// screen, open the delivery zone, then fade back.
engine::Routine GameManager::PadeEffect(engine::Ref<engine::GameObject> obHide) {
    padeImage->gameObject()->SetActive(true);
    BlackFade darken(padeImage, BlackFade::kDarken);
    co_await engine::NextFrame();
    while (darken.Step()) co_await engine::NextFrame();

    CarriedVictim(*player).SetActive(true);
    obHide->SetActive(false);
    Fight::instance->anim->SetBool("leftUp", true);
    engine::Ref<engine::Transform> deliveryZone = levelObject->transform()->Find("LastObject");
    deliveryZone->gameObject()->SetActive(true);
    co_await engine::WaitForSeconds(1.0f);

    audioSource->PlayOneShot(alertSound2);
    BlackFade clear(padeImage, BlackFade::kClear);
    co_await engine::NextFrame();
    while (clear.Step()) co_await engine::NextFrame();
    padeImage->gameObject()->SetActive(false);
    co_await engine::NextFrame();
}

// The delivery: the same fade round the victim leaving the hero's arms, then the success.
engine::Routine GameManager::LevelCompletePadeEffect() {
    padeImage->gameObject()->SetActive(true);
    BlackFade darken(padeImage, BlackFade::kDarken);
    co_await engine::NextFrame();
    while (darken.Step()) co_await engine::NextFrame();

    CarriedVictim(*player).SetActive(false);
    Fight::instance->anim->SetBool("leftUp", false);
    co_await engine::WaitForSeconds(1.0f);

    BlackFade clear(padeImage, BlackFade::kClear);
    co_await engine::NextFrame();
    while (clear.Step()) co_await engine::NextFrame();
    padeImage->gameObject()->SetActive(false);
    co_await engine::NextFrame();
    LevelComplete();  // pays nothing if the mission stopped meanwhile
}

void GameManager::SetActiveHandImage() {
    Invoke("setActiveFlyHandImge", 2.0f);
}

void GameManager::setActiveFlyHandImge() {
    handImgFlyBtn->SetActive(true);
}

void GameManager::HideJoyStickHandImage() {
    handImgJoyStick->SetActive(false);
    handImgTrackPade->SetActive(true);  // the camera hint follows the movement hint
}

void GameManager::HideTrackPadeHand() {
    handImgTrackPade->SetActive(false);
}

void GameManager::ShowRewardedAdPanel() {
    rewardAdPanel->SetActive(true);
    rewardAdBG->Restart("show");
}

void GameManager::RewardPlayer() {
    isGame = true;
    Required<PlayerHealth>(*player).health += 50;  // the bar catches up with the next hit
    rewardAdBG->Restart("hide");
    Required<engine::Animator>(*player).CrossFade("StandUp", 0.0f);
    imageOneTime = false;
    trackpadeOntime = false;
}

void GameManager::OnAdSkiped() {
    rewardAdBG->Restart("hide");
    LevelFailed();
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.field<&GameManager::enemyNames>("enemyNames")
        .field<&GameManager::audioSource>("audioSource")
        .field<&GameManager::introductionPanel>("introductionPanel")
        .field<&GameManager::gamePlayPanel>("gamePlayPanel")
        .field<&GameManager::loadingPanel>("loadingPanel")
        .field<&GameManager::pausePanel>("pausePanel")
        .field<&GameManager::levelCompletePanel>("levelCompletePanel")
        .field<&GameManager::levelFailedPanel>("levelFailedPanel")
        .field<&GameManager::rateUsPanel>("rateUsPanel")
        .field<&GameManager::slash_B>("slash_B")
        .field<&GameManager::slash_C>("slash_C")
        .field<&GameManager::slash_E>("slash_E")
        .field<&GameManager::slash_G>("slash_G")
        .field<&GameManager::enemyDeathAudio>("enemyDeathAudio")
        .field<&GameManager::dustEffect>("dustEffect")
        .field<&GameManager::dropClip>("dropClip")
        .field<&GameManager::playerNames>("playerNames")
        .field<&GameManager::playerDeathAudio>("playerDeathAudio")
        .field<&GameManager::playerNameTxt>("playerNameTxt")
        .field<&GameManager::playerHealthBar>("playerHealthBar")
        .field<&GameManager::playerHealthPercentageTxt>("playerHealthPercentageTxt")
        .field<&GameManager::isGame>("isGame")
        .field<&GameManager::player>("player")
        .field<&GameManager::punchHit1>("punchHit1")
        .field<&GameManager::punchHit2>("punchHit2")
        .field<&GameManager::punchHit3>("punchHit3")
        .field<&GameManager::heavyHit1>("heavyHit1")
        .field<&GameManager::heavyHit2>("heavyHit2")
        .field<&GameManager::heavyHit3>("heavyHit3")
        .field<&GameManager::hurtSounds>("hurtSounds")
        .field<&GameManager::hitParticals>("hitParticals")
        .field<&GameManager::lastMove>("lastMove")
        .field<&GameManager::isPassued>("isPassued")
        .field<&GameManager::levelCompleteSound>("levelCompleteSound")
        .field<&GameManager::levelFailedSound>("levelFailedSound")
        .field<&GameManager::levelScoreTxt>("levelScoreTxt")
        .field<&GameManager::timeTake>("timeTake")
        .field<&GameManager::coinTxt>("coinTxt")
        .field<&GameManager::timeTxt>("timeTxt")
        .field<&GameManager::introductionTxt>("introductionTxt")
        .field<&GameManager::failReasonTxt>("failReasonTxt")
        .field<&GameManager::players>("players")
        .field<&GameManager::levelObject>("levelObject")
        .field<&GameManager::CameraObject>("CameraObject")
        .field<&GameManager::bodyLefted>("bodyLefted")
        .field<&GameManager::ManiMapTexture>("ManiMapTexture")
        .field<&GameManager::MiniMapCamera>("MiniMapCamera")
        .field<&GameManager::timeFinished>("timeFinished")
        .field<&GameManager::alertSound>("alertSound")
        .field<&GameManager::alertSound2>("alertSound2")
        .field<&GameManager::car_Instantiate>("car_Instantiate")
        .field<&GameManager::buttonClick>("buttonClick")
        .field<&GameManager::enemyDied>("enemyDied")
        .field<&GameManager::isadshow>("isadshow")
        .field<&GameManager::level3GameObject>("level3GameObject")
        .field<&GameManager::level7GameObject>("level7GameObject")
        .field<&GameManager::level9GameObject>("level9GameObject")
        .field<&GameManager::laserObj>("laserObj")
        .field<&GameManager::projectile_4>("projectile_4")
        .field<&GameManager::projectile_3>("projectile_3")
        .field<&GameManager::rewardAdPanel>("rewardAdPanel")
        .field<&GameManager::rewardAdBG>("rewardAdBG")
        .field<&GameManager::handImgFlyBtn>("handImgFlyBtn")
        .field<&GameManager::handImgJoyStick>("handImgJoyStick")
        .field<&GameManager::handImgTrackPade>("handImgTrackPade")
        .field<&GameManager::rateUsUrl>("rateUsUrl")
        .field<&GameManager::imageOneTime>("imageOneTime")
        .field<&GameManager::trackpadeOntime>("trackpadeOntime")
        .field<&GameManager::mint>("mint")
        .field<&GameManager::sec>("sec")
        .field<&GameManager::time>("time")
        .field<&GameManager::padeImage>("padeImage")
        .method<&GameManager::time_Fucntion>("time_Fucntion")
        .method<&GameManager::BGMusic_Sound>("BGMusic_Sound")
        .method<&GameManager::LevelFailed>("LevelFailed")
        .method<&GameManager::LevelComplete>("LevelComplete")
        .method<&GameManager::IntroductionPanel>("IntroductionPanel")
        .method<&GameManager::GamePlayPanel>("GamePlayPanel")
        .method<&GameManager::PausePanel>("PausePanel")
        .method<&GameManager::LevelCompletePanel>("LevelCompletePanel")
        .method<&GameManager::LevelFailedPanel>("LevelFailedPanel")
        .method<&GameManager::RateUsPanel>("RateUsPanel")
        .method<&GameManager::StartPadeEffect>("StartPadeEffect")
        .method<&GameManager::StartLevelCompletePadeEffect>("StartLevelCompletePadeEffect")
        .method<&GameManager::PadeEffect>("PadeEffect")
        .method<&GameManager::LevelCompletePadeEffect>("LevelCompletePadeEffect")
        .method<&GameManager::SetActiveHandImage>("SetActiveHandImage")
        .method<&GameManager::setActiveFlyHandImge>("setActiveFlyHandImge")
        .method<&GameManager::HideJoyStickHandImage>("HideJoyStickHandImage")
        .method<&GameManager::HideTrackPadeHand>("HideTrackPadeHand")
        .method<&GameManager::ShowRewardedAdPanel>("ShowRewardedAdPanel")
        .method<&GameManager::RewardPlayer>("RewardPlayer")
        .method<&GameManager::OnAdSkiped>("OnAdSkiped")
        .method<&GameManager::timeLeft>("timeLeft");
}
