#pragma once
// NavigationScript: a traffic car's driver. It drives its agent from checkpoint to checkpoint to the
// end of the route the generator gave it, turns and drives back, for as long as it lives; every 0.5 s a
// 25 m look-ahead ray stops it behind a car closer than 5 m or at a "2ndCollider" stop, and a look that
// hits nothing at all sets it going again.
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

class NavigationScript : public engine::Component {
  public:
    engine::List<engine::Ref<engine::Transform>> checkPoints;
    int cpCounter = 0;

  private:
    engine::Ref<engine::NavMeshAgent> agent;

  public:
    engine::Ref<engine::Transform> raycastPoint;

  private:
    int speed = 7;  // m/s cruising
    bool reach_0 = false;
    bool reach_1 = false;  // kept for the scene data; nothing reads it

  public:
    void Start() override;
    void Update() override;

    void checkNextPoint();
    void lookForObstacles();

    static void Reflect(engine::TypeBuilder<NavigationScript>& t);
};
