#pragma once
// AudioMixer: the pure mixing step the sound device runs on its own thread. It sees only PCM and
// numbers, never a game object, so it can be tested and timed on its own.
#include <span>

namespace engine {

// One sounding clip, as the mixer sees it.
struct MixVoice {
    const float* pcm = nullptr;  // frames × channels samples, interleaved
    int frames = 0;
    int channels = 1;     // 1 (played on both sides) or 2
    double cursor = 0.0;  // position in clip frames; fractional when the step is not 1
    float gain = 1.0f;    // everything that scales it: source volume, one-shot scale, listener volume
    float step = 1.0f;    // clip frames per output frame (the source's pitch)
    bool loop = false;
    bool paused = false;  // keeps its place and makes no sound
    bool done = false;    // ran off the end of a clip that does not loop; mixed no further
};

class AudioMixer {
  public:
    static constexpr int kChannels = 2;  // the output is interleaved stereo

    // Overwrites `out` (frames × kChannels floats) with the sum of `voices`, each scaled by its gain,
    // read with linear interpolation at its step, and clamps the sum to [-1, 1]. Advances every voice
    // that is not paused or done; a looping voice wraps, any other is marked done at its end.
    static void Mix(float* out, int frames, std::span<MixVoice> voices);
};

}  // namespace engine
