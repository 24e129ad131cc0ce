// The frame loop's catch-up is bounded whatever the time scale and the fixed step say: a frame always
// ends, and game time follows the scale up to its ceiling.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/time/Time.h"
#include "support/WorldFixture.h"

using engine::Time;

namespace {

class FixedCounter : public engine::Component {
public:
    long long fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

class FrameBoundsTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Time::Reset();
        counter = world->CreateGameObject("counter")->AddComponent<FixedCounter>();
    }
    void TearDown() override {
        Time::fixedDeltaTime = 0.02f;  // Reset() leaves it alone
        Time::Reset();
        WorldFixture::TearDown();
    }
    FixedCounter* counter = nullptr;
};

TEST_F(FrameBoundsTest, OneFrameEndsWithItsFixedStepsBoundedWhateverTheScaleAndStep) {
    struct Case {
        const char* name;
        float timeScale;
        float fixedDeltaTime;
        float expectedDelta;     // Time.deltaTime of the frame (frame step 1/60 s)
        long long fixedSteps;    // in that frame (one more with the previous frame's remainder); -1: the ceiling
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"a huge scale is read as 100", 1e30f, 0.02f, 100.0f / 60.0f, 83},
        {"an infinite scale too", std::numeric_limits<float>::infinity(), 0.02f, 100.0f / 60.0f, 83},
        {"not a number freezes", nan, 0.02f, 0.0f, 0},
        {"a negative scale freezes", -3.0f, 0.02f, 0.0f, 0},
        {"a tiny fixed step stops at the ceiling", 1.0f, 1e-7f, 1.0f / 60.0f, -1},
        {"a fixed step of 0 runs none", 1.0f, 0.0f, 1.0f / 60.0f, 0},
        {"an ordinary double speed", 2.0f, 0.02f, 2.0f / 60.0f, 1},
    };
    for (const Case& c : cases) {
        Time::Reset();
        world->Frame(1.0f / 60.0f);  // the component's Start
        counter->fixedSteps = 0;
        Time::timeScale = c.timeScale;
        Time::fixedDeltaTime = c.fixedDeltaTime;
        world->Frame(1.0f / 60.0f);
        EXPECT_NEAR(Time::deltaTime, c.expectedDelta, 1e-5) << c.name;
        if (c.fixedSteps < 0) {
            EXPECT_EQ(counter->fixedSteps, Time::kMaxFixedStepsPerFrame) << c.name;
        } else if (c.fixedSteps == 0) {
            EXPECT_EQ(counter->fixedSteps, 0) << c.name;
        } else {
            EXPECT_GE(counter->fixedSteps, c.fixedSteps) << c.name;
            EXPECT_LE(counter->fixedSteps, c.fixedSteps + 1) << c.name;
        }
        Time::fixedDeltaTime = 0.02f;
        Time::timeScale = 1.0f;
        world->Frame(1.0f / 60.0f);  // drains whatever the case left
    }
}

// The ceiling drops game time a frame cannot step through; it does not carry it into the next frames.
TEST_F(FrameBoundsTest, TimeDroppedAtTheCeilingIsNotCarriedOver) {
    Time::fixedDeltaTime = 1e-6f;
    world->Frame(1.0f / 60.0f);
    Time::fixedDeltaTime = 0.02f;
    counter->fixedSteps = 0;
    for (int i = 0; i < 6; ++i) world->Frame(0.02f);
    EXPECT_EQ(counter->fixedSteps, 6);
}

}  // namespace
