#pragma once
// A fresh world with the audio types registered, the fixture data folder installed, the listener reset
// and the null device (the default: no test needs sound hardware).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/List.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/TypeBuilder.h"
#include "support/WorldFixture.h"

namespace audiotest {

inline const std::filesystem::path kFixtures = HEROCITY_TEST_FIXTURES;
inline const std::filesystem::path kData = HEROCITY_TEST_DATA_ROOT;

// A scene-data holder of clips, as game components declare them (the fixture scenes use it).
class AudioClipBank : public engine::Component {
  public:
    engine::AudioClip single;
    engine::List<engine::AudioClip> hits;
    static void Reflect(engine::TypeBuilder<AudioClipBank>& t) {
        t.field<&AudioClipBank::single>("single").field<&AudioClipBank::hits>("hits");
    }
};

class AudioFixture : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterAudioTypes();
        engine::TypeRegistry::Register<AudioClipBank>("AudioClipBank");
        engine::AudioListener::volume = 1.0f;
        engine::AudioListener::pause = false;
        engine::AudioSystem::UseDevice(false);
        engine::SceneLoader::Install(*world, kFixtures);
        playMark = engine::AudioLog::LastSeq();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        engine::AudioListener::volume = 1.0f;
        engine::AudioListener::pause = false;
    }
    // Plays recorded since SetUp (or the previous call).
    std::vector<engine::AudioPlay> Plays() {
        auto plays = engine::AudioLog::Since(playMark);
        playMark = engine::AudioLog::LastSeq();
        return plays;
    }

    std::uint64_t playMark = 0;
};

}  // namespace audiotest
