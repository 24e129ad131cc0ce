/*
 * Lists the orbit tuning fields under the names used for them in scene data. Values are stored as
 * given, even outside the limits, since CameraMove does the clamping when it uses them.
 */
#include "game/camera/OrbitSettings.h"

void OrbitSettings::Reflect(engine::RecordBuilder<OrbitSettings>& r) {
    r.field<&OrbitSettings::distance>("distance")
        .field<&OrbitSettings::horizontalSpeed>("horizontalSpeed")
        .field<&OrbitSettings::verticalSpeed>("verticalSpeed")
        .field<&OrbitSettings::distanceSpeed>("distanceSpeed")
        .field<&OrbitSettings::minVerticalAngle>("minVerticalAngle")
        .field<&OrbitSettings::maxVerticalAngle>("maxVerticalAngle")
        .field<&OrbitSettings::minDistance>("minDistance")
        .field<&OrbitSettings::maxDistance>("maxDistance")
        .field<&OrbitSettings::orbitDamping>("orbitDamping")
        .field<&OrbitSettings::distanceDamping>("distanceDamping");
}
