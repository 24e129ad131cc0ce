/*
 * Drives the menu by switching panels on and off, with the preferences as its memory between
 * visits. Start reads the stored sound, coins, level flags and mode into the widgets; after that
 * the button handlers change the widgets and store what must last. The showroom handlers share
 * `currentSelectedCar`, which must be set before CarSpecification and CarPrice redraw from it.
 * Scrolling is split: handlers set the target `k` and raise `ButtonClicked`, and Update moves the
 * bar. Both ways into play write the "endless" key before they start LoadScene, because the
 * scene's variant is resolved from it.
 */
#include "game/frontend/UI_Script.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/frontend/ActionSceneChoice.h"

namespace {

using engine::Prefs;

constexpr int kActionScene = 1;
constexpr int kLockableLevels = 9;     // "level0".."level8" unlock levelButtons[0..8]
constexpr float kScrollWindow = 3.0f;  // game seconds a scroll animation runs
constexpr float kScrollEase = 0.1f;    // share of the way to the target covered each frame
constexpr float kMessageTime = 3.0f;   // game seconds the not-enough-coins message stays

// One row of showroom bars. CarSpecification copies the values straight to the fill amounts, so
// 0.6 is a bar filled to 60 percent.
struct Stats {
    float speed, acceleration, handling;  // fill amounts, 0..1
};
// By showroom index; a hero past the table keeps the bars of the one shown before.
constexpr Stats kStats[] = {
    {0.2f, 0.3f, 0.1f}, {0.3f, 0.3f, 0.4f}, {0.6f, 0.6f, 0.6f}, {0.5f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f},
};

}  // namespace

// Fetched afresh at each use instead of being kept in a field. Both callers, Start and
// LevelSelectionFunction, test it for null before calling.
AdManager* UI_Script::Ads() {
    return AdManager::Instance.get();
}

// Looked up by tag at each call, not cached. The result is a reference, so the scene must have an
// object tagged MainCamera that carries an audio source.
engine::AudioSource& UI_Script::MusicSource() {
    engine::Ref<engine::GameObject> camera = engine::GameObject::FindWithTag("MainCamera");
    return *engine::Ref<engine::AudioSource>(camera->GetComponent<engine::AudioSource>());
}

// Hero 0 is answered without reading a key, so a player who has bought nothing still has a hero to
// play. The other keys are object names: renaming a model in the scene would lose its purchase.
bool UI_Script::IsOwned(int index) {
    return index == 0 || Prefs::GetInt(cars[index]->name()) == 1;
}

void UI_Script::Start() {
    Sound_Fuction();
    if (AdManager* ads = Ads()) ads->Google_Hide_Banner();
    coinTxt->text = std::to_string(Prefs::GetInt("Cash"));
    // Every model is hidden first, so it does not matter which of them the scene left switched on;
    // one appears again only when the showroom opens.
    for (int i = 0; i < cars.Length(); ++i) cars[i]->SetActive(false);

    // The action scene's "change hero" button asks for the showroom; the request is used up here.
    if (Prefs::GetString("Panel") == "carSelection") {
        // The same set-up as Main_Menu(0), without its click sound. Hero 0 is owned by rule, so
        // the play button can be shown straight away.
        mainMenuPanel->SetActive(false);
        carSelectionPanel->SetActive(true);
        cars[0]->SetActive(true);
        currentSelectedCar = 0;
        Buycarbtn->SetActive(false);
        playbtn->SetActive(true);
        Prefs::SetString("Panel", "");
        CarPrice();
        CarSpecification();
    }

    // A closed level is skipped and does not end the loop, so `currentLevel` ends at the highest
    // open index even across a gap: with level0 and level2 set it is 2.
    for (int i = 0; i < kLockableLevels; ++i) {
        if (Prefs::GetInt("level" + std::to_string(i)) != 1) continue;
        // Index i ties together the key, the button and the sprite, so `levelButtons` and
        // `unlockImage` must be in the same order and hold an entry for each of the nine.
        engine::Button& button = *levelButtons[i];
        engine::Ref<engine::Image>(button.GetComponent<engine::Image>())->sprite = unlockImage[i];
        button.interactable = true;
        // An open tile loses its padlock.
        if (engine::Transform* lock = button.transform()->Find("Padlock")) lock->gameObject()->SetActive(false);
        currentLevel = i;
    }
    // Only colours the tabs; nothing is written back. A key that does not hold the street mode
    // lights the rescue tab.
    ShowMode(ActionSceneChoice::StoredMode());
}

void UI_Script::Update() {
    if (engine::TouchControls::GetKeyDown(engine::KeyCode::Escape)) BackKey();

    // The scroll window: `x` counts on across steps, so a step pressed inside a running window only
    // gets what is left of it.
    if (x >= kScrollWindow) {
        // The window has used up its time. This frame only resets, and the bar rests until a
        // handler raises the flag again. A step pressed 2 s into a window is eased for about 1 s
        // more.
        ButtonClicked = false;
        x = 0.0f;
        return;
    }
    if (ButtonClicked) {
        const float value = scrollBar->GetValue();
        // Covers a tenth of the gap that is left: from 0 towards 0.5 the bar goes to 0.05, 0.095,
        // then 0.1355. The steps shrink as it nears `k`, so it is the end of the window that stops
        // the animation, not arrival.
        scrollBar->SetValue(value + (k - value) * kScrollEase);
        x += engine::Time::deltaTime;
    }
}

// The back key opens the quit dialog from the main menu alone; on every other panel it does nothing. The
// level list opened from the main menu (code 16) lies over it with the main menu still active underneath:
// there it does nothing too, rather than open the quit dialog hidden behind the list.
void UI_Script::BackKey() {
    // An unset reference counts as hidden, so the checks below work with a panel that was not
    // assigned.
    auto shown = [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); };
    // The loading panel is tested too, so the quit dialog cannot open over a load once LoadScene
    // has shown that panel.
    if (!shown(mainMenuPanel) || shown(levelSelectionPanel) || shown(loadingPanel)) return;
    mainMenuPanel->SetActive(false);
    exitPanel->SetActive(true);
}

// Buttons pass these codes, so renumbering a case breaks the button bound to it. Most cases that
// change panels hide the one they leave and show the one they enter; 16 and 17 only switch the
// level list, which lies over whatever is active beneath it.
void UI_Script::Main_Menu(int btn) {
    switch (btn) {
        case 0:
            UI_Sound_Function(buttonClick);
            mainMenuPanel->SetActive(false);
            carSelectionPanel->SetActive(true);
            // The showroom always opens on hero 0, whichever was on show last. Codes 5 and 6 hide
            // the displayed model on the way out, so no second one is left standing.
            cars[0]->SetActive(true);
            currentSelectedCar = 0;
            Buycarbtn->SetActive(false);
            playbtn->SetActive(true);
            CarSpecification();
            CarPrice();
            break;
        case 1:
            engine::Application::OpenURL(developerPageUrl);
            break;
        case 2:
            UI_Sound_Function(buttonClick);
            mainMenuPanel->SetActive(false);
            settingsPanel->SetActive(true);
            break;
        case 3:
            UI_Sound_Function(buttonClick);
            // The two strings are joined with nothing between them, so the prefix must end exactly
            // where the package name begins.
            engine::Application::OpenURL(shareLinkPrefix + bundleID);
            break;
        case 4:
            UI_Sound_Function(buttonClick);
            mainMenuPanel->SetActive(false);
            exitPanel->SetActive(true);
            break;
        case 5:
            UI_Sound_Function(buttonClick);
            carSelectionPanel->SetActive(false);
            mainMenuPanel->SetActive(true);
            cars[currentSelectedCar]->SetActive(false);
            break;
        case 6:
            UI_Sound_Function(slectionClip);
            carSelectionPanel->SetActive(false);
            levelSelectionPanel->SetActive(true);
            cars[currentSelectedCar]->SetActive(false);
            // Stored on the way to the level list and nowhere else in this class, so browsing the
            // showroom alone leaves the last stored choice in place.
            Prefs::SetInt("currentSelectedCar", currentSelectedCar);
            break;
        case 7:
            UI_Sound_Function(slectionClip);
            exitPanel->SetActive(false);
            mainMenuPanel->SetActive(true);
            break;
        case 8:
            UI_Sound_Function(slectionClip);
            engine::Application::Quit();
            break;
        case 9:
            // Leaves the sound state as the buttons set it; code 5 of SoundFunction re-applies it.
            UI_Sound_Function(slectionClip);
            settingsPanel->SetActive(false);
            mainMenuPanel->SetActive(true);
            break;
        case 10:
            UI_Sound_Function(buttonClick);
            levelSelectionPanel->SetActive(false);
            carSelectionPanel->SetActive(true);
            // The index is kept while the list is open, so the same hero comes back, and its bars,
            // price and buttons still match it.
            cars[currentSelectedCar]->SetActive(true);
            break;
        case 11:
            UI_Sound_Function(slectionClip);
            sharePanel->SetActive(false);
            mainMenuPanel->SetActive(true);
            break;
        case 12:
            UI_Sound_Function(slectionClip);
            moreAppsPanel->SetActive(false);
            mainMenuPanel->SetActive(true);
            break;
        case 13:
        case 14: {
            UI_Sound_Function(nextClip);
            // A not-enough-coins message refers to the hero being left, so it must not stay up
            // beside the next one.
            messageTxt->SetActive(false);
            const int last = cars.Length() - 1;
            int next;
            // With five models, code 13 goes from index 4 to 0 and code 14 from 0 to 4.
            if (btn == 13)
                next = currentSelectedCar == last ? 0 : currentSelectedCar + 1;
            else
                next = currentSelectedCar == 0 ? last : currentSelectedCar - 1;
            ShowHero(next);
            break;
        }
        case 15:
            UI_Sound_Function(slectionClip);
            BuyCar();
            break;
        case 16:
            UI_Sound_Function(buttonClick);
            levelSelectionPanel->SetActive(true);
            // Only the first opening in a menu visit scrolls to the last unlocked level.
            if (!oneTime) {
                // Puts the bar at the start of its range, so the animation runs from there to the
                // target.
                scrollBar->SetValue(0.0f);
                // `step` is a share of the whole bar: at 0.125, index 3 gives 0.375 and the last
                // button, index 8, gives exactly 1. The clamp keeps the target in range if `step`
                // is set larger.
                k = std::clamp(0.0f + step * static_cast<float>(currentLevel), 0.0f, 1.0f);
                ButtonClicked = true;
                oneTime = true;
            }
            break;
        case 17:
            UI_Sound_Function(slectionClip);
            levelSelectionPanel->SetActive(false);
            break;
        default:
            break;
    }
}

void UI_Script::ShowHero(int index) {
    previousCar = currentSelectedCar;
    // Hiding comes before showing. With a single model both lines act on the same object, and this
    // order leaves it visible.
    cars[currentSelectedCar]->SetActive(false);
    cars[index]->SetActive(true);
    currentSelectedCar = index;
    // CarPrice sets the same two buttons again by the same rule. Keep both on IsOwned, or the
    // later call will undo this one.
    const bool owned = IsOwned(index);
    if (owned) {
        playbtn->SetActive(true);
        Buycarbtn->SetActive(false);
    } else {
        Buycarbtn->SetActive(true);
        playbtn->SetActive(false);
    }
    CarSpecification();
    CarPrice();
}

void UI_Script::rateus() {
    engine::Application::OpenURL(rateUsUrl);
}

void UI_Script::cross_promo_1() {
    engine::Application::OpenURL(crossPromoUrl1);
}

void UI_Script::cross_promo_2() {
    engine::Application::OpenURL(crossPromoUrl2);
}

// One source serves all the menu's effects, so the clip has to be swapped before Play.
void UI_Script::UI_Sound_Function(engine::AudioClip clip) {
    audioSource->clip = clip;
    audioSource->Play();
}

// A coroutine: it gives control back once a frame, so the menu can go on drawing the bar while the
// scene loads.
engine::Routine UI_Script::LoadScene() {
    loadingPanel->SetActive(true);
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(kActionScene);
    // The bar fills by the time the scene is built (progress 0.9); activation is the last step.
    while (!op->isDone()) {
        // Progress 0.45 shows as half a bar and 0.9 as a full one; the clamp holds anything above
        // that at full.
        slider->SetValue(std::clamp(op->progress() / 0.9f, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

engine::Routine UI_Script::Message() {
    // Overlapping runs are independent: the first to end hides the message.
    messageTxt->SetActive(true);
    co_await engine::WaitForSeconds(kMessageTime);
    // Codes 13 and 14 of Main_Menu may have hidden the message already; hiding it twice changes
    // nothing.
    messageTxt->SetActive(false);
}

void UI_Script::CarSpecification() {
    // The caption and the bars are checked separately because their tables may differ in length: a
    // hero with a name but no row in kStats still gets its caption.
    if (heroNameTxt && currentSelectedCar >= 0 && currentSelectedCar < heroNames.Length())
        heroNameTxt->text = heroNames[currentSelectedCar];
    // std::size is unsigned, so the cast keeps the comparison between signed numbers.
    if (currentSelectedCar < 0 || currentSelectedCar >= static_cast<int>(std::size(kStats))) return;
    const Stats& s = kStats[currentSelectedCar];
    carSpeed->SetFillAmount(s.speed);
    CarAccelaration->SetFillAmount(s.acceleration);
    CarHandling->SetFillAmount(s.handling);
}

// Redraws everything that depends on ownership. Each branch sets the same five widgets, so
// whatever one hero leaves behind is overwritten by the next; a widget added to one branch belongs
// in the other too.
void UI_Script::CarPrice() {
    if (currentSelectedCar == 0 || IsOwned(currentSelectedCar)) {
        CarLockImage->SetActive(false);
        carPriceTxt->text = "";
        txt1->gameObject()->SetActive(true);
        playbtn->SetActive(true);
        Buycarbtn->SetActive(false);
    } else {
        // A price of 500 reads "500$". The list is indexed like `cars`, so it needs a slot for
        // hero 0 even though that price is never displayed.
        carPriceTxt->text = std::to_string(carPrice[currentSelectedCar]) + "$";
        txt1->gameObject()->SetActive(false);
        CarLockImage->SetActive(true);
        playbtn->SetActive(false);
        Buycarbtn->SetActive(true);
    }
}

void UI_Script::BuyCar() {
    const int coins = Prefs::GetInt("Cash");
    const int price = carPrice[currentSelectedCar];
    // A balance equal to the price is enough and leaves 0. With 300 coins against a price of 500
    // nothing is stored and only the message runs.
    if (coins < price) {
        StartCoroutine(Message());
        return;
    }
    // Ownership is not checked here: the buy button only shows for a hero not owned yet.
    Prefs::SetInt(cars[currentSelectedCar]->name(), 1);
    // With 800 coins and a price of 500 the key ends at 300. The counter is then filled from the
    // key, so it shows what was stored.
    Prefs::SetInt("Cash", Prefs::GetInt("Cash") - price);
    coinTxt->text = std::to_string(Prefs::GetInt("Cash"));
    Buycarbtn->SetActive(false);
    playbtn->SetActive(true);
    // Must come after the ownership key is written: it reads that key again to remove the padlock
    // and the price.
    CarPrice();
}

void UI_Script::CharactorSlelection(int btn) {
    // Sets the index only: no sound, and the model on display stays as it is.
    if (btn < 1 || btn > 3) return;
    // Codes count from 1 and showroom indexes from 0, so codes 1 to 3 select heroes 0 to 2.
    currentSelectedCar = btn - 1;
    CarSpecification();
    CarPrice();
}

void UI_Script::LevelSelectionFunction(int level) {
    // The load does not wait for the interstitial to close.
    if (AdManager* ads = Ads()) ads->Intrestitial_Facebook_First();
    UI_Sound_Function(buttonClick);
    // Has to be written on each numbered start: a 1 left by an earlier endless run would make
    // Resolve pick the street scene whatever the mode tabs say.
    Prefs::SetInt("endless", 2);
    Prefs::SetInt("Level", level);
    StartCoroutine(LoadScene());
}

void UI_Script::Endless() {
    UI_Sound_Function(buttonClick);
    // With 1 stored, Resolve skips the menu's mode, which stays as it was for the next numbered
    // level.
    Prefs::SetInt("endless", 1);  // "Level" keeps the last numbered level
    levelSelectionPanel->SetActive(false);
    StartCoroutine(LoadScene());
}

// Code 1 moves a step up and code 2 a step down, held within the bar: from 0.95 with a step of
// 0.125 the target is 1, not 1.075.
void UI_Script::ScrollBar(int btn) {
    // Counts from where the bar is now, not from the last target.
    if (btn == 1)
        k = std::clamp(scrollBar->GetValue() + step, 0.0f, 1.0f);
    else if (btn == 2)
        k = std::clamp(scrollBar->GetValue() - step, 0.0f, 1.0f);
    else
        return;
    ButtonClicked = true;
}

// Ends the pull towards `k`. While the flag is up Update moves the bar every frame, so a bar set
// by other means would be drawn back to the old target.
void UI_Script::ScrollBarFunction() {
    ButtonClicked = false;  // `x` is kept: the next window goes on from it
}

void UI_Script::ModeSwitch(int btn) {
    if (btn != 1 && btn != 2) return;
    UI_Sound_Function(buttonClick);
    const std::string mode = btn == 1 ? ActionSceneChoice::kRescue : ActionSceneChoice::kStreet;
    // Stored at once, so LoadScene needs no mode passed to it: Resolve reads the key when the
    // scene is loaded.
    ActionSceneChoice::StoreMode(mode);
    ShowMode(mode);
}

void UI_Script::ShowMode(const std::string& mode) {
    // Compares the text, not the pointers, since `mode` is a std::string. Anything but the street
    // mode lights the rescue tab, just as StoredMode reads the key.
    const bool street = mode == ActionSceneChoice::kStreet;
    rescueModeTab->color = street ? modeTabOff : modeTabOn;
    streetModeTab->color = street ? modeTabOn : modeTabOff;
}

void UI_Script::Sound_Fuction() {
    // A stored value other than 0 or 1 leaves that pair as the scene set it.
    const int sound = Prefs::GetInt("Sound");
    // The key holds 1 for silence and 0 for sound, the reverse of what its name suggests. Silence
    // locks `soundONBtn` and frees `soundOFFBtn`; SetSound must keep the same pairing.
    if (sound == 1) {
        soundONBtn->interactable = false;
        soundOFFBtn->interactable = true;
        isSoundOff = true;
        engine::AudioListener::volume = 0.0f;
    } else if (sound == 0) {
        soundOFFBtn->interactable = false;
        soundONBtn->interactable = true;
        isSoundOff = false;
        engine::AudioListener::volume = 1.0f;
    }
    // Music is switched by enabling the camera's source, not through the listener's volume, so
    // neither setting overwrites the other.
    const int music = Prefs::GetInt("Music");
    if (music == 1) {
        musicONBtn->interactable = false;
        musicOffBtn->interactable = true;
        isMusicOff = true;
        MusicSource().enabled = false;
    } else if (music == 0) {
        musicOffBtn->interactable = false;
        musicONBtn->interactable = true;
        isMusicOff = false;
        MusicSource().enabled = true;
    }
}

// Does at a button press what Sound_Fuction does on start, and also writes the key so that the
// next start finds the same state.
void UI_Script::SetSound(bool off) {
    if (off) {
        soundONBtn->interactable = false;
        soundOFFBtn->interactable = true;
    } else {
        soundOFFBtn->interactable = false;
        soundONBtn->interactable = true;
    }
    engine::AudioListener::volume = off ? 0.0f : 1.0f;
    isSoundOff = off;
    Prefs::SetInt("Sound", off ? 1 : 0);
}

// The same steps as SetSound, acting on the camera's music source.
void UI_Script::SetMusic(bool off) {
    if (off) {
        musicONBtn->interactable = false;
        musicOffBtn->interactable = true;
    } else {
        musicOffBtn->interactable = false;
        musicONBtn->interactable = true;
    }
    MusicSource().enabled = !off;
    isMusicOff = off;
    Prefs::SetInt("Music", off ? 1 : 0);
}

// Codes 1 and 3 switch off, 2 and 4 switch on. Code 5 closes the settings as Main_Menu(9) does,
// but also applies and stores both flags again.
void UI_Script::SoundFunction(int btn) {
    switch (btn) {
        case 1:
            SetSound(true);
            break;
        case 2:
            SetSound(false);
            break;
        case 3:
            SetMusic(true);
            break;
        case 4:
            SetMusic(false);
            break;
        case 5:
            UI_Sound_Function(slectionClip);
            settingsPanel->SetActive(false);
            mainMenuPanel->SetActive(true);
            // The pairs' buttons already show the state; only the effects and the keys are renewed.
            engine::AudioListener::volume = isSoundOff ? 0.0f : 1.0f;
            Prefs::SetInt("Sound", isSoundOff ? 1 : 0);
            MusicSource().enabled = !isMusicOff;
            Prefs::SetInt("Music", isMusicOff ? 1 : 0);
            break;
        default:
            break;
    }
}

// Registers members under string names, private state such as `step` and `x` included, which a
// static member function can reach. BackKey is not listed: Update calls it directly.
void UI_Script::Reflect(engine::TypeBuilder<UI_Script>& t) {
    t.field<&UI_Script::mainMenuPanel>("mainMenuPanel")
        .field<&UI_Script::carSelectionPanel>("carSelectionPanel")
        .field<&UI_Script::levelSelectionPanel>("levelSelectionPanel")
        .field<&UI_Script::moreAppsPanel>("moreAppsPanel")
        .field<&UI_Script::settingsPanel>("settingsPanel")
        .field<&UI_Script::sharePanel>("sharePanel")
        .field<&UI_Script::exitPanel>("exitPanel")
        .field<&UI_Script::Buycarbtn>("Buycarbtn")
        .field<&UI_Script::playbtn>("playbtn")
        .field<&UI_Script::messageTxt>("messageTxt")
        .field<&UI_Script::cars>("cars")
        .field<&UI_Script::currentSelectedCar>("currentSelectedCar")
        .field<&UI_Script::previousCar>("previousCar")
        .field<&UI_Script::carSpeed>("carSpeed")
        .field<&UI_Script::CarAccelaration>("CarAccelaration")
        .field<&UI_Script::CarHandling>("CarHandling")
        .field<&UI_Script::carPriceTxt>("carPriceTxt")
        .field<&UI_Script::coinTxt>("coinTxt")
        .field<&UI_Script::carPrice>("carPrice")
        .field<&UI_Script::loadingPanel>("loadingPanel")
        .field<&UI_Script::slider>("slider")
        .field<&UI_Script::levelButtons>("levelButtons")
        .field<&UI_Script::unlockImage>("unlockImage")
        .field<&UI_Script::soundONBtn>("soundONBtn")
        .field<&UI_Script::soundOFFBtn>("soundOFFBtn")
        .field<&UI_Script::musicONBtn>("musicONBtn")
        .field<&UI_Script::musicOffBtn>("musicOffBtn")
        .field<&UI_Script::isSoundOff>("isSoundOff")
        .field<&UI_Script::isMusicOff>("isMusicOff")
        .field<&UI_Script::CarLockImage>("CarLockImage")
        .field<&UI_Script::buttonClick>("buttonClick")
        .field<&UI_Script::slectionClip>("slectionClip")
        .field<&UI_Script::nextClip>("nextClip")
        .field<&UI_Script::audioSource>("audioSource")
        .field<&UI_Script::bundleID>("bundleID")
        .field<&UI_Script::scrollBar>("scrollBar")
        .field<&UI_Script::step>("step")
        .field<&UI_Script::ButtonClicked>("ButtonClicked")
        .field<&UI_Script::k>("k")
        .field<&UI_Script::oneTime>("oneTime")
        .field<&UI_Script::currentLevel>("currentLevel")
        .field<&UI_Script::x>("x")
        .field<&UI_Script::txt1>("txt1")
        .field<&UI_Script::heroNameTxt>("heroNameTxt")
        .field<&UI_Script::heroNames>("heroNames")
        .field<&UI_Script::rescueModeTab>("rescueModeTab")
        .field<&UI_Script::streetModeTab>("streetModeTab")
        .field<&UI_Script::modeTabOn>("modeTabOn")
        .field<&UI_Script::modeTabOff>("modeTabOff")
        .field<&UI_Script::developerPageUrl>("developerPageUrl")
        .field<&UI_Script::shareLinkPrefix>("shareLinkPrefix")
        .field<&UI_Script::rateUsUrl>("rateUsUrl")
        .field<&UI_Script::crossPromoUrl1>("crossPromoUrl1")
        .field<&UI_Script::crossPromoUrl2>("crossPromoUrl2")
        .method<&UI_Script::Main_Menu>("Main_Menu")
        .method<&UI_Script::rateus>("rateus")
        .method<&UI_Script::cross_promo_1>("cross_promo_1")
        .method<&UI_Script::cross_promo_2>("cross_promo_2")
        .method<&UI_Script::UI_Sound_Function>("UI_Sound_Function")
        .method<&UI_Script::LoadScene>("LoadScene")
        .method<&UI_Script::Message>("Message")
        .method<&UI_Script::CarSpecification>("CarSpecification")
        .method<&UI_Script::CarPrice>("CarPrice")
        .method<&UI_Script::BuyCar>("BuyCar")
        .method<&UI_Script::CharactorSlelection>("CharactorSlelection")
        .method<&UI_Script::LevelSelectionFunction>("LevelSelectionFunction")
        .method<&UI_Script::Endless>("Endless")
        .method<&UI_Script::ScrollBar>("ScrollBar")
        .method<&UI_Script::ScrollBarFunction>("ScrollBarFunction")
        .method<&UI_Script::ModeSwitch>("ModeSwitch")
        .method<&UI_Script::Sound_Fuction>("Sound_Fuction")
        .method<&UI_Script::SoundFunction>("SoundFunction");
}
