// The sound device: off unless asked for; asked for, it opens through SDL (here SDL's "dummy" driver,
// which runs the mixing thread without hardware) and behaves like the null device; a driver that
// cannot open falls back to silence with one warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFixture.h"
#include "engine/audio/AudioSource.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

namespace {

// Sets SDL_AUDIODRIVER for one test and puts back what was there.
class DriverOverride {
  public:
    explicit DriverOverride(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverOverride() {
        if (old_) {
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

  private:
    std::optional<std::string> old_;
};

class AudioDeviceTest : public audiotest::AudioFixture {
  protected:
    void TearDown() override {
        AudioFixture::TearDown();
        AudioSystem::UseDevice(false);
    }
    // A looping tone and a one-shot over a few frames: the same answers with or without a device.
    void PlaySome(AudioSystem& system) {
        auto* source = world->CreateGameObject("Radio")->AddComponent<AudioSource>();
        std::vector<float> tone(4410);
        for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = (i / 50) % 2 ? 0.3f : -0.3f;
        source->clip = AudioClip::FromSamples("Tone", tone);
        source->loop = true;
        source->Play();
        source->PlayOneShot(source->clip, 0.5f);
        Advance(0.05);
        EXPECT_EQ(system.VoiceCount(), 2);
        Advance(0.1);
        EXPECT_EQ(system.VoiceCount(), 1);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), 0.05f, 1e-3f);
        engine::AudioListener::volume = 0.0f;
        source->pitch = 2.0f;
        Advance(0.1);
        source->Stop();
        Frames(2);
        EXPECT_EQ(system.VoiceCount(), 0);
        EXPECT_EQ(Plays().size(), 2u);
    }
};

TEST_F(AudioDeviceTest, NoDeviceUnlessAskedFor) {
    EXPECT_FALSE(AudioSystem::UsesDevice());
    auto& system = world->EnsureSystem<AudioSystem>();
    EXPECT_FALSE(system.deviceOpen());
    EXPECT_EQ(system.deviceFramesMixed(), 0u);
    PlaySome(system);
}

TEST_F(AudioDeviceTest, ADeviceOpensAndPlaysTheSameWay) {
    DriverOverride driver("dummy");
    AudioSystem::UseDevice(true);
    auto& system = world->EnsureSystem<AudioSystem>();
    ASSERT_TRUE(system.deviceOpen()) << LogText();
    EXPECT_EQ(system.deviceDriver(), "dummy");
    PlaySome(system);
    EXPECT_EQ(LogLinesWith("no sound device"), 0);
}

TEST_F(AudioDeviceTest, ADeviceThatCannotOpenFallsBackToSilence) {
    DriverOverride driver("no-such-driver");
    AudioSystem::UseDevice(true);
    auto& system = world->EnsureSystem<AudioSystem>();
    EXPECT_FALSE(system.deviceOpen());
    EXPECT_EQ(LogLinesWith("Audio: no sound device ("), 1) << LogText();
    PlaySome(system);
}

}  // namespace
