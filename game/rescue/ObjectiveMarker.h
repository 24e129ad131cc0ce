#pragma once
// ObjectiveMarker: shows the player where to go next. The objective is the level's victim until the
// pick-up zone opens, then the pick-up zone, then (carrying the victim) the delivery zone "LastObject";
// during a fight, before the victim shows, there is none. It reads these from the GameManager's level
// group every frame, so it follows the mission without being told.
//
// On the 3D view: the component sits on a UI rect under a screen canvas and moves it over the point
// `aboveTarget` metres above the objective, with the distance from the hero in `distanceText` ("42 m").
// An objective off the screen (or behind the camera) pins the marker to the screen's edge, `edgeMargin`
// canvas units in, on the side where it lies, with an arrow in the text. `visual` shows only while the
// mission runs (play, not paused) and there is an objective.
// On the minimap: `mapPin`, an object the map camera sees, stands over the objective, or at the edge of
// the map (`mapReach` metres from the hero) in its direction when it is farther, `mapPinBelowCamera`
// metres under the map camera so that buildings never hide it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class ObjectiveMarker : public engine::Component {
  public:
    enum class Objective { None, Victim, PickUp, Delivery };
    enum class Edge { None, Left, Right, Top, Bottom };

    engine::Ref<engine::GameObject> visual;
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::Transform> mapPin;
    engine::Ref<engine::Transform> mapCamera;
    float aboveTarget = 2.2f;         // m over the objective's position
    float edgeMargin = 70.0f;         // canvas units from the screen's edge while pinned to it
    float mapReach = 32.0f;           // m: the map shows about 40 m each way from the hero
    float mapPinBelowCamera = 30.0f;  // m

    Objective objective() const { return objective_; }
    engine::Transform* target() const;
    float distance() const { return distance_; }  // m from the hero, 0 with no objective
    Edge edge() const { return edge_; }

    // Where `point` shows on a screen of `screen` pixels seen by a camera at `cameraPosition` looking
    // along `cameraRotation`'s forward with a vertical field of view `fovDeg`: pixels from the
    // bottom-left corner. A point behind the camera or outside the rect `margin` pixels in from the
    // edges is moved onto that rect, in its direction from the centre, and `edge` says which side.
    static engine::Vector2 ScreenPoint(const engine::Vector3& cameraPosition,
                                       const engine::Quaternion& cameraRotation, float fovDeg,
                                       engine::Vector2 screen, const engine::Vector3& point, float margin,
                                       Edge& edge);
    // "42 m": whole metres, rounded; with an arrow toward the edge the marker is pinned to.
    static std::string DistanceText(float metres, Edge edge = Edge::None);
    // Where the map pin goes for an objective at `objective` seen from a hero at `hero` (y left alone).
    static engine::Vector3 MapPoint(const engine::Vector3& hero, const engine::Vector3& objective,
                                    float reach);

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<ObjectiveMarker>& t);

  private:
    // Read by the console as "objective" ("none", "victim", "pickup", "delivery") and "distance".
    std::string ObjectiveName() const;
    void SetObjectiveName(const std::string&);
    void SetDistance(float);
    void Find();
    void Show(bool on);

    Objective objective_ = Objective::None;
    engine::Ref<engine::Transform> target_;
    float distance_ = 0.0f;
    Edge edge_ = Edge::None;
};
