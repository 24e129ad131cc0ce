/*
 * Maps clamped progress through a polynomial chosen by the enum. Each curve starts at 0 and ends
 * at 1; the Out forms mirror the In forms, and the InOut forms join two half-size pieces at 0.5.
 */
#include "engine/ui/Ease.h"

namespace engine {
namespace {
// The usual overshoot of the back curves: about 10% past the end.
constexpr float kBack = 1.70158f;
// A larger overshoot for the combined curve, whose halves are each drawn at half height.
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InBack:
            // Negative while t is below kBack / (kBack + 1), about 0.63: at t = 0.5 it gives about
            // -0.088.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::InOutBack: {
            // Each half gets its own unit range: u runs 0 to 1, then -1 to 0 after the shift. Both
            // pieces give 0.5 at t = 0.5, so there is no jump.
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            u -= 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace engine
