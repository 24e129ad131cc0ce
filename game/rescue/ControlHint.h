#pragma once
// ControlHint: words a control hint in the language of the device the player used last. It sits on a
// hint tag (the GameManager's hint images) and writes one of its three texts into the tag's label (the
// Text on its own object or its first child that has one) whenever the device changes, so a keyboard
// player reads "MOVE WITH W A S D" where a touch player reads "MOVE WITH THE STICK". When the tags show
// and hide stays the GameManager's business; this only changes what they say.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchControls.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Text;
}

class ControlHint : public engine::Component {
  public:
    std::string touchText;
    std::string keyboardText;
    std::string gamepadText;

    // The text for a device; an empty one falls back to the touch text.
    const std::string& TextFor(engine::TouchControls::Device device) const;

    void OnEnable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ControlHint>& t);

  private:
    void Refresh();
    engine::Ref<engine::Text> label_;
};
