#pragma once
// ActionSceneChoice: which action scene scene 1 is, decided at each load of it. An endless run ("endless"
// holds 1) is always a street fight; otherwise the mode the menu's switch stored under "actionScene"
// ("street", or "rescue" for the rescue missions; absent or anything else reads as the rescue missions).
// A forced choice (herocity --action, for tests) wins over both. "actionScene" is our own key, beside
// the saved-progress keys the game shares ("mode" is the coin penalty's).
#include <string>

class ActionSceneChoice {
  public:
    static constexpr const char* kKey = "actionScene";
    static constexpr const char* kRescue = "rescue";
    static constexpr const char* kStreet = "street";

    // The menu's mode: kStreet once the switch stored it, else kRescue.
    static std::string StoredMode();
    static void StoreMode(const std::string& mode);
    // The variant of scene 1 to load now: `forced` when it is not empty.
    static std::string Resolve(const std::string& forced);
    // Makes every load of scene 1 in the current world ask Resolve(forced).
    static void Install(const std::string& forced);
};
