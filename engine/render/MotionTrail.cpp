/*
 * Lays a chain of beam pieces along the object's path, each starting where the previous one ended.
 */
#include "engine/render/MotionTrail.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/BeamFlash.h"

namespace engine {

void MotionTrail::Start() {
    last_ = transform()->position();
}

void MotionTrail::LateUpdate() {
    const Vector3 now = transform()->position();
    // last_ stays put on a short step, so slow movement adds up over frames until it reaches the
    // spacing.
    if (Vector3::Distance(now, last_) < spacing) return;
    BeamFlash::Spawn(last_, now, color, width, life);
    last_ = now;
}

void MotionTrail::Reflect(TypeBuilder<MotionTrail>& t) {
    t.field<&MotionTrail::color>("color")
        .field<&MotionTrail::width>("width")
        .field<&MotionTrail::life>("life")
        .field<&MotionTrail::spacing>("spacing");
}

}  // namespace engine
