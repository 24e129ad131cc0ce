#pragma once
// HeadlessDemo: the short built-in show `herocity --headless` gives when it has nothing else to do:
// a spinning beacon, crates dropped from a template on a repeating call, falling in routines and
// removed after a delay, and a clock. It prints what happens as it happens.
#include <filesystem>
#include <iosfwd>

namespace engine {
class World;
}

class HeadlessDemo {
public:
    static constexpr double kSeconds = 5.0;  // of game time

    // Loads <dataRoot>/scenes/demo.json into `world` and runs it; returns the exit code.
    static int Run(engine::World& world, const std::filesystem::path& dataRoot, float frameStep, std::ostream& out);
};
