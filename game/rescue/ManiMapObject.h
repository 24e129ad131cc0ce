#pragma once
// ManiMapObject: a minimap marker that leads the hero to DestinationObject. It moves up to 5 m a frame
// (not scaled by time): to the destination while the hero is within 190 m of it; otherwise it hovers
// about 190 m from the hero on the way there, pulled back when farther, pushed on when nearer.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Transform;
}

class ManiMapObject : public engine::Component {
  private:
    float dis_Player_Destination = 0.0f;
    float dis_Player_ThisObject = 0.0f;
    float dis_ThisObject_DestinationObject = 0.0f;  // measured; nothing decides on it

  public:
    engine::Ref<engine::Transform> DestinationObject;

  private:
    engine::Ref<engine::Transform> parent;  // its own transform; nothing reads it
    bool onetime = false;                   // nothing reads or writes it
    engine::Vector3 zerovector;             // nothing reads it

  public:
    void Start() override;
    void Update() override;

    // Offered to scene events; the game's own code never calls them.
    void RotateTowardPlayer();
    void RotateTowardDestinationObject();

    static void Reflect(engine::TypeBuilder<ManiMapObject>& t);

  private:
    void TurnTowards(const engine::Vector3& point);
};
