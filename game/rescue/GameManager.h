#pragma once
// GameManager: runs one rescue mission. On start it has the mission table prepare the level and spawn
// the hero, points the cameras at the hero and starts the one-second clock; it ends the mission in
// failure (clock, or a death that is not continued) or in success (the victim delivered), pays the
// reward and leaves the scene through LoadScene. It also drives the mission's panels, the two fades of
// the pick-up and the delivery, the control hints and the rewarded continue, and holds the sounds,
// effect templates and HUD widgets the fighters share.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderTexture.h"
#include "engine/time/Routine.h"
#include "game/rescue/Car_Instantiate.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
class Tween;
}  // namespace engine
class AdManager;

class GameManager : public engine::Component {
  public:
    engine::List<std::string> enemyNames;
    static inline engine::Ref<GameManager> instance;
    engine::Ref<engine::AudioSource> audioSource;

    engine::Ref<engine::GameObject> introductionPanel;
    engine::Ref<engine::GameObject> gamePlayPanel;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> levelCompletePanel;
    engine::Ref<engine::GameObject> levelFailedPanel;
    engine::Ref<engine::GameObject> rateUsPanel;

    engine::AudioClip slash_B, slash_C, slash_E, slash_G;
    engine::AudioClip enemyDeathAudio;
    engine::Template dustEffect;
    engine::AudioClip dropClip;
    engine::List<std::string> playerNames;
    engine::AudioClip playerDeathAudio;
    engine::Ref<engine::Text> playerNameTxt;
    engine::Ref<engine::Image> playerHealthBar;
    engine::Ref<engine::Text> playerHealthPercentageTxt;

    bool isGame = false;
    engine::Ref<engine::GameObject> player;

    engine::List<engine::AudioClip> punchHit1, punchHit2, punchHit3;
    engine::AudioClip heavyHit1, heavyHit2, heavyHit3;
    engine::List<engine::AudioClip> hurtSounds;
    engine::Template hitParticals;
    bool lastMove = false;
    bool isPassued = false;
    engine::AudioClip levelCompleteSound, levelFailedSound;

    engine::Ref<engine::Text> levelScoreTxt;
    engine::Ref<engine::Text> timeTake;
    engine::Ref<engine::Text> coinTxt;
    engine::Ref<engine::Text> timeTxt;
    engine::Ref<engine::Text> introductionTxt;

    engine::List<engine::Template> players;
    engine::Ref<engine::GameObject> levelObject;
    engine::Ref<engine::GameObject> CameraObject;
    bool bodyLefted = false;
    engine::RenderTexture ManiMapTexture;
    engine::Ref<engine::GameObject> MiniMapCamera;
    engine::Ref<engine::GameObject> timeFinished;
    engine::Ref<engine::Text> failReasonTxt;  // on the failure panel: why the mission failed
    engine::AudioClip alertSound;
    engine::AudioClip alertSound2;
    // The traffic generator; it stays disabled in the scene until the hero exists.
    engine::Ref<Car_Instantiate> car_Instantiate;
    engine::AudioClip buttonClick;
    int enemyDied = 0;
    bool isadshow = false;
    engine::Ref<engine::GameObject> level3GameObject, level7GameObject, level9GameObject;
    engine::Template laserObj, projectile_4, projectile_3;
    engine::Ref<engine::GameObject> rewardAdPanel;
    engine::Ref<engine::Tween> rewardAdBG;
    engine::Ref<engine::GameObject> handImgFlyBtn, handImgJoyStick, handImgTrackPade;

    // This game's page in the app store, opened by the rate button.
    std::string rateUsUrl;

  private:
    bool imageOneTime = false;
    bool trackpadeOntime = false;
    int mint = 0;
    int sec = 0;
    int time = 0;  // seconds left

    // The ad mediator, or null in a scene run without it (its calls are then skipped).
    static AdManager* Ads();
    // The background music: the audio source on CameraObject.
    engine::AudioSource& MusicSource() const;
    // The fade image: black with this alpha.

  public:
    engine::Ref<engine::Image> padeImage;

    void Awake() override;
    void Start() override;
    void Update() override;

    void time_Fucntion();
    void BGMusic_Sound();
    void LevelFailed();
    void LevelComplete();
    engine::Routine LoadScene(engine::Ref<engine::GameObject> PanelToHide, int SceneIndex);

    void IntroductionPanel(int btn);
    void GamePlayPanel(int btn);
    void PausePanel(int btn);
    void LevelCompletePanel(int btn);
    void LevelFailedPanel(int btn);
    void RateUsPanel(int btn);

    void StartPadeEffect(engine::Ref<engine::GameObject> objectToHide);
    void StartLevelCompletePadeEffect();
    engine::Routine PadeEffect(engine::Ref<engine::GameObject> obHide);
    engine::Routine LevelCompletePadeEffect();

    void SetActiveHandImage();
    void setActiveFlyHandImge();
    void HideJoyStickHandImage();
    void HideTrackPadeHand();

    // Escape on the topmost panel; in play it pauses.
    void BackKey();

    void ShowRewardedAdPanel();
    void RewardPlayer();
    void OnAdSkiped();

    int timeLeft() const { return time; }

    static void Reflect(engine::TypeBuilder<GameManager>& t);
};
