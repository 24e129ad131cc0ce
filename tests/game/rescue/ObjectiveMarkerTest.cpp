// The objective marker's geometry and words: where a world point shows on the screen (and where it is
// pinned when it does not), the distance text, and the minimap pin kept on the map. The marker
// following the mission through a real level is the scenario rescue_objective_marker.
#include "game/rescue/ObjectiveMarker.h"

#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Edge = ObjectiveMarker::Edge;

// A 1280x720 screen, 60 degrees of vertical view, a camera at the origin looking along +Z (or turned).
TEST(ObjectiveMarkerTest, ScreenPointProjectsOrPinsToTheEdge) {
    struct Case {
        const char* what;
        float yaw;  // degrees the camera is turned
        Vector3 point;
        float x, y;  // expected pixels from the bottom-left (negative: only the side is checked)
        Edge edge;
    };
    // tan(30 deg) = 0.57735: at 10 m ahead the half height covers 5.77 m, the half width 10.26 m.
    const Case cases[] = {
        {"straight ahead: the centre", 0.0f, {0, 0, 10}, 640.0f, 360.0f, Edge::None},
        {"2.887 m up at 10 m: half way to the top", 0.0f, {0, 2.887f, 10}, 640.0f, 540.0f, Edge::None},
        {"5.13 m right at 10 m: half way to the right", 0.0f, {5.13f, 0, 10}, 960.0f, 360.0f, Edge::None},
        {"far to the right: pinned 50 px in", 0.0f, {100, 0, 10}, 1230.0f, 360.0f, Edge::Right},
        {"far below: pinned 50 px up", 0.0f, {0, -100, 10}, 640.0f, 50.0f, Edge::Bottom},
        {"behind on the left: the left edge", 0.0f, {-3, 0, -10}, 50.0f, 360.0f, Edge::Left},
        {"straight behind: the bottom", 0.0f, {0, 0, -10}, 640.0f, 50.0f, Edge::Bottom},
        {"camera turned right: a point ahead of the world is to its left",
         90.0f,
         {0, 0, 10},
         50.0f,
         360.0f,
         Edge::Left},
        {"camera turned round: +Z is behind", 180.0f, {0.0f, 0, 10}, 640.0f, 50.0f, Edge::Bottom},
    };
    for (const Case& c : cases) {
        Edge edge = Edge::None;
        const Vector2 at = ObjectiveMarker::ScreenPoint({0, 0, 0}, Quaternion::Euler(0, c.yaw, 0), 60.0f,
                                                        {1280, 720}, c.point, 50.0f, edge);
        EXPECT_NEAR(at.x, c.x, 1.0f) << c.what;
        EXPECT_NEAR(at.y, c.y, 1.0f) << c.what;
        EXPECT_EQ(edge, c.edge) << c.what;
    }
}

TEST(ObjectiveMarkerTest, DistanceTextIsWholeMetresWithAnArrowToTheEdge) {
    struct Case {
        float metres;
        Edge edge;
        const char* text;
    };
    const Case cases[] = {
        {42.0f, Edge::None, "42 m"},  {41.6f, Edge::None, "42 m"},     {0.3f, Edge::None, "0 m"},
        {-1.0f, Edge::None, "0 m"},   {187.2f, Edge::Left, "< 187 m"}, {9.5f, Edge::Right, "10 m >"},
        {30.0f, Edge::Top, "^ 30 m"}, {5.0f, Edge::Bottom, "v 5 m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectiveMarker::DistanceText(c.metres, c.edge), c.text) << c.metres;
}

TEST(ObjectiveMarkerTest, TheMapPinStaysWithinReachOfTheHeroInTheObjectivesDirection) {
    struct Case {
        const char* what;
        Vector3 hero, objective, expected;
    };
    const Case cases[] = {
        {"near: on the objective", {0, 0, 0}, {10, 5, -20}, {10, 5, -20}},
        {"far: 32 m out toward it", {10, 0, 10}, {10, 3, 210}, {10, 3, 42}},
        {"far on a diagonal", {0, 0, 0}, {300, 0, 400}, {19.2f, 0, 25.6f}},
        {"height does not count", {0, 80, 0}, {20, 0, 0}, {20, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 at = ObjectiveMarker::MapPoint(c.hero, c.objective, 32.0f);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.what;
        EXPECT_NEAR(at.z, c.expected.z, 1e-3f) << c.what;
    }
}

}  // namespace
