// The introduction's film in the fixture scene: the fly-through from the camera points looking at the
// level's "lookAt" (and where it looks without one), the runner setting off 3 s in, the guarded first
// cut, the cuts at points 4, 9 and 18 on a path long enough for them, and the skip that ends the film
// before the run begins.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/controllers/FollowCamera.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "game/camera/cameraRoationScript.h"
#include "game/streetfight/cameraMoveScript.h"
#include "game/streetfight/playerr.h"
#include "tests/game/streetfight/StreetFixture.h"

namespace {

using engine::Vector3;
using street_support::StreetFixture;

class FilmTest : public StreetFixture {
  protected:
    // Found by its tag: mounted on the runner it is no longer a root.
    engine::GameObject* Camera() { return &GMScript::MainCamera(); }
    engine::Transform& CameraAt() { return *Camera()->transform(); }
    cameraMoveScript* Fly() { return Camera()->GetComponent<cameraMoveScript>(); }
    playerr* Runner() { return Object("Runner")->GetComponent<playerr>(); }
    engine::NavMeshAgent* RunnerAgent() { return Object("Runner")->GetComponent<engine::NavMeshAgent>(); }
    Vector3 At(const char* path) { return Object(path)->transform()->position(); }

    // How far (degrees) the camera's forward is from the direction to `point`.
    float AimError(const Vector3& point) {
        const Vector3 want = (point - CameraAt().position()).normalized();
        const float cosine = std::clamp(Vector3::Dot(CameraAt().forward(), want), -1.0f, 1.0f);
        return std::acos(cosine) * 57.29578f;
    }
    bool Mounted() { return CameraAt().parent() == Object("Runner/CamPos2")->transform(); }

    // A ring of `n` path points 30 m round the middle of the fixture's ground, 10 m apart or so.
    void RingPath(int n) {
        playerr& runner = *Runner();
        runner.path1.Clear();
        for (int k = 0; k < n; ++k) {
            engine::GameObject* p = world->CreateGameObject("Ring" + std::to_string(k));
            const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
            p->transform()->SetPosition({30.0f * std::sin(a), 0.0f, -30.0f * std::cos(a)});
            runner.path1.Add(p);
        }
    }
};

// The fly-through on its own: with a runner in the scene he turns the camera to himself from his start
// on (he updates after the camera), so he is taken out here.
TEST_F(FilmTest, TheFlyThroughStartsAtTheFirstPointAndLooksAtTheLevel) {
    Begin(1, 0, [&] {
        Fly()->speed = 2.0f;
        engine::Destroy(Object("Runner"));
    });
    // One frame's flight from P0 (2 × 1/60 of the 28 m to P1).
    EXPECT_LT(Vector3::Distance(CameraAt().position(), At("CameraPoints/P0")), 1.0f);
    EXPECT_FLOAT_EQ(Camera()->GetComponent<engine::Camera>()->farClipPlane, 200.0f);
    EXPECT_EQ(Fly()->lookAt.get(), Object("Levels/lookAt"));
    EXPECT_EQ(Get(Fly(), "point").asInt(), 1);
    EXPECT_FALSE(Object("UI/GamePlay")->activeSelf());
    EXPECT_TRUE(Object("UI/Intro")->activeSelf());

    Advance(0.2);
    EXPECT_LT(AimError(At("Levels/lookAt")), 0.5f);
    const float before = Vector3::Distance(CameraAt().position(), At("CameraPoints/P1"));
    // Toward P1 until within 5 m; then the last point wraps round to the first.
    std::vector<int> seen;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        const int point = Get(Fly(), "point").asInt();
        if (seen.empty() || seen.back() != point) seen.push_back(point);
    }
    EXPECT_LT(Vector3::Distance(CameraAt().position(), At("CameraPoints/P1")), before);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 0);
    EXPECT_LT(AimError(At("Levels/lookAt")), 0.5f);
}

// Where the fly-through looks: the level root's own "lookAt", else the scene's object of that name;
// with neither it flies on without turning and says why once.
TEST_F(FilmTest, TheFlyThroughFallsBackToTheScenesLookAtOrDoesNotTurn) {
    struct Case {
        const char* name;
        std::function<void()> scene;
        const char* levelObj;  // what the manager found, or null
        bool scenesLookAt;     // the scene's "lookAt" is watched, else nothing
    };
    const Case cases[] = {
        {"the level root has none", [this] {
             Object("Levels")->SetTag("Untagged");
             Object("Levels/Level1")->SetTag("LevelName");
         }, "Levels/Level1", true},
        {"no level root", [this] { Object("Levels")->SetTag("Untagged"); }, nullptr, true},
        {"no lookAt anywhere", [this] {
             Object("Levels")->SetTag("Untagged");
             Object("Levels/lookAt")->SetName("Marker");
         }, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        logMark = engine::Log::LastSeq();
        Begin(1, 0, [&] {
            c.scene();
            engine::Destroy(Object("Runner"));
        });
        EXPECT_EQ(gm->levelObj.get(), c.levelObj ? Object(c.levelObj) : nullptr);
        const engine::Quaternion start = CameraAt().rotation();
        const Vector3 from = CameraAt().position();
        Advance(1.0);
        EXPECT_GT(Vector3::Distance(CameraAt().position(), from), 1.0f) << "the camera flies on";
        if (c.scenesLookAt) {
            EXPECT_EQ(Fly()->lookAt.get(), Object("Levels/lookAt"));
            EXPECT_LT(AimError(At("Levels/lookAt")), 0.5f);
            EXPECT_EQ(LogLinesWith("lookAt"), 0) << LogText();
        } else {
            EXPECT_FALSE(Fly()->lookAt);
            EXPECT_LT(engine::Quaternion::Angle(CameraAt().rotation(), start), 0.01f);
            EXPECT_EQ(LogLinesWith("no \"lookAt\""), 1) << LogText();
            EXPECT_EQ(LogLinesWith("Error"), 0) << LogText();
        }
    }
}

// Without its camera points (a stored level the scene has no group for, or too few points) the
// fly-through says so once and stands still; the briefing comes up all the same.
TEST_F(FilmTest, TheFlyThroughWithoutItsPointsStandsStill) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"no camera points", [this] { Object("CameraPoints")->SetActive(false); }},
        {"fewer points than slots", [this] { Fly()->points.Add(nullptr); Fly()->points.Add(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Restart();
        logMark = engine::Log::LastSeq();
        Vector3 from;
        Begin(1, 0, [&] {
            c.second();
            engine::Destroy(Object("Runner"));
            from = CameraAt().position();
        });
        Advance(1.0);
        EXPECT_FALSE(Fly()->enabled);
        EXPECT_LT(Vector3::Distance(CameraAt().position(), from), 0.01f);
        EXPECT_TRUE(Object("UI/Intro")->activeSelf());
        EXPECT_EQ(LogLinesWith("camera points"), 1) << LogText();
        EXPECT_EQ(LogLinesWith("Error"), 0) << LogText();
    }
}

// 3 s in: bool "run", the dust (child "1") on, the fly-through off where it stood, the camera on him;
// his first advance (no path yet: 0 m left) heads him for point 1, which starts the guarded cut.
TEST_F(FilmTest, TheRunStartsAtThreeSecondsAndTheFirstCutPutsHimBack) {
    Begin(1);
    engine::Animator& anim = *Object("Runner")->GetComponent<engine::Animator>();
    Advance(2.9);
    EXPECT_FALSE(anim.GetBool("run"));
    EXPECT_FALSE(Object("Runner/1")->activeSelf());
    EXPECT_TRUE(Fly()->enabled);
    EXPECT_EQ(Runner()->index, 0);

    Advance(0.2);  // 3.1 s
    EXPECT_TRUE(anim.GetBool("run"));
    EXPECT_TRUE(Get(Runner(), "isRuning").asBool());
    EXPECT_TRUE(Object("Runner/1")->activeSelf());
    EXPECT_FALSE(Fly()->enabled);
    EXPECT_EQ(Runner()->index, 1);
    EXPECT_TRUE(Get(Runner(), "playing").asBool());
    EXPECT_LT(AimError(Object("Runner")->transform()->position()), 0.5f);
    const Vector3 flownTo = CameraAt().position();
    Advance(0.5);
    EXPECT_EQ(CameraAt().position(), flownTo) << "the fly-through stopped where it was";
    // The orbit, if it ran, is switched off by the cut.
    Camera()->GetComponent<cameraRoationScript>()->enabled = true;

    Advance(1.45);  // 5.05 s: 2 s after the cut began
    EXPECT_EQ(CameraAt().position(), At("Views/V0"));
    EXPECT_FALSE(Camera()->GetComponent<cameraRoationScript>()->enabled);
    EXPECT_LT(Vector3::Distance(Object("Runner")->transform()->position(), At("Views/Restart")), 0.5f);
    EXPECT_EQ(Runner()->index, 1) << "from the restart (2.8 m from point 0) on to point 1 at once";
    EXPECT_FALSE(Mounted());

    Advance(4.9);  // 9.95 s
    EXPECT_FALSE(Mounted());
    EXPECT_EQ(CameraAt().position(), At("Views/V0"));
    Advance(0.1);  // 10.05 s: 5 s after the restart the camera rides behind him
    EXPECT_TRUE(Mounted());
    EXPECT_LT(Vector3::Distance(CameraAt().position(), At("Runner/CamPos2")), 1e-3f);
}

// On a lap of n points: the cuts at 4 (viewpoint 1, speed 15), 9 (viewpoint 2) and 18 (viewpoint 3)
// while he heads there, each back on the mount 5 s after it began; with 18 points there is no point 18.
TEST_F(FilmTest, TheCutsAtPointsFourNineAndEighteen) {
    for (int n : {19, 18}) {
        SCOPED_TRACE(std::to_string(n) + " points");
        Restart();
        Begin(1, 0, [&] { RingPath(n); });
        std::vector<int> reached;
        bool spedUp = true, mountedAfter = false, atV3 = false;
        std::map<int, bool> cut;  // the camera stood at the point's viewpoint while he headed there
        double lastCut = -1.0;
        for (int i = 0; i < 60 * 45; ++i) {
            Frames(1);
            const int index = Runner()->index;
            if (reached.empty() || reached.back() != index) reached.push_back(index);
            atV3 = atV3 || CameraAt().position() == At("Views/V3");
            const char* view = index == 4 ? "Views/V1" : index == 9 ? "Views/V2" : index == 18 ? "Views/V3" : nullptr;
            if (view) {
                cut[index] = cut[index] || (!Mounted() && CameraAt().position() == At(view));
                lastCut = engine::Time::time;
            }
            if (index == 4) spedUp = spedUp && RunnerAgent()->speed == 15.0f;
            if (lastCut > 0 && engine::Time::time > lastCut + 5.1 && engine::Time::time < lastCut + 5.5)
                mountedAfter = mountedAfter || Mounted();
        }
        const auto has = [&](int k) { return std::find(reached.begin(), reached.end(), k) != reached.end(); };
        EXPECT_TRUE(has(4) && has(9));
        EXPECT_TRUE(cut[4]);
        EXPECT_TRUE(cut[9]);
        EXPECT_EQ(has(18), n >= 19);
        EXPECT_EQ(cut[18], n >= 19);
        EXPECT_EQ(atV3, n >= 19);
        EXPECT_TRUE(spedUp);
        EXPECT_TRUE(mountedAfter);
        EXPECT_EQ(LogLinesWith("Error"), 0) << LogText();
    }
}

// Skip 1 s in: the runner is gone (2 s in) before his run would start, the fly-through is off, and once
// the fade has cleared nothing moves the camera while the teleport holds the follow camera off.
TEST_F(FilmTest, ASkipBeforeTheRunEndsTheFilm) {
    Begin(1);
    Advance(1.0);
    gm->IntroductionPanel_function(1);
    Advance(1.1);  // 2.1 s
    EXPECT_EQ(Object("Runner"), nullptr);
    EXPECT_FALSE(Fly()->enabled);
    Advance(2.0);  // 4.1 s: the fade has cleared, the teleport has begun
    ASSERT_FALSE(Object("UI/Fade")->activeSelf());
    ASSERT_FALSE(GMScript::FollowCam().enabled);
    const Vector3 still = CameraAt().position();
    const engine::Quaternion turned = CameraAt().rotation();
    Advance(3.5);  // past the 3 s his run would have started at
    EXPECT_EQ(CameraAt().position(), still);
    EXPECT_EQ(CameraAt().rotation(), turned);
    EXPECT_EQ(world->FindByPath("1"), nullptr);
    EXPECT_EQ(LogLinesWith("Error"), 0) << LogText();
}

TEST_F(FilmTest, TheFadeWorksInASceneWithoutARunner) {
    Begin(1, 0, [&] { engine::Destroy(Object("Runner")); });
    ASSERT_EQ(Object("Runner"), nullptr);
    gm->IntroductionPanel_function(1);
    Advance(2.1);
    engine::FollowCamera& follow = GMScript::FollowCam();
    EXPECT_TRUE(follow.enabled);
    EXPECT_FLOAT_EQ(follow.defaultDistance, 10.0f);
    PlayOn();
    EXPECT_EQ(LogLinesWith("Error"), 0) << LogText();
}

}  // namespace
