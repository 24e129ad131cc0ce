/*
 * Remembers wrapped lines with their widths, so that a repeated label is not measured again. Lines
 * marks what it returns as used, and Sweep drops what was not asked for since the previous sweep.
 */
#include "engine/ui/TextLayoutCache.h"

#include <cstring>

namespace engine {

namespace {

// The size's and width's bits, then the text: two layouts share a key only when all three are equal.
void Key(std::string& key, std::string_view text, float size, float width) {
    key.assign(sizeof size + sizeof width, '\0');
    std::memcpy(key.data(), &size, sizeof size);
    std::memcpy(key.data() + sizeof size, &width, sizeof width);
    key.append(text);
}

}  // namespace

// The measure is not part of the key, so it must give the same widths for the same text and size.
// The returned reference ends when a sweep erases its entry.
const std::vector<TextLayoutCache::Line>& TextLayoutCache::Lines(std::string_view text, float size, float width,
                                                                 const TextLayout::Measure& measure) {
    Key(key_, text, size, width);
    auto it = entries_.find(key_);
    if (it == entries_.end()) {
        Entry entry;
        for (std::string& line : TextLayout::Wrap(text, width, measure)) {
            // Measured before the string is moved away.
            const float w = measure(line);
            entry.lines.push_back({std::move(line), w});
        }
        it = entries_.emplace(key_, std::move(entry)).first;
    }
    it->second.used = true;
    return it->second.lines;
}

void TextLayoutCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine
