/*
 * Registers the ad mediator and the three network adapters with the type registry, pairing each
 * class with the name it goes by.
 */
#include "game/ads/AdTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/ads/AdManager.h"
#include "game/ads/FacebookAds.h"
#include "game/ads/GoogleAds.h"
#include "game/ads/VantorAds.h"

void RegisterAdTypes() {
    engine::TypeRegistry::Register<AdManager>("AdManager");
    engine::TypeRegistry::Register<GoogleAds>("GoogleAds");
    engine::TypeRegistry::Register<FacebookAds>("FacebookAds");
    engine::TypeRegistry::Register<VantorAds>("VantorAds");
}
