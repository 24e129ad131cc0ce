#include "game/ads/AdTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/ads/FacebookAds.h"

void RegisterAdTypes() {
    engine::TypeRegistry::Register<FacebookAds>("FacebookAds");
}
