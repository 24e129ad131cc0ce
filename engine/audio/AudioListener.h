#pragma once
// AudioListener: the ears of the scene. The listener volume and pause are global (one pair for the whole
// game, kept across scene loads); the component itself marks the object that hears (the main camera) and
// holds nothing, since sounds here are not positioned.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
  public:
    // 0..1, scales every sound; the game sets 0 for "sound off". Out-of-range values count as 0 or 1.
    static inline float volume = 1.0f;
    // While true nothing plays on: every source keeps its place, and its isPlaying and time stand still.
    static inline bool pause = false;

    // The volume as the mixer applies it.
    static float EffectiveVolume();
};

}  // namespace engine
