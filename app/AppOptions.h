#pragma once
// AppOptions: the command line of `herocity`.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdk/AdPolicy.h"

namespace engine {
class AdNetworks;
}

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::filesystem::path script;  // --script FILE, with --headless or --windowed
    bool windowed = false;
    bool fullscreen = false;
    int width = 0, height = 0;       // --resolution WxH; 0 = the display's choice
    std::uint64_t seed = 1;          // the random source's seed; fixed by default so runs repeat
    std::filesystem::path dataDir;   // empty: the XDG default
    float frameStep = 1.0f / 60.0f;  // --dt: seconds per headless frame
    std::string action;              // forces which action scene is scene 1; empty: the player's choice
    int benchFrames = 0;             // --bench-frames N: time N frames in the window, then exit

    // --ad-policy "NET KEY=VALUE ...": the words of the console's `ads policy NET ...`, checked here and
    // applied in order once the world's networks exist.
    struct AdPolicyFlag {
        engine::AdNetwork network = engine::AdNetwork::Search;
        std::vector<std::string> words;
    };
    std::vector<AdPolicyFlag> adPolicies;

    // Fills `out` from argv; false with `error` set to one line for a bad or unknown flag.
    static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
    static std::string Usage();

    // Sets each --ad-policy on its simulated network, over what the network had; false with `error` set
    // when a network is not simulated in this build.
    bool ApplyAdPolicies(engine::AdNetworks& networks, std::string& error) const;
};
