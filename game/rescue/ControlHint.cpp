/*
 * Polls the last used device each frame instead of waiting for a change event, and refreshes on
 * enable too.
 */
#include "game/rescue/ControlHint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

const std::string& ControlHint::TextFor(engine::TouchControls::Device device) const {
    using Device = engine::TouchControls::Device;
    const std::string& text = device == Device::Keyboard  ? keyboardText
                              : device == Device::Gamepad ? gamepadText
                                                          : touchText;
    // With gamepadText empty, a pad player gets touchText; if that is empty too, the label goes
    // blank.
    return text.empty() ? touchText : text;
}

void ControlHint::OnEnable() {
    Refresh();
}

void ControlHint::Update() {
    Refresh();
}

void ControlHint::Refresh() {
    // Searched again on each refresh until a Text turns up, then the reference is reused.
    if (!label_) label_ = engine::Ref<engine::Text>(gameObject()->GetComponentInChildren<engine::Text>(true));
    engine::Text* label = label_.get();
    if (!label) return;
    const std::string& text = TextFor(engine::TouchControls::lastDevice());
    // Writes only on a difference, so an unchanged device leaves the label alone.
    if (label->text != text) label->text = text;
}

void ControlHint::Reflect(engine::TypeBuilder<ControlHint>& t) {
    t.field<&ControlHint::touchText>("touchText")
        .field<&ControlHint::keyboardText>("keyboardText")
        .field<&ControlHint::gamepadText>("gamepadText");
}
