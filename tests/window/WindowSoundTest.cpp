// The mix a player hears in a fight, read back from the file SDL's disk driver wrote while
// tests/scenarios/window_sound.scn ran (window.scenario_sound; the file is $HEROCITY_SOUND_FILE): the
// music alone, then the three combos landing, each part set off by silence (the listener at volume 0).
// The blows must be heard over the music, the music must be heard at all, and nothing may reach full
// scale, where the mixer clamps. The device plays in real time while the scripted game steps fixed
// frames, so a slow machine stretches a combo's part: each combo is judged by its loudest half second,
// which one landed blow fills whatever the frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;    // frames per second: the mixer's rate, which the disk driver keeps
constexpr int kChannels = 2;    // interleaved float stereo
constexpr double kGap = 0.25;   // s of exact silence that separates two parts
constexpr double kShort = 0.3;  // s: a part shorter than this is a frame's worth of sound before a mute
constexpr double kFullScale = 0.99;
constexpr double kWindow = 0.5;  // s: about a blow with its cry

// A stretch of the file between silences, in frames.
struct Part {
    long first = 0, last = 0;
    double rms = 0, peak = 0;
    double loudest = 0;  // RMS of the loudest kWindow (the whole part if shorter)
    double Seconds() const { return static_cast<double>(last - first + 1) / kRate; }
};

std::vector<float> ReadSamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// The parts: runs of frames with sound, split wherever kGap or more of silence lies between them.
std::vector<Part> Parts(const std::vector<float>& s) {
    const long frames = static_cast<long>(s.size()) / kChannels;
    const long gap = static_cast<long>(kGap * kRate);
    std::vector<Part> parts;
    long first = -1, last = -1;
    auto close = [&] {
        if (first < 0) return;
        Part p{first, last};
        // Running sums of squares by frame, for the whole part and every window in it.
        std::vector<double> sums(static_cast<std::size_t>(last - first + 2), 0.0);
        for (long f = first; f <= last; ++f) {
            double e = 0;
            for (int c = 0; c < kChannels; ++c) {
                const double x = s[static_cast<std::size_t>(f * kChannels + c)];
                e += x * x;
                p.peak = std::max(p.peak, std::fabs(x));
            }
            sums[static_cast<std::size_t>(f - first + 1)] = sums[static_cast<std::size_t>(f - first)] + e;
        }
        const long n = last - first + 1;
        p.rms = std::sqrt(sums.back() / static_cast<double>(n * kChannels));
        const long w = std::min(n, static_cast<long>(kWindow * kRate));
        for (long at = 0; at + w <= n; at += kRate / 100) {
            const double e = sums[static_cast<std::size_t>(at + w)] - sums[static_cast<std::size_t>(at)];
            p.loudest = std::max(p.loudest, std::sqrt(e / static_cast<double>(w * kChannels)));
        }
        if (p.Seconds() >= kShort) parts.push_back(p);
    };
    for (long f = 0; f < frames; ++f) {
        const bool sound = s[static_cast<std::size_t>(f * kChannels)] != 0.0f ||
                           s[static_cast<std::size_t>(f * kChannels + 1)] != 0.0f;
        if (!sound) continue;
        if (first >= 0 && f - last > gap) {
            close();
            first = -1;
        }
        if (first < 0) first = f;
        last = f;
    }
    close();
    return parts;
}

TEST(WindowSound, BlowsStandOutOverTheMusicAndNothingClips) {
    const char* path = std::getenv("HEROCITY_SOUND_FILE");
    ASSERT_NE(path, nullptr) << "HEROCITY_SOUND_FILE names the disk driver's output";
    const std::vector<float> samples = ReadSamples(path);
    ASSERT_GT(samples.size(), static_cast<std::size_t>(kRate * kChannels)) << path << " holds under a second";

    const std::vector<Part> parts = Parts(samples);
    ASSERT_EQ(parts.size(), 4u) << "expected the music alone and three combos, each between silences";
    const Part& music = parts[0];
    EXPECT_GT(music.Seconds(), 1.5);
    // Heard at all: about -40 dBFS, a tenth of what the music gives now.
    EXPECT_GT(music.rms, 0.01);

    const char* combos[] = {"punches", "kicks", "heavy blows"};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        SCOPED_TRACE(combos[i - 1]);
        // A floor for a landed blow (-22 dBFS over its half second), and well above the music it plays
        // over, in level and in peak.
        EXPECT_GT(parts[i].loudest, 0.08);
        EXPECT_GT(parts[i].loudest, 3.0 * music.rms);
        EXPECT_GT(parts[i].peak, 2.0 * music.peak);
    }

    const float loudest = std::fabs(*std::max_element(
        samples.begin(), samples.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
    EXPECT_LT(loudest, kFullScale) << "the mix reaches full scale and is clamped";
}

}  // namespace
