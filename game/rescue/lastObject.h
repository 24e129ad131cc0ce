#pragma once
// lastObject: the delivery zone ("LastObject" in a mission group). The hero walking in while the
// mission runs starts the delivery fade, at whose end the mission succeeds.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

class lastObject : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<lastObject>& t);
};
