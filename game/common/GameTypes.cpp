/*
 * Registers the component classes of game/common directly, each under its own class name, and
 * calls one registration function per game area for the others. The common classes have no such
 * function, so a component added beside them needs its own line here.
 */
#include "game/common/GameTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/ads/AdTypes.h"
#include "game/camera/CameraTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/common/leftFoot.h"
#include "game/common/leftHand.h"
#include "game/common/PedestrianWalker.h"
#include "game/common/rightFoot.h"
#include "game/common/rightHand.h"
#include "game/frontend/FrontendTypes.h"
#include "game/rescue/RescueTypes.h"
#include "game/streetfight/StreetfightTypes.h"

void RegisterGameTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<leftHand>("leftHand");
    TypeRegistry::Register<rightHand>("rightHand");
    TypeRegistry::Register<leftFoot>("leftFoot");
    TypeRegistry::Register<rightFoot>("rightFoot");
    TypeRegistry::Register<PedestrianWalker>("PedestrianWalker");
    RegisterAdTypes();
    RegisterRescueTypes();
    RegisterCombatTypes();
    RegisterFrontendTypes();
    RegisterCameraTypes();
    RegisterStreetfightTypes();
}
