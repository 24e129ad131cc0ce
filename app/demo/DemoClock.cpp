/*
 * Logs the state of the demo yard after each second of game time. Start launches Tick, an endless
 * routine that waits before it counts, so the first line reports second 1.
 */
#include "app/demo/DemoClock.h"

#include "app/demo/DemoCrate.h"
#include "app/demo/DemoSpinner.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/StringFormat.h"

void DemoClock::Start() { StartCoroutine(Tick()); }

engine::Routine DemoClock::Tick() {
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        ++seconds;
        int falling = 0, grounded = 0;
        for (DemoCrate* c : engine::FindObjectsOfType<DemoCrate>()) ++(c->landed ? grounded : falling);
        DemoSpinner* spinner = engine::FindObjectOfType<DemoSpinner>();
        // 75 seconds are passed to ClockText as 1 and 15. A scene without a spinner reports 0
        // degrees.
        engine::Log::Info(engine::StringFormat(
            "demo: clock {0}, {1} crates falling, {2} on the ground, beacon turned {3:0} degrees",
            {engine::ClockText(seconds / 60, seconds % 60), falling, grounded, spinner ? spinner->turned : 0.0f}));
    }
}

void DemoClock::Reflect(engine::TypeBuilder<DemoClock>& t) {
    t.field<&DemoClock::seconds>("seconds").method<&DemoClock::Tick>("Tick");
}
