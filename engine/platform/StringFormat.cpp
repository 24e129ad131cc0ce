/*
 * Expands composite patterns into text, in one left-to-right pass per call. Plain characters and
 * doubled braces are copied; a placeholder is split into index and format, the format is parsed
 * into digit counts, and the argument is rendered by its stored type. With a format, integers and
 * finite reals are both reduced to decimal digit strings and meet in one routine that rounds,
 * trims and pads them, so that step works on decimal digits, not binary values. Apart from an
 * unclosed brace, problems do not stop the pass; they are gathered into a single warning at the
 * end.
 */
#include "engine/platform/StringFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Significant digits a value is rounded to before a format is applied, so that 1.005 shows as "1.01" with
// "0.00" the way a player reads it, although the nearest double is 1.00499999999999989...
constexpr int kDoubleDigits = 15;
// A float is widened to double before printing, and 15 digits would expose its error: 1.005f is
// about 1.00499999523163 and would show as "1.00" with "0.00", while 7 digits give 1.005000 and so
// "1.01".
constexpr int kFloatDigits = 7;

// Digit counts read from a format; "#0.0#" gives minIntDigits 1, maxFracDigits 2 and minFracDigits
// 1. There is no integer maximum, so extra integer digits are never cut.
struct NumberFormat {
    std::size_t minIntDigits = 0;   // from the first '0' left of the point
    std::size_t maxFracDigits = 0;  // every placeholder right of the point
    std::size_t minFracDigits = 0;  // up to the last '0' right of the point
};

std::optional<NumberFormat> ParseNumberFormat(std::string_view text) {
    std::size_t dots = 0;
    std::size_t placeholders = 0;
    for (char c : text) {
        if (c == '.') {
            ++dots;
        } else if (c == '0' || c == '#') {
            ++placeholders;
        } else {
            return std::nullopt;
        }
    }
    // A lone "." or an empty text holds no digit position and is refused; StringFormat skips an
    // empty format before it gets here.
    if (dots > 1 || placeholders == 0) return std::nullopt;
    const std::size_t point = text.find('.');
    const std::string_view intPart = text.substr(0, point);
    const std::string_view fracPart =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    NumberFormat format;
    if (const std::size_t firstZero = intPart.find('0'); firstZero != std::string_view::npos) {
        // Every place from the first '0' on counts, even a '#' after it: "0#" asks for two digits.
        format.minIntDigits = intPart.size() - firstZero;
    }
    format.maxFracDigits = fracPart.size();
    if (const std::size_t lastZero = fracPart.rfind('0'); lastZero != std::string_view::npos) {
        format.minFracDigits = lastZero + 1;
    }
    return format;
}

// Rounds the decimal number intDigits.fracDigits half away from zero and lays it out as `format` asks.
std::string ApplyNumberFormat(bool negative, std::string intDigits, std::string fracDigits,
                              const NumberFormat& format) {
    if (fracDigits.size() > format.maxFracDigits) {
        const bool roundUp = fracDigits[format.maxFracDigits] >= '5';
        fracDigits.resize(format.maxFracDigits);
        if (roundUp) {
            // Integer and fraction digits are joined so a carry can cross the point. 9.99 with
            // "0.0" keeps "9" and "9", the nines become "00", a leading '1' makes "100", and
            // splitting one fraction digit off the end gives "10" and "0".
            std::string all = intDigits + fracDigits;
            std::size_t i = all.size();
            while (i > 0 && all[i - 1] == '9') all[--i] = '0';
            if (i == 0) {
                all.insert(all.begin(), '1');
            } else {
                ++all[i - 1];
            }
            intDigits = all.substr(0, all.size() - fracDigits.size());
            fracDigits = all.substr(all.size() - fracDigits.size());
        }
    }
    // Leading zeros go, so an integer part of zero becomes empty and only minIntDigits brings
    // zeros back: 0.5 is ".5" with "#.0" and "0.5" with "0.0".
    const std::size_t firstNonZero = intDigits.find_first_not_of('0');
    intDigits.erase(0, firstNonZero == std::string::npos ? intDigits.size() : firstNonZero);
    while (fracDigits.size() > format.minFracDigits && fracDigits.back() == '0') fracDigits.pop_back();
    if (fracDigits.size() < format.minFracDigits)
        fracDigits.append(format.minFracDigits - fracDigits.size(), '0');
    // Has to be decided before the padding below, while an empty intDigits still means an integer
    // part of zero.
    const bool isZero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos;
    if (intDigits.size() < format.minIntDigits)
        intDigits.insert(0, format.minIntDigits - intDigits.size(), '0');

    // No "-0.00": a value that rounds to zero shows without its sign.
    std::string result = negative && !isZero ? "-" : "";
    result += intDigits;
    if (!fracDigits.empty()) result += "." + fracDigits;
    return result;
}

std::string FormatInteger(long long value, const NumberFormat* format) {
    if (format == nullptr) return std::to_string(value);
    // Negating in unsigned arithmetic also covers the smallest long long, whose magnitude
    // 9223372036854775808 has no signed counterpart.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return ApplyNumberFormat(value < 0, std::to_string(magnitude), std::string(), *format);
}

template <typename Real>
std::string FormatReal(Real value, const NumberFormat* format, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) value = 0;  // drops the sign of -0
    if (format == nullptr) {
        // Shortest text that reads back as the same value: 0.1f -> "0.1", 1e20 -> "1E+20".
        char text[64];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
        std::string result(text, ec == std::errc() ? end : text);
        for (char& c : result) {
            if (c == 'e') c = 'E';
        }
        return result;
    }

    // "d.dddde+XX": exactly `significantDigits` digits, then the decimal exponent.
    char text[64];
    // Scientific form gives a fixed number of significant digits whatever the size of the value.
    // The double 1.005 becomes "1.00500000000000e+00", so digits is "100500000000000" and pointAt
    // is 1.
    std::snprintf(text, sizeof text, "%.*e", significantDigits - 1, std::fabs(static_cast<double>(value)));
    std::string digits;
    const char* p = text;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p != '.') digits += *p;
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    const long long pointAt = exponent + 1;  // digits before the decimal point
    std::string intDigits;
    std::string fracDigits;
    // pointAt places the decimal point among the digits: 0.05 has exponent -2, so pointAt is -1
    // and one zero goes in front of the digits; the double 1e20 has pointAt 21, so its 15 digits
    // get six zeros behind them.
    if (pointAt <= 0) {
        fracDigits = std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (pointAt >= static_cast<long long>(digits.size())) {
        intDigits = digits + std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    } else {
        intDigits = digits.substr(0, static_cast<std::size_t>(pointAt));
        fracDigits = digits.substr(static_cast<std::size_t>(pointAt));
    }
    return ApplyNumberFormat(value < 0, std::move(intDigits), std::move(fracDigits), *format);
}

// A null format asks for the default text of the stored type. bool and char arguments were already
// turned into strings by FormatArg, so they ignore formats as well.
std::string FormatValue(const FormatArg::Value& value, const NumberFormat* format) {
    struct Visitor {
        const NumberFormat* format;
        std::string operator()(int v) const { return FormatInteger(v, format); }
        std::string operator()(long long v) const { return FormatInteger(v, format); }
        std::string operator()(float v) const { return FormatReal(v, format, kFloatDigits); }
        std::string operator()(double v) const { return FormatReal(v, format, kDoubleDigits); }
        // A numeric format means nothing to text: the text goes in as it is.
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{format}, value);
}

}  // namespace

std::string StringFormat(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::string firstProblem;
    std::size_t problems = 0;
    // Copies the faulty piece to the output as written. Every problem is counted, but only the
    // first reason is kept for the log.
    auto bad = [&](std::size_t at, std::string_view verbatim, std::string reason) {
        out += verbatim;
        if (problems++ == 0) firstProblem = "offset " + std::to_string(at) + ": " + std::move(reason);
    };

    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                bad(i, "}", "'}' with no '{' before it (write \"}}\" for a literal brace)");
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }

        const std::size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) {
            bad(i, pattern.substr(i), "'{' is never closed (write \"{{\" for a literal brace)");
            break;
        }
        const std::string_view placeholder = pattern.substr(i, close - i + 1);
        const std::string_view inside = pattern.substr(i + 1, close - i - 1);
        const std::size_t colon = inside.find(':');
        const std::string_view indexText = inside.substr(0, colon);
        const std::string_view formatText =
            colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
        const std::size_t at = i;
        // Moves past the placeholder before the checks, so each continue below resumes with the
        // text after it; at keeps the start for the message.
        i = close + 1;

        std::size_t index = 0;
        bool indexOk = !indexText.empty();
        for (char d : indexText) {
            if (d < '0' || d > '9') {
                indexOk = false;
                break;
            }
            // Saturates: any index this long is out of range anyway.
            index = index > 100000 ? index : index * 10 + static_cast<std::size_t>(d - '0');
        }
        if (!indexOk) {
            bad(at, placeholder,
                "'" + std::string(placeholder) + "' is not {index} or {index:format} with a decimal index");
            continue;
        }
        if (index >= args.size()) {
            bad(at, placeholder,
                "'" + std::string(placeholder) + "' uses argument " + std::string(indexText) + " but only " +
                    std::to_string(args.size()) + " given");
            continue;
        }
        std::optional<NumberFormat> format;
        // An empty format, as in "{0:}", counts as none.
        if (!formatText.empty()) {
            format = ParseNumberFormat(formatText);
            if (!format) {
                bad(at, placeholder,
                    "'" + std::string(placeholder) + "' has format '" + std::string(formatText) +
                        "', expected '0', '#' and at most one '.'");
                continue;
            }
        }
        out += FormatValue(args.begin()[index].Get(), format ? &*format : nullptr);
    }

    if (problems > 0) {
        std::string line = "StringFormat: bad pattern \"" + std::string(pattern) + "\" at " + firstProblem;
        if (problems > 1) line += " (and " + std::to_string(problems - 1) + " more)";
        line += "; bad placeholders left as written";
        Log::Warning(line);
    }
    return out;
}

// Nothing is carried from seconds to minutes: (0, 75) gives "00:75".
std::string ClockText(int minutes, int seconds) {
    return StringFormat("{0:00}:{1:00}", {minutes, seconds});
}

}  // namespace engine
