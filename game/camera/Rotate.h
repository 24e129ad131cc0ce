#pragma once
// Rotate: spins its object by `rotation` degrees per second about its own x, y and z.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

class Rotate : public engine::Component {
  public:
    engine::Vector3 rotation;  // degrees per second per own axis

    void Update() override;

    static void Reflect(engine::TypeBuilder<Rotate>& t);
};
