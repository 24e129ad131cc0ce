// The hero showroom on the real menu scene, with the hero list changed where a case needs it: a hero
// past the stat table keeps the bars, a single hero wraps onto itself, overlapping not-enough-coins
// messages end with the first.
#include <gtest/gtest.h>

#include "tests/game/frontend/MenuTestSupport.h"

namespace {

// Walks the menu controller through its showroom with Main_Menu codes and BuyCar, then compares
// the widgets, the controller's fields and the stored preferences with the expected state. Code 0
// opens the showroom at hero 0, 13 steps forward and 14 back, and both steps wrap at the ends of
// the cars list. The selection carries over from one call to the next, so the order of the steps
// inside a case matters. Where a case changes the hero list, it does so after StartMenu and before
// code 0.
class ShowroomTest : public menutest::MenuFixture {
  protected:
    struct Bars {
        float speed, acceleration, handling;
    };
    // Read from the bar images and not from any table, so bars that a step left untouched show up
    // as the previous hero's values.
    Bars Shown() {
        return {ui->carSpeed->GetFillAmount(), ui->CarAccelaration->GetFillAmount(),
                ui->CarHandling->GetFillAmount()};
    }
    int Current() { return Field("currentSelectedCar").asInt(); }
};

TEST_F(ShowroomTest, StatBarsFollowTheTableAndAHeroPastItKeepsThePreviousBars) {
    StartMenu();
    engine::GameObject* sixth = world->CreateGameObject("HeroSix");
    // Hidden first, so that finding it active later proves the showroom put it on display.
    sixth->SetActive(false);
    ui->cars.Add(engine::Ref<engine::GameObject>(sixth));
    // Prices go by the same index as the heroes: entry 5 here belongs to the hero added above.
    ui->carPrice.Add(3000);

    const Bars table[] = {
        {0.2f, 0.3f, 0.1f}, {0.3f, 0.3f, 0.4f}, {0.6f, 0.6f, 0.6f}, {0.5f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f}};
    ui->Main_Menu(0);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("hero " + std::to_string(i));
        ASSERT_EQ(Current(), i);
        EXPECT_FLOAT_EQ(Shown().speed, table[i].speed);
        EXPECT_FLOAT_EQ(Shown().acceleration, table[i].acceleration);
        EXPECT_FLOAT_EQ(Shown().handling, table[i].handling);
        // The step comes after the checks, so the pass for hero 4 ends by moving on to hero 5,
        // which has no row in the table.
        ui->Main_Menu(13);
    }
    // Hero 5: on display, priced, with hero 4's bars.
    ASSERT_EQ(Current(), 5);
    EXPECT_TRUE(sixth->activeSelf());
    EXPECT_EQ(Field("previousCar").asInt(), 4);
    EXPECT_FLOAT_EQ(Shown().speed, 0.7f);
    EXPECT_FLOAT_EQ(Shown().acceleration, 0.8f);
    EXPECT_FLOAT_EQ(Shown().handling, 0.9f);
    EXPECT_EQ(ui->carPriceTxt->text, "3000$");
    // The list's new end is where the wrap happens.
    ui->Main_Menu(13);
    EXPECT_EQ(Current(), 0);
    EXPECT_FALSE(sixth->activeSelf());
    // Stepping back from 0 lands on the last index of the longer list, 5.
    ui->Main_Menu(14);
    EXPECT_EQ(Current(), 5);
    ui->Main_Menu(14);
    EXPECT_EQ(Current(), 4);
    EXPECT_FLOAT_EQ(Shown().handling, 0.9f) << "back in the table";
}

TEST_F(ShowroomTest, WithASingleHeroBothStepsKeepHeroZeroOnDisplay) {
    StartMenu();
    engine::List<engine::Ref<engine::GameObject>> one;
    one.Add(ui->cars[0]);
    ui->cars = one;
    ui->Main_Menu(0);
    // With one entry, 0 + 1 and 0 - 1 both wrap to 0, so the previous and the current hero are the
    // same object. Hiding the previous one after showing the current one would leave the stage
    // empty.
    for (int code : {13, 14, 13}) {
        ui->Main_Menu(code);
        EXPECT_EQ(Current(), 0);
        EXPECT_EQ(Field("previousCar").asInt(), 0);
        EXPECT_TRUE(Active("HeroStage/HeroNova"));
        EXPECT_TRUE(Active("Canvas/Showroom/Play"));
        EXPECT_FALSE(Active("Canvas/Showroom/Buy"));
    }
}

TEST_F(ShowroomTest, OverlappingMessagesEndWithTheFirstAndChangeNothing) {
    // One coin short of hero 1's price of 500, the narrowest refusal.
    engine::Prefs::SetInt("Cash", 499);
    StartMenu();
    ui->Main_Menu(0);
    ui->Main_Menu(13);  // hero 1, 500 coins
    ui->BuyCar();
    EXPECT_TRUE(Active("Canvas/Showroom/Message"));
    Advance(1.0);
    ui->BuyCar();
    // Now 2.9 s after the first message and 1.9 s after the second.
    Advance(1.9);
    EXPECT_TRUE(Active("Canvas/Showroom/Message"));
    Advance(0.2);  // 3.1 s after the first
    EXPECT_FALSE(Active("Canvas/Showroom/Message"));
    // At 4.1 s the second message's own three seconds are over too, and nothing may bring the text
    // back.
    Advance(1.0);
    EXPECT_FALSE(Active("Canvas/Showroom/Message"));
    EXPECT_EQ(engine::Prefs::GetInt("Cash"), 499);
    EXPECT_FALSE(engine::Prefs::HasKey("HeroVolt"));
    EXPECT_TRUE(Active("Canvas/Showroom/Buy"));
    EXPECT_FALSE(Active("Canvas/Showroom/Play"));
}

TEST_F(ShowroomTest, OwnershipIsTheModelNameAndOnlyOneMeansOwned) {
    engine::Prefs::SetInt("HeroAtlas", 1);
    // A stored 2 must read as not owned, just like an absent key.
    engine::Prefs::SetInt("HeroEmber", 2);
    StartMenu();
    ui->Main_Menu(0);
    struct Row {
        int index;
        bool owned;
        const char* price;
    };
    // Rows follow the list order, because each pass reaches its hero by one step forward. The last
    // row leaves hero 4 selected for the purchase below.
    for (const Row& row :
         {Row{1, false, "500$"}, Row{2, true, ""}, Row{3, false, "1500$"}, Row{4, false, "2500$"}}) {
        SCOPED_TRACE("hero " + std::to_string(row.index));
        ui->Main_Menu(13);
        ASSERT_EQ(Current(), row.index);
        EXPECT_EQ(Active("Canvas/Showroom/Play"), row.owned);
        EXPECT_EQ(Active("Canvas/Showroom/Buy"), !row.owned);
        EXPECT_EQ(Active("Canvas/Showroom/Lock"), !row.owned);
        EXPECT_EQ(Active("Canvas/Showroom/Owned"), row.owned);
        EXPECT_EQ(ui->carPriceTxt->text, row.price);
    }
    // Buying writes the key named after the model and takes the price once.
    engine::Prefs::SetInt("Cash", 2600);
    // Cash was written after the last menu call, so the 100 left (2600 - 2500) shows that buying
    // works from the stored amount and not from an earlier copy.
    ui->BuyCar();
    EXPECT_EQ(engine::Prefs::GetInt("HeroTide"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Cash"), 100);
    EXPECT_EQ(ui->coinTxt->text, "100");
}

}  // namespace
