#pragma once
// GMScript: runs the street-fight match. On start it prepares the hero (skin, powers, health) and the
// level row, starts the one-second clock and types the briefing; the skip button fades into play and
// teleports the hero in. It counts the fallen enemies, wins the level when all of them are down and
// loses it when the clock runs out (or the hero falls), pays the reward, and owns the scene's panels:
// introduction, HUD, pause, game over, level complete, rate-us and loading. An endless run ("endless" 1)
// spawns its own hero on a street checkpoint instead of a level and sends waves of one to four enemies
// round him, 3 s apart, with a clock that counts up, 10 coins a kill and a health pickup every 30; the
// coins are banked when the run ends.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioSource;
class FollowCamera;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine
class AttakingScript;
class Car_Instantiate;

class GMScript : public engine::Component {
  public:
    static inline engine::Ref<GMScript> instance;

    engine::Ref<engine::Image> padeImage;
    engine::Ref<engine::GameObject> gamePlayPanel;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> PauseMenuPanel;
    engine::Ref<engine::GameObject> IntroductionPanel;
    engine::Ref<engine::GameObject> RateUsPanel;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> levelCompletePanel;
    engine::Ref<engine::Image> enemyHealthImage;  // shared by every enemy's bar
    engine::Ref<engine::GameObject> levelObj;
    engine::Ref<engine::Slider> slider;

  private:
    engine::Ref<AttakingScript> player;

  public:
    bool oneTime = false;  // endless: the current wave has reached its size target
    int noOfEnemy = 0;
    int noOfDiedEnemy = 0;
    engine::Ref<engine::GameObject> arrow;

  private:
    bool oneTimeCall = false;

  public:
    int firstTimeEnemies = 0;
    bool isGame = false;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Text> txtTime;
    int time = 0;  // s left on the level clock; s played in an endless run

  private:
    int mint = 0;
    int sec = 0;

  public:
    engine::Ref<engine::Text> levelScoreTxt, timeBounesTxt, totalScoreTxt;

  private:
    // The registered enemies' motion, by registry index, kept while paused.
    engine::List<engine::Vector3> lastAgentVelocity;
    engine::List<engine::NavMeshPath> lastPath;

  public:
    engine::List<std::string> txtures;  // hero skins by hero index: PNG paths under the data folder
    int playerPunchPower = 0;
    int playerKickPower = 0;
    int playerHealth = 0;

    // The endless run. `endless` is false in level play and, in an endless run, only in the 3 s gaps
    // between two waves.
    bool endless = false;
    engine::Template playerPrefab;
    engine::List<engine::Template> enemyPrefab;
    engine::List<std::string> enemyTextures;  // enemy skins, two per kind: "1" 0-1, "2" 2-3, "3" 4-5
    engine::Ref<engine::GameObject> _player;
    engine::List<engine::Ref<engine::GameObject>> _enemy;
    engine::List<int> a;  // enemyPrefab indices used by the current wave
    engine::List<int> b;  // checkpoint indices used by the current wave
    int numberOfEnemy = 0;  // size target of the current spawn pass, 1 to 4
    bool x = false;         // the arrow points at a wave enemy
    bool y = false;         // the current wave was abandoned; cleared by the next spawn pass
    int coin = 0;           // coins of this endless run, banked when it ends

  private:
    bool oneTime1 = false;

  public:
    engine::Template healthObj;
    engine::AudioClip healthObjInstansiationSound;
    engine::Ref<engine::AudioSource> audiosource;
    engine::AudioClip levelFailedSound, levelClearSound;
    engine::AudioClip explosionAudio1;
    engine::Template explo2;
    engine::AudioClip buttonClick;
    bool isStarted = false;

  private:
    bool t = false;

  public:
    engine::Ref<engine::GameObject> zarekTxt_Gameobject, vorranTxt_Gameobject;
    engine::Ref<engine::Text> mainTxt;
    engine::Ref<engine::Text> zarekTxt, vorranTxt;
    engine::Ref<engine::GameObject> nextBtn;
    std::string mainString;

  private:
    int stringIndex = 1;
    int nextBtnCounter = 0;

  public:
    engine::Template particalEffect_Teleport;

  private:
    bool cameraMove = false;

  public:
    engine::AudioClip nextBtnSound, skipBtnSound;
    // The game-over panel's figures of an endless run ("COINS +30", "TIME 02:15"); hidden in level play.
    engine::Ref<engine::Text> runCoinsTxt, runTimeTxt;

  private:
    bool effect = false;

  public:
    // This game's page in the app store, opened by the rate button.
    std::string rateUsUrl;

    void Awake() override;
    void Start() override;
    void Update() override;

    void time_Fucntion();
    void levelComplete();
    void levelFailed();
    void Ui_Sound_Function(const engine::AudioClip& audioclip);
    void Sound_Fuction();
    void EndlessCoin();

    void GameplayPanel_Function(int btn);
    void PauseMenuPanel_Function(int Button);
    void GameOverPanel_Fucntion(int Button);
    void LevelCompletePanel_Function(int button);
    void rateUsPanel_Function(int btn);
    void IntroductionPanel_function(int btn);

    engine::Routine LoadScene(engine::Ref<engine::GameObject> PanelToHide, int SceneIndex);
    engine::Routine MainText();
    engine::Routine PadeEffect();
    engine::Routine Teleport();
    engine::Routine EnemyInstantiation();

    // The extra health of an enemy spawned `time` seconds into an endless run.
    static int EndlessHealthBonus(int time);
    // The endless hero's start: random checkpoints drawn until one lies below kStartHeight, at most
    // kStartDraws of them, then the lowest; null without checkpoints.
    static const engine::Transform* EndlessStart(const engine::List<engine::Ref<engine::Transform>>& points);
    static constexpr float kStartHeight = 3.0f;  // m
    static constexpr int kStartDraws = 1000;

    // The hero's skin, and the power row of hero index "currentSelectedCar" (level play or endless
    // table), applied to the hero object `hero`.
    void ApplyHeroPower(engine::GameObject& hero, bool endlessTable);

    // The scene's main camera (tagged "MainCamera") and the follow camera on it.
    static engine::GameObject& MainCamera();
    static engine::FollowCamera& FollowCam();

    // One row of the hero power table.
    struct Power {
        int punch, kick, health;
    };
    static constexpr int kHeroes = 5;
    // Row k of the table (level play or endless), or null for an index outside 0..4.
    static const Power* PowerOf(int heroIndex, bool endlessTable);

    static void Reflect(engine::TypeBuilder<GMScript>& t);

  private:
    // The listener volume the player chose: "Sound" 1 is off.
    static void RestoreListenerVolume();
    // Stops every active registered enemy where it stands (no path, no velocity, bool "walk" off).
    void FreezeEnemies(bool keepMotion);
    void ReleaseEnemies();
    // A panel button's click, then the scene load behind the loading panel.
    void ClickAndLoad(const engine::Ref<engine::GameObject>& panel, int scene);

    void EndlessSetup();
    void WaveControl();
    void gg();
    void EndlessTimeFunction();
    // Takes the wave off the street and out of the enemy registry.
    void AbandonWave();

    bool endlessRun = false;  // the "endless" key asked for an endless run: true all through it, gaps too
    engine::Ref<Car_Instantiate> traffic;
};
