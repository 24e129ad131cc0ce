#pragma once
// A path over the navigation mesh: the corners to walk through, start first, and whether it reaches
// the target.
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // ends at the target
    PathPartial,   // the target cannot be reached: ends at the reachable point nearest to it
    PathInvalid,   // no path: the start or the target is off the mesh
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Length of the corner polyline, in metres.
    float Length() const {
        float total = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i)
            total += Vector3::Distance(corners[i - 1], corners[i]);
        return total;
    }
};

}  // namespace engine
