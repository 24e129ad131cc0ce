/*
 * Turns a clip description into samples by adding voices one after another into a single mono
 * buffer. Render sizes the buffer and clamps the finished sum; RenderVoice runs an oscillator over
 * its part of the buffer, shaped by Envelope.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

long Frames(double seconds) {
    return std::lround(std::max(0.0, seconds) * AudioClip::kSampleRate);
}

// A small deterministic generator: noise must not depend on the run's random seed or the wall clock.
struct NoiseSource {
    // The state wraps modulo 2^32. Next drops the low 8 bits, the weakest in such a generator, and
    // the 24 left fit a float exactly: 0 maps to -1 and 2^23 to 0.
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;  // [-1, 1)
    }
};

// With attack 0.01 and decay 0.2, t = 0.11 gives fallen = 0.5 and so level 0.5. The end fade then
// multiplies whatever level the attack or decay left.
float Envelope(const SynthVoice& v, double t, double voiceSeconds) {
    float level = 1.0f;
    if (v.attack > 0.0f && t < v.attack) {
        level = static_cast<float>(t / v.attack);
    } else if (v.decay > 0.0f) {
        const double fallen = (t - v.attack) / v.decay;
        if (fallen >= 1.0) return 0.0f;
        level = static_cast<float>(1.0 - fallen);
    }
    const double left = voiceSeconds - t;
    if (left < Synthesizer::kEndFade)
        level *= static_cast<float>(std::max(0.0, left / Synthesizer::kEndFade));
    return level;
}

void RenderVoice(const SynthVoice& v, std::size_t index, std::vector<float>& out) {
    const long total = static_cast<long>(out.size());
    const long first = std::min(Frames(v.start), total);
    // Start and length are cut to the buffer, so the writes below stay inside it; a voice starting
    // past the end gets count 0 and returns.
    const long count = v.length < 0.0f ? total - first : std::min(Frames(v.length), total - first);
    if (count <= 0) return;
    const double rate = AudioClip::kSampleRate;
    const double voiceSeconds = count / rate;
    const bool sweep = v.to > 0.0f && v.frequency > 0.0f && v.to != v.frequency;
    // An exponential sweep multiplies the frequency by the same factor every sample.
    const double perSample = sweep ? std::pow(static_cast<double>(v.to) / v.frequency, 1.0 / count) : 1.0;
    double frequency = v.frequency;
    // Mixing in the voice index gives two noise voices in one clip different sequences.
    NoiseSource noise{0x9e3779b9u ^ static_cast<std::uint32_t>(index * 2654435761u)};
    float held = noise.Next();
    double phase = 0.0;  // in cycles, [0, 1)
    for (long i = 0; i < count; ++i) {
        const double t = i / rate;
        float sample = 0.0f;
        switch (v.wave) {
            case Wave::Sine:
                sample = static_cast<float>(std::sin(kTwoPi * phase));
                break;
            case Wave::Square:
                sample = phase < 0.5 ? 1.0f : -1.0f;
                break;
            case Wave::Saw:
                sample = static_cast<float>(2.0 * phase - 1.0);
                break;
            case Wave::Triangle:
                sample = static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5));
                break;
            case Wave::Noise:
                // At frequency 0 the phase never reaches 1, so the redraw at the end of the loop
                // would never happen.
                if (frequency <= 0.0) held = noise.Next();
                sample = held;
                break;
        }
        out[static_cast<std::size_t>(first + i)] += sample * v.volume * Envelope(v, t, voiceSeconds);
        // Adding up phase, rather than computing it from t, keeps the wave continuous while a
        // sweep changes the frequency.
        phase += frequency / rate;
        frequency *= perSample;
        if (phase >= 1.0) {
            // Takes off all whole cycles, since a frequency above the sample rate can pass more
            // than one per sample.
            phase -= std::floor(phase);
            if (v.wave == Wave::Noise) held = noise.Next();
        }
    }
}

}  // namespace

std::vector<float> Synthesizer::Render(const SynthDesc& desc) {
    const float length = std::clamp(desc.length, 0.0f, kMaxLength);
    std::vector<float> out(static_cast<std::size_t>(Frames(length)), 0.0f);
    for (std::size_t i = 0; i < desc.voices.size(); ++i) RenderVoice(desc.voices[i], i, out);
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace engine
