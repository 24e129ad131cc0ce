#include "game/streetfight/GMScript.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/controllers/FollowCamera.h"
#include "engine/controllers/ThirdPersonCharacter.h"
#include "engine/controllers/ThirdPersonUserControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/StringFormat.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/cameraRoationScript.h"
#include "game/common/BlackFade.h"
#include "game/rescue/Car_Instantiate.h"
#include "game/streetfight/AttakingScript.h"
#include "game/streetfight/CheckPointScript.h"
#include "game/streetfight/EnemyAI.h"
#include "game/streetfight/Level_ManagerFightingGame.h"
#include "game/streetfight/StreetPlayerHealth.h"
#include "game/streetfight/arrowScript.h"
#include "game/streetfight/cameraMoveScript.h"
#include "game/streetfight/playerr.h"

namespace {

using engine::Prefs;

// A component the scene must supply on `object`: a missing one ends the calling handler with one log
// line, like any other missing scene reference.
template <class T>
T& Required(const engine::GameObject& object) {
    return *engine::Ref<T>(object.GetComponent<T>());
}

constexpr GMScript::Power kLevelPower[GMScript::kHeroes] = {
    {5, 10, 200}, {10, 15, 250}, {15, 20, 300}, {11, 15, 250}, {15, 20, 300}};
constexpr GMScript::Power kEndlessPower[GMScript::kHeroes] = {
    {5, 10, 200}, {7, 12, 250}, {9, 14, 250}, {11, 15, 250}, {15, 20, 300}};

constexpr float kPausedTimeScale = 0.00001f;  // not 0: the street scene's pause only nearly stops time
constexpr float kCloseDistance = 2.94f;       // m behind the hero once play starts
constexpr float kGlide = 0.07f;               // per frame, the victory glide toward "point1"

// The endless run, distances in m from the hero.
constexpr float kRingNear = 20.0f;  // a wave is placed on the checkpoints between these, ends excluded
constexpr float kRingFar = 30.0f;
constexpr float kArrowNear = 50.0f;  // the arrow comes up for a wave enemy between these
constexpr float kArrowFar = 100.0f;
constexpr float kArrowDown = 20.0f;   // and goes down once any wave enemy is this close
constexpr float kAbandon = 110.0f;    // a wave enemy this far away has the whole wave replaced
constexpr int kCoinPerKill = 10;
constexpr int kCoinsPerPickup = 30;
constexpr float kWaveGap = 3.0f;  // s between the last enemy of a wave going and the next wave

const char* const kEndlessBriefing =
    "Hello Supper Hero!\nThis is an endless Game you can play this game unless your health is not down. "
    "Play Endless Game to earn more coin.\nEnjoy playing Game ... ";

float DistanceTo(const engine::GameObject& a, const engine::Vector3& b) {
    return engine::Vector3::Distance(a.transform()->position(), b);
}

bool Holds(const engine::List<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

engine::GameObject& Hero() {
    return *AttakingScript::instance->gameObject();
}

}  // namespace

const GMScript::Power* GMScript::PowerOf(int heroIndex, bool endlessTable) {
    if (heroIndex < 0 || heroIndex >= kHeroes) return nullptr;
    return endlessTable ? &kEndlessPower[heroIndex] : &kLevelPower[heroIndex];
}

engine::GameObject& GMScript::MainCamera() {
    return *engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("MainCamera"));
}

engine::FollowCamera& GMScript::FollowCam() {
    return Required<engine::FollowCamera>(MainCamera());
}

void GMScript::Awake() {
    instance = this;
}

void GMScript::Start() {
    endlessRun = Prefs::GetInt("endless") == 1;
    if (!endlessRun) {
        txtCoin->text = std::to_string(Prefs::GetInt("Cash"));
        Level_ManagerFightingGame::instance->levelManger_Function();
        player = &Required<AttakingScript>(
            *engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("Player")));
        levelObj = engine::GameObject::FindWithTag("LevelName");
        InvokeRepeating("time_Fucntion", 0.0f, 1.0f);
        engine::Ref<engine::GameObject> traffic = engine::GameObject::Find("Car_Instantiate_Script");
        Required<Car_Instantiate>(*traffic).playerCar = player->gameObject();
        ApplyHeroPower(*player->gameObject(), false);
        StartCoroutine(MainText());
    }
    if (endlessRun) EndlessSetup();
    Sound_Fuction();
    // Hidden until the teleport brings the hero in.
    Hero().SetActive(false);
}

const engine::Transform* GMScript::EndlessStart(const engine::List<engine::Ref<engine::Transform>>& points) {
    if (points.empty()) return nullptr;
    for (int draw = 0; draw < kStartDraws; ++draw) {
        const engine::Transform* p = points[engine::Random::RangeInclusive(0, points.Count() - 1)].get();
        if (p->position().y < kStartHeight) return p;
    }
    // A city of bridges and roofs only: the lowest place there is.
    const engine::Transform* lowest = points[0].get();
    for (const engine::Ref<engine::Transform>& p : points)
        if (p->position().y < lowest->position().y) lowest = p.get();
    return lowest;
}

void GMScript::EndlessSetup() {
    endless = true;
    InvokeRepeating("EndlessTimeFunction", 0.0f, 1.0f);

    traffic = &Required<Car_Instantiate>(
        *engine::Ref<engine::GameObject>(engine::GameObject::Find("Car_Instantiate_Script")));
    engine::Vector3 at = engine::Vector3::zero();
    engine::Quaternion facing = engine::Quaternion::identity();
    if (const engine::Transform* start = EndlessStart(traffic->checkPoints)) {
        at = start->position();
        facing = start->rotation();
    } else {
        engine::Log::Error("GMScript: the traffic generator has no checkpoints; the endless hero starts at the origin");
    }
    _player = engine::Instantiate(playerPrefab, at, facing);
    traffic->playerCar = _player;

    ApplyHeroPower(*_player, true);

    nextBtn->SetActive(false);
    IntroductionPanel->SetActive(true);
    mainString = kEndlessBriefing;
    StartCoroutine(MainText());
}

void GMScript::ApplyHeroPower(engine::GameObject& hero, bool endlessTable) {
    const int k = Prefs::GetInt("currentSelectedCar");
    engine::Ref<engine::Transform> torso = hero.transform()->Find("ZAREK");
    // A hero index the skin list has no entry for keeps the scene's skin.
    if (k >= 0 && k < txtures.Length())
        Required<engine::MeshRenderer>(*torso->gameObject()).texture = txtures[k];

    if (const Power* row = PowerOf(Prefs::GetInt("currentSelectedCar"), endlessTable)) {
        playerPunchPower = row->punch;
        playerKickPower = row->kick;
        playerHealth = row->health;
    }
    if (auto* health = hero.GetComponent<StreetPlayerHealth>()) health->SetFull(playerHealth);
}

void GMScript::Update() {
    if (effect) {
        engine::Transform& cam = *MainCamera().transform();
        engine::Transform& view = *engine::Ref<engine::Transform>(Hero().transform()->Find("point1"));
        cam.SetPosition(engine::Vector3::Lerp(cam.position(), view.position(), kGlide));
        cam.SetRotation(engine::Quaternion::Lerp(cam.rotation(), view.rotation(), kGlide));
    }

    // ">=": two enemies falling in one frame must not step over the target.
    // On the run's kind, not on `endless`: that is false in the gaps between waves, and an endless run
    // is never won.
    if (noOfDiedEnemy >= noOfEnemy && !oneTime1 && !endlessRun && isGame) {
        Required<engine::Animator>(Hero()).CrossFade("victory", 0.1f);
        FollowCam().enabled = false;
        effect = true;
        Invoke("levelComplete", 3.0f);
        oneTime1 = true;
        isGame = false;
    }

    if (!oneTimeCall && noOfDiedEnemy >= firstTimeEnemies && noOfDiedEnemy >= 1 && !endlessRun) {
        arrow->SetActive(true);
        oneTimeCall = true;
        engine::Transform* group = levelObj->transform()->GetChild(0);
        CheckPointScript& checkPoint = *CheckPointScript::instance;
        checkPoint.toActive = group->gameObject();
        checkPoint.target = group->GetChild(0)->gameObject();
        checkPoint.player = &Hero();
        arrowScript::instance->target = group->GetChild(0);
    }

    // In level play the wave is empty and none of it acts.
    WaveControl();

    if (cameraMove) {
        engine::FollowCamera& follow = FollowCam();
        follow.defaultDistance = engine::Mathf::Lerp(follow.defaultDistance, kCloseDistance, 0.2f);
    }
}

void GMScript::WaveControl() {
    if (endless && !oneTime) StartCoroutine(EnemyInstantiation());

    if (oneTime && _enemy.empty()) {
        oneTime = false;
        endless = false;
        a.Clear();
        b.Clear();
        Invoke("gg", kWaveGap);
    }
    if (_enemy.empty()) return;

    if (!x) {
        for (const engine::Ref<engine::GameObject>& e : _enemy) {
            const float d = DistanceTo(*_player, e->transform()->position());
            if (d > kArrowNear && d < kArrowFar) {
                arrow->SetActive(true);
                arrowScript::instance->playerTransform = _player;
                arrowScript::instance->target = e->transform();
                x = true;
                break;
            }
        }
    } else {
        for (const engine::Ref<engine::GameObject>& e : _enemy) {
            if (DistanceTo(*_player, e->transform()->position()) < kArrowDown) {
                arrow->SetActive(false);
                x = false;
                break;
            }
        }
    }

    for (int i = 0; i < _enemy.Count(); ++i) {
        if (DistanceTo(*_player, _enemy[i]->transform()->position()) > kAbandon) {
            if (!y) AbandonWave();
            break;
        }
    }
}

void GMScript::AbandonWave() {
    arrow->SetActive(false);
    AttakingScript& registry = *AttakingScript::instance;
    for (const engine::Ref<engine::GameObject>& e : _enemy) {
        registry.Remove(e.get());
        engine::Destroy(e.get());
    }
    _enemy.Clear();
    a.Clear();
    b.Clear();
    oneTime = false;
    endless = true;
    y = true;
}

void GMScript::gg() {
    endless = true;
}

int GMScript::EndlessHealthBonus(int time) {
    if (time < 0) return 300;
    if (time < 120) return 50;
    if (time <= 360) return 300;  // the middle of a run is the hardest
    return 100;
}

// One spawn pass, within the frame it is started in: a new size target, then at most one enemy per
// checkpoint of the ring round the hero and each template at most once per wave.
engine::Routine GMScript::EnemyInstantiation() {
    numberOfEnemy = engine::Random::RangeInclusive(1, 4);
    const engine::List<engine::Ref<engine::Transform>>& points = traffic->checkPoints;
    for (int i = 0; i < points.Count(); ++i) {
        if (_enemy.Count() >= numberOfEnemy) {
            oneTime = true;
            continue;
        }
        const engine::Transform& point = *points[i];
        const float d = DistanceTo(*_player, point.position());
        if (d <= kRingNear || d >= kRingFar) continue;
        const int k = engine::Random::RangeInclusive(0, enemyPrefab.Count() - 1);
        if (Holds(a, k) || Holds(b, i)) continue;  // no second draw
        engine::GameObject* enemy = engine::Instantiate(enemyPrefab[k], point.position(), point.rotation());
        _enemy.Add(enemy);
        a.Add(k);
        b.Add(i);
        EnemyAI::Reskin(*enemy, enemyTextures);
        // Before the enemy's start, so its full health includes the bonus.
        Required<EnemyAI>(*enemy).enemyHealth += EndlessHealthBonus(time);
    }
    y = false;
    co_await engine::NextFrame();
}

void GMScript::EndlessTimeFunction() {
    mint = time / 60;
    sec = time % 60;
    txtTime->text = engine::ClockText(mint, sec);
    if (isGame) time += 1;
}

void GMScript::EndlessCoin() {
    coin += kCoinPerKill;
    txtCoin->text = std::to_string(coin);
    if (coin % kCoinsPerPickup != 0) return;
    const engine::Vector3 cam = MainCamera().transform()->position();
    const engine::Vector3 at{cam.x, _player->transform()->position().y + 0.7f, cam.z + 5.0f};
    engine::Instantiate(healthObj, at, engine::Quaternion::identity());
    Ui_Sound_Function(healthObjInstansiationSound);
}

void GMScript::time_Fucntion() {
    mint = time / 60;
    sec = time % 60;
    txtTime->text = engine::ClockText(mint, sec);
    // The clock shows but stands still during the introduction, the pause and after the end.
    if (!isGame) return;
    time -= 1;
    if (time <= 0) levelFailed();
}

void GMScript::levelComplete() {
    Prefs::SetInt("showRatePanel", Prefs::GetInt("showRatePanel") + 1);
    isGame = false;
    Ui_Sound_Function(levelClearSound);
    Prefs::SetInt("level" + std::to_string(Prefs::GetInt("Level") - 1), 1);

    const int levelScore = Level_ManagerFightingGame::instance->levelScore;
    const int bonus = 3 * time;  // 3 coins a second left
    levelScoreTxt->text = std::to_string(levelScore);
    timeBounesTxt->text = std::to_string(bonus);
    totalScoreTxt->text = std::to_string(levelScore + bonus);
    Prefs::SetInt("Cash", Prefs::GetInt("Cash") + levelScore + bonus);

    gamePlayPanel->SetActive(false);
    // Every second win asks for a rating, until the player has rated.
    if (Prefs::GetInt("showRatePanel") % 2 != 0 || Prefs::GetString("rate") == "yes") {
        levelCompletePanel->SetActive(true);
    } else {
        RateUsPanel->SetActive(true);
        Prefs::SetInt("showRatePanel", 0);
    }
    FollowCam().enabled = false;
    effect = false;
}

void GMScript::levelFailed() {
    if (!isGame) return;  // failed already, or lost after the win
    isGame = false;
    Ui_Sound_Function(levelFailedSound);
    gameOverPanel->SetActive(true);
    gamePlayPanel->SetActive(false);
    FollowCam().enabled = false;
    FreezeEnemies(false);
    // Banked on the run's kind: a run that ends in the gap between two waves keeps its coins too.
    if (endlessRun) {
        Prefs::SetInt("Cash", Prefs::GetInt("Cash") + coin);
        if (runCoinsTxt) {
            runCoinsTxt->text = "COINS +" + std::to_string(coin);
            runCoinsTxt->gameObject()->SetActive(true);
        }
        if (runTimeTxt) {
            runTimeTxt->text = "TIME " + engine::ClockText(time / 60, time % 60);
            runTimeTxt->gameObject()->SetActive(true);
        }
    }
}

void GMScript::FreezeEnemies(bool keepMotion) {
    AttakingScript& registry = *AttakingScript::instance;
    if (keepMotion) {
        lastAgentVelocity =
            engine::List<engine::Vector3>(std::vector<engine::Vector3>(registry.enemy.size()));
        lastPath = engine::List<engine::NavMeshPath>(std::vector<engine::NavMeshPath>(registry.enemy.size()));
    }
    for (int i = 0; i < registry.enemy.Count(); ++i) {
        engine::GameObject& enemy = *registry.enemy[i];
        if (!enemy.activeSelf()) continue;
        engine::NavMeshAgent& agent = Required<engine::NavMeshAgent>(enemy);
        if (keepMotion) {
            lastAgentVelocity[i] = agent.velocity();
            lastPath[i].corners = agent.path();
            lastPath[i].status = agent.pathStatus();
        }
        agent.ResetPath();  // no path, no velocity
        registry.enemyAnim[i]->SetBool("walk", false);
    }
}

void GMScript::ReleaseEnemies() {
    AttakingScript& registry = *AttakingScript::instance;
    // Only the enemies a snapshot slot was kept for: one registered during the pause has nothing to
    // give back.
    const int kept = std::min(registry.enemy.Count(), lastPath.Count());
    for (int i = 0; i < kept; ++i) {
        engine::GameObject& enemy = *registry.enemy[i];
        if (!enemy.activeSelf()) continue;
        // The agent cannot take a path by hand: it plans to the saved path's end again, and its speed
        // builds up from the saved velocity's standstill within a few frames.
        const engine::NavMeshPath& path = lastPath[i];
        if (!path.corners.empty()) Required<engine::NavMeshAgent>(enemy).SetDestination(path.corners.back());
    }
}

void GMScript::Ui_Sound_Function(const engine::AudioClip& audioclip) {
    audiosource->clip = audioclip;
    audiosource->Play();
}

void GMScript::Sound_Fuction() {
    const int sound = Prefs::GetInt("Sound");
    if (sound == 1) engine::AudioListener::volume = 0.0f;
    if (sound == 0) engine::AudioListener::volume = 1.0f;
    const int music = Prefs::GetInt("Music");
    if (music == 1) Required<engine::AudioSource>(MainCamera()).enabled = false;
    if (music == 0) Required<engine::AudioSource>(MainCamera()).enabled = true;
}

void GMScript::RestoreListenerVolume() {
    engine::AudioListener::volume = Prefs::GetInt("Sound") == 1 ? 0.0f : 1.0f;
}

// ---- panels ----

void GMScript::GameplayPanel_Function(int btn) {
    if (btn != 0) return;
    FollowCam().enabled = false;
    gamePlayPanel->SetActive(false);
    PauseMenuPanel->SetActive(true);
    engine::Time::timeScale = kPausedTimeScale;
    engine::AudioListener::volume = 0.0f;
    isGame = false;
    FreezeEnemies(true);
}

void GMScript::PauseMenuPanel_Function(int Button) {
    isGame = true;
    engine::Time::timeScale = 1.0f;
    // Back at the volume the player chose: a player who switched sounds off keeps them off.
    RestoreListenerVolume();
    ReleaseEnemies();
    FollowCam().enabled = true;
    switch (Button) {
        case 0:
            gamePlayPanel->SetActive(true);
            PauseMenuPanel->SetActive(false);
            break;
        case 1:
            StartCoroutine(LoadScene(PauseMenuPanel, 1));
            break;
        case 2:
            StartCoroutine(LoadScene(PauseMenuPanel, 0));
            break;
        default:
            break;  // resumed, with the pause menu still up
    }
}

void GMScript::ClickAndLoad(const engine::Ref<engine::GameObject>& panel, int scene) {
    Ui_Sound_Function(buttonClick);
    StartCoroutine(LoadScene(panel, scene));
}

void GMScript::GameOverPanel_Fucntion(int Button) {
    if (Button == 0) ClickAndLoad(gameOverPanel, 0);
    if (Button == 1) ClickAndLoad(gameOverPanel, 1);
}

void GMScript::LevelCompletePanel_Function(int button) {
    switch (button) {
        case 1:
            ClickAndLoad(levelCompletePanel, 0);
            break;
        case 2:
            ClickAndLoad(levelCompletePanel, 1);  // "Level" stays as it is: the same level again
            break;
        case 3:
            Prefs::SetString("Panel", "carSelection");  // the menu opens on the hero showroom
            ClickAndLoad(levelCompletePanel, 0);
            break;
        default:
            break;
    }
}

void GMScript::rateUsPanel_Function(int btn) {
    if (btn != 1 && btn != 2) return;
    Ui_Sound_Function(buttonClick);
    RateUsPanel->SetActive(false);
    levelCompletePanel->SetActive(true);
    if (btn == 2) {
        Prefs::SetString("rate", "yes");  // no more prompts, ever
        engine::Application::OpenURL(rateUsUrl);
    }
}

void GMScript::IntroductionPanel_function(int btn) {
    if (btn == 2) {
        nextBtnCounter += 1;
        Ui_Sound_Function(nextBtnSound);
        if (nextBtnCounter == 1) {
            mainTxt->gameObject()->SetActive(false);
            zarekTxt_Gameobject->SetActive(true);  // the hero's reply
        } else if (nextBtnCounter == 2) {
            Required<engine::Animator>(*zarekTxt_Gameobject).SetBool("next", true);
            vorranTxt_Gameobject->SetActive(true);  // the boss's answer
            nextBtn->SetActive(false);
        }
    } else if (btn == 1) {
        // Skip works at any moment, also while the briefing is still being typed.
        Ui_Sound_Function(skipBtnSound);
        IntroductionPanel->SetActive(false);
        StartCoroutine(PadeEffect());
    }
}

// ---- routines ----

engine::Routine GMScript::LoadScene(engine::Ref<engine::GameObject> PanelToHide, int SceneIndex) {
    PanelToHide->SetActive(false);
    loadingPanel->SetActive(true);
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(SceneIndex);
    for (;;) {
        if (op->isDone()) {
            if (SceneIndex == 1) IntroductionPanel->SetActive(false);
            co_return;
        }
        // The bar is full once the scene is built (progress 0.9); activation is the last step.
        slider->SetValue(std::clamp(op->progress() / 0.9f, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

// One more character of the briefing every 0.1 s of game time: n characters take n × 0.1 s.
engine::Routine GMScript::MainText() {
    while (!t) {
        co_await engine::WaitForSeconds(0.1f);
        mainTxt->text = mainString.substr(0, static_cast<std::size_t>(stringIndex));
        stringIndex += 1;
        if (stringIndex > static_cast<int>(mainString.size())) t = true;
    }
}

// Into play: black over 1 s, 1 s of black while the intro run is taken away and the follow camera put
// behind the hero, clear again over 1 s, then the teleport.
engine::Routine GMScript::PadeEffect() {
    padeImage->gameObject()->SetActive(true);
    BlackFade darken(padeImage, BlackFade::kDarken);
    co_await engine::NextFrame();
    while (darken.Step()) co_await engine::NextFrame();

    Required<cameraRoationScript>(MainCamera()).enabled = false;
    // A skip before the run starts (3 s in) leaves the fly-through on: it must not move the camera in play.
    if (auto* fly = MainCamera().GetComponent<cameraMoveScript>()) fly->enabled = false;
    // A scene without an intro run has nothing to take away.
    if (engine::Ref<playerr> runner = engine::FindObjectOfType<playerr>()) {
        // The camera may ride on the runner's mount: it is let go before the runner goes.
        engine::Ref<engine::Transform>(runner->transform()->Find("CamPos2"))->DetachChildren();
        engine::Destroy(runner->gameObject());
    }
    co_await engine::WaitForSeconds(1.0f);

    engine::FollowCamera& follow = FollowCam();
    follow.target = AttakingScript::instance->transform();
    follow.enabled = true;
    follow.defaultDistance = 10.0f;
    BlackFade clear(padeImage, BlackFade::kClear);
    co_await engine::NextFrame();
    while (clear.Step()) co_await engine::NextFrame();
    StartCoroutine(Teleport());
    padeImage->gameObject()->SetActive(false);
    co_await engine::NextFrame();
}

// The hero appears in the effect 1 unit above where it stood hidden, 4 s in; controls come back
// 1.3 s later and play starts at 5.3 s.
engine::Routine GMScript::Teleport() {
    engine::Ref<engine::GameObject> hero = &Hero();
    FollowCam().enabled = false;
    Required<engine::ThirdPersonCharacter>(*hero).enabled = false;
    Required<engine::ThirdPersonUserControl>(*hero).enabled = false;

    const engine::Vector3 p = hero->transform()->position();
    engine::Ref<engine::GameObject> fx =
        engine::Instantiate(particalEffect_Teleport, p, engine::Quaternion::identity());
    const engine::Vector3 arrival = p + engine::Vector3{0.0f, 1.0f, 0.0f};
    co_await engine::WaitForSeconds(2.0f);

    fx->transform()->GetChild(0)->gameObject()->SetActive(true);
    co_await engine::WaitForSeconds(2.0f);

    hero->transform()->SetPosition(arrival);
    hero->SetActive(true);
    co_await engine::WaitForSeconds(0.3f);

    FollowCam().enabled = true;
    cameraMove = true;
    co_await engine::WaitForSeconds(1.0f);

    gamePlayPanel->SetActive(true);
    Required<engine::ThirdPersonCharacter>(*hero).enabled = true;
    Required<engine::ThirdPersonUserControl>(*hero).enabled = true;
    engine::Destroy(fx.get(), 0.5f);
    cameraMove = false;

    // The chase starts: patrols (1.5 m/s) end and the enemies run at 3.5 m/s.
    for (const engine::Ref<engine::Animator>& anim : AttakingScript::instance->enemyAnim) {
        anim->SetBool("walk2", false);
        Required<engine::NavMeshAgent>(*anim->gameObject()).speed = 3.5f;
    }
    isGame = true;
    isStarted = true;
    FollowCam().defaultDistance = kCloseDistance;
}

void GMScript::Reflect(engine::TypeBuilder<GMScript>& t) {
    t.field<&GMScript::padeImage>("padeImage")
        .field<&GMScript::gamePlayPanel>("gamePlayPanel")
        .field<&GMScript::gameOverPanel>("gameOverPanel")
        .field<&GMScript::PauseMenuPanel>("PauseMenuPanel")
        .field<&GMScript::IntroductionPanel>("IntroductionPanel")
        .field<&GMScript::RateUsPanel>("RateUsPanel")
        .field<&GMScript::loadingPanel>("loadingPanel")
        .field<&GMScript::levelCompletePanel>("levelCompletePanel")
        .field<&GMScript::enemyHealthImage>("enemyHealthImage")
        .field<&GMScript::levelObj>("levelObj")
        .field<&GMScript::slider>("slider")
        .field<&GMScript::player>("player")
        .field<&GMScript::oneTime>("oneTime")
        .field<&GMScript::noOfEnemy>("noOfEnemy")
        .field<&GMScript::noOfDiedEnemy>("noOfDiedEnemy")
        .field<&GMScript::arrow>("arrow")
        .field<&GMScript::oneTimeCall>("oneTimeCall")
        .field<&GMScript::firstTimeEnemies>("firstTimeEnemies")
        .field<&GMScript::isGame>("isGame")
        .field<&GMScript::txtCoin>("txtCoin")
        .field<&GMScript::txtTime>("txtTime")
        .field<&GMScript::time>("time")
        .field<&GMScript::mint>("mint")
        .field<&GMScript::sec>("sec")
        .field<&GMScript::levelScoreTxt>("levelScoreTxt")
        .field<&GMScript::timeBounesTxt>("timeBounesTxt")
        .field<&GMScript::totalScoreTxt>("totalScoreTxt")
        .field<&GMScript::lastAgentVelocity>("lastAgentVelocity")
        .field<&GMScript::txtures>("txtures")
        .field<&GMScript::playerPunchPower>("playerPunchPower")
        .field<&GMScript::playerKickPower>("playerKickPower")
        .field<&GMScript::playerHealth>("playerHealth")
        .field<&GMScript::endless>("endless")
        .field<&GMScript::playerPrefab>("playerPrefab")
        .field<&GMScript::enemyPrefab>("enemyPrefab")
        .field<&GMScript::enemyTextures>("enemyTextures")
        .field<&GMScript::_player>("_player")
        .field<&GMScript::_enemy>("_enemy")
        .field<&GMScript::a>("a")
        .field<&GMScript::b>("b")
        .field<&GMScript::numberOfEnemy>("numberOfEnemy")
        .field<&GMScript::x>("x")
        .field<&GMScript::y>("y")
        .field<&GMScript::coin>("coin")
        .field<&GMScript::oneTime1>("oneTime1")
        .field<&GMScript::healthObj>("healthObj")
        .field<&GMScript::healthObjInstansiationSound>("healthObjInstansiationSound")
        .field<&GMScript::audiosource>("audiosource")
        .field<&GMScript::levelFailedSound>("levelFailedSound")
        .field<&GMScript::levelClearSound>("levelClearSound")
        .field<&GMScript::explosionAudio1>("explosionAudio1")
        .field<&GMScript::explo2>("explo2")
        .field<&GMScript::buttonClick>("buttonClick")
        .field<&GMScript::isStarted>("isStarted")
        .field<&GMScript::t>("t")
        .field<&GMScript::zarekTxt_Gameobject>("zarekTxt_Gameobject")
        .field<&GMScript::vorranTxt_Gameobject>("vorranTxt_Gameobject")
        .field<&GMScript::mainTxt>("mainTxt")
        .field<&GMScript::zarekTxt>("zarekTxt")
        .field<&GMScript::vorranTxt>("vorranTxt")
        .field<&GMScript::nextBtn>("nextBtn")
        .field<&GMScript::mainString>("mainString")
        .field<&GMScript::stringIndex>("stringIndex")
        .field<&GMScript::nextBtnCounter>("nextBtnCounter")
        .field<&GMScript::particalEffect_Teleport>("particalEffect_Teleport")
        .field<&GMScript::cameraMove>("cameraMove")
        .field<&GMScript::nextBtnSound>("nextBtnSound")
        .field<&GMScript::skipBtnSound>("skipBtnSound")
        .field<&GMScript::effect>("effect")
        .field<&GMScript::rateUsUrl>("rateUsUrl")
        .field<&GMScript::runCoinsTxt>("runCoinsTxt")
        .field<&GMScript::runTimeTxt>("runTimeTxt")
        .method<&GMScript::time_Fucntion>("time_Fucntion")
        .method<&GMScript::levelComplete>("levelComplete")
        .method<&GMScript::levelFailed>("levelFailed")
        .method<&GMScript::Sound_Fuction>("Sound_Fuction")
        .method<&GMScript::EndlessCoin>("EndlessCoin")
        .method<&GMScript::gg>("gg")
        .method<&GMScript::EndlessTimeFunction>("EndlessTimeFunction")
        .method<&GMScript::GameplayPanel_Function>("GameplayPanel_Function")
        .method<&GMScript::PauseMenuPanel_Function>("PauseMenuPanel_Function")
        .method<&GMScript::GameOverPanel_Fucntion>("GameOverPanel_Fucntion")
        .method<&GMScript::LevelCompletePanel_Function>("LevelCompletePanel_Function")
        .method<&GMScript::rateUsPanel_Function>("rateUsPanel_Function")
        .method<&GMScript::IntroductionPanel_function>("IntroductionPanel_function")
        .method<&GMScript::MainText>("MainText")
        .method<&GMScript::PadeEffect>("PadeEffect")
        .method<&GMScript::Teleport>("Teleport")
        .method<&GMScript::EnemyInstantiation>("EnemyInstantiation");
}
