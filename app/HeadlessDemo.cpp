#include "app/HeadlessDemo.h"

#include <ostream>
#include <string>

#include "app/demo/DemoCrate.h"
#include "app/demo/DemoSpawner.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/StringFormat.h"
#include "engine/time/Time.h"

int HeadlessDemo::Run(engine::World& world, const std::filesystem::path& dataRoot, float frameStep, std::ostream& out) {
    std::filesystem::path scene = dataRoot / "scenes" / "demo.json";
    std::string error;
    if (!world.LoadSceneFile(scene, -1, &error)) {
        out << "herocity: cannot load the demo scene: " << error << std::endl;
        return 1;
    }
    out << "demo: " << HeadlessDemo::kSeconds << " s of the demo yard at " << 1.0f / frameStep
        << " frames per second" << std::endl;

    // The demo's own lines go to the terminal once each, in order; the log file still gets everything.
    // The caller turns the echo back on once the world (whose crates say goodbye as it closes) is gone.
    std::uint64_t mark = engine::Log::LastSeq();
    engine::Log::SetEcho(false);
    auto flush = [&] {
        for (const engine::LogLine& line : engine::Log::Since(mark)) {
            out << (line.level == engine::LogLevel::Error ? "error: " : line.level == engine::LogLevel::Warning ? "warning: " : "")
                << line.text << '\n';
            mark = line.seq;
        }
        out.flush();
    };
    double end = engine::Time::time + kSeconds - 1e-9;
    int frames = 0;
    while (engine::Time::time < end) {
        world.Frame(frameStep);
        ++frames;
        flush();
    }

    auto* spawner = engine::FindObjectOfType<DemoSpawner>();
    int dropped = spawner ? spawner->dropped : 0;
    int left = static_cast<int>(engine::FindObjectsOfType<DemoCrate>().size());
    out << engine::StringFormat("demo: done after {0:0.0} s of game time in {1} frames: {2} crates dropped, {3} removed, "
                                "{4} still in the yard",
                                {engine::Time::time, frames, dropped, dropped - left, left})
        << std::endl;
    return 0;
}
