/*
 * Turns `key=value` words into a policy and a policy back into words, and maps networks, ad kinds
 * and outcomes to and from their lowercase names. Parse works on a copy and hands it over only
 * after the last word has passed, so a caller sees either the whole change or none of it. ToString
 * writes the same three keys that Parse reads. A name that is not recognised gives nullopt.
 */
#include "engine/sdk/AdPolicy.h"

#include <cmath>
#include <cstdlib>
#include <set>

namespace engine {
namespace {

// The whole text must be a number: for "0.5x" strtod stops at the x, `end` falls short of the end
// and the text is refused. strtod also reads "inf" and "nan", which isfinite turns away.
std::optional<double> Number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// to_string writes six decimals, so 0.25 comes as "0.250000" and is cut to "0.25", and 2 goes from
// "2.000000" through "2." to "2". The decimal point stops the cut, so 10 keeps its own zero.
std::string Trimmed(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

bool AdPolicy::Parse(const std::vector<std::string>& words, AdPolicy& policy, std::string& error) {
    AdPolicy next = policy;
    std::set<std::string> seen;
    for (const std::string& word : words) {
        std::size_t eq = word.find('=');
        // Without an '=' `eq` is npos and the key is the whole word, so a bare "fill" would pass
        // as a known key; the test on `eq` below refuses it.
        std::string key = word.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
        if (eq == std::string::npos || (key != "fill" && key != "latency" && key != "outcome")) {
            error = "unknown ad policy setting '" + word +
                    "' (fill=always|never|P, latency=S, outcome=manual|complete|skip|fail)";
            return false;
        }
        if (!seen.insert(key).second) {
            error = "ad policy setting '" + key + "' is given twice";
            return false;
        }
        if (key == "fill") {
            if (value == "always") {
                next.fill = Fill::Always;
            } else if (value == "never") {
                // fillChance keeps its old value here, which does no harm because it is read only
                // when fill is Chance.
                next.fill = Fill::Never;
            } else if (auto p = Number(value); p && *p >= 0.0 && *p <= 1.0) {
                // A number always means Chance, even at the ends: "fill=1" is stored as a chance
                // of 1.0 and printed as "fill=1", not "fill=always".
                next.fill = Fill::Chance;
                next.fillChance = *p;
            } else {
                error = "fill takes always, never or a probability 0..1, got '" + value + "'";
                return false;
            }
        } else if (key == "latency") {
            auto s = Number(value);
            if (!s || *s < 0.0) {
                error = "latency takes seconds (a number >= 0), got '" + value + "'";
                return false;
            }
            next.latency = *s;
        } else {
            if (value == "manual") {
                next.outcome = AdOutcome::Manual;
            } else if (value == "complete") {
                next.outcome = AdOutcome::Complete;
            } else if (value == "skip") {
                next.outcome = AdOutcome::Skip;
            } else if (value == "fail") {
                next.outcome = AdOutcome::Fail;
            } else {
                error = "outcome takes manual, complete, skip or fail, got '" + value + "'";
                return false;
            }
        }
    }
    // Reached only when every word was good; an empty list also gets here and changes nothing.
    policy = next;
    return true;
}

std::string AdPolicy::ToString() const {
    std::string f = fill == Fill::Always ? "always" : fill == Fill::Never ? "never" : Trimmed(fillChance);
    return "fill=" + f + " latency=" + Trimmed(latency) + " outcome=" + AdOutcomeName(outcome);
}

std::optional<AdNetwork> AdNetworkFromName(std::string_view name) {
    if (name == "search") return AdNetwork::Search;
    if (name == "social") return AdNetwork::Social;
    if (name == "video") return AdNetwork::Video;
    return std::nullopt;
}

const char* AdNetworkName(AdNetwork network) {
    switch (network) {
        case AdNetwork::Search:
            return "search";
        case AdNetwork::Social:
            return "social";
        case AdNetwork::Video:
            return "video";
    }
    // No default case above, so a compiler can warn when a new enumerator has no name; this line
    // serves values outside the enum.
    return "?";
}

std::optional<AdKind> AdKindFromName(std::string_view name) {
    if (name == "banner") return AdKind::Banner;
    if (name == "interstitial") return AdKind::Interstitial;
    if (name == "rewarded") return AdKind::Rewarded;
    if (name == "video") return AdKind::Video;
    return std::nullopt;
}

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Video:
            return "video";
    }
    return "?";
}

const char* AdOutcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Manual:
            return "manual";
        case AdOutcome::Complete:
            return "complete";
        case AdOutcome::Skip:
            return "skip";
        case AdOutcome::Fail:
            return "fail";
    }
    return "?";
}

}  // namespace engine
