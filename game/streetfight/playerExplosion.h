#pragma once
// playerExplosion: the hero's explosive projectile. It waits 0.2 s, sounds, then flies along its own
// forward axis at `speed`; the first enemy it meets that is not already reacting is blown down (10
// health, "Big Body Blow", an explosion) and the projectile is gone. An enemy left with 4 health or less
// is knocked down for good measure. Unspent, it disappears after 5 s.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Routine.h"

namespace engine {
class Collider;
}

class playerExplosion : public engine::Component {
  public:
    int speed = 0;  // m/s

  private:
    bool x = false;  // flying

  public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<playerExplosion>& t);

  private:
    engine::Routine Launch();
};
