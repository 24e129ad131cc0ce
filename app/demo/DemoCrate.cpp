/*
 * Lowers a crate to y = 0 frame by frame, then logs the landing and schedules its removal. Start
 * launches Fall; OnDestroy logs the removal.
 */
#include "app/demo/DemoCrate.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

void DemoCrate::Start() { StartCoroutine(Fall()); }

engine::Routine DemoCrate::Fall() {
    while (transform()->position().y > 0.0f) {
        engine::Vector3 p = transform()->position();
        // The clamp ends the fall at exactly 0: from 0.03 with a step of 0.05 the crate stops at
        // 0.
        p.y = std::max(0.0f, p.y - fallSpeed * engine::Time::deltaTime);
        transform()->SetPosition(p);
        co_await engine::NextFrame();
    }
    landed = true;
    engine::Log::Info("demo: " + name() + " landed");
    engine::Destroy(gameObject(), lifetime);
}

void DemoCrate::OnDestroy() { engine::Log::Info("demo: " + name() + " removed"); }

void DemoCrate::Reflect(engine::TypeBuilder<DemoCrate>& t) {
    t.field<&DemoCrate::fallSpeed>("fallSpeed")
        .field<&DemoCrate::lifetime>("lifetime")
        .field<&DemoCrate::landed>("landed")
        .method<&DemoCrate::Fall>("Fall");
}
