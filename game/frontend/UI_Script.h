#pragma once
// UI_Script: the main menu (scene 0). It owns every panel of the menu: the main menu, the hero
// showroom (its fields still say "car": carSelectionPanel, cars, carPrice), the level list, the
// settings, share, more-apps and quit panels and the loading panel. Buttons call Main_Menu(code),
// SoundFunction(code), LevelSelectionFunction(level), Endless(), ScrollBar(code) and the link
// methods; a code a table does not list does nothing, not even a sound.
//
// Our own addition: the level list's mode switch, two tabs bound to ModeSwitch(1) (the rescue missions)
// and ModeSwitch(2) (the street fights). It stores the mode under "actionScene" (ActionSceneChoice), which
// picks the action scene of a numbered level; the current tab takes `modeTabOn`, the other `modeTabOff`,
// from the stored mode on start and at every switch. The level buttons stay the same in both modes: both
// scenes write the same "level"+k flags.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Scrollbar;
class Slider;
class Text;
}  // namespace engine
class AdManager;

class UI_Script : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> carSelectionPanel;
    engine::Ref<engine::GameObject> levelSelectionPanel;
    engine::Ref<engine::GameObject> moreAppsPanel;
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> sharePanel;
    engine::Ref<engine::GameObject> exitPanel;
    engine::Ref<engine::GameObject> Buycarbtn;
    engine::Ref<engine::GameObject> playbtn;
    engine::Ref<engine::GameObject> messageTxt;
    // The showroom's hero models in showroom order; each object's name is its ownership key.
    engine::List<engine::Ref<engine::GameObject>> cars;

  private:
    int currentSelectedCar = 0;  // showroom index on display
    int previousCar = 0;

  public:
    engine::Ref<engine::Image> carSpeed;
    engine::Ref<engine::Image> CarAccelaration;
    engine::Ref<engine::Image> CarHandling;
    engine::Ref<engine::Text> carPriceTxt;
    engine::Ref<engine::Text> coinTxt;
    engine::List<int> carPrice;  // coins, by showroom index
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Slider> slider;
    // The nine lockable level buttons (levels 2 to 10) and the look each takes once unlocked.
    engine::List<engine::Ref<engine::Button>> levelButtons;
    engine::List<engine::Sprite> unlockImage;
    engine::Ref<engine::Button> soundONBtn;
    engine::Ref<engine::Button> soundOFFBtn;
    engine::Ref<engine::Button> musicONBtn;
    engine::Ref<engine::Button> musicOffBtn;

  private:
    bool isSoundOff = false;
    bool isMusicOff = false;

  public:
    engine::Ref<engine::GameObject> CarLockImage;
    engine::AudioClip buttonClick;
    engine::AudioClip slectionClip;
    engine::AudioClip nextClip;
    engine::Ref<engine::AudioSource> audioSource;
    std::string bundleID;  // appended to shareLinkPrefix
    engine::Ref<engine::Scrollbar> scrollBar;

  private:
    float step = 0.125f;         // one level button of the list, as a scroll value
    bool ButtonClicked = false;  // a scroll window is running
    float k = 0.0f;              // scroll target, 0..1
    bool oneTime = false;        // the list has been opened once in this visit
    int currentLevel = 0;        // index of the last unlocked level button
    float x = 0.0f;              // game seconds the current scroll window has run

  public:
    engine::Ref<engine::Text> txt1;  // shown while the hero on display is owned
    // The showroom's caption: the display name of the hero on show, by showroom index.
    engine::Ref<engine::Text> heroNameTxt;
    engine::List<std::string> heroNames;
    // The mode switch's tabs and their two looks.
    engine::Ref<engine::Image> rescueModeTab;
    engine::Ref<engine::Image> streetModeTab;
    engine::Color modeTabOn;
    engine::Color modeTabOff;

    // Outgoing links (http or https): the publisher's store listing, a share page left open at its
    // package parameter, this game's store page and two other titles.
    std::string developerPageUrl;
    std::string shareLinkPrefix;
    std::string rateUsUrl;
    std::string crossPromoUrl1;
    std::string crossPromoUrl2;

    void Start() override;
    void Update() override;

    void Main_Menu(int btn);
    // Escape: the quit dialog from the main menu alone.
    void BackKey();
    void rateus();
    void cross_promo_1();
    void cross_promo_2();
    void UI_Sound_Function(engine::AudioClip clip);
    engine::Routine LoadScene();
    engine::Routine Message();

    void CarSpecification();
    void CarPrice();
    void BuyCar();
    void CharactorSlelection(int btn);

    void LevelSelectionFunction(int level);
    void Endless();
    void ScrollBar(int btn);
    void ScrollBarFunction();
    // 1 the rescue missions, 2 the street fights; any other code does nothing.
    void ModeSwitch(int btn);

    void Sound_Fuction();
    void SoundFunction(int btn);

    static void Reflect(engine::TypeBuilder<UI_Script>& t);

  private:
    // The ad mediator, or null in a scene run without it (its calls are then skipped).
    static AdManager* Ads();
    // Hero 0 always; another hero once its key (the model's object name) holds 1.
    bool IsOwned(int index);
    // Menu codes 13 and 14: one hero forward or back, wrapping at both ends.
    void ShowHero(int index);
    // The background music: the audio source on the scene's main camera.
    static engine::AudioSource& MusicSource();
    // Codes 1 to 4 of SoundFunction: the pair's buttons, the effect, the flag and the key, in that order.
    void SetSound(bool off);
    void SetMusic(bool off);
    // The tab of `mode` lit, the other dimmed.
    void ShowMode(const std::string& mode);
};
