#pragma once
// A fresh world per test, with the runtime's types registered and the log kept off the terminal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace testing_support {

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::RegisterEngineTypes();
        world = std::make_unique<engine::World>();
        logMark = engine::Log::LastSeq();
    }
    void TearDown() override { world.reset(); }

    // Runs frames of `dt` seconds until `seconds` of unscaled time have passed.
    void Advance(double seconds, float dt = 1.0f / 60.0f) {
        double end = engine::Time::unscaledTime + seconds - 1e-9;
        while (engine::Time::unscaledTime < end) world->Frame(dt);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world->Frame(dt);
    }
    // Log lines written since SetUp (or the last call) that contain `text`.
    int LogLinesWith(const std::string& text) {
        int n = 0;
        for (const auto& line : engine::Log::Since(logMark))
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }
    std::string LogText() {
        std::string all;
        for (const auto& line : engine::Log::Since(logMark)) all += line.text + "\n";
        return all;
    }

    std::unique_ptr<engine::World> world;
    std::uint64_t logMark = 0;
};

}  // namespace testing_support
