/*
 * Records repaint draws into a command list owned by the current world, while the event type is
 * shared by the whole process. DrawTexture checks that event and appends; Commands hands the list
 * back for reading.
 */
#include "engine/ui/GUI.h"

#include "engine/core/System.h"
#include "engine/core/World.h"

namespace engine {

namespace {
GUIEvent currentEvent_;

// Keeps one frame of draw commands per world: emptied at Render, just before the world calls OnGUI.
class GUICommandList final : public System {
  public:
    void Render() override { commands.clear(); }
    std::vector<GUIDrawCommand> commands;
};

// Gives Commands() something to return by reference when there is no world or no list yet.
const std::vector<GUIDrawCommand> kNoCommands;
}  // namespace

const GUIEvent& GUI::currentEvent() {
    return currentEvent_;
}

// Saving the previous type lets scopes nest: each one restores what it found, so they must end in
// reverse order of creation.
GUI::EventScope::EventScope(GUIEventType type) : previous_(currentEvent_.type) {
    currentEvent_.type = type;
}
GUI::EventScope::~EventScope() {
    currentEvent_.type = previous_;
}

void GUI::DrawTexture(const Rect& position, const RenderTexture& image, const Material& material,
                      const std::string& source) {
    if (currentEvent_.type != GUIEventType::Repaint) return;
    World* world = World::Current();
    if (!world) return;
    world->EnsureSystem<GUICommandList>().commands.push_back(
        {GUIDrawCommand::Kind::Texture, position, image, material, source});
}

const std::vector<GUIDrawCommand>& GUI::Commands() {
    World* world = World::Current();
    if (!world) return kNoCommands;
    // Looks the list up without creating it, so reading has no effect on the world.
    if (GUICommandList* list = world->GetSystem<GUICommandList>()) return list->commands;
    return kNoCommands;
}

}  // namespace engine
