#pragma once
// rotationScript: spins its object about its own up axis at `speed` whole degrees per second.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

class rotationScript : public engine::Component {
  public:
    int speed = 0;  // degrees per second

    void Update() override;

    static void Reflect(engine::TypeBuilder<rotationScript>& t);
};
