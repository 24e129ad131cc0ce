#pragma once
// AdManager: the one door of the game to the three ad networks. Each operation picks a network by a
// fixed order and falls back to the next when one has nothing loaded; it never shows two ads. The
// first copy serves the whole run (its object survives scene loads, and the three adapters live on it);
// later copies remove their object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

class AdManager : public engine::Component {
  public:
    static inline engine::Ref<AdManager> Instance;

    void Awake() override;

    void Intrestitial_Facebook_First();
    void Intrestitial_Google_First();
    void admob_vantor();
    void Intrestitial_Vantor_First();
    void RewardedVideo();
    void Google_Show_Banner();
    void Google_Hide_Banner();
    void Google_Show_Intrestitial();
    void Google_Show_RewardedAd();
    void FB_Show_Banner();
    void FB_Hide_Banner();
    void FB_Show_Intrestitial();
    void Vantor_VideoAd();

    static void Reflect(engine::TypeBuilder<AdManager>& t);

  private:
    friend class GoogleAds;
    friend class VantorAds;
    // A rewarded video ended: the mission manager grants the continue (`earned`) or refuses it. With no
    // mission running, one log line and nothing else.
    static void RewardedVideoEnded(bool earned);
};
