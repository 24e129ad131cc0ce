// The coin penalty: who pays, when the label shows, how it rises and when each hide call puts it back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/camera/CameraShake.h"
#include "tests/game/camera/CameraFixture.h"

using camera_support::CameraFixture;
using engine::GameObject;
using engine::Prefs;
using engine::Vector3;

namespace {

// Each test calls DoShake on the loaded rigs, steps simulated time with Frames or Advance, and
// reads back the stored coins, the label and the pending hide call. SetUp has to run one frame
// before any test shakes, because the hide call puts the label back where Start found it. The
// table test checks who pays, the second the direction and speed of the rise, and the third how
// two overlapping shakes share one label.
class CameraShakeTest : public CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        LoadRigs();
        label = Obj("PenaltyLabel");
        holder = Obj("Penalty");
        shake = holder->GetComponent<CameraShake>();
        ASSERT_NE(shake, nullptr);
        Frames(1);  // Start remembers where the label stands
    }
    GameObject* label = nullptr;
    GameObject* holder = nullptr;
    CameraShake* shake = nullptr;
    const Vector3 start{640, 500, 0};
};

TEST_F(CameraShakeTest, TakesTwoHundredOnlyWhenTheBalanceHoldsItAndShowsTheLabelInModeZero) {
    struct Case {
        const char* what;
        int cash;
        std::optional<int> mode;  // nothing: the key is absent
        int cashAfter;
        bool shown;
    };
    const Case cases[] = {
        {"150 coins: nothing taken, the label still shows", 150, std::nullopt, 150, true},
        {"exactly 200", 200, 0, 0, true},
        {"199", 199, 0, 199, true},
        {"another mode: coins taken, no label", 400, 1, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from empty prefs, so a row without a mode really tests the absent key,
        // wherever it stands in the table.
        Prefs::DeleteAll();
        Prefs::SetInt("Cash", c.cash);
        if (c.mode) Prefs::SetInt("mode", *c.mode);
        shake->DoShake();
        EXPECT_EQ(Prefs::GetInt("Cash"), c.cashAfter);
        EXPECT_EQ(label->activeSelf(), c.shown);
        EXPECT_EQ(Get(shake, "checking").asBool(), c.shown) << "the label rises only when shown";
        EXPECT_TRUE(shake->Shaking);
        Frames(1);
        EXPECT_FALSE(shake->Shaking) << "the hide call is scheduled on the next frame";
        // The hide call is due in every row, even the mode 1 row where no label was shown.
        EXPECT_TRUE(shake->IsInvoking("scoreDeductionoff"));
        // Outlasts the one-second delay, so no hide call is left over to cut the next row's label
        // short.
        Advance(1.1);
        EXPECT_FALSE(label->activeSelf());
        EXPECT_EQ(Pos(label), start);
    }
}

TEST_F(CameraShakeTest, TheLabelRisesAlongItsOwnUpAtThirtyPerSecondAndTheCameraStays) {
    label->transform()->SetEulerAngles({0, 0, 90});  // its own up is world -x
    Prefs::SetInt("Cash", 0);
    const Vector3 cameraAt = Pos(holder);
    shake->DoShake();
    Advance(0.5);
    // A turn of 90 degrees about z carries up from (0, 1, 0) to (-1, 0, 0), so 30 * 0.5 gives -15
    // on x. The 0.6 tolerance is a little over one frame's rise, 30 / 60 = 0.5.
    const Vector3 moved = Pos(label) - start;
    EXPECT_NEAR(moved.x, -15.0f, 0.6f) << "30 per second for about half a second";
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
    EXPECT_EQ(Pos(holder), cameraAt);
}

TEST_F(CameraShakeTest, TwiceWithinASecondTakesBothAndTheFirstHideCallPutsTheLabelBack) {
    Prefs::SetInt("Cash", 400);
    shake->DoShake();
    Advance(0.5);
    shake->DoShake();
    EXPECT_EQ(Prefs::GetInt("Cash"), 0) << "400 taken";
    Advance(0.45);  // the first DoShake is 0.95 s old
    EXPECT_TRUE(label->activeSelf());
    // Tells a continued rise from a restarted one: 0.95 s at 30 per second is about 28, while a
    // label reset by the second DoShake would be only about 13 up.
    EXPECT_GT(Pos(label).y, start.y + 20.0f) << "still rising";
    Advance(0.1);
    EXPECT_FALSE(label->activeSelf()) << "the first hide call came 1 s after the first DoShake";
    EXPECT_EQ(Pos(label), start);
    EXPECT_FALSE(Get(shake, "checking").asBool());
    EXPECT_TRUE(shake->IsInvoking("scoreDeductionoff")) << "the second one is still due";
    // Brings the clock to about 1.55 s, past the second hide call due near 1.5 s. It finds the
    // label already hidden and must leave it at its start.
    Advance(0.5);
    EXPECT_FALSE(shake->IsInvoking("scoreDeductionoff"));
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(Pos(label), start);
}

}  // namespace
