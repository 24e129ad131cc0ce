// Audio sources over frames: Play, PlayOneShot, Stop, loop, pause and pitch in unscaled time; play on
// awake and on re-enable; deactivation, disabling and destruction stop the sound; every play recorded
// with its clip, source path and effective volume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/time/Time.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Time;

namespace {

// Frames of silence: only the length matters to a source.
AudioClip Clip(const std::string& name, double seconds, bool loop = false) {
    return AudioClip::FromSamples(
        name, std::vector<float>(static_cast<std::size_t>(seconds * 44100 + 0.5), 0.0f), 1, loop);
}

class AudioSourceTest : public audiotest::AudioFixture {
  protected:
    void SetUp() override {
        AudioFixture::SetUp();
        speaker = world->CreateGameObject("Speaker");
        source = speaker->AddComponent<AudioSource>();
    }
    engine::AudioSystem* System() { return world->GetSystem<engine::AudioSystem>(); }
    void LoadSources() {
        std::string error;
        ASSERT_TRUE(world->LoadSceneFile(audiotest::kFixtures / "audio/scenes/sources.json", -1, &error))
            << error;
    }
    AudioSource* SourceAt(const std::string& path) {
        GameObject* go = world->FindByPath(path);
        return go ? go->GetComponent<AudioSource>() : nullptr;
    }

    GameObject* speaker = nullptr;
    AudioSource* source = nullptr;
    const AudioClip quarter = Clip("Quarter", 0.25);
};

TEST_F(AudioSourceTest, PlayRunsForTheClipLengthAndStopEndsIt) {
    source->clip = quarter;
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    Advance(0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    Advance(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);

    // Play again restarts from the beginning; Stop ends it at once.
    source->Play();
    Advance(0.1);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(System()->VoiceCount(), 0);

    // No clip: nothing plays and nothing is recorded.
    Plays();
    source->clip = AudioClip();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Plays().empty());
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysUntilStoppedAndLoopCanBeTurnedOff) {
    source->clip = quarter;
    source->loop = true;
    source->Play();
    Advance(1.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-3f);  // wrapped four times
    source->loop = false;                      // the crash sound's "play it, then turn looping off"
    Advance(0.2);
    EXPECT_FALSE(source->isPlaying());

    // A clip authored to loop repeats on Play whatever the source says; a one-shot of it does not.
    source->clip = Clip("Music", 0.25, true);
    source->Play();
    Advance(1.0);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    source->PlayOneShot(source->clip);
    Advance(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndAfterTheirLength) {
    source->clip = Clip("Long", 1.0);
    source->loop = true;
    source->Play();
    Advance(0.1);
    source->PlayOneShot(quarter);
    source->PlayOneShot(Clip("Tenth", 0.1), 0.5f);
    EXPECT_EQ(source->voiceCount(), 3);
    EXPECT_EQ(source->clip.name(), "Long");  // a one-shot does not take the source's clip
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    Advance(0.15);
    EXPECT_EQ(source->voiceCount(), 2);
    Advance(0.15);
    EXPECT_EQ(source->voiceCount(), 1);

    // Alone, a one-shot keeps isPlaying true until it ends.
    source->Stop();
    source->PlayOneShot(quarter);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);  // time follows the main voice only
    Advance(0.2);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.1);
    EXPECT_FALSE(source->isPlaying());

    // Stop also cuts one-shots.
    source->PlayOneShot(quarter);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AudioRunsInUnscaledTime) {
    Time::timeScale = 0.0f;  // the pause menu freezes the game, not the music
    source->clip = quarter;
    source->Play();
    source->PlayOneShot(quarter);
    Advance(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    Advance(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Time::time, 0.0);
}

TEST_F(AudioSourceTest, PitchChangesHowFastTheClipRunsOut) {
    source->clip = quarter;
    source->pitch = 2.0f;
    source->Play();
    Advance(0.1);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    Advance(0.05);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndTheListenerCanPauseEverything) {
    source->clip = quarter;
    source->Play();
    Advance(0.1);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Advance(1.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);

    engine::AudioListener::pause = true;
    Advance(1.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    engine::AudioListener::pause = false;
    Advance(0.2);
    EXPECT_FALSE(source->isPlaying());

    // Seeking moves the main voice within its clip.
    source->Play();
    source->SetTime(0.2f);
    EXPECT_NEAR(source->time(), 0.2f, 1e-6f);
    Advance(0.06);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheSceneAndOnEveryEnable) {
    LoadSources();
    AudioSource* music = SourceAt("Main Camera");
    AudioSource* manager = SourceAt("Manager");
    AudioSource* typing = SourceAt("Canvas/IntroductionPanel/Typing");
    ASSERT_TRUE(music && manager && typing);
    EXPECT_TRUE(music->isPlaying());     // playOnAwake is on unless the scene says otherwise
    EXPECT_FALSE(manager->isPlaying());  // "playOnAwake": false
    EXPECT_FALSE(typing->isPlaying());   // under an inactive panel: not awake yet
    std::vector<engine::AudioPlay> plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Hum");
    EXPECT_EQ(plays[0].source, "Main Camera");

    Advance(2.0);
    EXPECT_TRUE(music->isPlaying());  // Hum is authored to loop

    // Showing the panel wakes the typing sound.
    world->FindByPath("Canvas/IntroductionPanel")->SetActive(true);
    EXPECT_TRUE(typing->isPlaying());

    // The music switch: disabling the camera's source silences it, enabling it starts the music again.
    music->enabled = false;
    EXPECT_FALSE(music->isPlaying());
    music->enabled = true;
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->time(), 0.0f);
    plays = Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].source, "Canvas/IntroductionPanel/Typing");
    EXPECT_EQ(plays[1].source, "Main Camera");
}

TEST_F(AudioSourceTest, DeactivatingDisablingOrDestroyingStopsTheSound) {
    source->playOnAwake = false;
    source->clip = quarter;
    source->loop = true;
    GameObject* child = world->CreateGameObject("Horn", speaker->transform());
    AudioSource* horn = child->AddComponent<AudioSource>();
    horn->clip = quarter;
    horn->loop = true;
    source->Play();
    horn->Play();
    horn->PlayOneShot(quarter);

    // Deactivating the parent stops every source under it; coming back does not resume them.
    speaker->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(horn->isPlaying());
    EXPECT_EQ(System()->VoiceCount(), 0);
    speaker->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(horn->isPlaying());  // its playOnAwake (the default) plays it again

    // A disabled source stops, and refuses to play until enabled (one warning, nothing recorded).
    horn->enabled = false;
    EXPECT_FALSE(horn->isPlaying());
    Plays();
    horn->Play();
    horn->PlayOneShot(quarter);
    EXPECT_FALSE(horn->isPlaying());
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(
        LogLinesWith("AudioSource on 'Speaker/Horn': Play on a disabled or inactive source plays nothing"),
        1);
    EXPECT_EQ(LogLinesWith("disabled or inactive source"), 1);

    // Destroyed with its object: the system lets go of it and frames run on.
    source->Play();
    engine::Destroy(speaker);
    Frames(1);
    EXPECT_EQ(System()->VoiceCount(), 0);
    Frames(3);
}

struct VolumeCase {
    const char* label;
    float volume;
    float scale;  // < 0: Play rather than PlayOneShot
    float listener;
    bool mute;
    float recorded;
    friend void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.label; }
};

class AudioSourceVolumeTest : public AudioSourceTest, public testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioSourceVolumeTest, EveryPlayIsRecordedWithItsEffectiveVolume) {
    const VolumeCase& c = GetParam();
    GameObject* panel = world->CreateGameObject("Panel", world->CreateGameObject("Canvas")->transform());
    GameObject* button = world->CreateGameObject("Button", panel->transform());
    AudioSource* click = button->AddComponent<AudioSource>();
    click->volume = c.volume;
    click->mute = c.mute;
    engine::AudioListener::volume = c.listener;
    Advance(0.5);
    Plays();
    if (c.scale < 0.0f) {
        click->clip = quarter;
        click->Play();
    } else {
        click->PlayOneShot(quarter, c.scale);
    }
    std::vector<engine::AudioPlay> plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Quarter");
    EXPECT_EQ(plays[0].source, "Canvas/Panel/Button");
    EXPECT_FLOAT_EQ(plays[0].volume, c.recorded);
    EXPECT_EQ(plays[0].oneShot, c.scale >= 0.0f);
    EXPECT_DOUBLE_EQ(plays[0].time, Time::unscaledTime);
    EXPECT_NEAR(plays[0].time, 0.5, 1e-3);
    EXPECT_EQ(plays[0].seq, engine::AudioLog::LastSeq());
    EXPECT_TRUE(click->isPlaying());  // muted or at listener volume 0, it still plays (silently)
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceVolumeTest,
                         testing::Values(VolumeCase{"Full", 1.0f, -1.0f, 1.0f, false, 1.0f},
                                         VolumeCase{"SourceVolume", 0.5f, -1.0f, 1.0f, false, 0.5f},
                                         VolumeCase{"OneShotScale", 0.5f, 0.5f, 1.0f, false, 0.25f},
                                         VolumeCase{"ListenerHalf", 0.8f, 1.0f, 0.5f, false, 0.4f},
                                         VolumeCase{"ListenerSilent", 1.0f, -1.0f, 0.0f, false, 0.0f},
                                         VolumeCase{"ListenerSilentOneShot", 0.7f, 1.0f, 0.0f, false, 0.0f},
                                         VolumeCase{"Muted", 1.0f, -1.0f, 1.0f, true, 0.0f},
                                         VolumeCase{"VolumeAboveOne", 1.5f, -1.0f, 1.0f, false, 1.0f},
                                         VolumeCase{"ScaleAboveOne", 0.5f, 3.0f, 1.0f, false, 1.0f}),
                         [](const testing::TestParamInfo<VolumeCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(AudioSourceTest, ReflectedForDataAndTheConsole) {
    const engine::TypeInfo* type = source->type();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "AudioSource");
    for (const char* field : {"clip", "volume", "pitch", "loop", "playOnAwake", "mute", "time", "isPlaying"})
        EXPECT_NE(type->FindField(field), nullptr) << field;

    // isPlaying reads; writing it is refused with a reason.
    const engine::FieldInfo* playing = type->FindField("isPlaying");
    std::string error;
    EXPECT_EQ(playing->get(source), engine::Value(false));
    EXPECT_FALSE(playing->set(source, engine::Value(true), error));
    EXPECT_EQ(error, "isPlaying is read-only (call Play() or Stop())");

    // Methods by name, as buttons and the console call them; PlayOneShot takes a clip by name.
    const engine::MethodInfo* oneShot = type->FindMethod("PlayOneShot");
    ASSERT_NE(oneShot, nullptr);
    engine::Value beep("Beep");
    ASSERT_TRUE(oneShot->invoke(source, &beep, nullptr, error)) << error;
    EXPECT_EQ(playing->get(source), engine::Value(true));
    std::vector<engine::AudioPlay> plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Beep");
    EXPECT_TRUE(plays[0].oneShot);
    ASSERT_TRUE(type->FindMethod("Stop")->invoke(source, nullptr, nullptr, error)) << error;
    EXPECT_EQ(playing->get(source), engine::Value(false));
    engine::Value nope("Nope");
    EXPECT_FALSE(oneShot->invoke(source, &nope, nullptr, error));
    EXPECT_EQ(error,
              "method PlayOneShot: no audio clip 'Nope' (neither audio/Nope.json nor audio/Nope.wav exists)");

    // The listener is a component scenes can carry.
    EXPECT_NE(engine::TypeRegistry::Find("AudioListener"), nullptr);
}

}  // namespace
