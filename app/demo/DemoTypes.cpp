/*
 * Registers four component classes under strings equal to their class names, so a lookup by name
 * can find them only after RegisterDemoTypes has run.
 */
#include "app/demo/DemoTypes.h"

#include "app/demo/DemoClock.h"
#include "app/demo/DemoCrate.h"
#include "app/demo/DemoSpawner.h"
#include "app/demo/DemoSpinner.h"

void RegisterDemoTypes() {
    engine::TypeRegistry::Register<DemoSpinner>("DemoSpinner");
    engine::TypeRegistry::Register<DemoSpawner>("DemoSpawner");
    engine::TypeRegistry::Register<DemoCrate>("DemoCrate");
    engine::TypeRegistry::Register<DemoClock>("DemoClock");
}
