// The typed mission introduction: one more character every 0.05 s of game time into the introduction
// text, the typing sound from the first visible character to the last, once per lifetime.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "game/rescue/MainText.h"
#include "tests/game/rescue/RescueTestSupport.h"

namespace {

using engine::GameObject;

// Runs MainText alone in small time steps and checks the visible text and the typing sound between
// its steps. The string comes from LevelManager's mainString and goes into GameManager's
// introductionTxt, both reached through the static instances, so SetUp fills these first. A case
// then sets mainString and activates the typer, which starts the typing. TearDown clears the
// instances before the base fixture takes its turn.
class MainTextTest : public rescuetest::RescueFixture {
  protected:
    void SetUp() override {
        RescueFixture::SetUp();
        // The manager and the table only as holders of the text and its target (never started).
        GameObject* holder = world->CreateGameObject("Managers");
        // Deactivated before the managers are added, since on an active object they would start
        // with the first frame.
        holder->SetActive(false);
        GameManager::instance = holder->AddComponent<GameManager>();
        LevelManager::instance = holder->AddComponent<LevelManager>();
        GameObject* label = world->CreateGameObject("IntroText");
        text = label->AddComponent<engine::Text>();
        typing = label->AddComponent<engine::AudioSource>();
        typing->playOnAwake = false;
        // Looping lets one start last for a text of any length, so TypingPlays stays at 1.
        typing->loop = true;
        typing->clip = engine::AudioClip::FromSamples("Typing", std::vector<float>(4410, 0.1f));
        gm().introductionTxt = text;
        typer = world->CreateGameObject("Typer");
        typer->SetActive(false);
        typer->AddComponent<MainText>();
    }
    void TearDown() override {
        GameManager::instance.reset();
        LevelManager::instance.reset();
        RescueFixture::TearDown();
    }
    int TypingPlays() {
        int n = 0;
        for (const std::string& s : Sounds()) n += s == "Typing" ? 1 : 0;
        return n;
    }
    // Two frames per typing step, so the checks fall between steps.
    static constexpr float kDt = 0.025f;

    engine::Text* text = nullptr;
    engine::AudioSource* typing = nullptr;
    GameObject* typer = nullptr;
};

TEST_F(MainTextTest, ALevelFourIntroductionIsCompleteTwoSecondsAfterThePanelShows) {
    const std::string intro = "Rescue a man Injured in a car accident.";
    ASSERT_EQ(intro.size(), 39u);
    lm().mainString = intro;
    typer->SetActive(true);

    // Steps fall at 0.05 s, 0.10 s and so on, and step n shows n - 1 characters. At 0.075 s only
    // the empty first step has run.
    Advance(0.075, kDt);
    EXPECT_EQ(text->text, "") << "the first step shows nothing";
    EXPECT_FALSE(typing->isPlaying());
    Advance(0.05, kDt);
    EXPECT_EQ(text->text, "R");
    EXPECT_TRUE(typing->isPlaying()) << "the sound starts with the first character";
    // Step 39 ran at 1.95 s, which makes 38 characters, one short of the full 39.
    Advance(1.85, kDt);  // 1.975 s
    EXPECT_EQ(text->text, intro.substr(0, 38));
    EXPECT_TRUE(typing->isPlaying());
    // Step 40, at 2.0 s, brings the last character and stops the sound.
    Advance(0.05, kDt);  // 2.025 s
    EXPECT_EQ(text->text, intro);
    EXPECT_FALSE(typing->isPlaying());
    EXPECT_EQ(TypingPlays(), 1);
}

TEST_F(MainTextTest, AnEmptyIntroductionEndsAtTheFirstStepWithoutASound) {
    lm().mainString = "";
    // Leftover text must be cleared even when there is nothing to type.
    text->text = "placeholder";
    typer->SetActive(true);
    Advance(0.5, kDt);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(TypingPlays(), 0);
    EXPECT_TRUE(typer->GetComponent<MainText>()
                    ->type()
                    ->FindField("t")
                    ->get(typer->GetComponent<MainText>())
                    .asBool());
}

TEST_F(MainTextTest, DisablingPausesTheTypingAndItNeverTypesTwice) {
    lm().mainString = "Rescue the man stuck in a building on fire.";
    typer->SetActive(true);
    Advance(0.525, kDt);  // ten steps: nine characters
    EXPECT_EQ(text->text, "Rescue th");
    typer->SetActive(false);
    // Twenty steps' worth of time passes while the typer is off, and none of it may be caught up
    // later.
    Advance(1.0, kDt);
    EXPECT_EQ(text->text, "Rescue th");
    typer->SetActive(true);
    // Long enough for one step, which adds the single character "e".
    Advance(0.075, kDt);
    EXPECT_EQ(text->text, "Rescue the") << "carries on where it stopped";
    Advance(3.0, kDt);
    EXPECT_EQ(text->text, lm().mainString);
    EXPECT_EQ(TypingPlays(), 1) << "the sound is not restarted";

    text->text = "changed";
    typer->SetActive(false);
    typer->SetActive(true);
    Advance(0.5, kDt);
    EXPECT_EQ(text->text, "changed") << "typed once per lifetime";
}

TEST_F(MainTextTest, CharactersBeyondTheBasicPlaneCountTwice) {
    // The literal is split because a hex escape takes in every hex digit that follows, and B is
    // one. The string counts as 1 + 2 + 1 = 4 units, so it needs five steps including the empty
    // first.
    lm().mainString =
        "A\xF0\x9F\x94\xA5"
        "B";  // A, a fire emoji (two 16-bit units), B
    typer->SetActive(true);
    Advance(0.125, kDt);
    EXPECT_EQ(text->text, "A");
    // Step 3, at 0.15 s, reaches only the first unit of the pair, so the text must not change.
    Advance(0.05, kDt);
    EXPECT_EQ(text->text, "A") << "half of the emoji is not shown";
    Advance(0.05, kDt);
    EXPECT_EQ(text->text, "A\xF0\x9F\x94\xA5");
    // Step 5, at 0.25 s, adds B and ends the typing; the check comes at 0.325 s.
    Advance(0.1, kDt);
    EXPECT_EQ(text->text, lm().mainString);
    EXPECT_FALSE(typing->isPlaying());
}

}  // namespace
