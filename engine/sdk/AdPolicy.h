#pragma once
// AdPolicy: how a simulated ad network behaves. Set per network from the console (`ads policy ...`), from
// settings or flags through AdNetworks::SetPolicy. A change applies to requests made after it: a load
// already under way keeps the fill and latency it was asked with.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdNetwork { Search, Social, Video };

// What a shown ad counts as: a banner, an interstitial, a rewarded ad (search network, or the video
// network's rewarded placement), or the video network's other placement.
enum class AdKind { Banner, Interstitial, Rewarded, Video };

// How a shown full-screen ad ends: when the console (or the player, in a window) says so, or at once
// with the given result.
enum class AdOutcome { Manual, Complete, Skip, Fail };

struct AdPolicy {
    enum class Fill { Always, Never, Chance };
    Fill fill = Fill::Always;
    double fillChance = 1.0;  // 0..1, used when fill is Chance; each request draws once from Random
    double latency = 0.0;     // seconds of unscaled time from a request to its answer
    AdOutcome outcome = AdOutcome::Manual;

    // Applies settings words to `policy` (any subset, each at most once): `fill=always|never|P` (P a
    // number 0..1), `latency=S` (seconds >= 0), `outcome=manual|complete|skip|fail`. On a bad word returns
    // false with `error` set and leaves `policy` unchanged.
    static bool Parse(const std::vector<std::string>& words, AdPolicy& policy, std::string& error);
    // The settings words that give this policy back, e.g. "fill=0.25 latency=2 outcome=manual".
    std::string ToString() const;
};

std::optional<AdNetwork> AdNetworkFromName(std::string_view name);  // search, social, video
const char* AdNetworkName(AdNetwork network);
std::optional<AdKind> AdKindFromName(std::string_view name);  // banner, interstitial, rewarded, video
const char* AdKindName(AdKind kind);
const char* AdOutcomeName(AdOutcome outcome);

}  // namespace engine
