#include "game/rescue/MainText.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/rescue/GameManager.h"
#include "game/rescue/LevelManager.h"

namespace {

// The texts count their characters in 16-bit units (a character beyond the basic plane takes two), as
// the typing steps do. `text` is UTF-8.
std::size_t SequenceBytes(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray byte counts as one character
}

int Utf16Length(const std::string& text) {
    int units = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceBytes(static_cast<unsigned char>(text[i])))
        units += SequenceBytes(static_cast<unsigned char>(text[i])) == 4 ? 2 : 1;
    return units;
}

// The first `units` 16-bit units of `text`; half of a two-unit character is left out.
std::string Utf16Prefix(const std::string& text, int units) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t bytes = SequenceBytes(static_cast<unsigned char>(text[i]));
        const int width = bytes == 4 ? 2 : 1;
        if (width > units) break;
        units -= width;
        i += bytes;
    }
    return text.substr(0, std::min(i, text.size()));
}

}  // namespace

void MainText::OnEnable() {
    StartCoroutine(TextEffect());
}

void MainText::OnDisable() {
    StopAllCoroutines();
}

// One more character every 0.05 s of game time; a text of n characters is complete (n + 1) × 0.05 s
// after the enable, when the typing sound stops.
engine::Routine MainText::TextEffect() {
    while (!t) {
        co_await engine::WaitForSeconds(0.05f);
        const std::string& mainString = LevelManager::instance->mainString;
        engine::Text& label = *GameManager::instance->introductionTxt;
        label.text = Utf16Prefix(mainString, stringIndex);
        ++stringIndex;
        auto typing = [&label]() -> engine::AudioSource& {
            return *engine::Ref<engine::AudioSource>(label.GetComponent<engine::AudioSource>());
        };
        if (stringIndex > 1 && !x) {
            x = true;
            typing().Play();  // the sound starts with the first visible character
        }
        if (stringIndex > Utf16Length(mainString)) {
            t = true;
            typing().Stop();
        }
    }
}

void MainText::Reflect(engine::TypeBuilder<MainText>& b) {
    b.field<&MainText::t>("t")
        .field<&MainText::x>("x")
        .field<&MainText::stringIndex>("stringIndex")
        .method<&MainText::TextEffect>("TextEffect");
}
