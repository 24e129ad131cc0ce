#pragma once
// OrbitSettings: the orbit camera's tuning, a record edited in scene data as part of CameraMove. Angles in
// degrees, distances in metres; the speeds are per unit of the touch-controls layer's axes, not per
// second. The two dampings are lerp factors per frame, clamped to 0..1 where they are used (the rotation
// uses twice orbitDamping), so the defaults of 4 follow the input at once.
#include "engine/reflect/FieldTraits.h"

struct OrbitSettings {
    float distance = 10.0f;          // wanted distance from the target
    float horizontalSpeed = 5.0f;    // yaw degrees per unit of "Mouse X"
    float verticalSpeed = 2.5f;      // pitch degrees per unit of "Mouse Y"
    float distanceSpeed = 10.0f;     // metres per unit of "Mouse ScrollWheel"
    float minVerticalAngle = -20.0f;  // lowest pitch
    float maxVerticalAngle = 80.0f;   // highest pitch
    float minDistance = 5.0f;
    float maxDistance = 50.0f;
    float orbitDamping = 4.0f;
    float distanceDamping = 4.0f;

    static void Reflect(engine::RecordBuilder<OrbitSettings>& r);
};
