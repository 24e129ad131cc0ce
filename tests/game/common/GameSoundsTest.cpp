// The sounds the game ships (data/audio, written by tools/scenes/build.py), as the scenes in data/
// assign them: every sound of a fight is its own (no two render alike), each scene has its own music
// loop and it loops without a jump, and the loudest moments a fight can make stay under full scale.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kData = HEROCITY_TEST_DATA_ROOT;

Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// The first object named `name` at any depth of a scene's object list.
const Json* FindObject(const Json& objects, const std::string& name) {
    for (const Json& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (auto c = o.find("children"); c != o.end())
            if (const Json* found = FindObject(*c, name)) return found;
    }
    return nullptr;
}

const Json& Fields(const Json& object, const std::string& type) {
    for (const Json& c : object.at("components"))
        if (c.at("type") == type) return c.at("fields");
    throw std::runtime_error(object.value("name", "?") + " has no " + type);
}

struct Sound {
    std::string role;  // where the game plays it
    std::string clip;
    std::vector<float> pcm;
};

std::vector<float> Render(const std::string& clip) {
    std::string error;
    engine::AudioClip c = engine::AudioClipLoader::ReadFile(kData / "audio" / (clip + ".json"), clip, error);
    EXPECT_TRUE(c) << error;
    return c ? c.data()->pcm : std::vector<float>();
}

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

double Peak(const std::vector<float>& s) {
    double p = 0;
    for (float x : s) p = std::max(p, static_cast<double>(std::fabs(x)));
    return p;
}

// Sample-by-sample sum of clips started together, each scaled.
std::vector<float> Together(const std::vector<std::pair<const std::vector<float>*, float>>& clips) {
    std::size_t n = 0;
    for (const auto& [pcm, scale] : clips) n = std::max(n, pcm->size());
    std::vector<float> out(n, 0.0f);
    for (const auto& [pcm, scale] : clips)
        for (std::size_t i = 0; i < pcm->size(); ++i) out[i] += (*pcm)[i] * scale;
    return out;
}

class GameSoundsTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        rescue_ = ReadJson(kData / "scenes/rescue.json");
        menu_ = ReadJson(kData / "scenes/menu.json");
    }
    static const Json& Manager() {
        return Fields(*FindObject(rescue_.at("objects"), "GameManager"), "GameManager");
    }

    // Every clip the rescue scene plays in a fight, by role.
    static std::vector<Sound> FightSounds() {
        const Json& gm = Manager();
        std::vector<Sound> out;
        auto add = [&](const std::string& role, const Json& clip) {
            out.push_back({role, clip.get<std::string>(), {}});
        };
        for (const char* f : {"slash_B", "slash_C", "slash_E", "slash_G", "heavyHit1", "heavyHit2",
                              "heavyHit3", "dropClip", "enemyDeathAudio", "playerDeathAudio"})
            add(f, gm.at(f));
        for (const char* f : {"punchHit1", "punchHit2", "punchHit3", "hurtSounds"})
            for (std::size_t i = 0; i < gm.at(f).size(); ++i)
                add(f + ("[" + std::to_string(i) + "]"), gm.at(f)[i]);
        const Json laser = ReadJson(kData / "prefabs/Laser.json");
        add("laser launch", Fields(laser.at("object"), "AudioSource").at("clip"));
        add("pick-up zone", Fields(*FindObject(rescue_.at("objects"), "PickUp"), "AudioSource").at("clip"));
        add("pick-up fade", gm.at("alertSound2"));
        add("delivery zone",
            Fields(*FindObject(rescue_.at("objects"), "LastObject"), "AudioSource").at("clip"));
        for (Sound& s : out) s.pcm = Render(s.clip);
        return out;
    }

    static Json rescue_, menu_;
};

Json GameSoundsTest::rescue_;
Json GameSoundsTest::menu_;

// Two clips differ when what is left of one after taking the other away is at least a tenth of the
// louder of them: a copy with a trace changed does not count as its own sound.
void ExpectAllDifferent(const std::vector<Sound>& sounds) {
    for (std::size_t a = 0; a < sounds.size(); ++a)
        for (std::size_t b = a + 1; b < sounds.size(); ++b) {
            const Sound& x = sounds[a];
            const Sound& y = sounds[b];
            EXPECT_NE(x.clip, y.clip) << x.role << " and " << y.role << " share a clip";
            const std::vector<float> diff = Together({{&x.pcm, 1.0f}, {&y.pcm, -1.0f}});
            EXPECT_GT(Rms(diff), 0.1 * std::max(Rms(x.pcm), Rms(y.pcm)))
                << x.role << " (" << x.clip << ") and " << y.role << " (" << y.clip << ") render alike";
        }
}

TEST_F(GameSoundsTest, EverySoundOfAFightIsItsOwn) {
    ExpectAllDifferent(FightSounds());
}

TEST_F(GameSoundsTest, TheMenuButtonsSoundApart) {
    const Json& ui = Fields(*FindObject(menu_.at("objects"), "Canvas"), "UI_Script");
    std::vector<Sound> sounds;
    for (const char* f : {"buttonClick", "slectionClip", "nextClip"}) {
        const std::string clip = ui.at(f).get<std::string>();
        sounds.push_back({f, clip, Render(clip)});
    }
    ExpectAllDifferent(sounds);
    for (const Sound& s : FightSounds())
        for (const Sound& u : sounds)
            EXPECT_NE(s.clip, u.clip) << "the menu's " << u.role << " is the " << s.role;
}

TEST_F(GameSoundsTest, EachSceneLoopsItsOwnMusicWithoutAJump) {
    struct Case {
        const char* scene;
        const Json* doc;
    };
    std::map<std::string, std::vector<float>> loops;
    for (const Case& c : {Case{"menu", &menu_}, Case{"rescue", &rescue_}}) {
        SCOPED_TRACE(c.scene);
        const Json& source = Fields(*FindObject(c.doc->at("objects"), "Main Camera"), "AudioSource");
        const std::string name = source.at("clip").get<std::string>();
        std::string error;
        engine::AudioClip clip =
            engine::AudioClipLoader::ReadFile(kData / "audio" / (name + ".json"), name, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_TRUE(clip.loop());
        EXPECT_GE(clip.length(), 4.0f) << "a few bars, not a riff";
        const std::vector<float>& pcm = clip.data()->pcm;
        // The step from the last sample round to the first is no bigger than a quiet sample-to-sample
        // step (1% of full scale), and the music is not silent at either end of the loop.
        EXPECT_LT(std::fabs(pcm.back() - pcm.front()), 0.01f);
        const std::size_t tenMs = engine::AudioClip::kSampleRate / 100;
        const std::vector<float> head(pcm.begin(), pcm.begin() + static_cast<long>(tenMs * 20));
        const std::vector<float> tail(pcm.end() - static_cast<long>(tenMs * 20), pcm.end());
        EXPECT_GT(Rms(head), 0.005);
        EXPECT_GT(Rms(tail), 0.005);
        loops[c.scene] = pcm;
    }
    EXPECT_NE(loops["menu"], loops["rescue"]) << "the menu and the mission share their music";
}

// The blows' hit clip and the hurt cry start in the same frame (and on the killing blow the death cry
// twice with them), over the music at its source's volume: even with the music at its loudest sample,
// the sum stays under full scale.
TEST_F(GameSoundsTest, TheLoudestMomentsOfAFightStayUnderFullScale) {
    const Json& gm = Manager();
    const Json& musicSource = Fields(*FindObject(rescue_.at("objects"), "Main Camera"), "AudioSource");
    const double music =
        Peak(Render(musicSource.at("clip").get<std::string>())) * musicSource.value("volume", 1.0);
    const std::vector<float> death = Render(gm.at("enemyDeathAudio").get<std::string>());
    std::vector<std::vector<float>> hurts;
    for (const Json& h : gm.at("hurtSounds")) hurts.push_back(Render(h.get<std::string>()));
    struct Blow {
        std::string clip;
        bool killing;  // a hero blow may kill: the death cry plays twice with it
    };
    std::vector<Blow> blows;
    for (const char* f : {"punchHit1", "punchHit2", "punchHit3"})
        for (const Json& c : gm.at(f)) blows.push_back({c.get<std::string>(), true});
    for (const char* f : {"heavyHit1", "heavyHit2", "heavyHit3"})
        blows.push_back({gm.at(f).get<std::string>(), false});
    for (const Blow& b : blows) {
        const std::vector<float> hit = Render(b.clip);
        for (const std::vector<float>& hurt : hurts) {
            std::vector<std::pair<const std::vector<float>*, float>> parts = {{&hit, 1.0f}, {&hurt, 1.0f}};
            if (b.killing) parts.push_back({&death, 2.0f});
            EXPECT_LT(Peak(Together(parts)) + music, 1.0) << b.clip;
        }
        // And the blow is heard over the music: its peak at least twice the music's.
        EXPECT_GT(Peak(hit), 2.0 * music) << b.clip;
    }
}

}  // namespace
