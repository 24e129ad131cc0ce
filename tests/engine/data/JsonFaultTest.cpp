// Data files a person or a damaged disk can break past what the checks for misspelt keys catch: a number
// past the range of a double, arrays nested a hundred thousand deep where a number belongs, a value too
// long to print, a file of hundreds of thousands of objects. Each is refused with one line naming the
// file, the JSON path and what was expected, through the game's own loaders (scene, build list,
// template, controller, clip, material, sprite), and the running scene stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataReader.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/render/Material.h"
#include "engine/store/ScratchDir.h"
#include "engine/ui/Sprite.h"
#include "support/WorldFixture.h"

namespace fs = std::filesystem;

namespace {

std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// `depth` arrays one inside the other around a 1: [[[...[1]...]]]
std::string Nested(std::size_t depth) {
    return Repeat("[", depth) + "1" + Repeat("]", depth);
}

class JsonFaultTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterAnimTypes();
        engine::RegisterAudioTypes();
        engine::SceneLoader::Install(*world, dir.Path());
        world->CreateGameObject("Keeper");  // the running scene, which a broken load must leave alone
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        storetest::WriteBytes(dir / rel, text);
    }
    // Loads a file of the given kind from the scratch data folder; the error, or "" when it loaded.
    std::string Load(const std::string& kind, const std::string& rel) {
        std::string error;
        bool ok = false;
        if (kind == "scene") {
            ok = world->LoadSceneFile(dir / rel, -1, &error);
            EXPECT_NE(world->FindByPath("Keeper"), nullptr) << "the running scene stays";
        } else if (kind == "build list") {
            std::vector<engine::DataReader::BuildSlot> slots;
            ok = engine::DataReader::ReadBuildSlots(dir.Path(), slots, error);
        } else if (kind == "controller") {
            ok = static_cast<bool>(engine::AnimatorController::LoadFile(dir / rel, error));
        } else if (kind == "clip") {
            ok = engine::AssetRegistry::Load(engine::AudioClip::kAssetType, fs::path(rel).stem().string(), error)
                     .data != nullptr;
        } else if (kind == "material") {
            ok = static_cast<bool>(engine::Material::Load("Deep", error));
        } else if (kind == "sprite") {
            ok = static_cast<bool>(engine::Sprite::Load("Dot", error));
        } else {
            ADD_FAILURE() << "no loader for " << kind;
        }
        EXPECT_EQ(ok, error.empty());
        return error;
    }

    storetest::ScratchDir dir;
};

struct BrokenFile {
    const char* name;
    const char* kind;
    std::string file;  // relative to the data folder
    std::string text;
    std::string expected;  // the start of the message, after the folder for a file read by its full path
    std::string ending;    // and its end
};

void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

class BrokenFileTest : public JsonFaultTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenFileTest, IsRefusedWithOneBoundedLine) {
    const BrokenFile& c = GetParam();
    Write(c.file, c.text);
    if (std::string(c.kind) == "template") Write("scenes/uses.json", R"({"objects": [{"template": "Huge"}]})");
    const std::string error = Load(std::string(c.kind) == "template" ? "scene" : c.kind,
                                   std::string(c.kind) == "template" ? "scenes/uses.json" : c.file);
    const std::string message = error.rfind(dir.Path().string(), 0) == 0 ? error.substr(dir.Path().string().size() + 1) : error;
    EXPECT_EQ(message.rfind(c.expected, 0), 0u) << "got:  " << error << "\nwant: " << c.expected << "...";
    EXPECT_TRUE(message.size() >= c.ending.size() &&
                message.compare(message.size() - c.ending.size(), c.ending.size(), c.ending) == 0)
        << "got: " << error << "\nwant ...: " << c.ending;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_LT(error.size(), 1000u) << "a bounded message, not the whole value";
}

const std::string kTooDeep = ": arrays and objects nested more than 256 deep";
const std::string kPastDouble = ": expected a number of at most 1.8e308 in size, got ";

const BrokenFile kBrokenFiles[] = {
    // A number past a double stopped the game: the reader let the parser's range error escape.
    {"SceneNumberPastDouble", "scene", "scenes/huge.json",
     R"({"objects": [{"name": "A", "transform": {"position": [0, 1e999, 0]}}]})",
     "scenes/huge.json: /objects/0/transform/position/1" + kPastDouble + "1e999", ""},
    {"SceneIntegerOf400Digits", "scene", "scenes/huge.json",
     R"({"objects": [{"name": "A", "layer": 1)" + Repeat("0", 399) + "}]}",
     "scenes/huge.json: /objects/0/layer" + kPastDouble + "1" + Repeat("0", 59) + "...", ""},
    {"BuildListNumberPastDouble", "build list", "build.json", R"({"scenes": ["scenes/a.json", -1e999]})",
     "build.json: /scenes/1" + kPastDouble + "-1e999", ""},
    {"TemplateNumberPastDouble", "template", "prefabs/Huge.json",
     R"({"object": {"name": "H", "transform": {"scale": [1, 1, 2e400]}}})",
     "prefabs/Huge.json: /object/transform/scale/2" + kPastDouble + "2e400", ""},
    {"ControllerNumberPastDouble", "controller", "anim/Huge.json",
     R"({"parameters": [{"name": "Speed", "type": "float", "default": 1e999}], "layers": []})",
     "anim/Huge.json: /parameters/0/default" + kPastDouble + "1e999", ""},
    {"ClipNumberPastDouble", "clip", "audio/Huge.json", R"({"length": 1e999, "voices": []})",
     "audio/Huge.json: /length" + kPastDouble + "1e999", ""},
    // Deep nesting where a number belongs: refused as the file is read, before any reader recurses.
    {"SceneDeepArray", "scene", "scenes/deep.json",
     R"({"objects": [{"name": "A", "transform": {"position": )" + Nested(100000) + "}}]}",
     "scenes/deep.json: /objects/0/transform/position/0/0/0/0", kTooDeep},
    {"MaterialDeepArray", "material", "render/materials.json",
     R"({"materials": {"Deep": {"color": [)" + Nested(100000) + ", 0, 0, 1]}}}",
     "render/materials.json: /materials/Deep/color/0/0/0/0", kTooDeep},
    // Within the depth limit the message shows a cut excerpt of the value.
    {"MaterialNestedValueExcerpt", "material", "render/materials.json",
     R"({"materials": {"Deep": {"color": [)" + Nested(200) + ", 0, 0, 1]}}}",
     "render/materials.json: /materials/Deep/color/0: expected a number from 0 to 1, got " + Repeat("[", 60) +
         "...", ""},
    // The sprite catalogue is read by a parser of its own, which takes any depth: the excerpt alone
    // keeps its message short, and writing it must not recurse a hundred thousand deep.
    {"SpriteDeepArray", "sprite", "ui/sprites.json",
     R"({"sprites": {"Dot": {"size": [)" + Nested(100000) + ", 4]}}}",
     "ui/sprites.json: /sprites/Dot/size: expected [width, height] of numbers from 0 up, got " + Repeat("[", 60) +
         "...", ""},
    {"SpriteLongString", "sprite", "ui/sprites.json",
     R"({"sprites": {"Dot": {"border": [")" + Repeat("x", 100000) + R"(", 0, 0, 0]}}})",
     "ui/sprites.json: /sprites/Dot/border: expected [left, bottom, right, top] of numbers from 0 up, got \"" +
         Repeat("x", 59) + "...", ""},
    // Cut between characters, never inside one (each é is two bytes).
    {"SpriteLongTwoByteString", "sprite", "ui/sprites.json",
     R"({"sprites": {"Dot": {"border": [")" + Repeat("\u00e9", 100) + R"(", 0, 0, 0]}}})",
     "ui/sprites.json: /sprites/Dot/border: expected [left, bottom, right, top] of numbers from 0 up, got \"" +
         Repeat("\u00e9", 29) + "...",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const ::testing::TestParamInfo<BrokenFile>& info) { return info.param.name; });

// The check for repeated keys once went over the array being read again after each object in it: a
// file of 400,000 empty objects took half a minute to refuse. It is read in one pass now
// (bench/data/JsonReadBench.cpp times it).
TEST_F(JsonFaultTest, AFileOfManyObjectsIsReadInOnePass) {
    const std::string many = "{\"objects\": [" + Repeat("{},", 399999);
    Write("scenes/many.json", many + "{}]}");
    EXPECT_EQ(Load("scene", "scenes/many.json").rfind("scenes/many.json: /objects/0: missing key 'name'", 0), 0u);
    // A key given twice in the last of them is still found, at its place.
    Write("scenes/many.json", many + R"({"name": "A", "name": "B"}]})");
    EXPECT_EQ(Load("scene", "scenes/many.json"),
              "scenes/many.json: /objects/399999/name: key 'name' appears twice in one object");
}

}  // namespace
