// The mixing step the device thread runs, as a pure function: voices summed with their gains into
// interleaved stereo, clamped, advanced, looped or finished, read at other speeds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

using engine::AudioMixer;
using engine::MixVoice;

namespace {

MixVoice Voice(const std::vector<float>& pcm, float gain, int channels = 1) {
    MixVoice v;
    v.pcm = pcm.data();
    v.frames = static_cast<int>(pcm.size()) / channels;
    v.channels = channels;
    v.gain = gain;
    return v;
}

std::vector<float> Mix(std::vector<MixVoice>& voices, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * AudioMixer::kChannels, 123.0f);
    AudioMixer::Mix(out.data(), frames, voices);
    return out;
}

TEST(AudioMixerTest, SumsVoicesWithTheirGainsOnBothSides) {
    const std::vector<float> a(8, 0.5f);
    const std::vector<float> b = {0.2f, -0.2f, 0.2f, -0.2f, 0.2f, -0.2f, 0.2f, -0.2f};
    std::vector<MixVoice> voices = {Voice(a, 1.0f), Voice(b, 0.5f)};
    std::vector<float> out = Mix(voices, 4);
    const std::vector<float> want = {0.6f, 0.6f, 0.4f, 0.4f, 0.6f, 0.6f, 0.4f, 0.4f};
    ASSERT_EQ(out.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(out[i], want[i]) << i;
    EXPECT_DOUBLE_EQ(voices[0].cursor, 4.0);
    EXPECT_DOUBLE_EQ(voices[1].cursor, 4.0);
    EXPECT_FALSE(voices[0].done);

    // Nothing to mix writes silence over whatever the buffer held.
    std::vector<MixVoice> none;
    for (float s : Mix(none, 4)) EXPECT_EQ(s, 0.0f);
}

TEST(AudioMixerTest, ClampsTheSumToFullScale) {
    const std::vector<float> loud(4, 0.8f);
    const std::vector<float> low(4, -0.7f);
    std::vector<MixVoice> up = {Voice(loud, 1.0f), Voice(loud, 1.0f)};
    for (float s : Mix(up, 4)) EXPECT_EQ(s, 1.0f);
    std::vector<MixVoice> down = {Voice(low, 1.0f), Voice(low, 1.0f), Voice(loud, 0.25f)};
    for (float s : Mix(down, 4)) EXPECT_EQ(s, -1.0f);
    // Clamped after summing, not per voice: a loud voice and its opposite cancel.
    const std::vector<float> negative(4, -0.8f);
    std::vector<MixVoice> cancel = {Voice(loud, 1.0f), Voice(loud, 1.0f), Voice(negative, 1.0f)};
    for (float s : Mix(cancel, 4)) EXPECT_FLOAT_EQ(s, 0.8f);
}

TEST(AudioMixerTest, StereoClipsKeepTheirSides) {
    const std::vector<float> stereo = {0.1f, -0.3f, 0.2f, -0.4f};
    std::vector<MixVoice> voices = {Voice(stereo, 1.0f, 2)};
    std::vector<float> out = Mix(voices, 2);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], -0.3f);
    EXPECT_FLOAT_EQ(out[2], 0.2f);
    EXPECT_FLOAT_EQ(out[3], -0.4f);
}

TEST(AudioMixerTest, AVoiceEndsAtItsClipsEndUnlessItLoops) {
    const std::vector<float> clip = {0.1f, 0.2f, 0.3f};
    std::vector<MixVoice> voices = {Voice(clip, 1.0f), Voice(clip, 1.0f)};
    voices[1].loop = true;
    std::vector<float> out = Mix(voices, 5);
    // Left channel of each frame: both voices, then only the looping one from the fourth frame.
    const std::vector<float> want = {0.2f, 0.4f, 0.6f, 0.1f, 0.2f};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(out[i * 2], want[i]) << i;
    EXPECT_TRUE(voices[0].done);
    EXPECT_FALSE(voices[1].done);
    EXPECT_DOUBLE_EQ(voices[1].cursor, 2.0);

    // A finished voice adds nothing more; a paused one adds nothing and keeps its place.
    voices[1].paused = true;
    for (float s : Mix(voices, 3)) EXPECT_EQ(s, 0.0f);
    EXPECT_DOUBLE_EQ(voices[1].cursor, 2.0);

    // A voice that ends exactly at the end of a buffer is done already.
    std::vector<MixVoice> exact = {Voice(clip, 1.0f)};
    Mix(exact, 3);
    EXPECT_TRUE(exact[0].done);
}

TEST(AudioMixerTest, PitchReadsTheClipAtAnotherSpeed) {
    const std::vector<float> ramp = {0.0f, 0.2f, 0.4f, 0.6f};
    std::vector<MixVoice> slow = {Voice(ramp, 1.0f)};
    slow[0].step = 0.5f;
    std::vector<float> out = Mix(slow, 6);
    const std::vector<float> half = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    for (std::size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(out[i * 2], half[i], 1e-6f) << i;
    EXPECT_DOUBLE_EQ(slow[0].cursor, 3.0);

    std::vector<MixVoice> fast = {Voice(ramp, 1.0f)};
    fast[0].step = 2.0f;
    out = Mix(fast, 3);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.4f);
    EXPECT_EQ(out[4], 0.0f);  // ran out after two frames
    EXPECT_TRUE(fast[0].done);
}

TEST(AudioMixerTest, BrokenVoicesAreDroppedNotRead) {
    std::vector<MixVoice> voices(3);
    voices[1].frames = 10;  // no samples behind it
    const std::vector<float> clip(4, 0.5f);
    voices[2] = Voice(clip, 1.0f, 3);  // a channel count the mixer does not take
    for (float s : Mix(voices, 2)) EXPECT_EQ(s, 0.0f);
    for (const MixVoice& v : voices) EXPECT_TRUE(v.done);
}

}  // namespace
