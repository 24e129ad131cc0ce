#include "game/combat/CombatTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/combat/BriselProjectileScript.h"
#include "game/combat/EnemyAI_2.h"
#include "game/combat/EnemyHealth.h"
#include "game/combat/Fight.h"
#include "game/combat/HealthManager.h"
#include "game/combat/PlayerHealth.h"

void RegisterCombatTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<HealthManager>("HealthManager");
    TypeRegistry::Register<PlayerHealth>("PlayerHealth");
    TypeRegistry::Register<EnemyHealth>("EnemyHealth");
    TypeRegistry::Register<Fight>("Fight");
    TypeRegistry::Register<EnemyAI_2>("EnemyAI_2");
    TypeRegistry::Register<BriselProjectileScript>("BriselProjectileScript");
}
