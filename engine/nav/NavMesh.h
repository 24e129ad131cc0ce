#pragma once
// NavMesh: queries on the current world's navigation mesh, for game code that has no agent at hand.
#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

struct NavMeshHit {
    Vector3 position;       // the point found on the mesh
    float distance = 0.0f;  // m from the query point
    bool hit = false;
};

class NavMesh {
  public:
    // The nearest point on the mesh within `maxDistance` metres of `sourcePosition`.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance);
    // True when a complete or partial path was found.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition,
                              NavMeshPath& path);
    // True when the mesh's edge blocks the straight walk from source to target.
    static bool Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit);
};

}  // namespace engine
