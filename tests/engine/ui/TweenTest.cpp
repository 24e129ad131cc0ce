// Tweens loaded from tests/fixtures/ui/tween.json: restarts by id drive properties from -> to over their
// duration with their ease, in unscaled time unless told otherwise. Frames are 1/16 s, exact in floats.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;

// A power of two, so sums of frames carry no rounding error: 8 frames are exactly the 0.5 s that
// "show" lasts.
constexpr float kFrame = 1.0f / 16.0f;

class TweenTest : public uitest::UiFixture {
  protected:
    // Loading comes first, as the lookups need the scene's objects. A failed assertion in SetUp
    // makes GoogleTest skip the test body, so tests may use the pointers unchecked.
    void SetUp() override {
        UiFixture::SetUp();
        MustLoad(uitest::kFixtures / "ui/tween.json");
        tween = Get<engine::Tween>("Canvas/Panel");
        rt = Get<engine::RectTransform>("Canvas/Panel");
        group = Get<engine::CanvasGroup>("Canvas/Panel");
        ASSERT_TRUE(tween && rt && group);
    }
    void Step(int frames) { Frames(frames, kFrame); }
    float y() const { return rt->anchoredPosition.y; }

    engine::Tween* tween = nullptr;
    engine::RectTransform* rt = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(TweenTest, ShowDrivesItsPropertiesFromToOverTheDurationWithTheEase) {
    tween->Restart("show");
    EXPECT_FLOAT_EQ(y(), -600.0f) << "`from` at once";
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // Stops one frame short of the end, where the track is still playing. Frame 4 gives t = 0.5,
    // and inOutQuad(0.5) = 0.5 puts y at -300.
    for (int frame = 1; frame <= 7; ++frame) {
        Step(1);
        const float t = frame * kFrame / 0.5f;
        SCOPED_TRACE(t);
        EXPECT_NEAR(y(), -600.0f + 600.0f * EvaluateEase(Ease::InOutQuad, t), 1e-3f);
        EXPECT_NEAR(group->alpha, t, 1e-5f) << "the alpha track is linear";
        EXPECT_TRUE(tween->IsPlaying("show"));
    }
    // Worked out by hand, without EvaluateEase: 1 - 2 * (1/8)^2 = 0.96875, so y is -18.75.
    EXPECT_NEAR(y(), -600.0f + 600.0f * (1.0f - 2.0f * 0.125f * 0.125f), 1e-3f);  // inOutQuad(7/8)
    Step(1);
    EXPECT_FLOAT_EQ(y(), 0.0f) << "exactly `to` at the end";
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(tween->IsPlaying("show"));
    Step(4);
    EXPECT_FLOAT_EQ(y(), 0.0f);
}

TEST_F(TweenTest, RestartingMidWayStartsOverFromFrom) {
    tween->Restart("show");
    Step(4);
    EXPECT_NEAR(y(), -300.0f, 1e-3f);
    tween->Restart("show");
    EXPECT_FLOAT_EQ(y(), -600.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    Step(4);
    EXPECT_NEAR(y(), -300.0f, 1e-3f) << "a whole duration again, not what was left";
    Step(4);
    EXPECT_FLOAT_EQ(y(), 0.0f);
}

TEST_F(TweenTest, UnscaledTracksRunWhileTheGameIsPaused) {
    engine::Time::timeScale = 0.0f;
    tween->Restart("show");   // ignoreTimeScale by default
    tween->Restart("drift");  // "ignoreTimeScale": false
    Step(4);
    EXPECT_NEAR(y(), -300.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rt->transform()->localPosition().x, 0.0f) << "game time stands still";
    // Four more frames last 0.25 s of real time but 0.125 s of game time. "drift" has covered a
    // quarter of its way to 8, so x is 2, while the unscaled "show" completes its 8 frames.
    engine::Time::timeScale = 0.5f;
    Step(4);
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_NEAR(rt->transform()->localPosition().x, 8.0f * 0.25f, 1e-4f) << "a quarter of 0.5 s of game time";
    // timeScale is static and outlives this test's objects, so it is set back to normal speed
    // here.
    engine::Time::timeScale = 1.0f;
}

TEST_F(TweenTest, HideFadesStopsTheFadeOfShowAndEndsWithItsBindings) {
    auto* script = Get<uitest::MenuScript>("Canvas");
    tween->Restart("show");
    Step(2);
    // "show" has brought alpha to 2/8 = 0.25 by now. "hide" takes that property over and sets its
    // own start of 1 at once, then needs four frames to reach 0.
    tween->Restart("hide");
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(tween->IsPlaying("show")) << "the move goes on; only the fade was taken over";
    Step(2);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
    EXPECT_TRUE(At("Canvas/Panel")->activeSelf());
    EXPECT_TRUE(script->calls.empty());
    Step(2);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(At("Canvas/Panel")->activeSelf()) << "deactivateOnComplete";
    EXPECT_EQ(script->calls, std::vector<std::string>{"Count"});
    // The move is unfinished when the panel goes inactive, so y is noted as it stands. Finishing
    // it after reactivation must not run the binding of "hide" again.
    const float frozen = y();
    Step(8);
    EXPECT_FLOAT_EQ(y(), frozen) << "an inactive Tween holds its tracks";
    At("Canvas/Panel")->SetActive(true);
    Step(8);
    EXPECT_FLOAT_EQ(y(), 0.0f) << "and goes on once active";
    EXPECT_EQ(script->calls.size(), 1u);
}

TEST_F(TweenTest, DelayHoldsFromAndTargetsAnotherObject) {
    engine::Transform* badge = At("Canvas/Panel/Badge")->transform();
    tween->Restart("pop");
    EXPECT_FLOAT_EQ(badge->localScale().x, 0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(badge->localScale().y, 0.0f) << "still in its delay";
    Step(2);
    // Four frames in, delay included, the ease is at half its progress; time spent in the delay
    // does not count towards it.
    EXPECT_NEAR(badge->localScale().z, EvaluateEase(Ease::OutBack, 0.5f), 1e-5f);
    EXPECT_GT(badge->localScale().x, 1.0f) << "outBack overshoots";
    Step(2);
    EXPECT_EQ(badge->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(rt->transform()->localScale(), engine::Vector3(1, 1, 1))
        << "the Tween's own object is untouched";
}

TEST_F(TweenTest, PlayOnEnableRestartsWhenThePanelAppears) {
    auto* text = Get<engine::Text>("Canvas/Toast");
    Step(2);
    EXPECT_EQ(text->color, engine::Color(1, 1, 1, 0)) << "asleep while inactive";
    At("Canvas/Toast")->SetActive(true);
    // Checked before a frame is stepped: enabling the object applies `from` at once. The fade then
    // takes four frames, so two leave green and alpha at 0.5.
    EXPECT_EQ(text->color, engine::Color(1, 0, 0, 0));
    Step(2);
    EXPECT_NEAR(text->color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-5f);
    Step(2);
    EXPECT_EQ(text->color, engine::Color(1, 1, 1, 1));
}

TEST_F(TweenTest, UnknownIdsWarnAndBadTracksSayWhy) {
    tween->Restart("shw");
    const auto lines = engine::Log::Since(logMark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[0].text, "Tween on 'Canvas/Panel': Restart: no tween with id 'shw'");

    // The two-number `from` passes scene loading in SetUp and is refused here, when the track is
    // about to run.
    tween->Restart("bad");
    EXPECT_EQ(LogLinesWith("Tween on 'Canvas/Panel', Restart(\"bad\"): from [0, 1] does not fit alpha "
                           "(expected one number)"),
              1)
        << LogText();
    EXPECT_FALSE(tween->IsPlaying("bad"));

    // Restart is callable by name, as a button binding or the console would.
    const engine::MethodInfo* restart = tween->type()->FindMethod("Restart");
    ASSERT_TRUE(restart);
    std::string error;
    const engine::Value id = "show";
    EXPECT_TRUE(restart->invoke(tween, &id, nullptr, error)) << error;
    EXPECT_TRUE(tween->IsPlaying("show"));
}

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
    // Walks the enum's name table, so an ease added there is checked without touching this test.
    for (const auto& [ease, name] : engine::EnumNames<Ease>::kNames) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(ease, 1.5f), 1.0f, 1e-6f) << "progress is clamped";
    }
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Linear, 0.3f), 0.3f);
    // The first half follows 2 * t^2: 2 * 0.25^2 = 0.125. OutQuad below is 1 - (1 - t)^2, so 0.5
    // gives 0.75.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    // The clamp applies to progress, not to the result: the back curves rise above 1 or dip below
    // 0 on the way.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.05f);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.0f);
}

}  // namespace
