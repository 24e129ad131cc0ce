/*
 * Drops crates from a template until limit is reached, then stops its own repeating call. Spawn is
 * scheduled by name, so the string must stay the same in Start, CancelInvoke and Reflect.
 */
#include "app/demo/DemoSpawner.h"

#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/StringFormat.h"

void DemoSpawner::Start() { InvokeRepeating("Spawn", firstDrop, every); }

void DemoSpawner::Spawn() {
    // With a limit of 6, the sixth call drops the last crate and the seventh only cancels the
    // repetition.
    if (dropped >= limit) {
        CancelInvoke("Spawn");
        return;
    }
    // Only x and z vary; the crate starts at the spawner's own height.
    engine::Vector3 at = transform()->position() +
                         engine::Vector3{engine::Random::Range(-halfWidth, halfWidth), 0.0f,
                                         engine::Random::Range(-halfWidth, halfWidth)};
    engine::GameObject* go = engine::Instantiate(crate, at, engine::Quaternion::identity());
    ++dropped;
    go->SetName("Crate " + std::to_string(dropped));
    engine::Log::Info(engine::StringFormat("demo: {0} dropped at ({1:0.0}, {2:0.0}, {3:0.0})",
                                           {go->name(), at.x, at.y, at.z}));
}

void DemoSpawner::Reflect(engine::TypeBuilder<DemoSpawner>& t) {
    t.field<&DemoSpawner::crate>("crate")
        .field<&DemoSpawner::firstDrop>("firstDrop")
        .field<&DemoSpawner::every>("every")
        .field<&DemoSpawner::limit>("limit")
        .field<&DemoSpawner::halfWidth>("halfWidth")
        .field<&DemoSpawner::dropped>("dropped")
        .method<&DemoSpawner::Spawn>("Spawn");
}
