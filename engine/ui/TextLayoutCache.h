#pragma once
// TextLayoutCache: the lines a label breaks into (TextLayout), with each line's width, kept from one
// frame to the next so that a label that does not change is measured once, not every frame. An entry is
// one (text, font size, width); a changed text, size or window width is laid out anew. Sweep() at the
// end of a frame forgets what that frame did not ask for, so a text typed a letter a frame or a resized
// window leaves nothing behind. The measure must match the font of whoever owns the cache.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace engine {

class TextLayoutCache {
  public:
    struct Line {
        std::string text;
        float width = 0.0f;  // pixels, by the measure
    };

    // The lines of `text` at `size` pixels within `width` pixels. The reference holds until Sweep().
    const std::vector<Line>& Lines(std::string_view text, float size, float width, const TextLayout::Measure& measure);
    // Forget every layout not asked for since the last sweep.
    void Sweep();
    std::size_t entries() const { return entries_.size(); }

  private:
    struct Entry {
        std::vector<Line> lines;
        bool used = false;
    };
    std::unordered_map<std::string, Entry> entries_;  // keyed by size, width and text (see Key)
    std::string key_;                                 // reused between asks: no allocation on a hit
};

}  // namespace engine
