/*
 * Breaks text into lines greedily: Wrap splits it at each newline, and WrapParagraph fills lines
 * word by word, asking the caller's measure for the width of each candidate.
 */
#include "engine/ui/TextLayout.h"

#include <cstddef>

namespace engine {

namespace {

// Reads the length of a UTF-8 character from its first byte. A byte that cannot lead counts as
// one, so the scan still moves on.
std::size_t CharBytes(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
    return s;
}

// One paragraph (no '\n') into lines.
void WrapParagraph(std::string_view para, float width, const TextLayout::Measure& measure,
                   std::vector<std::string>& out) {
    std::string line;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < para.size() && Blank(para[i])) ++i;
    };
    bool pushed = false;
    while (i < para.size()) {
        // The next word with the blanks before it.
        std::size_t wordStart = i;
        while (wordStart < para.size() && Blank(para[wordStart])) ++wordStart;
        std::size_t wordEnd = wordStart;
        while (wordEnd < para.size() && !Blank(para[wordEnd])) ++wordEnd;
        const std::string_view lead = para.substr(i, wordStart - i);
        const std::string_view word = para.substr(wordStart, wordEnd - wordStart);
        if (word.empty()) break;  // trailing blanks
        // The whole candidate is measured, not the word alone, so the blanks between words count.
        // Blanks before a line's first word are dropped.
        const std::string candidate = line.empty() ? std::string(word) : line + std::string(lead) + std::string(word);
        if (measure(candidate) <= width) {
            line = candidate;
            i = wordEnd;
            continue;
        }
        if (!line.empty()) {  // break before the word; its leading blanks go with the break
            out.push_back(std::string(TrimRight(line)));
            pushed = true;
            line.clear();
            // The word is not consumed; the next pass tries it again on an empty line.
            i = wordStart;
            continue;
        }
        // A word wider than the line: as many characters as fit (at least one), then the rest.
        std::size_t cut = 0;
        while (cut < word.size()) {
            const std::size_t next = cut + CharBytes(static_cast<unsigned char>(word[cut]));
            // The first character is taken unmeasured, so even a width of zero makes progress.
            if (cut > 0 && measure(word.substr(0, next)) > width) break;
            cut = next;
        }
        out.push_back(std::string(word.substr(0, cut)));
        pushed = true;
        i = wordStart + cut;
        skipBlanks();
    }
    // An empty or blank paragraph still yields one empty line, so "a\n\nb" gives three.
    if (!line.empty() || !pushed) out.push_back(std::string(TrimRight(line)));
}

}  // namespace

std::vector<std::string> TextLayout::Wrap(std::string_view text, float width, const Measure& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view para = text.substr(start, nl == std::string_view::npos ? text.size() - start : nl - start);
        WrapParagraph(para, width, measure, lines);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
