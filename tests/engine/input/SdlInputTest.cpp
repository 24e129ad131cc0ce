// The input pump on real SDL (no window: the dummy video driver, events pushed onto SDL's queue the way
// the devices would put them there): keyboard, mouse and game controllers reach both input layers, and
// every source combines with the console's script holds.
#include "engine/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "support/WorldFixture.h"

namespace {

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::TouchControls;

// Drives the SDL input pump with hand-made events and reads the result back from the two layers
// above it, Input and TouchControls. A test pushes events, runs frames so that the pump takes them
// in, and then asks. Held state lasts until another event ends it, while a press or a mouse delta
// lasts one frame, so the number of frames between steps is part of what is tested. Probe records
// the same answers from inside Update. kPad is the joystick id the helpers use when a test names
// none.
constexpr SDL_JoystickID kPad = 7;

// What game code sees during Update, frame by frame.
class Probe : public engine::Component {
  public:
    KeyCode key = KeyCode::G;
    // Update appends one entry a frame, so each vector is a timeline: {true, false, false} is a
    // press seen on the first of three frames. Tests clear them to start a new timeline.
    std::vector<bool> touchDown, down, up;
    // Presses and releases are sampled in every frame because they last only one. A test that
    // asked after Frames(2) would have missed them.
    void Update() override {
        touchDown.push_back(TouchControls::GetKeyDown(key));
        down.push_back(Input::GetKeyDown(key));
        up.push_back(Input::GetKeyUp(key));
    }
};

class SdlInputTest : public testing_support::WorldFixture {
  protected:
    // The driver is chosen before the pump exists, because SDL reads the variable when its video
    // part starts. The plain pointer is taken before the world becomes the owner, and the queue is
    // emptied before the first frame of the test.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WorldFixture::SetUp();
        auto owned = std::make_unique<engine::SdlInput>();
        pump = owned.get();
        ASSERT_TRUE(pump->available()) << LogText();
        world->AddSystem(std::move(owned));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever an earlier test or a device left
        probe = world->CreateGameObject("Probe")->AddComponent<Probe>();
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error. SDL copies the event, so the helpers may push a local variable.
    static void Push(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Key(SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        // The scancode is looked up from the key code, so the two fields agree as they would on a
        // real key press.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        Push(e);
    }
    // x and y place the pointer, with y counted downwards from the top; dx and dy are the
    // movement. The two pairs are independent here: Motion(0, 0, 10, 0) means 10 pixels to the
    // right, whatever the last position was.
    static void Motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    }
    static void Wheel(int notches, bool flipped = false) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        // SDL reports a turn twice, in whole notches and as a float. Both are filled in, so the
        // result does not depend on which one is read.
        e.wheel.preciseY = static_cast<float>(notches);
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        Push(e);
    }
    // button uses SDL's numbering, in which left is 1, middle 2 and right 3. The engine counts
    // left as 0 and right as 1.
    static void MouseButton(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    static void Stick(SDL_GameControllerAxis axis, float fraction, SDL_JoystickID pad = kPad) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        // A Sint16 runs from -32768 to 32767, so each side has its own scale: -1.0 becomes -32768,
        // 1.0 becomes 32767 and 0.6 becomes 19660. With 32768 on both sides a full push to the
        // right would not fit.
        e.caxis.value = static_cast<Sint16>(fraction * (fraction < 0 ? 32768.0f : 32767.0f));
        Push(e);
    }
    static void PadButton(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = kPad) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    static float Touch(const char* axis) { return TouchControls::GetAxis(axis); }
    TouchControls& touch() { return world->EnsureSystem<TouchControls>(); }

    // The world owns the pump and the probe. These pointers are for looking only and hold as long
    // as the world does.
    engine::SdlInput* pump = nullptr;
    Probe* probe = nullptr;
};

// The first part holds W and the left arrow and reads the axes in both layers. The second part
// follows one key through press, auto-repeat, release and a new press, frame by frame.
TEST_F(SdlInputTest, HeldKeysDriveBothLayersAndPressesLastOneFrame) {
    Key(SDLK_w, true);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    Key(SDLK_LEFT, true);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Horizontal"), -1.0f) << "arrows count as well as WASD";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    Key(SDLK_w, false);
    Key(SDLK_LEFT, false);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(Touch("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));

    // The frames run so far have already filled the timelines, so they are emptied for the
    // sequence that follows.
    probe->touchDown.clear(), probe->down.clear(), probe->up.clear();
    Key(SDLK_g, true);
    Frames(1);
    Key(SDLK_g, true, /*repeat=*/true);  // the keyboard's auto-repeat while G stays down
    Frames(2);
    Key(SDLK_g, false);
    Frames(2);
    Key(SDLK_g, true);
    Frames(1);
    // Six frames: the press, two with G held and a repeat sent, two after the release, and the
    // second press. Down is therefore true in the first and the sixth, and up in the fourth.
    const std::vector<bool> downFrames{true, false, false, false, false, true};
    EXPECT_EQ(probe->touchDown, downFrames) << "touch layer: down once per press, repeats ignored";
    EXPECT_EQ(probe->down, downFrames) << "engine layer: the same";
    EXPECT_EQ(probe->up, (std::vector<bool>{false, false, false, true, false, false}));
}

// GetAxis moves towards the key's value step by step, while GetAxisRaw jumps there at once. With
// timeScale at 0 an axis smoothed in game time would not move at all, so any rise proves that real
// time is used.
TEST_F(SdlInputTest, KeyAxisSmoothsInUnscaledTimeAndSnapsOnReversal) {
    engine::Time::timeScale = 0.0f;  // a paused game: its menus still steer
    Key(SDLK_w, true);
    std::vector<float> rising;
    for (int i = 0; i < 25; ++i) {
        Frames(1);
        rising.push_back(Input::GetAxis("Vertical"));
    }
    // sensitivity 3 per second at 60 frames a second: 0.05 a frame, full after 20 frames.
    EXPECT_NEAR(rising[0], 0.05f, 1e-4f);
    // Ten frames at 0.05 each make 0.5.
    EXPECT_NEAR(rising[9], 0.5f, 1e-4f);
    // Ends at index 19, where the value reaches 1. From there on it stays level and would fail a
    // check for growth.
    for (std::size_t i = 1; i < 20; ++i) EXPECT_GT(rising[i], rising[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(rising[19], 1.0f);
    EXPECT_FLOAT_EQ(rising[24], 1.0f);

    // Release and opposite press arrive in the same frame, so the axis turns from 1 to -1 with no
    // frame at rest between them.
    Key(SDLK_w, false);
    Key(SDLK_s, true);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.05f, 1e-4f) << "reversal starts from 0, not from 1";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    // Five more frames take -0.05 to -0.30. The frame with the release then gives back 0.05, which
    // leaves the -0.25 expected below.
    Frames(5);
    Key(SDLK_s, false);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.25f, 1e-4f) << "let go: gravity pulls back at 3 per second";
    // The remaining 0.25 is used up after five frames. The other five show that the axis stops at
    // 0 and does not swing to the other side.
    Frames(10);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(SdlInputTest, MouseMotionAndWheelCountForTheirFrameOnly) {
    Motion(100, 20, 6, -2);
    Motion(104, 15, 4, -3);  // two motions in one frame add up
    Wheel(2);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Mouse X"), 1.0f) << "10 pixels right at 0.1 a pixel";
    // SDL's y grows downwards, so -2 and -3 add up to 5 pixels upwards. The sign is turned and the
    // sum scaled: 5 x 0.1 = 0.5.
    EXPECT_FLOAT_EQ(Touch("Mouse Y"), 0.5f) << "5 pixels up: positive";
    EXPECT_FLOAT_EQ(Touch("Mouse ScrollWheel"), 0.2f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    engine::Vector3 at = Input::mousePosition();
    EXPECT_FLOAT_EQ(at.x, 104.0f);
    // The same turn for the position: on a screen 720 high, SDL's 15 from the top reads as 705
    // from the bottom.
    EXPECT_FLOAT_EQ(at.y, static_cast<float>(engine::Screen::height - 15)) << "from the bottom edge";
    Frames(1);
    for (const char* axis : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
        EXPECT_FLOAT_EQ(Touch(axis), 0.0f) << axis << ": no motion this frame";
        EXPECT_FLOAT_EQ(Input::GetAxis(axis), 0.0f) << axis;
    }
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 104.0f) << "the pointer stays where it was";

    Wheel(1, /*flipped=*/true);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Mouse ScrollWheel"), -0.1f) << "a flipped wheel is read back the right way";

    // The setting uses the engine's button number and acts on the touch layer's look axis alone,
    // so the same 10 pixels give 0 there and 1.0 on the engine's axis until the button goes down.
    pump->settings.lookButton = 1;  // look only while the right button is held
    Motion(0, 0, 10, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f) << "the engine's own axis is the bare mouse";
    MouseButton(SDL_BUTTON_RIGHT, true);
    Motion(0, 0, 10, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Mouse X"), 1.0f);
}

TEST_F(SdlInputTest, MouseButtonsGoDownAndUpOnce) {
    // Mouse buttons are key codes as well, so the probe can watch one like any other key. This
    // must be set before the first frame, or its timeline would begin with another key.
    probe->key = KeyCode::Mouse1;
    MouseButton(SDL_BUTTON_RIGHT, true);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0)) << "SDL's button 3 is our right button, 1";
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_TRUE(Input::anyKeyDown());
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // anyKeyDown is about new presses and is over after one frame, while anyKey stays true as long
    // as the button is held.
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
    MouseButton(SDL_BUTTON_RIGHT, false);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    // Four frames: press, hold, release, rest.
    EXPECT_EQ(probe->down, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(probe->up, (std::vector<bool>{false, false, true, false}));
    // Numbers outside the range, on either side of it, must answer false.
    for (int bad : {-1, 5}) EXPECT_FALSE(Input::GetMouseButton(bad)) << bad;
}

TEST_F(SdlInputTest, GamepadSticksHaveADeadZoneAndButtonsPressTheActionKeys) {
    struct StickCase {
        float raw, expected;
    };
    // Dead zone 0.2; past it the push ramps from 0 to 1.
    for (StickCase c :
         {StickCase{0.15f, 0.0f}, StickCase{0.6f, 0.5f}, StickCase{1.0f, 1.0f}, StickCase{-1.0f, -1.0f}}) {
        // Past the dead zone the value is (size - 0.2) / 0.8 with the sign kept: 0.6 gives 0.4 /
        // 0.8 = 0.5, and 0.15 gives 0. The tolerance below covers the rounding to a 16-bit axis
        // value.
        Stick(SDL_CONTROLLER_AXIS_LEFTX, c.raw);
        Frames(1);
        EXPECT_NEAR(Touch("Horizontal"), c.expected, 1e-3f) << "left stick x at " << c.raw;
    }
    // An axis keeps its last value until another event changes it, so the stick is centred before
    // the next direction is tried.
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    Stick(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
    Frames(1);
    EXPECT_NEAR(Touch("Vertical"), 1.0f, 1e-3f) << "stick pushed away (SDL's negative y) is forward";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f) << "the engine's own axes are the keyboard's";
    Stick(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    Stick(SDL_CONTROLLER_AXIS_RIGHTY, 0.15f);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Mouse Y"), 0.0f) << "the right stick has the dead zone too";
    Stick(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);
    Stick(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    Frames(1);
    EXPECT_NEAR(Touch("Mouse X"), 1.0f, 1e-3f) << "60 a second for 1/60 s";
    // The second argument is the length of the frame. No new event is needed, because the stick is
    // still held from before.
    Frames(1, 1.0f / 30.0f);
    EXPECT_NEAR(Touch("Mouse X"), 2.0f, 1e-3f) << "a held stick turns by time, not by frames";
    Stick(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Mouse X"), 0.0f);

    struct ButtonCase {
        SDL_GameControllerButton button;
        KeyCode key;
    };
    // The keys the buttons press before anything is rebound. Further down, A is bound to another
    // key.
    const ButtonCase buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::G},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::H},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::K},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::E},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::R},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::T},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
    };
    for (const ButtonCase& c : buttons) {
        // One probe watches each key in turn. Clearing its timeline gives every button its own
        // three frames: press, hold, release.
        probe->key = c.key;
        probe->touchDown.clear();
        PadButton(c.button, true);
        Frames(2);
        PadButton(c.button, false);
        Frames(1);
        EXPECT_EQ(probe->touchDown, (std::vector<bool>{true, false, false})) << KeyCodeName(c.key);
        EXPECT_FALSE(Input::GetKey(c.key)) << "a pad button is not a keyboard key";
    }

    pump->BindButton(GamepadButton::A, KeyCode::Space);
    EXPECT_EQ(pump->BoundKey(GamepadButton::A), KeyCode::Space);
    probe->key = KeyCode::G;
    probe->touchDown.clear();
    PadButton(SDL_CONTROLLER_BUTTON_A, true);
    Frames(1);
    EXPECT_TRUE(TouchControls::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(probe->touchDown, std::vector<bool>{false}) << "A no longer presses G once rebound";
}

// Pad 1 gives (0.6 - 0.2) / 0.8 = 0.5 and pad 2 gives -1. The larger magnitude wins, so the result
// is -1 and not the sum of -0.5. Once pad 2 is gone, pad 1's 0.5 is back without a new event from
// it.
TEST_F(SdlInputTest, PadsCombineAndARemovedPadLetsGo) {
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.6f, 1);
    Stick(SDL_CONTROLLER_AXIS_LEFTX, -1.0f, 2);
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true, 1);
    Frames(1);
    EXPECT_NEAR(Touch("Horizontal"), -1.0f, 1e-3f) << "the pad pushing hardest";
    EXPECT_FLOAT_EQ(Touch("Vertical"), 1.0f) << "the d-pad steers too";

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // In a removal event this field is the instance id, the same number that the stick and button
    // events carry.
    removed.cdevice.which = 2;
    Push(removed);
    Frames(1);
    EXPECT_NEAR(Touch("Horizontal"), 0.5f, 1e-3f) << "pad 2 gone, pad 1 still held";
    EXPECT_FLOAT_EQ(Touch("Vertical"), 1.0f);
}

// A hold set from a script stays until it is changed, and in each frame the strongest source
// decides. The steps put a key, a stick and the mouse against such a hold, each time weaker and
// stronger or with the opposite sign.
TEST_F(SdlInputTest, ScriptHoldsAndDevicesGiveTheLargerMagnitude) {
    ASSERT_TRUE(touch().HoldAxis("Horizontal", 0.5f));
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Horizontal"), 0.5f);
    Key(SDLK_d, true);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Horizontal"), 1.0f);
    Key(SDLK_d, false);
    Key(SDLK_a, true);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Horizontal"), -1.0f) << "the opposite key is the larger magnitude";
    Key(SDLK_a, false);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Horizontal"), 0.5f) << "the key let go: the script's hold is back";

    Stick(SDL_CONTROLLER_AXIS_LEFTX, -0.4f);
    Frames(1);
    EXPECT_NEAR(Touch("Horizontal"), 0.5f, 1e-3f) << "a weaker stick push (0.25 past the dead zone)";
    // (0.8 - 0.2) / 0.8 = 0.75, which beats the hold of 0.5, so the sign changes with it. The push
    // of 0.4 before came to 0.25 and lost.
    Stick(SDL_CONTROLLER_AXIS_LEFTX, -0.8f);
    Frames(1);
    EXPECT_NEAR(Touch("Horizontal"), -0.75f, 1e-3f);

    // Deltas follow the same rule: 10 pixels give 1.0 and lose to 3.0, while -50 pixels give -5.0
    // and win.
    ASSERT_TRUE(touch().HoldAxis("Mouse X", 3.0f));
    Motion(0, 0, 10, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Mouse X"), 3.0f) << "the script's larger delta";
    Motion(0, 0, -50, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Touch("Mouse X"), -5.0f);
}

TEST_F(SdlInputTest, FocusLossLetsGoOfHeldKeys) {
    Key(SDLK_w, true);
    Frames(1);
    ASSERT_FLOAT_EQ(Touch("Vertical"), 1.0f);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    // No key-up for W was pushed. The pump has to let go by itself, and that must look like a
    // normal release, which is why GetKeyUp is true in this frame.
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FLOAT_EQ(Touch("Vertical"), 0.0f);
}

TEST_F(SdlInputTest, OnlyOnePlacePollsTheQueue) {
    // The pump polls and hands every event on, used or not.
    std::vector<Uint32> forwarded;
    // The callback keeps a reference to forwarded, so no frame may run once that vector is gone.
    pump->SetForward([&](const SDL_Event& e) { forwarded.push_back(e.type); });
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    Push(user);
    Key(SDLK_w, true);
    Frames(1);
    EXPECT_EQ(forwarded, (std::vector<Uint32>{SDL_USEREVENT, SDL_KEYDOWN}));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));

    // The window polls instead and hands the events in: the pump leaves SDL's queue alone.
    pump->SetPolling(false);
    forwarded.clear();
    Key(SDLK_d, true);  // queued in SDL, for the window to take
    SDL_Event handed{};
    handed.type = SDL_KEYDOWN;
    handed.key.keysym.sym = SDLK_g;
    // Handle keeps the event for the next frame and does not act at once, so a key handed in
    // between frames still gets its full frame as a press.
    pump->Handle(handed);
    EXPECT_FALSE(Input::GetKey(KeyCode::G)) << "used at the start of the next frame";
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::G));
    EXPECT_TRUE(TouchControls::GetKeyDown(KeyCode::G));
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_TRUE(forwarded.empty()) << "handed-in events came from the window: not sent back to it";
    // With a null array SDL_PeepEvents only counts and takes nothing out. The one key-down still
    // waiting is D, as G was handed in directly and was not queued.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
}

// Input and TouchControls are called as statics but answer for the current world. The inner block
// makes a second world current, and when it ends the first one answers again with its state
// intact.
TEST_F(SdlInputTest, StateBelongsToItsWorld) {
    Key(SDLK_w, true);
    Frames(1);
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    {
        engine::World other;  // the current world while it lives: it has no input of its own
        EXPECT_FALSE(Input::GetKey(KeyCode::W));
        EXPECT_FLOAT_EQ(Touch("Vertical"), 0.0f);
    }
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FLOAT_EQ(Touch("Vertical"), 1.0f);
}

}  // namespace

namespace {

// The last device the player used: each deliberate input names its device; motion and a resting
// stick's drift do not. The hints and the button tags read it.
TEST_F(SdlInputTest, TheLastDeviceUsedIsTheOneThatActedLast) {
    using Device = TouchControls::Device;
    EXPECT_EQ(TouchControls::lastDevice(), Device::Keyboard) << "a desktop until something else is used";
    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas below can capture nothing. They can still call
        // Key, Stick and the others because those are static.
        void (*act)();
        Device expected;
    };
    // The rows run in order on one world, and a row that "changes nothing" expects the device of
    // the row before it, so they cannot be moved freely. The drift of 0.3 is past the dead zone of
    // 0.2 and would steer, yet it is too small to count as a deliberate use; 0.9 does count. The
    // mouse counts as Keyboard.
    const Step steps[] = {
        {"a finger on the screen",
         [] {
             SDL_Event e{};
             e.type = SDL_FINGERDOWN;
             e.tfinger.x = 0.5f;
             e.tfinger.y = 0.5f;
             Push(e);
         },
         Device::Touch},
        {"pointer motion alone changes nothing", [] { Motion(10, 10, 40, 0); }, Device::Touch},
        {"a key", [] { Key(SDLK_w, true); }, Device::Keyboard},
        {"a stick drifting at 0.3 changes nothing", [] { Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.3f); },
         Device::Keyboard},
        {"a stick pushed over", [] { Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.9f); }, Device::Gamepad},
        {"a mouse click", [] { MouseButton(SDL_BUTTON_LEFT, true); }, Device::Keyboard},
        {"a pad button", [] { PadButton(SDL_CONTROLLER_BUTTON_A, true); }, Device::Gamepad},
        {"the wheel", [] { Wheel(1); }, Device::Keyboard},
        {"SDL's mouse copy of a finger",
         [] {
             SDL_Event e{};
             e.type = SDL_MOUSEBUTTONDOWN;
             // SDL can make mouse events out of touches and marks them with this id. The mark is
             // all that separates this press from the plain click above, which names Keyboard.
             e.button.which = SDL_TOUCH_MOUSEID;
             e.button.button = SDL_BUTTON_LEFT;
             e.button.state = SDL_PRESSED;
             Push(e);
         },
         Device::Touch},
    };
    for (const Step& s : steps) {
        s.act();
        Frames(1);
        EXPECT_EQ(TouchControls::lastDevice(), s.expected) << s.what;
    }
}

// Keys are held on the touch-controls layer too, whichever device holds them: the keyboard's own key,
// a pad button bound to it, a trigger pulled past half way (the climb and sink keys).
TEST_F(SdlInputTest, KeysHeldByTheKeyboardPadButtonsAndTriggers) {
    struct Case {
        const char* what;
        void (*press)(bool down);
        KeyCode key;
    };
    // The trigger rows use values on either side of half way: 0.8 holds the key, and 0.2 lets it
    // go although the trigger is not fully back.
    const Case cases[] = {
        {"Space on the keyboard", [](bool down) { Key(SDLK_SPACE, down); }, KeyCode::Space},
        {"Left Ctrl on the keyboard", [](bool down) { Key(SDLK_LCTRL, down); }, KeyCode::LeftControl},
        {"the right trigger climbs",
         [](bool down) { Stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 0.8f : 0.2f); }, KeyCode::Space},
        {"the left trigger sinks",
         [](bool down) { Stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, down ? 1.0f : 0.0f); }, KeyCode::LeftControl},
        {"the left stick's click flies", [](bool down) { PadButton(SDL_CONTROLLER_BUTTON_LEFTSTICK, down); },
         KeyCode::F},
        {"a pad button holds its key", [](bool down) { PadButton(SDL_CONTROLLER_BUTTON_A, down); },
         KeyCode::G},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Space and LeftControl each appear in two rows, so a key left held by one row would be
        // noticed here before the next one presses it.
        EXPECT_FALSE(TouchControls::GetKey(c.key));
        c.press(true);
        Frames(1);
        EXPECT_TRUE(TouchControls::GetKey(c.key));
        Frames(3);
        EXPECT_TRUE(TouchControls::GetKey(c.key)) << "held, not a one-frame press";
        c.press(false);
        Frames(1);
        EXPECT_FALSE(TouchControls::GetKey(c.key));
    }
    Key(SDLK_SPACE, true);
    Frames(1);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Frames(1);
    EXPECT_FALSE(TouchControls::GetKey(KeyCode::Space)) << "its key-up will never come";
}

}  // namespace

// Two fingers spreading apart zoom in as the wheel turned away from the player does, by the change of
// their distance in screen heights; only a move while exactly two are down counts.
TEST_F(SdlInputTest, TwoFingersPinchingZoomLikeTheWheel) {
    // The expected zoom is worked out from 1280 by 720. With another screen size the test stops
    // here and does not report puzzling scroll values.
    ASSERT_EQ(engine::Screen::width, 1280);
    ASSERT_EQ(engine::Screen::height, 720);
    // Finger positions are fractions of the window, from 0 to 1 on both axes, so equal steps in x
    // and y are not equal distances on a wide screen.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    };
    struct Step {
        const char* what;
        std::vector<std::tuple<Uint32, SDL_FingerID, float, float>> events;
        float scroll;
    };
    // Fingers stay where the row before left them. Spreading starts with x at 0.3 and 0.6 and ends
    // at 0.2 and 0.8: the gap grows by 0.3 of the width, or 0.3 x 1280 / 720 = 0.533 heights.
    // Closing goes from 0.6 of the width, 1.067 heights, to 0.25 heights straight up, a change of
    // -0.817.
    const Step steps[] = {
        {"one finger dragging is no zoom", {{SDL_FINGERDOWN, 1, 0.4f, 0.5f}, {SDL_FINGERMOTION, 1, 0.3f, 0.5f}}, 0.0f},
        {"the second finger landing is no zoom", {{SDL_FINGERDOWN, 2, 0.6f, 0.5f}}, 0.0f},
        // 0.3 to 0.6 of the width apart on a 16:9 screen: from 0.53 to 1.07 screen heights.
        {"spreading them zooms in",
         {{SDL_FINGERMOTION, 1, 0.2f, 0.5f}, {SDL_FINGERMOTION, 2, 0.8f, 0.5f}},
         0.3f * 1280.0f / 720.0f},
        {"nothing moved: the frame's zoom is over", {}, 0.0f},
        {"closing them zooms out", {{SDL_FINGERMOTION, 2, 0.2f, 0.25f}}, -(0.6f * 1280.0f / 720.0f - 0.25f)},
        {"a third finger's moves are no zoom",
         {{SDL_FINGERDOWN, 3, 0.9f, 0.9f}, {SDL_FINGERMOTION, 1, 0.0f, 0.0f}, {SDL_FINGERUP, 3, 0.9f, 0.9f}},
         0.0f},
        {"one finger lifted: the other alone is no zoom",
         {{SDL_FINGERUP, 1, 0.0f, 0.0f}, {SDL_FINGERMOTION, 2, 0.9f, 0.9f}},
         0.0f},
    };
    for (const Step& s : steps) {
        for (const auto& [type, id, x, y] : s.events) finger(type, id, x, y);
        // A row without events still runs a frame, which shows that the zoom of the row before
        // does not linger.
        Frames(1);
        EXPECT_NEAR(Touch("Mouse ScrollWheel"), s.scroll, 1e-4f) << s.what;
        EXPECT_FLOAT_EQ(Touch("Mouse X"), 0.0f) << s.what << ": the look axes are the drag area's";
    }
    Wheel(1);
    finger(SDL_FINGERDOWN, 1, 0.9f, 0.4f);   // half a screen height over the other one at (0.9, 0.9)
    finger(SDL_FINGERMOTION, 2, 0.9f, 1.0f);  // and now 0.6 apart
    Frames(1);
    // The wheel notch gives 0.1 and the pinch 0.6 - 0.5 = 0.1. The finger that lands only sets the
    // starting distance and adds nothing itself.
    EXPECT_NEAR(Touch("Mouse ScrollWheel"), 0.1f + 0.1f, 1e-4f)
        << "a wheel notch and a pinch in one frame add up";
}
