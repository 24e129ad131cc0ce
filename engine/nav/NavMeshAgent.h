#pragma once
// NavMeshAgent: walks its object over the navigation mesh to a destination. It follows the corners of
// a Detour path, accelerating toward `speed` and braking to stop `stoppingDistance` short of the end;
// with updatePosition its Transform follows, with updateRotation it turns (at angularSpeed) to face
// where it goes. The world's NavMeshSystem moves it each frame, in game time.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMeshData;
class NavMeshSystem;
template <class T>
class TypeBuilder;

class NavMeshAgent final : public Component {
  public:
    float speed = 3.5f;             // m/s, top speed along the path
    float acceleration = 8.0f;      // m/s^2, for speeding up and braking; 0 or less: instant
    float angularSpeed = 120.0f;    // degrees/s of turning toward the direction of travel
    float stoppingDistance = 0.0f;  // m: stops this far from the end of its path
    float radius = 0.5f;            // m; the mesh itself is built for NavBuildSettings::agentRadius
    float height = 2.0f;            // m
    float baseOffset = 0.0f;        // m: the Transform sits this far above the surface point
    bool updatePosition = true;     // the Transform follows the agent
    bool updateRotation = true;     // the Transform faces the direction of travel
    bool isStopped = false;         // holds still on its path until cleared

    // Plans a path to the point on the mesh nearest `target` and starts along it. False (no path) when
    // the agent or the target is off the mesh. A target it cannot reach gives a partial path, which
    // counts.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    // Plans without moving; true when the path is complete or partial.
    bool CalculatePath(const Vector3& target, NavMeshPath& path);
    // Moves to the point on the mesh nearest `position` at once, dropping the path. False when that is
    // too far from the mesh (the agent then stays where it was).
    bool Warp(const Vector3& position);
    void ResetPath();
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }

    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    // Corners of the current path, start first (empty with no path).
    const std::vector<Vector3>& path() const { return corners_; }
    // m along the path to its end; 0 with no path.
    float remainingDistance() const;
    // m/s, the agent's current movement.
    Vector3 velocity() const { return velocity_; }
    bool isOnNavMesh() const;
    // The simulated position on the surface (the Transform's, less baseOffset, while updatePosition).
    Vector3 nextPosition() const { return position_; }

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<NavMeshAgent>& t);

  private:
    friend class NavMeshSystem;
    // Steps along the path by `dt` seconds of game time.
    void Step(NavMeshSystem& system, float dt);
    // Placed on the current mesh: re-places after a rebuild, and follows a Transform that game code
    // moved (then a replan is due). Returns the mesh, or null when the agent is off it.
    NavMeshData* EnsurePlaced(NavMeshSystem& system);
    NavMeshSystem& system() const;
    void TakePath(NavMeshPath&& path);
    void WriteTransform(float dt);
    Vector3 SurfaceOf(const Vector3& transformPosition) const {
        return transformPosition - Vector3{0, baseOffset, 0};
    }

    // Plans from where the agent stands on `data`'s mesh (placed already).
    void PlanFromHere(NavMeshData& data, const Vector3& target, NavMeshPath& path);
    // Read-only through reflection: setting one logs a warning and changes nothing.
    void SetReadOnly(const char* field);
    void SetRemainingDistanceField(float) { SetReadOnly("remainingDistance"); }
    void SetHasPathField(bool) { SetReadOnly("hasPath"); }
    void SetIsOnNavMeshField(bool) { SetReadOnly("isOnNavMesh"); }
    void SetVelocityField(Vector3) { SetReadOnly("velocity"); }
    void SetPathStatusField(NavMeshPathStatus) { SetReadOnly("pathStatus"); }

    Vector3 destination_;
    Vector3 position_;  // on the surface
    Vector3 velocity_;
    Vector3 lastWritten_;  // where this agent last put its Transform
    std::vector<Vector3> corners_;
    std::vector<float> after_;  // m of path from corner i to the end
    std::size_t next_ = 0;      // corner being walked to
    std::uint64_t poly_ = 0;    // Detour polygon the agent stands on; 0 when off the mesh
    float currentSpeed_ = 0.0f;
    int placedVersion_ = -1;  // mesh version `poly_` belongs to
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    bool hasPath_ = false;
    bool hasDestination_ = false;  // a destination is set (kept across rebuilds and hand moves)
    bool replan_ = false;          // plan to the destination again at the next step
    bool wasUpdatingPosition_ = true;
};

}  // namespace engine
