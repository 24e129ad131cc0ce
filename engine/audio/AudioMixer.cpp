/*
 * Sums voices into an interleaved stereo buffer. Mix clears the buffer, lets MixOne add each voice
 * and clamps only the finished sum, so opposite peaks can cancel before the limit applies. Each
 * voice's cursor and done flag are updated in the caller's span, which must be kept for the next
 * buffer to carry on from there.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void MixOne(float* out, int frames, MixVoice& v) {
    if (v.paused || v.done) return;
    if (!v.pcm || v.frames <= 0 || v.channels < 1 || v.channels > 2) {
        v.done = true;
        return;
    }
    const double step = std::max(0.0f, v.step);
    const bool stereo = v.channels == 2;
    for (int n = 0; n < frames; ++n) {
        if (v.cursor >= v.frames) {
            if (!v.loop) {
                v.done = true;
                return;
            }
            // fmod keeps the overshoot, so the loop stays in time across the seam: in a clip of
            // 100 frames, a cursor at 101.5 goes on from 1.5.
            v.cursor = std::fmod(v.cursor, static_cast<double>(v.frames));
        }
        // Linear interpolation towards the next frame: the clip's start when it loops, else silence.
        const int i = static_cast<int>(v.cursor);
        const float t = static_cast<float>(v.cursor - i);
        int next = i + 1;
        if (next >= v.frames) next = v.loop ? 0 : -1;
        float* o = out + static_cast<long>(n) * AudioMixer::kChannels;
        if (stereo) {
            const float* a = v.pcm + static_cast<long>(i) * 2;
            const float bl = next >= 0 ? v.pcm[static_cast<long>(next) * 2] : 0.0f;
            const float br = next >= 0 ? v.pcm[static_cast<long>(next) * 2 + 1] : 0.0f;
            o[0] += (a[0] + (bl - a[0]) * t) * v.gain;
            o[1] += (a[1] + (br - a[1]) * t) * v.gain;
        } else {
            const float a = v.pcm[i];
            const float b = next >= 0 ? v.pcm[next] : 0.0f;
            const float s = (a + (b - a) * t) * v.gain;
            o[0] += s;
            o[1] += s;
        }
        v.cursor += step;
    }
    // Marks a voice that ran out on the buffer's last frame now, not at the next Mix.
    if (!v.loop && v.cursor >= v.frames) v.done = true;
}

}  // namespace

void AudioMixer::Mix(float* out, int frames, std::span<MixVoice> voices) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<long>(frames) * kChannels, 0.0f);
    for (MixVoice& v : voices) MixOne(out, frames, v);
    for (long i = 0, n = static_cast<long>(frames) * kChannels; i < n; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
