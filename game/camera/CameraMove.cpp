/*
 * Turns drag and scroll into an orbit round the target. LateUpdate adds the input to yaw, pitch
 * and wanted distance, limits the last two, eases toward the result and places the camera.
 * InitializeMouseOrbit seeds the same state from the camera's present pose and has to be called
 * separately, as OnEnable only takes the transform.
 */
#include "game/camera/CameraMove.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControls.h"

using engine::Mathf;
using engine::Quaternion;
using engine::TouchControls;
using engine::Vector3;

void CameraMove::OnEnable() { m_transform = engine::Ref<engine::Transform>(transform()); }

void CameraMove::LateUpdate() {
    if (!target) return;
    OrbitSettings& s = orbitSettings;
    // Per frame on purpose: the axes are already deltas of this frame's drag and scroll.
    m_orbitX += TouchControls::GetAxis("Mouse X") * s.horizontalSpeed;
    m_orbitY -= TouchControls::GetAxis("Mouse Y") * s.verticalSpeed;
    // The reference makes scrolling change orbitSettings itself, so the zoom is kept there between
    // frames.
    s.distance -= TouchControls::GetAxis("Mouse ScrollWheel") * s.distanceSpeed;

    m_orbitY = Mathf::Clamp(m_orbitY, s.minVerticalAngle, s.maxVerticalAngle);
    // Limiting the stored value keeps overshoot from piling up: at 50, a scroll of 0.1 at speed 10
    // gives 49 at once.
    s.distance = Mathf::Clamp(s.distance, s.minDistance, s.maxDistance);

    // A damping of 0.25 moves 10 toward 20 as far as 12.5 in one frame.
    m_orbitDistance = Mathf::Lerp(m_orbitDistance, s.distance, Mathf::Clamp01(s.distanceDamping));
    const Quaternion rotation = Quaternion::Slerp(m_transform->rotation(), Quaternion::Euler(m_orbitY, m_orbitX, 0.0f),
                                                  Mathf::Clamp01(2.0f * s.orbitDamping));
    // The offset uses the eased rotation, so position and view agree even in mid-turn.
    m_transform->SetPositionAndRotation(target->position() + rotation * Vector3{0.0f, 0.0f, -m_orbitDistance},
                                        rotation);
}

void CameraMove::InitializeMouseOrbit() {
    const Vector3 euler = transform()->eulerAngles();
    m_orbitDistance = orbitSettings.distance;
    m_orbitX = euler.y;
    // Euler angles read back in 0..360: a camera tilted 10 degrees up reads 350, which the pitch clamp
    // would turn into 80 (looking steeply down). Take it as -10.
    m_orbitY = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
}

void CameraMove::Reflect(engine::TypeBuilder<CameraMove>& t) {
    t.field<&CameraMove::target>("target")
        .field<&CameraMove::orbitSettings>("orbitSettings")
        .field<&CameraMove::m_transform>("m_transform")
        .field<&CameraMove::m_orbitX>("m_orbitX")
        .field<&CameraMove::m_orbitY>("m_orbitY")
        .field<&CameraMove::m_orbitDistance>("m_orbitDistance")
        .method<&CameraMove::InitializeMouseOrbit>("InitializeMouseOrbit");
}
