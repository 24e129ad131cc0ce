/*
 * Adds right-button mouse movement to stored angles and writes them back after each frame's
 * updates. Start reads the angles once, so a rotation set later by other code is overwritten on
 * the next LateUpdate.
 */
#include "game/camera/CameraRotation.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"

using engine::Input;
using engine::Vector3;

void CameraRotation::Start() {
    v3 = transform()->localEulerAngles();
    // A global setting that stays in force after this camera is gone.
    engine::Application::targetFrameRate = 60;
}

void CameraRotation::LateUpdate() {
    if (Input::GetMouseButton(1)) {
        const float step = speed * engine::Time::deltaTime;
        v3.x -= Input::GetAxis("Mouse Y") * step;
        v3.y += Input::GetAxis("Mouse X") * step;
    }
    v3 = clamp(v3);
    transform()->SetLocalEulerAngles(v3);
}

Vector3 CameraRotation::clamp(Vector3 v3) {
    auto wrap = [](float a) {
        // Taking off one full turn leaves the view unchanged and keeps the sum small: 365 becomes
        // 5, while exactly 360 stays.
        if (a > 360.0f) a -= 360.0f;
        if (a < -360.0f) a += 360.0f;
        return a;
    };
    v3.x = wrap(v3.x);
    v3.y = wrap(v3.y);
    return v3;
}

void CameraRotation::Reflect(engine::TypeBuilder<CameraRotation>& t) {
    t.field<&CameraRotation::v3>("v3").field<&CameraRotation::speed>("speed");
}
