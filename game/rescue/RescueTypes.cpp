/*
 * Binds the rescue game's component classes to string names in the engine's type registry, in a
 * single function that keeps no state of its own. Each class is registered under a string spelled
 * exactly like it, and Car_Instantiate alone also gets an explicit start order.
 */
#include "game/rescue/RescueTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/rescue/Car_Instantiate.h"
#include "game/rescue/CollisionScript.h"
#include "game/rescue/ControlHint.h"
#include "game/rescue/GUIManager.h"
#include "game/rescue/GameManager.h"
#include "game/rescue/LevelManager.h"
#include "game/rescue/MainText.h"
#include "game/rescue/ManiMapObject.h"
#include "game/rescue/ManScript.h"
#include "game/rescue/NavigationScript.h"
#include "game/rescue/ObjectiveMarker.h"
#include "game/rescue/TimeScript.h"
#include "game/rescue/car_light_control.h"
#include "game/rescue/cylinderScript.h"
#include "game/rescue/lastObject.h"
#include "game/rescue/level5ManScript.h"
#include "game/rescue/miniCameraScript.h"

// The strings are what scene data and calls by name refer to, so a class renamed in C++ has to
// keep its old string, or the data that uses it must change too. A new rescue component needs its
// header included above and a line of its own here.
void RegisterRescueTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<LevelManager>("LevelManager");
    TypeRegistry::Register<GameManager>("GameManager");
    TypeRegistry::Register<MainText>("MainText");
    TypeRegistry::Register<TimeScript>("TimeScript");
    TypeRegistry::Register<cylinderScript>("cylinderScript");
    TypeRegistry::Register<lastObject>("lastObject");
    TypeRegistry::Register<ManScript>("ManScript");
    TypeRegistry::Register<level5ManScript>("level5ManScript");
    TypeRegistry::Register<CollisionScript>("CollisionScript");
    // Before the street manager (-100): an endless run's start places the hero on the checkpoints the
    // generator gathers on its own start.
    TypeRegistry::Register<Car_Instantiate>("Car_Instantiate").SetStartOrder(-200);
    TypeRegistry::Register<NavigationScript>("NavigationScript");
    TypeRegistry::Register<car_light_control>("car_light_control");
    TypeRegistry::Register<miniCameraScript>("miniCameraScript");
    TypeRegistry::Register<GUIManager>("GUIManager");
    TypeRegistry::Register<ManiMapObject>("ManiMapObject");
    TypeRegistry::Register<ControlHint>("ControlHint");
    TypeRegistry::Register<ObjectiveMarker>("ObjectiveMarker");
}
