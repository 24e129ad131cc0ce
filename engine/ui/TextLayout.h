#pragma once
// TextLayout: a label broken into the lines it is drawn as. Words go onto a line while they fit the
// width; a line never starts with the blank it was broken at, a word wider than the whole width is cut
// between characters, and '\n' always starts a new line. Widths come from `measure` (pixels of a UTF-8
// run at the label's size), so the same breaking serves any font.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextLayout {
  public:
    using Measure = std::function<float(std::string_view)>;

    static std::vector<std::string> Wrap(std::string_view text, float width, const Measure& measure);
};

}  // namespace engine
