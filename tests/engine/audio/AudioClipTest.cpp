// Audio clips: synthesized descriptions render the right samples, broken descriptions give one line
// naming the file and the JSON path, WAV files load and convert, and scenes hold clips (and lists of
// clips) by name. The example clips in data/audio must all load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/List.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/store/ScratchDir.h"

namespace fs = std::filesystem;
using engine::AudioClip;

namespace {

// Works on the interleaved samples of all channels at once and takes absolute values, so a clip
// that swings only below zero still counts. A clip with no samples gives 0. The clip must have
// loaded, since data() is dereferenced unchecked.
float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.data()->pcm) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Little-endian RIFF/WAVE with integer PCM samples (8-bit unsigned or 16-bit signed).
std::string WavBytes(int channels, int rate, int bits, const std::vector<int>& samples) {
    // The samples are interleaved values, not frames: a stereo clip of 441 frames is passed as 882
    // numbers, left before right. The sizes in the header are worked out from that count.
    std::string out;
    // Writes the low byte first, whatever the byte order of the machine running the test.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    const std::uint32_t bytesPerSample = static_cast<std::uint32_t>(bits / 8);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size()) * bytesPerSample;
    out += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk with
    // its header, 8 of the data header, which makes 36, and then the samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    // The size of the fmt chunk's body: the six fields below, 2 + 2 + 4 + 4 + 2 + 2 bytes. Their
    // order is fixed by the format.
    u32(16);
    u16(1);  // integer PCM
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame. For 16-bit stereo at 44100 Hz these are 176400 and
    // 4.
    u32(static_cast<std::uint32_t>(rate * channels) * bytesPerSample);
    u16(static_cast<std::uint16_t>(channels * static_cast<int>(bytesPerSample)));
    u16(static_cast<std::uint16_t>(bits));
    out += "data";
    u32(dataBytes);
    for (int s : samples) {
        if (bits == 8) {
            out.push_back(static_cast<char>(static_cast<std::uint8_t>(s)));
        } else {
            // Going through int16 and then uint16 keeps the two's complement bits of a negative
            // sample: -8192 becomes 0xE000 and is written as 00 E0.
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
        }
    }
    return out;
}

class AudioClipTest : public audiotest::AudioFixture {
  protected:
    void SetUp() override {
        AudioFixture::SetUp();
    }
    // Uses EXPECT because a fatal ASSERT can't be used in a function that returns a value. A
    // failed load is therefore recorded and the test runs on, so a test that goes on to read
    // data() needs its own ASSERT_TRUE on the clip.
    AudioClip MustLoad(const std::string& name) {
        std::string error;
        engine::AssetValue asset = engine::AssetRegistry::Load(AudioClip::kAssetType, name, error);
        EXPECT_TRUE(asset.data) << error;
        return AudioClip::FromAsset(asset);
    }
    // The mirror of MustLoad: the load has to fail, and the message comes back for the test to
    // compare. The name is printed if the asset loads after all.
    std::string LoadError(const std::string& name) {
        std::string error;
        engine::AssetValue asset = engine::AssetRegistry::Load(AudioClip::kAssetType, name, error);
        EXPECT_FALSE(asset.data) << name << " loaded";
        return error;
    }
};

TEST_F(AudioClipTest, DescriptionRendersLengthTimesRateOfAudibleSamples) {
    AudioClip beep = MustLoad("Beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep.name(), "Beep");
    EXPECT_EQ(beep.channels(), 1);
    EXPECT_EQ(beep.samples(), 11025);  // 0.25 s × 44100
    EXPECT_FLOAT_EQ(beep.length(), 0.25f);
    EXPECT_FALSE(beep.loop());
    // 441 Hz is exactly 100 samples a cycle: a quarter cycle in is the crest, at the voice's volume.
    const std::vector<float>& pcm = beep.data()->pcm;
    EXPECT_NEAR(pcm[0], 0.0f, 1e-6f);
    EXPECT_NEAR(pcm[25], 0.5f, 1e-4f);
    EXPECT_NEAR(pcm[75], -0.5f, 1e-4f);
    // Ten whole cycles after pcm[25], so the same crest is due again; a phase that drifted would
    // show here.
    EXPECT_NEAR(pcm[1025], 0.5f, 1e-4f);

    AudioClip hum = MustLoad("Hum");
    EXPECT_EQ(hum.samples(), 22050);
    EXPECT_TRUE(hum.loop());
    EXPECT_NEAR(Peak(hum), 0.4f, 0.01f);

    // Loaded once: a second use shares the same samples.
    EXPECT_EQ(MustLoad("Beep"), beep);
}

TEST_F(AudioClipTest, EnvelopeSweepAndVoiceTimingShapeTheSamples) {
    engine::SynthDesc desc;
    desc.length = 1.0f;
    engine::SynthVoice sweep;
    // A square wave has the same magnitude throughout its cycle, so the peak in a short window is
    // the envelope itself, and its sign changes can be counted to measure the pitch.
    sweep.wave = engine::Wave::Square;
    sweep.frequency = 2000.0f;
    sweep.to = 100.0f;
    sweep.attack = 0.1f;
    sweep.decay = 0.4f;
    desc.voices.push_back(sweep);
    std::vector<float> pcm = engine::Synthesizer::Render(desc);
    ASSERT_EQ(pcm.size(), 44100u);

    // Rounds instead of truncating, so that a product that lands just under a whole number doesn't
    // pick the sample before.
    auto at = [](double seconds) { return static_cast<std::size_t>(std::lround(seconds * 44100)); };
    // Covers from up to but not including to, so to = 1.0 stops at the last of the 44100 samples.
    // pcm is captured by reference: once it is assigned the noise clip further down, the same
    // helper measures that one.
    auto peakIn = [&](double from, double to) {
        float p = 0.0f;
        for (std::size_t i = at(from); i < at(to); ++i) p = std::max(p, std::fabs(pcm[i]));
        return p;
    };
    // Counts sign changes between neighbours, with zero taken as positive. It starts one sample in
    // because each step looks back at the one before. A cycle has two crossings, so 128 cycles
    // give about 256.
    auto crossingsIn = [&](double from, double to) {
        int n = 0;
        for (std::size_t i = at(from) + 1; i < at(to); ++i) n += (pcm[i - 1] < 0.0f) != (pcm[i] < 0.0f);
        return n;
    };
    // The attack rises from 0 to 1 over 0.1 s, so 0.01 s in it has reached about 0.1. The decay
    // then runs from 0.1 to 0.5 s, which puts its half-way point at 0.3 s.
    EXPECT_LT(peakIn(0.0, 0.01), 0.11f);           // rising through the attack
    EXPECT_NEAR(peakIn(0.09, 0.11), 1.0f, 0.02f);  // full at the attack's end
    EXPECT_NEAR(peakIn(0.3, 0.31), 0.5f, 0.02f);   // half way down the decay
    EXPECT_LT(peakIn(0.5, 1.0), 1e-6f);            // silent once attack + decay are over
    // An exponential sweep: 2000 Hz × 0.05^t, so 128 cycles in 0.1..0.2 s and 70 in 0.3..0.4 s.
    EXPECT_NEAR(crossingsIn(0.1, 0.2), 256, 3);
    EXPECT_NEAR(crossingsIn(0.3, 0.4), 141, 3);

    // A voice placed at 0.5 s for 0.2 s sounds only there; noise renders the same every time.
    engine::SynthDesc late;
    late.length = 1.0f;
    engine::SynthVoice noise;
    noise.wave = engine::Wave::Noise;
    // Noise has no pitch to give. In the MissingFrequency case below, a noise voice without a
    // frequency is likewise passed over and the saw after it is reported.
    noise.frequency = 0.0f;
    noise.start = 0.5f;
    noise.length = 0.2f;
    late.voices.push_back(noise);
    pcm = engine::Synthesizer::Render(late);
    // Compared with exactly zero, not a tolerance: outside its 0.2 s the voice must add nothing at
    // all.
    EXPECT_EQ(peakIn(0.0, 0.5), 0.0f);
    EXPECT_GT(peakIn(0.5, 0.7), 0.5f);
    EXPECT_EQ(peakIn(0.7, 1.0), 0.0f);
    // Compares every sample of a second render, so the noise may not depend on a clock or on state
    // left by the first.
    EXPECT_EQ(engine::Synthesizer::Render(late), pcm);
}

// One broken clip file and the message it must give. The label also becomes the test's name, so it
// has to be unique and made of letters and digits only.
struct BadDescription {
    const char* label;
    const char* json;
    const char* error;  // the whole expected line after "audio/Bad.json: "
    // Found by GoogleTest when it prints a parameter, so a failure shows the label instead of the
    // struct's raw bytes.
    friend void PrintTo(const BadDescription& c, std::ostream* os) { *os << c.label; }
};

// A class of its own because GoogleTest doesn't allow TEST_F and TEST_P in one suite; deriving
// from AudioClipTest keeps LoadError at hand.
class AudioClipBadDescriptionTest : public AudioClipTest,
                                    public testing::WithParamInterface<BadDescription> {};

TEST_P(AudioClipBadDescriptionTest, GivesOneLineWithFileAndJsonPath) {
    storetest::ScratchDir dir;
    fs::create_directories(dir / "audio");
    storetest::WriteBytes(dir / "audio" / "Bad.json", GetParam().json);
    // Makes the scratch folder the root under which clip names are looked up, which is why the
    // message says audio/Bad.json and not a full path.
    engine::SceneLoader::Install(*world, dir.Path());
    const std::string error = LoadError("Bad");
    EXPECT_EQ(error, std::string("audio/Bad.json: ") + GetParam().error);
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioClipBadDescriptionTest,
    testing::Values(
        BadDescription{
            "BrokenJson", "{\"length\": 0.3,\n  \"voices\": [}",
            "2:14: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
        BadDescription{"NotAnObject", "[1, 2]",
                       "/: expected a clip description {\"length\": ..., \"voices\": [...]}, got array"},
        BadDescription{"UnknownKey", R"({"lenght": 0.3})",
                       "/lenght: unknown key 'lenght' (did you mean 'length'?)"},
        BadDescription{"MissingLength", R"({"voices": []})",
                       "/: missing key 'length' (the clip's length in seconds)"},
        BadDescription{"ZeroLength", R"({"length": 0, "voices": []})",
                       "/length: expected a length in seconds above 0 and at most 60, got 0"},
        BadDescription{"TooLong", R"({"length": 61, "voices": []})",
                       "/length: expected a length in seconds above 0 and at most 60, got 61"},
        BadDescription{"LengthText", R"({"length": "0.3", "voices": []})",
                       "/length: expected a length in seconds above 0 and at most 60, got string"},
        BadDescription{"LoopNotBool", R"({"length": 0.3, "loop": 1, "voices": []})",
                       "/loop: expected true or false, got number"},
        BadDescription{"MissingVoices", R"({"length": 0.3})", "/: missing key 'voices' (an array of voices)"},
        BadDescription{"NoVoices", R"({"length": 0.3, "voices": []})",
                       "/voices: expected at least one voice, got an empty array"},
        BadDescription{"VoiceNotObject", R"({"length": 0.3, "voices": ["sine"]})",
                       "/voices/0: expected a voice {\"wave\": ..., \"frequency\": ...}, got string"},
        BadDescription{
            "MisspeltWave", R"({"length": 0.3, "voices": [{"wave": "sqare", "frequency": 220}]})",
            "/voices/0/wave: expected one of square, sine, saw, triangle, noise, got \"sqare\" (did "
            "you mean 'square'?)"},
        BadDescription{"MissingFrequency",
                       R"({"length": 0.3, "voices": [{"wave": "noise"}, {"wave": "saw"}]})",
                       "/voices/1: missing key 'frequency' (Hz)"},
        BadDescription{"ZeroFrequency", R"({"length": 0.3, "voices": [{"wave": "sine", "frequency": 0}]})",
                       "/voices/0/frequency: expected a frequency in Hz above 0 and below 22050, got 0"},
        BadDescription{"FrequencyPastNyquist",
                       R"({"length": 0.3, "voices": [{"wave": "sine", "frequency": 440, "to": 30000}]})",
                       "/voices/0/to: expected a frequency in Hz above 0 and below 22050, got 30000"},
        BadDescription{"LoudVoice",
                       R"({"length": 0.3, "voices": [{"wave": "sine", "frequency": 440, "volume": 1.5}]})",
                       "/voices/0/volume: expected a volume from 0 to 1, got 1.5"},
        BadDescription{"NegativeAttack",
                       R"({"length": 0.3, "voices": [{"wave": "sine", "frequency": 440, "attack": -0.1}]})",
                       "/voices/0/attack: expected a time in seconds from 0 to 60, got -0.1"},
        BadDescription{"StartPastTheEnd",
                       R"({"length": 0.3, "voices": [{"wave": "sine", "frequency": 440, "start": 0.3}]})",
                       "/voices/0/start: expected a time in seconds at least 0 and below 0.3, got 0.3"},
        BadDescription{"MisspeltVoiceKey",
                       R"({"length": 0.3, "voices": [{"wave": "sine", "frequency": 440, "decey": 0.1}]})",
                       "/voices/0/decey: unknown key 'decey' (did you mean 'decay'?)"},
        BadDescription{"RepeatedKey",
                       R"({"length": 0.3, "voices": [{"wave": "sine", "frequency": 440, "frequency": 220}]})",
                       "/voices/0/frequency: key 'frequency' appears twice in one object"}),
    [](const testing::TestParamInfo<BadDescription>& info) { return std::string(info.param.label); });

TEST_F(AudioClipTest, MissingOrBadlyNamedClipsSayWhatWasLookedFor) {
    EXPECT_EQ(LoadError("Nothing"),
              "no audio clip 'Nothing' (neither audio/Nothing.json nor audio/Nothing.wav exists)");
    // The slashes make the name itself invalid, so the message is about the name and lists no
    // files that were tried.
    EXPECT_EQ(
        LoadError("../scenes/sources"),
        "bad audio clip name '../scenes/sources' (letters, digits, '_', '-', ' ' and '.' only, not \"..\")");

    // Through a scene, the line also names the scene file and the field's JSON path, and nothing loads.
    std::string error;
    EXPECT_FALSE(world->LoadSceneFile(audiotest::kFixtures / "audio/scenes/missing_clip.json", -1, &error));
    EXPECT_EQ(error,
              "audio/scenes/missing_clip.json: /objects/0/components/0/fields/clip: no audio clip 'Missing' "
              "(neither audio/Missing.json nor audio/Missing.wav exists)");
    // A scene that fails to load must not leave some of its objects behind in the world.
    EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST_F(AudioClipTest, ABrokenClipNamedByASceneGivesBothPlaces) {
    storetest::ScratchDir dir;
    fs::create_directories(dir / "audio");
    fs::create_directories(dir / "scenes");
    // This voice lacks a frequency too, but the unknown wave is what gets reported.
    storetest::WriteBytes(dir / "audio" / "Broken.json", R"({"length": 0.3, "voices": [{"wave": "hiss"}]})");
    storetest::WriteBytes(dir / "scenes" / "s.json",
                          R"({"objects": [{"name": "Speaker", "components": [
                                {"type": "AudioSource", "fields": {"clip": "Broken"}}]}]})");
    engine::SceneLoader::Install(*world, dir.Path());
    std::string error;
    EXPECT_FALSE(world->LoadSceneFile(dir / "scenes" / "s.json", -1, &error));
    // The message is built from the outside in: scene file, path of the field in it, clip file,
    // path in the clip.
    EXPECT_EQ(
        error,
        "scenes/s.json: /objects/0/components/0/fields/clip: audio/Broken.json: /voices/0/wave: expected "
        "one of square, sine, saw, triangle, noise, got \"hiss\"");
}

TEST_F(AudioClipTest, WavFilesLoadConvertedToTheMixerFormat) {
    storetest::ScratchDir dir;
    fs::create_directories(dir / "audio");
    // Stereo 16-bit at the mixer's own rate: kept as it is, scaled to [-1, 1].
    std::vector<int> stereo;
    // 441 frames at 44100 Hz last 0.01 s. Scaled by 32768, the left value 16384 becomes 0.5 and
    // the right value -8192 becomes -0.25; different values per channel reveal a swap or a
    // mixdown.
    for (int i = 0; i < 441; ++i) {
        stereo.push_back(16384);
        stereo.push_back(-8192);
    }
    storetest::WriteBytes(dir / "audio" / "Door.wav", WavBytes(2, 44100, 16, stereo));
    // Mono 8-bit at 22050 Hz: resampled to 44100 Hz, about twice the frames.
    std::vector<int> mono(2205, 255);
    // 2205 frames at 22050 Hz last 0.1 s. Unsigned 8-bit samples are centred on 128, so 255
    // becomes (255 - 128) / 128, or 127/128.
    storetest::WriteBytes(dir / "audio" / "Horn.wav", WavBytes(1, 22050, 8, mono));
    // Begins with the right four letters, so the extension and the first bytes alone don't give it
    // away.
    storetest::WriteBytes(dir / "audio" / "Junk.wav", "RIFF but not really a wave file");
    engine::SceneLoader::Install(*world, dir.Path());

    AudioClip door = MustLoad("Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door.channels(), 2);
    EXPECT_EQ(door.samples(), 441);
    EXPECT_NEAR(door.length(), 0.01f, 1e-6f);
    // Samples are interleaved, so index 200 is the left channel of frame 100 and 201 its right.
    EXPECT_NEAR(door.data()->pcm[200], 0.5f, 1e-4f);
    EXPECT_NEAR(door.data()->pcm[201], -0.25f, 1e-4f);

    AudioClip horn = MustLoad("Horn");
    ASSERT_TRUE(horn);
    EXPECT_EQ(horn.channels(), 1);
    EXPECT_NEAR(horn.length(), 0.1f, 0.002f);
    // Read from the middle of the clip, away from both ends, where resampling may bend a constant
    // signal. With one channel, a frame number is also an index into pcm.
    EXPECT_NEAR(horn.data()->pcm[horn.samples() / 2], 127.0f / 128.0f, 0.02f);

    const std::string error = LoadError("Junk");
    // rfind with position 0 tests for a prefix; the reason inside the parentheses is left open.
    EXPECT_EQ(error.rfind("audio/Junk.wav: not a WAV file that can be read (", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(AudioClipTest, ScenesHoldClipsAndListsOfClipsByName) {
    std::string error;
    ASSERT_TRUE(world->LoadSceneFile(audiotest::kFixtures / "audio/scenes/sources.json", -1, &error))
        << error;
    auto* bank = world->FindByPath("Manager")->GetComponent<audiotest::AudioClipBank>();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->single.name(), "Zap");
    // Fatal, because the lines below index up to 3.
    ASSERT_EQ(bank->hits.Count(), 4);
    EXPECT_EQ(bank->hits[0].name(), "Beep");
    EXPECT_EQ(bank->hits[1].name(), "Zap");
    // An empty entry keeps its place in the list, so the clip after it stays at index 3.
    EXPECT_FALSE(bank->hits[2]);
    EXPECT_EQ(bank->hits[3], bank->hits[0]);  // one clip, shared
    EXPECT_EQ(bank->single, bank->hits[1]);

    auto* source = world->FindByPath("Manager")->GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->clip.name(), "Beep");
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->mute);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    EXPECT_FALSE(source->playOnAwake);

    // The field reads back as the named asset, and takes a name as a string (as the console passes it).
    const engine::FieldInfo* clipField = source->type()->FindField("clip");
    ASSERT_NE(clipField, nullptr);
    engine::Value value = clipField->get(source);
    // The kind has to be right before asAsset() is used, hence the fatal check.
    ASSERT_EQ(value.kind(), engine::Value::Kind::Asset);
    EXPECT_EQ(value.asAsset().name, "Beep");
    ASSERT_TRUE(clipField->set(source, engine::Value("Zap"), error)) << error;
    // Setting by name gives the same shared clip that the scene load put into the bank, not a
    // second copy.
    EXPECT_EQ(source->clip, bank->single);
    EXPECT_FALSE(clipField->set(source, engine::Value("Nope"), error));
    EXPECT_EQ(error, "no audio clip 'Nope' (neither audio/Nope.json nor audio/Nope.wav exists)");
    // A number is turned down for its type, so this message names no clip and no files.
    EXPECT_FALSE(clipField->set(source, engine::Value(3), error));
    EXPECT_EQ(error, "expected an audio clip, got an integer");
}

TEST_F(AudioClipTest, EveryExampleClipInTheDataFolderLoads) {
    // Moves the asset root from the fixtures to the real data folder; the loads after the loop
    // rely on it too.
    engine::SceneLoader::Install(*world, audiotest::kData);
    int count = 0;
    for (const auto& entry : fs::directory_iterator(audiotest::kData / "audio")) {
        if (entry.path().extension() != ".json" && entry.path().extension() != ".wav") continue;
        ++count;
        // The clip's name is the file name without its extension: Coin.json is loaded as "Coin".
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        AudioClip clip = MustLoad(name);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip.length(), 0.0f);
        // Rejects a clip that loads but renders as good as silent.
        EXPECT_GT(Peak(clip), 0.1f);
    }
    // Without a minimum, an empty folder would pass, since the loop would have checked nothing.
    EXPECT_GE(count, 4);
    EXPECT_TRUE(MustLoad("Music").loop());
    for (const char* name : {"Punch", "Kick", "Coin"}) EXPECT_FALSE(MustLoad(name).loop()) << name;
}

}  // namespace
