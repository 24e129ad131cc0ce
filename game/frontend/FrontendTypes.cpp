/*
 * Ties each menu component's C++ type to the name it is registered under.
 */
#include "game/frontend/FrontendTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/frontend/SaveNotice.h"
#include "game/frontend/UI_Script.h"

void RegisterFrontendTypes() {
    engine::TypeRegistry::Register<UI_Script>("UI_Script");
    engine::TypeRegistry::Register<SaveNotice>("SaveNotice");
}
