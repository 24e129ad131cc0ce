/*
 * Enters the street-fight components in the type registry, each under a string key. The keys
 * repeat the class names but are separate text: renaming a class leaves its key as it was, and
 * scene data that names the component depends on the key. GMScript alone gets a start order here.
 */
#include "game/streetfight/StreetfightTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/streetfight/AttakingScript.h"
#include "game/streetfight/CheckPointScript.h"
#include "game/streetfight/EnemyAI.h"
#include "game/streetfight/EnemyHealthScript.h"
#include "game/streetfight/EnemyStrike.h"
#include "game/streetfight/GMScript.h"
#include "game/streetfight/HealthObjectScript.h"
#include "game/streetfight/Level_ManagerFightingGame.h"
#include "game/streetfight/PlayerShoot.h"
#include "game/streetfight/StreetPlayerHealth.h"
#include "game/streetfight/StreetHeroHud.h"
#include "game/streetfight/StreetModeOnly.h"
#include "game/streetfight/StreetSpawnPoint.h"
#include "game/streetfight/arrowScript.h"
#include "game/streetfight/cameraMoveScript.h"
#include "game/streetfight/playerExplosion.h"
#include "game/streetfight/playerr.h"

void RegisterStreetfightTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Level_ManagerFightingGame>("Level_ManagerFightingGame");
    // The manager starts before every enemy, so each enemy copies the chosen hero's powers.
    TypeRegistry::Register<GMScript>("GMScript").SetStartOrder(-100);
    TypeRegistry::Register<EnemyAI>("EnemyAI");
    TypeRegistry::Register<EnemyStrike>("EnemyStrike");
    TypeRegistry::Register<AttakingScript>("AttakingScript");
    TypeRegistry::Register<EnemyHealthScript>("EnemyHealthScript");
    TypeRegistry::Register<playerExplosion>("playerExplosion");
    // When its Start finds no active hero it keeps the playerTransform the manager has already
    // written, so it relies on the manager's earlier start.
    TypeRegistry::Register<arrowScript>("arrowScript");
    TypeRegistry::Register<CheckPointScript>("CheckPointScript");
    TypeRegistry::Register<HealthObjectScript>("HealthObjectScript");
    // Its Start reads GMScript::instance, the panels and levelObj, so the manager has to be set up
    // before it.
    TypeRegistry::Register<cameraMoveScript>("cameraMoveScript");
    TypeRegistry::Register<playerr>("playerr");
    TypeRegistry::Register<StreetPlayerHealth>("StreetPlayerHealth");
    TypeRegistry::Register<PlayerShoot>("PlayerShoot");
    TypeRegistry::Register<StreetSpawnPoint>("StreetSpawnPoint");
    TypeRegistry::Register<StreetModeOnly>("StreetModeOnly");
    TypeRegistry::Register<StreetHeroHud>("StreetHeroHud");
}
