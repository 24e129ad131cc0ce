// The passers-by's walker: where a distance round the loop puts one, both ways round; the same frames
// giving the same walk; and never a step off the loop's edge.
#include "game/common/PedestrianWalker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vector3;

void Loop(PedestrianWalker& w, bool clockwise) {
    w.loopMin = {-5, 0.7f, 2};  // 10 m east-west by 4 m north-south: 28 m round
    w.loopMax = {5, 0.7f, 6};
    w.clockwise = clockwise;
}

TEST(PedestrianWalkerLoopTest, DistancesRoundTheLoopBothWays) {
    struct Case {
        bool clockwise;
        float distance;
        Vector3 at;
        float heading;
    };
    for (const Case& c : {
             Case{false, 0, {-5, 0.7f, 2}, 90},      // the south-west corner, off east
             Case{false, 4, {-1, 0.7f, 2}, 90},      // along the south side
             Case{false, 12, {5, 0.7f, 4}, 0},       // up the east side
             Case{false, 16, {3, 0.7f, 6}, 270},     // back along the north side
             Case{false, 26, {-5, 0.7f, 4}, 180},    // down the west side
             Case{false, 28 + 4, {-1, 0.7f, 2}, 90}, // round again
             Case{false, -24, {-1, 0.7f, 2}, 90},    // before the start
             Case{true, 2, {-5, 0.7f, 4}, 0},        // the other way: up the west side first
             Case{true, 6, {-3, 0.7f, 6}, 90},
             Case{true, 26, {-3, 0.7f, 2}, 270},
         }) {
        PedestrianWalker w;
        Loop(w, c.clockwise);
        const PedestrianWalker::Pose p = w.At(c.distance);
        EXPECT_NEAR(p.position.x, c.at.x, 1e-4f) << "distance " << c.distance << " clockwise " << c.clockwise;
        EXPECT_NEAR(p.position.y, c.at.y, 1e-4f) << "distance " << c.distance;
        EXPECT_NEAR(p.position.z, c.at.z, 1e-4f) << "distance " << c.distance << " clockwise " << c.clockwise;
        EXPECT_NEAR(p.heading, c.heading, 1e-3f) << "distance " << c.distance << " clockwise " << c.clockwise;
    }
    PedestrianWalker w;
    Loop(w, false);
    EXPECT_FLOAT_EQ(w.perimeter(), 28.0f);
}

class PedestrianWalkerTest : public testing_support::WorldFixture {
  protected:
    PedestrianWalker* Walker(const char* name, float start) {
        auto* w = world->CreateGameObject(name)->AddComponent<PedestrianWalker>();
        w->loopMin = {10, 0.74f, -20};
        w->loopMax = {47, 0.74f, 80};
        w->speed = 1.3f;
        w->startDistance = start;
        return w;
    }
};

TEST_F(PedestrianWalkerTest, TheSameFramesWalkTheSameWayAndNeverLeaveTheLoop) {
    PedestrianWalker* a = Walker("A", 60.0f);
    PedestrianWalker* b = Walker("B", 60.0f);
    for (int frame = 0; frame < 60 * 240; ++frame) {  // four minutes: round the 274 m loop once and more
        world->Frame(1.0f / 60.0f);
        const Vector3 p = a->transform()->position();
        ASSERT_EQ(p.x, b->transform()->position().x) << "frame " << frame;
        ASSERT_EQ(p.z, b->transform()->position().z) << "frame " << frame;
        const bool onEdge = std::fabs(p.x - 10) < 1e-3f || std::fabs(p.x - 47) < 1e-3f ||
                            std::fabs(p.z + 20) < 1e-3f || std::fabs(p.z - 80) < 1e-3f;
        ASSERT_TRUE(onEdge && p.x >= 10 - 1e-3f && p.x <= 47 + 1e-3f && p.z >= -20 - 1e-3f && p.z <= 80 + 1e-3f)
            << "frame " << frame << " at (" << p.x << ", " << p.z << ")";
        ASSERT_GE(p.y, 0.74f - 1e-4f);
        ASSERT_LE(p.y, 0.74f + 0.05f) << "only a small bob up with each step";
    }
    EXPECT_NEAR(a->walked(), 1.3f * 240.0f, 0.05f);
    // Facing the way it walks: a step further on lies ahead of it.
    const Vector3 now = a->At(a->startDistance + a->walked()).position;
    const Vector3 next = a->At(a->startDistance + a->walked() + 0.5f).position;
    const Vector3 ahead = a->transform()->forward();
    EXPECT_GT(ahead.x * (next.x - now.x) + ahead.z * (next.z - now.z), 0.45f);
}

}  // namespace
