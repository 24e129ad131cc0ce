#pragma once
// BriselProjectileScript: the hero's laser and thrown projectiles. Spawns its flight effect (and a
// muzzle burst) on start; on its first contact with anything but the hero it bursts into the impact
// effect, hurts an enemy it struck, breaks a "Destructible" object and removes itself, letting its
// trails fade out. One that hits nothing is removed after 10 s.
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

class BriselProjectileScript : public engine::Component {
  public:
    // Templates in data; the copies they spawned are held below.
    engine::Template impactParticle;
    engine::Template projectileParticle;
    engine::Template muzzleParticle;
    engine::List<engine::Template> trailParticles;
    engine::Vector3 impactNormal;
    bool hasCollided = false;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<BriselProjectileScript>& t);

  private:
    engine::Ref<engine::GameObject> projectileEffect_;
    engine::Ref<engine::GameObject> impactEffect_;
    engine::Ref<engine::GameObject> muzzleEffect_;
    // A shot that touches nothing is cleared away after this long.
    static constexpr float kLifetime = 10.0f;
};
