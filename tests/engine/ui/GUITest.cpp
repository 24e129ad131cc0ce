// The immediate-mode drawing of OnGUI: what one frame records, in which pass, and that every frame
// starts a new list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/GUI.h"
#include "support/WorldFixture.h"

namespace {

// Fills in only the name, which is all these tests need to tell one recorded texture from another.
engine::RenderTexture Texture(const char* name) {
    auto data = std::make_shared<engine::RenderTexture::Data>();
    data->name = name;
    return engine::RenderTexture(data);
}

// Draws two pictures in every OnGUI call, whatever the pass.
class TwoPictures : public engine::Component {
  public:
    void OnGUI() override {
        // Passes an empty material and a source label, both checked in the recorded command; the
        // second draw leaves the two out and uses the defaults.
        engine::GUI::DrawTexture({10, 20, 30, 40}, Texture("Back"), {}, "TwoPictures");
        engine::GUI::DrawTexture({15, 25, 5, 5}, Texture("Front"));
    }
};

using GUITest = testing_support::WorldFixture;

}  // namespace

TEST_F(GUITest, TheRepaintPassRecordsEachDrawInOrderAndEveryFrameStartsAfresh) {
    world->CreateGameObject("Painter")->AddComponent<TwoPictures>();
    // Adding the component does not draw anything by itself; a frame has to run first.
    EXPECT_TRUE(engine::GUI::Commands().empty()) << "nothing before the first frame";
    Frames(1);
    const auto& commands = engine::GUI::Commands();
    // Stops the test before the list is indexed if a draw is missing.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, engine::GUIDrawCommand::Kind::Texture);
    EXPECT_EQ(commands[0].screenRect, engine::Rect(10, 20, 30, 40));
    EXPECT_EQ(commands[0].texture.name(), "Back");
    EXPECT_EQ(commands[0].source, "TwoPictures");
    EXPECT_FALSE(commands[0].material);
    EXPECT_EQ(commands[1].texture.name(), "Front") << "later draws come later: they go on top";
    // If the list were not restarted, four frames of two draws each would leave 8 commands.
    Frames(3);
    EXPECT_EQ(engine::GUI::Commands().size(), 2u) << "only the last frame's draws";
}

TEST_F(GUITest, OtherPassesDrawNothingAndTheRepaintPassIsTheDefault) {
    EXPECT_EQ(engine::GUI::currentEvent().type, engine::GUIEventType::Repaint);
    auto* painter = world->CreateGameObject("Painter")->AddComponent<TwoPictures>();
    Frames(1);
    {
        // The scope sets the current event for its lifetime and puts the previous one back when it
        // ends, so the blocks here decide which pass each OnGUI call sees.
        engine::GUI::EventScope layout(engine::GUIEventType::Layout);
        EXPECT_EQ(engine::GUI::currentEvent().type, engine::GUIEventType::Layout);
        {
            engine::GUI::EventScope mouse(engine::GUIEventType::MouseDown);
            // OnGUI is called directly, outside a frame. This call and the one under Layout would
            // add four commands if those passes recorded their draws.
            painter->OnGUI();
        }
        EXPECT_EQ(engine::GUI::currentEvent().type, engine::GUIEventType::Layout) << "scopes nest";
        painter->OnGUI();
    }
    EXPECT_EQ(engine::GUI::currentEvent().type, engine::GUIEventType::Repaint);
    EXPECT_EQ(engine::GUI::Commands().size(), 2u) << "the extra passes added nothing";
}

TEST_F(GUITest, WithoutAWorldDrawingIsIgnored) {
    // With the world gone the draw call must return quietly and leave the command list empty.
    world.reset();
    engine::GUI::DrawTexture({0, 0, 1, 1}, Texture("Lost"));
    EXPECT_TRUE(engine::GUI::Commands().empty());
}
