// herocity's command line through AppOptions::Parse, and, when it parses, the --ad-policy flags applied
// to a world's simulated ad networks. The input is the arguments after the program name, one per line
// (a line may be empty: an empty argument).
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/World.h"
#include "engine/sdk/AdNetworks.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Start();
    std::vector<std::string> args{"herocity"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);

    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(static_cast<int>(args.size()), argv.data(), options, error)) return;
    engine::World world;
    error.clear();
    options.ApplyAdPolicies(world.EnsureSystem<engine::AdNetworks>(), error);
}

const bool added = fuzz::FuzzTarget::Add("command_line", &Run);

}  // namespace
