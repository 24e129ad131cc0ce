/*
 * Ties process setup to a function-local static, so a target can call it on every input.
 */
#include "tests/fuzz/FuzzGame.h"

#include "app/demo/DemoTypes.h"
#include "engine/core/EngineTypes.h"
#include "engine/platform/Log.h"
#include "game/common/GameTypes.h"

namespace fuzz {

void FuzzGame::Start() {
    // The lambda runs on the first call only; later calls skip it.
    static const bool started = [] {
        engine::Log::SetEcho(false);
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        RegisterDemoTypes();
        return true;
    }();
    (void)started;
}

}  // namespace fuzz
