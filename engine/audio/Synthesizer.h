#pragma once
// Synthesizer: renders a clip description (data/audio/*.json) to PCM once, when the clip loads. A clip is
// a sum of voices, each a plain waveform with an optional pitch sweep and an attack/decay envelope:
//
//   {"length": 0.3, "loop": false,
//    "voices": [{"wave": "square", "frequency": 220, "to": 110, "volume": 0.8, "attack": 0.01, "decay":
//    0.2}]}
#include <vector>

namespace engine {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct SynthVoice {
    Wave wave = Wave::Sine;
    // Hz. For noise: how often a new random value is drawn (0 = every sample, plain white noise).
    float frequency = 440.0f;
    float to = 0.0f;       // Hz reached at the voice's end (an exponential sweep); 0 = no sweep
    float volume = 1.0f;   // 0..1
    float attack = 0.0f;   // seconds of linear rise from silence
    float decay = 0.0f;    // seconds of linear fall to silence after the attack; 0 = holds to the end
    float start = 0.0f;    // seconds into the clip
    float length = -1.0f;  // seconds; negative = to the end of the clip
};

struct SynthDesc {
    float length = 0.0f;  // seconds
    std::vector<SynthVoice> voices;
    bool loop = false;
};

class Synthesizer {
  public:
    // Longest clip a description may ask for: 60 s of mono float is 10 MB, plenty for effects and loops.
    static constexpr float kMaxLength = 60.0f;
    // Each voice's last few milliseconds fade out so a note that stops at full level does not click.
    static constexpr float kEndFade = 0.003f;

    // Mono samples at AudioClip::kSampleRate, round(length × rate) of them, clamped to [-1, 1]. Noise is
    // seeded per voice, so a description always renders the same samples.
    static std::vector<float> Render(const SynthDesc& desc);
};

}  // namespace engine
