/*
 * Clamps the listener volume; NaN becomes 0, since std::clamp would pass it through.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioListener::EffectiveVolume() {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
