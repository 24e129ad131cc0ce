// The street hero's kit on the stick and the attack keys: walking relative to a turned camera, standing
// in the rooted states, attacks from keys and from Attack(code) and the input they hold, a disabled
// reader or character, and the pad laid out for the street fight while the reader is enabled.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ThirdPersonKitSupport.h"
#include "engine/input/SdlInput.h"

using controllers_test::ThirdPersonFixture;
using engine::GameObject;
using engine::KeyCode;
using engine::ThirdPersonCharacter;
using engine::ThirdPersonUserControl;
using engine::Vector3;

namespace {

// Each test builds one or two heroes, feeds them the stick, keys or Attack(code), steps the world
// and reads back position, animator parameters and the state played. Input passes through
// ThirdPersonUserControl, while ThirdPersonCharacter does the walking and decides when a state
// roots the hero, so each is disabled in a test of its own. The walk, rooted-state and attack
// suites derive from this fixture and run once per table row. Heroes built with a body get ground
// and ten frames to settle before they are measured.
class ThirdPersonCharacterTest : public ThirdPersonFixture {
  protected:
    void Press(KeyCode key) { Input().PressKey(key); }
};

// One walk: the camera's rotation, whether the hero has a physics body, the stick, and the unit
// world direction he should take. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct WalkCase {
    std::string name;
    Vector3 cameraEuler;
    bool body;
    float h, v;
    Vector3 expectedDirection;
};
// GoogleTest prints a parameter through this operator; without it a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const WalkCase& c) {
    return os << c.name;
}

class ThirdPersonWalk : public ThirdPersonCharacterTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ThirdPersonWalk, WalksAlongTheFlattenedCameraAtMoveSpeedAndFacesTheWay) {
    const WalkCase& c = GetParam();
    Ground();
    Camera(c.cameraEuler);
    GameObject* hero = StreetHero({0, 0, 0}, c.body);
    Frames(10);

    // Taken after the settling frames, so a small drop onto the ground does not count in the
    // height check below.
    const Vector3 start = Pos(hero);
    Hold("Horizontal", c.h);
    Hold("Vertical", c.v);
    Advance(1.0);
    const Vector3 moved = Flat(Pos(hero) - start);

    EXPECT_NEAR(moved.magnitude(), 4.0f, 0.25f) << "moveSpeed 4 m/s at full stick";
    // A cosine of 0.999 allows about 2.6 degrees off the expected direction.
    EXPECT_GT(Vector3::Dot(moved.normalized(), c.expectedDirection), 0.999f)
        << "moved " << moved.x << ", " << moved.z;
    EXPECT_GT(Vector3::Dot(hero->transform()->forward(), c.expectedDirection), 0.999f) << "faces the walk";
    EXPECT_NEAR(Pos(hero).y, start.y, 0.05f);
    EXPECT_TRUE(Anim(hero)->GetBool("walk"));
    EXPECT_NEAR(Anim(hero)->GetFloat("Forward"), 1.0f, 1e-4f);

    Hold("Horizontal", 0.0f);
    Hold("Vertical", 0.0f);
    // A few frames to come to rest before the position is noted. Walking on for the next half
    // second would cover 2 m, far beyond the 0.02 allowed.
    Frames(3);
    const Vector3 stopped = Pos(hero);
    Advance(0.5);
    EXPECT_LT(Flat(Pos(hero) - stopped).magnitude(), 0.02f) << "lets go: stands";
    EXPECT_FALSE(Anim(hero)->GetBool("walk"));
    EXPECT_EQ(Anim(hero)->GetFloat("Forward"), 0.0f);
}

// A camera with yaw 90 looks along +X and has -Z on its right, hence (0, 0, -1) for stick right.
// The last row tilts the camera down 30 degrees: if its forward were flattened but not brought
// back to length 1, the hero would cover only 4 x 0.87 = 3.5 m and miss the speed check.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThirdPersonWalk,
    ::testing::Values(WalkCase{"ForwardCameraTurnedRight", {0, 90, 0}, false, 0, 1, {1, 0, 0}},
                      WalkCase{"ForwardCameraTurnedRightBody", {0, 90, 0}, true, 0, 1, {1, 0, 0}},
                      WalkCase{"RightCameraTurnedRightBody", {0, 90, 0}, true, 1, 0, {0, 0, -1}},
                      WalkCase{"ForwardCameraLookingDownBehind", {30, 180, 0}, true, 0, 1, {0, 0, -1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ThirdPersonCharacterTest, HalfStickWalksAtHalfSpeedAndSaysSoToTheAnimator) {
    Camera({0, 0, 0});
    GameObject* hero = StreetHero({0, 0, 0}, false);
    Hold("Vertical", 0.5f);
    Advance(1.0);
    // 4 m/s x 0.5 x 1 s = 2 m, so the stick's size scales the speed and not just its direction.
    EXPECT_NEAR(Pos(hero).z, 2.0f, 0.1f);
    EXPECT_NEAR(Anim(hero)->GetFloat("Forward"), 0.5f, 1e-4f);
}

class RootedState : public ThirdPersonCharacterTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RootedState, StopsTheWalkWhilePlayed) {
    Ground();
    Camera({0, 0, 0});
    GameObject* hero = StreetHero({0, 0, 0}, true);
    Frames(10);
    Hold("Vertical", 1.0f);
    Advance(0.3);
    // He has to be walking first, or standing still later would prove nothing. The stick stays
    // held to the end of the test.
    ASSERT_TRUE(hero->GetComponent<ThirdPersonCharacter>()->isWalking());

    Anim(hero)->Play(GetParam());
    Frames(3);
    const Vector3 at = Pos(hero);
    // Three frames and 0.4 s stay well inside the 1 s length of the states, so the attacks have
    // not yet gone back to Idle. An unrooted hero would cover 1.6 m here.
    Advance(0.4);
    EXPECT_LT(Flat(Pos(hero) - at).magnitude(), 0.02f) << GetParam() << " roots the hero";
    EXPECT_FALSE(Anim(hero)->GetBool("walk"));
    EXPECT_TRUE(hero->GetComponent<ThirdPersonCharacter>()->IsRooted());
}

INSTANTIATE_TEST_SUITE_P(Cases, RootedState,
                         ::testing::Values("Punching", "Flip Kick", "rightLeg", "DoublePunch",
                                           "Roundhouse Kick", "victory", "Death", "Hit"),
                         [](const auto& info) {
                             std::string n = info.param;
                             // Test names may not contain spaces, so "Flip Kick" becomes
                             // "FlipKick".
                             std::erase(n, ' ');
                             return n;
                         });

TEST_F(ThirdPersonCharacterTest, WalksOnOnceTheAttackIsOver) {
    Camera({0, 0, 0});
    GameObject* hero = StreetHero({0, 0, 0}, false);
    Hold("Vertical", 1.0f);
    Anim(hero)->Play("Punching");
    Advance(0.5);
    EXPECT_NEAR(Pos(hero).z, 0.0f, 1e-4f);
    Advance(1.0);  // the punch ends at 1 s and goes back to Idle
    // 1.5 s have passed and the punch took the first 1 s, which leaves half a second of walking,
    // about 2 m at 4 m/s. The bound of 1.5 leaves room for the change of state.
    EXPECT_GT(Pos(hero).z, 1.5f);
}

struct AttackCase {
    int code;
    KeyCode key;
    std::string state;
};
std::ostream& operator<<(std::ostream& os, const AttackCase& c) {
    return os << c.state;
}

class AttackInput : public ThirdPersonCharacterTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackInput, KeyAndCodeCrossFadeToTheirState) {
    const AttackCase& c = GetParam();
    GameObject* byKey = StreetHero({0, 0, 0}, false);
    GameObject* byCode = StreetHero({5, 0, 0}, false);
    Frames(2);

    Press(c.key);
    byCode->GetComponent<ThirdPersonUserControl>()->Attack(c.code);
    Frames(2);
    // Plays looks at the state being faded into, so this passes while the fade from Idle is still
    // running.
    EXPECT_TRUE(Plays(byKey, c.state)) << "key " << engine::KeyCodeName(c.key);
    EXPECT_TRUE(Plays(byCode, c.state)) << "Attack(" << c.code << ")";
    Advance(0.2);
    // Asks for the current state directly, which becomes the attack only once the fade has
    // finished.
    EXPECT_TRUE(Anim(byKey)->CurrentState(0).IsName(c.state)) << "the fade (0.1 of 1 s) is over";
}

INSTANTIATE_TEST_SUITE_P(Cases, AttackInput,
                         ::testing::Values(AttackCase{0, KeyCode::G, "Punching"},
                                           AttackCase{1, KeyCode::H, "Flip Kick"},
                                           AttackCase{2, KeyCode::J, "rightLeg"},
                                           AttackCase{3, KeyCode::K, "DoublePunch"},
                                           AttackCase{4, KeyCode::L, "Roundhouse Kick"}),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

TEST_F(ThirdPersonCharacterTest, AnAttackHoldsTheInputUntilPastSevenTenths) {
    GameObject* hero = StreetHero({0, 0, 0}, false);
    auto* reader = hero->GetComponent<ThirdPersonUserControl>();
    Frames(2);
    reader->Attack(0);
    // No frame runs between the two calls, so the first has to block the second at once and not
    // from the next update on.
    reader->Attack(1);  // the same frame, during the fade in: held
    EXPECT_TRUE(Plays(hero, "Punching"));

    Advance(0.3);
    // The key is only read when a frame runs, so it gets its own frame before the code is tried.
    Press(KeyCode::H);
    Frames(1);
    reader->Attack(2);
    Frames(1);
    EXPECT_TRUE(Plays(hero, "Punching")) << "mid-attack: keys and codes are ignored";
    EXPECT_TRUE(reader->IsAttacking());

    // 0.3 s, two frames and 0.4 s add up to about 0.73 s of the 1 s punch. Shortening any of these
    // waits would drop below the release at 0.7 and the next attack would be ignored.
    Advance(0.4);  // past 0.7 of the punch
    ASSERT_FALSE(reader->IsAttacking());
    reader->Attack(4);
    Frames(1);
    EXPECT_TRUE(Plays(hero, "Roundhouse Kick")) << "late in an attack the next one starts";
}

TEST_F(ThirdPersonCharacterTest, CodesOutsideTheAttacksDoNothing) {
    GameObject* hero = StreetHero({0, 0, 0}, false);
    Frames(2);
    // Valid codes run from 0 to 4, so these are one below, one above and far above the range.
    for (int code : {-1, 5, 100}) hero->GetComponent<ThirdPersonUserControl>()->Attack(code);
    Frames(2);
    EXPECT_TRUE(Plays(hero, "Idle"));
    // Such codes are dropped silently, without a line in the log.
    EXPECT_EQ(LogLinesWith("Attack"), 0) << LogText();
}

TEST_F(ThirdPersonCharacterTest, ADisabledReaderReadsNothing) {
    Camera({0, 0, 0});
    GameObject* hero = StreetHero({0, 0, 0}, false);
    auto* reader = hero->GetComponent<ThirdPersonUserControl>();
    Frames(2);
    reader->enabled = false;
    Hold("Vertical", 1.0f);
    Press(KeyCode::G);
    Advance(0.5);
    reader->Attack(1);
    Frames(2);
    // Exact equality is possible because this hero has no body that could settle or drift.
    EXPECT_EQ(Pos(hero), Vector3(0, 0, 0));
    EXPECT_TRUE(Plays(hero, "Idle")) << "neither the key nor Attack(code) attacks";

    reader->enabled = true;
    // Hold is not called again; half a second at 4 m/s gives about 2 m.
    Advance(0.5);
    EXPECT_GT(Pos(hero).z, 1.5f) << "enabled again, it reads the stick held all along";
}

TEST_F(ThirdPersonCharacterTest, ADisabledCharacterStandsStill) {
    Ground();
    Camera({0, 0, 0});
    GameObject* hero = StreetHero({0, 0, 0}, true);
    Frames(10);
    Hold("Vertical", 1.0f);
    Advance(0.5);
    auto* character = hero->GetComponent<ThirdPersonCharacter>();
    // Only the character is switched off: the reader stays enabled with the stick held, so the
    // hero must stop even though input still arrives.
    character->enabled = false;
    Frames(2);
    const Vector3 at = Pos(hero);
    Advance(0.5);
    EXPECT_LT(Flat(Pos(hero) - at).magnitude(), 0.02f) << "the body's walk was stopped, Move ignored";
    EXPECT_FALSE(Anim(hero)->GetBool("walk"));
}

TEST_F(ThirdPersonCharacterTest, ThePadIsLaidOutForTheStreetWhileTheReaderIsEnabled) {
    auto* pad = &world->EnsureSystem<engine::SdlInput>();
    using engine::GamepadButton;
    // Read before the hero exists, because his reader changes these bindings once it is enabled.
    const KeyCode before[] = {pad->BoundKey(GamepadButton::X), pad->BoundKey(GamepadButton::LeftShoulder)};
    GameObject* hero = StreetHero({0, 0, 0}, false);
    Frames(1);
    // The first five rows carry the keys of attack codes 0 to 4 in order.
    const std::pair<GamepadButton, KeyCode> street[] = {{GamepadButton::X, KeyCode::G},
                                                        {GamepadButton::Y, KeyCode::H},
                                                        {GamepadButton::B, KeyCode::J},
                                                        {GamepadButton::A, KeyCode::K},
                                                        {GamepadButton::RightShoulder, KeyCode::L},
                                                        {GamepadButton::LeftShoulder, KeyCode::E}};
    for (auto [button, key] : street)
        EXPECT_EQ(pad->BoundKey(button), key) << engine::GamepadButtonName(button);

    hero->GetComponent<ThirdPersonUserControl>()->enabled = false;
    // No frame runs after the reader is disabled, so the old bindings have to return as part of
    // setting enabled to false, not in a later update.
    EXPECT_EQ(pad->BoundKey(GamepadButton::X), before[0]) << "the previous layout is given back";
    EXPECT_EQ(pad->BoundKey(GamepadButton::LeftShoulder), before[1]);
}

}  // namespace
