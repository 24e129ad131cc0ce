/*
 * Ties the combat component classes to the text names they are known by. A new combat component
 * needs a line here, and its header above, to be reachable by name like the others.
 */
#include "game/combat/CombatTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/combat/BriselProjectileScript.h"
#include "game/combat/DeathFade.h"
#include "game/combat/EnemyAI_2.h"
#include "game/combat/EnemyHealth.h"
#include "game/combat/Fight.h"
#include "game/combat/FightCamera.h"
#include "game/combat/HealthManager.h"
#include "game/combat/HitFlash.h"
#include "game/combat/NameplateStack.h"
#include "game/combat/PlayerHealth.h"
#include "game/combat/StrikeCue.h"

void RegisterCombatTypes() {
    using engine::TypeRegistry;
    // The string is the lookup key, separate from the C++ class name: renaming a class leaves
    // existing data valid, while changing its string breaks data that still uses the old one.
    TypeRegistry::Register<HealthManager>("HealthManager");
    TypeRegistry::Register<PlayerHealth>("PlayerHealth");
    TypeRegistry::Register<EnemyHealth>("EnemyHealth");
    TypeRegistry::Register<Fight>("Fight");
    TypeRegistry::Register<EnemyAI_2>("EnemyAI_2");
    TypeRegistry::Register<BriselProjectileScript>("BriselProjectileScript");
    TypeRegistry::Register<FightCamera>("FightCamera");
    TypeRegistry::Register<NameplateStack>("NameplateStack");
    TypeRegistry::Register<StrikeCue>("StrikeCue");
    TypeRegistry::Register<HitFlash>("HitFlash");
    TypeRegistry::Register<DeathFade>("DeathFade");
}
