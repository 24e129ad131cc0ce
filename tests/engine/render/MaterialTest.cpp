// Materials by name from <data>/render/materials.json: the real minimap material, scene fields that
// hold one, and one clear line for each way the catalogue can be wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/SceneLoader.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/store/ScratchDir.h"
#include "support/WorldFixture.h"

namespace {

// Tests looking materials up by name in a catalogue file under the installed data folder. The
// first test uses the real data and follows one material through loading, setting a field from a
// scene value and turning the field back into a name. The second writes a small catalogue to a
// scratch folder for each case, installs that folder and compares the error text. Which catalogue
// Material::Load reads depends on the last SceneLoader::Install.
const std::filesystem::path kData = HEROCITY_TEST_DATA_ROOT;

// Starts each test on the real data folder; a test that needs another one installs it over this.
class MaterialTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterRenderTypes();
        engine::SceneLoader::Install(*world, kData);
    }
};

}  // namespace

TEST_F(MaterialTest, TheMiniMapMaterialComesFromTheDataFolderAndIsShared) {
    std::string error;
    engine::Material a = engine::Material::Load("MiniMapMask", error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a.name(), "MiniMapMask");
    EXPECT_EQ(a.mask(), engine::MaterialMask::Rounded);
    EXPECT_FLOAT_EQ(a.color().a, 0.9f);
    EXPECT_EQ(engine::Material::Load("MiniMapMask", error), a) << "one copy per name";

    // A field set from scene data by name, and back to its name for the console.
    engine::Material field;
    ASSERT_TRUE(engine::FieldTraits<engine::Material>::FromValue(engine::Value(std::string("MiniMapMask")),
                                                                 field, error))
        << error;
    EXPECT_EQ(field, a);
    EXPECT_EQ(engine::FieldTraits<engine::Material>::ToValue(field).asAsset().name, "MiniMapMask");
    // A null value is a valid way to clear the field, so the conversion reports success rather
    // than an error.
    ASSERT_TRUE(engine::FieldTraits<engine::Material>::FromValue(engine::Value(), field, error));
    EXPECT_FALSE(field) << "null empties it";
    EXPECT_EQ(field.mask(), engine::MaterialMask::None) << "an empty material draws plainly";
    EXPECT_FLOAT_EQ(field.color().r, 1.0f);

    // The real catalogue exists here, so the message differs from the one for a missing file,
    // which the next test covers.
    EXPECT_FALSE(engine::Material::Load("Chrome", error));
    EXPECT_EQ(error, "no material 'Chrome' in render/materials.json");
}

TEST_F(MaterialTest, ABadCatalogueNamesTheFileThePlaceAndWhatWasExpected) {
    storetest::ScratchDir dir;
    struct Case {
        const char* catalogue;  // null: no render/materials.json at all
        const char* name;
        const char* expected;  // empty: loads
    };
    // Places are given as paths into the JSON with indices from zero, so color/2 is the third
    // channel, whose value 2 lies above 1. The name '../Glass' is refused as a name, even though
    // the catalogue is well formed and holds Glass.
    const Case cases[] = {
        {nullptr, "Glass", "no material 'Glass' (render/materials.json does not exist)"},
        {R"({"materials": {"Glass": {}}})", "../Glass", "bad material name '../Glass'"},
        {R"({"materials": {"Glass": {}}})", "Glass", ""},
        {R"({"materials": {"Glass": {"color": [1, 1, 1]}}})", "Glass",
         "render/materials.json: /materials/Glass/color: expected [r, g, b, a] with each from 0 to 1, got an "
         "array of 3"},
        {R"({"materials": {"Glass": {"color": [1, 1, 2, 1]}}})", "Glass",
         "render/materials.json: /materials/Glass/color/2: expected a number from 0 to 1, got 2"},
        {R"({"materials": {"Glass": {"mask": "star"}}})", "Glass",
         "render/materials.json: /materials/Glass/mask: expected \"none\", \"rounded\" or \"circle\", got "
         "\"star\""},
        {R"({"materials": {"Glass": {"shader": "x"}}})", "Glass",
         "render/materials.json: /materials/Glass/shader: unknown key 'shader'"},
        {R"({"materials": ["Glass"]})", "Glass", "render/materials.json: /: expected {\"materials\":"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catalogue ? c.catalogue : "(none)");
        // Clears the previous case's catalogue, so a case without one really finds no file.
        std::filesystem::remove_all(dir / "render");
        if (c.catalogue) {
            std::filesystem::create_directories(dir / "render");
            storetest::WriteBytes(dir / "render/materials.json", c.catalogue);
        }
        // Has to come after the file is written and be repeated for each case: the path stays the
        // same, and without a new install a material cached by an earlier case could be returned.
        engine::SceneLoader::Install(*world, dir.Path());  // a new data folder: the cache is emptied
        std::string error;
        engine::Material m = engine::Material::Load(c.name, error);
        if (*c.expected == '\0') {
            ASSERT_TRUE(m) << error;
            // The entry for this case is an empty object, so these are the defaults: no mask and
            // full colour.
            EXPECT_EQ(m.mask(), engine::MaterialMask::None);
            EXPECT_FLOAT_EQ(m.color().g, 1.0f);
            continue;
        }
        EXPECT_FALSE(m);
        // A substring search, because the last case gives only the beginning of its message.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}
