#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

namespace engine {

static_assert(static_cast<int>(GamepadButton::A) == SDL_CONTROLLER_BUTTON_A &&
                  static_cast<int>(GamepadButton::Start) == SDL_CONTROLLER_BUTTON_START &&
                  static_cast<int>(GamepadButton::RightShoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER &&
                  static_cast<int>(GamepadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
              "GamepadButton follows SDL's button numbering");

namespace {

using Source = TouchControls::Source;

KeyCode Offset(KeyCode first, int i) {
    return static_cast<KeyCode>(static_cast<int>(first) + i);
}

KeyCode FromSdlKey(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return Offset(KeyCode::A, sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return Offset(KeyCode::Alpha0, sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return Offset(KeyCode::F1, sym - SDLK_F1);
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return Offset(KeyCode::Keypad1, sym - SDLK_KP_1);
    switch (sym) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        default:
            return KeyCode::None;
    }
}

// Keys by what is printed on them (the layout's key code), so "G" is the key labelled G; an event that
// carries no code we know (some synthesized ones carry only the position) is read by its position.
KeyCode FromSdl(const SDL_Keysym& keysym) {
    KeyCode key = FromSdlKey(keysym.sym);
    if (key == KeyCode::None && keysym.scancode != SDL_SCANCODE_UNKNOWN)
        key = FromSdlKey(SDL_GetKeyFromScancode(keysym.scancode));
    return key;
}

// SDL numbers mouse buttons from 1 (left, middle, right, back, forward); ours go left, right, middle.
int FromSdlButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

float StickValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// A stick's position with a round dead zone: inside it reads 0; past it the length ramps from 0 at the
// edge of the zone to 1 at full deflection, so a slight push gives a slight move and there is no jump.
void DeadZone(float& x, float& y, float zone) {
    float length = std::sqrt(x * x + y * y);
    if (length <= zone || zone >= 1.0f) {
        x = y = 0.0f;
        return;
    }
    float scaled = (std::min(length, 1.0f) - zone) / (1.0f - zone);
    x *= scaled / length;
    y *= scaled / length;
}

float Stronger(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

void WarnOnce(bool& warned, const std::string& text) {
    if (warned) return;
    warned = true;
    Log::Warning(text);
}

bool gWarnedEvents = false;
bool gWarnedControllers = false;

}  // namespace

struct SdlInput::Devices {
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;  // null for a pad known only from its events
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
        std::array<bool, kGamepadButtonCount> buttons{};
    };
    Pad& PadOf(SDL_JoystickID id) {
        for (Pad& pad : pads)
            if (pad.id == id) return pad;
        pads.push_back(Pad{});
        pads.back().id = id;
        return pads.back();
    }
    void Open(int deviceIndex) {
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        if (!controller) {
            Log::Warning(std::string("input: cannot open game controller ") + std::to_string(deviceIndex) +
                         ": " + SDL_GetError());
            return;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        Pad& pad = PadOf(id);
        if (pad.controller) {
            SDL_GameControllerClose(controller);  // already open (SDL announces each pad once, but be sure)
            return;
        }
        pad.controller = controller;
        const char* name = SDL_GameControllerName(controller);
        Log::Info(std::string("input: game controller connected: ") + (name ? name : "unnamed"));
    }
    void Remove(SDL_JoystickID id) {
        std::erase_if(pads, [&](Pad& pad) {
            if (pad.id != id) return false;
            if (pad.controller) SDL_GameControllerClose(pad.controller);
            return true;
        });
    }

    bool events = false;       // SDL_INIT_EVENTS is ours to quit
    bool controllers = false;  // SDL_INIT_GAMECONTROLLER is ours to quit
    std::vector<Pad> pads;
    std::vector<SDL_Event> inbox;
    float motionX = 0.0f, motionY = 0.0f;  // pointer motion this frame, pixels, y down
    float wheel = 0.0f;                    // notches this frame, positive away from the player
    // The fingers on the screen (window fractions) and how much two of them spread apart this frame
    // (screen heights; negative when they close).
    struct Finger {
        SDL_FingerID id;
        float x, y;
    };
    std::vector<Finger> fingers;
    float pinch = 0.0f;
    // The distance between the two fingers, in screen heights (0 unless exactly two are down).
    float Spread() const {
        if (fingers.size() != 2) return 0.0f;
        const float aspect = Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
        const float dx = (fingers[0].x - fingers[1].x) * aspect, dy = fingers[0].y - fingers[1].y;
        return std::sqrt(dx * dx + dy * dy);
    }
    void Touch(const SDL_TouchFingerEvent& f, bool down) {
        auto at = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& g) { return g.id == f.fingerId; });
        if (!down) {
            if (at != fingers.end()) fingers.erase(at);
            return;
        }
        // Only a move of one of exactly two fingers pinches: a third finger landing, or one lifting, is no zoom.
        const bool pinching = fingers.size() == 2 && at != fingers.end();
        const float before = Spread();
        if (at == fingers.end()) {
            fingers.push_back({f.fingerId, f.x, f.y});
            return;
        }
        at->x = f.x;
        at->y = f.y;
        if (pinching) pinch += Spread() - before;
    }
};

SdlInput::SdlInput() : devices_(std::make_unique<Devices>()) {
    bindings_.fill(KeyCode::None);
    BindButton(GamepadButton::A, KeyCode::G);
    BindButton(GamepadButton::B, KeyCode::H);
    BindButton(GamepadButton::X, KeyCode::K);
    BindButton(GamepadButton::Y, KeyCode::E);
    BindButton(GamepadButton::LeftShoulder, KeyCode::R);
    BindButton(GamepadButton::RightShoulder, KeyCode::T);
    BindButton(GamepadButton::LeftStick, KeyCode::F);
    BindButton(GamepadButton::Start, KeyCode::Escape);

    // Ctrl-C in the terminal should still end the program rather than become a quit event nobody reads;
    // a program that wants SDL's handlers sets the hint itself before this.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        WarnOnce(gWarnedEvents, std::string("input: SDL's event subsystem did not start (") + SDL_GetError() +
                                    "): keyboard, mouse and game controllers are off");
        return;
    }
    devices_->events = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        WarnOnce(gWarnedControllers, std::string("input: SDL's game-controller subsystem did not start (") +
                                         SDL_GetError() + "): game controllers are off");
        return;
    }
    devices_->controllers = true;
}

SdlInput::~SdlInput() {
    for (auto& pad : devices_->pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    devices_->pads.clear();
    if (devices_->controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (devices_->events) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool SdlInput::available() const {
    return devices_->events;
}

void SdlInput::BindButton(GamepadButton button, KeyCode key) {
    int b = static_cast<int>(button);
    if (b >= 0 && b < kGamepadButtonCount) bindings_[b] = key;
}

KeyCode SdlInput::BoundKey(GamepadButton button) const {
    int b = static_cast<int>(button);
    return b >= 0 && b < kGamepadButtonCount ? bindings_[b] : KeyCode::None;
}

void SdlInput::SetPolling(bool poll) {
    polling_ = poll;
}

void SdlInput::SetForward(std::function<void(const SDL_Event&)> forward) {
    forward_ = std::move(forward);
}

void SdlInput::Handle(const SDL_Event& event) {
    devices_->inbox.push_back(event);
}

void SdlInput::BeginFrame() {
    World* world = World::Current();
    if (!devices_->events || !world) return;
    TouchControls& touch = world->EnsureSystem<TouchControls>();
    Input& input = world->EnsureSystem<Input>();
    devices_->motionX = devices_->motionY = devices_->wheel = devices_->pinch = 0.0f;

    // Events handed in by the window first (they were polled earlier), then whatever is queued now.
    std::vector<SDL_Event> inbox;
    inbox.swap(devices_->inbox);
    for (const SDL_Event& event : inbox) Use(event, touch, input);
    if (polling_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            Use(event, touch, input);
            if (forward_) forward_(event);
        }
    }
    FeedTouchLayer(touch, input);
}

void SdlInput::Use(const SDL_Event& event, TouchControls& touch, Input& input) {
    Devices& d = *devices_;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key = FromSdl(event.key.keysym);
            if (key == KeyCode::None || event.key.repeat) break;
            bool down = event.type == SDL_KEYDOWN;
            if (input.SetKey(key, down) && down) touch.KeyWentDown(key);
            touch.SetKeyHeld(Source::Keyboard, key, down);
            if (down) touch.UseDevice(TouchControls::Device::Keyboard);
            break;
        }
        case SDL_MOUSEMOTION: {
            d.motionX += static_cast<float>(event.motion.xrel);
            d.motionY += static_cast<float>(event.motion.yrel);
            input.AddMouseDelta(0, static_cast<float>(event.motion.xrel) * settings.mouseAxisPerPixel);
            input.AddMouseDelta(1, -static_cast<float>(event.motion.yrel) * settings.mouseAxisPerPixel);
            // Screen pixels from the bottom-left; SDL gives window coordinates from the top-left, which on a
            // high-density display are fewer than the pixels drawn.
            float x = static_cast<float>(event.motion.x), y = static_cast<float>(event.motion.y);
            float height = static_cast<float>(Screen::height);
            if (SDL_Window* window = SDL_GetWindowFromID(event.motion.windowID)) {
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                if (w > 0 && h > 0) {
                    x *= static_cast<float>(Screen::width) / static_cast<float>(w);
                    y *= height / static_cast<float>(h);
                }
            }
            input.SetMousePosition(Vector3(x, height - y, 0.0f));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL copies each finger as a mouse press: that one is a touch.
            if (event.type == SDL_MOUSEBUTTONDOWN)
                touch.UseDevice(event.button.which == SDL_TOUCH_MOUSEID ? TouchControls::Device::Touch
                                                                        : TouchControls::Device::Keyboard);
            input.SetMouseButton(FromSdlButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            float notches =
                event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            d.wheel += notches;
            if (notches != 0.0f) touch.UseDevice(TouchControls::Device::Keyboard);
            input.AddMouseDelta(2, notches * settings.scrollPerNotch);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (d.controllers) d.Open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            d.Remove(event.cdevice.which);
            break;
        case SDL_FINGERDOWN:
            touch.UseDevice(TouchControls::Device::Touch);
            d.Touch(event.tfinger, true);
            break;
        case SDL_FINGERMOTION:
            d.Touch(event.tfinger, true);
            break;
        case SDL_FINGERUP:
            d.Touch(event.tfinger, false);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
                const float value = StickValue(event.caxis.value);
                d.PadOf(event.caxis.which).axes[event.caxis.axis] = value;
                if (std::fabs(value) >= settings.padUseDeflection)
                    touch.UseDevice(TouchControls::Device::Gamepad);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int b = event.cbutton.button;
            if (b >= kGamepadButtonCount) break;  // paddles, touchpad clicks: not bound to anything
            bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            bool& held = d.PadOf(event.cbutton.which).buttons[b];
            if (down && !held) touch.KeyWentDown(bindings_[b]);
            held = down;
            if (down) touch.UseDevice(TouchControls::Device::Gamepad);
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus never send their key-up here.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.ReleaseAll();
                touch.ReleaseKeys(Source::Keyboard);
            }
            break;
        default:
            break;
    }
}

void SdlInput::FeedTouchLayer(TouchControls& touch, const Input& input) {
    const Devices& d = *devices_;
    touch.SetSourceAxis(Source::Keyboard, TouchControls::kHorizontal, input.KeyboardAxis(0));
    touch.SetSourceAxis(Source::Keyboard, TouchControls::kVertical, input.KeyboardAxis(1));

    bool looking =
        settings.lookButton < 0 ||
        input.KeyHeld(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + settings.lookButton));
    float scale = looking ? settings.mouseAxisPerPixel : 0.0f;
    touch.SetSourceAxis(Source::Mouse, TouchControls::kMouseX, d.motionX * scale);
    touch.SetSourceAxis(Source::Mouse, TouchControls::kMouseY, -d.motionY * scale);
    // Spreading two fingers apart zooms in, as the wheel turned away from the player does.
    touch.SetSourceAxis(Source::Mouse, TouchControls::kScrollWheel,
                        d.wheel * settings.scrollPerNotch + d.pinch * settings.scrollPerPinchHeight);

    // Several pads at once: each axis follows whichever pad pushes it hardest. SDL's stick y grows
    // downwards; ours grows up (forward, look up).
    float moveX = 0.0f, moveY = 0.0f, lookX = 0.0f, lookY = 0.0f;
    // The pads' held keys are made afresh each frame from their buttons and triggers (a pad unplugged
    // while a button was down lets go of it this way).
    touch.ReleaseKeys(Source::Gamepad);
    for (const Devices::Pad& pad : d.pads) {
        for (int b = 0; b < kGamepadButtonCount; ++b)
            if (pad.buttons[b]) touch.SetKeyHeld(Source::Gamepad, bindings_[b], true);
        if (pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] >= settings.triggerPull)
            touch.SetKeyHeld(Source::Gamepad, settings.rightTriggerKey, true);
        if (pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] >= settings.triggerPull)
            touch.SetKeyHeld(Source::Gamepad, settings.leftTriggerKey, true);
        float lx = pad.axes[SDL_CONTROLLER_AXIS_LEFTX], ly = -pad.axes[SDL_CONTROLLER_AXIS_LEFTY];
        float rx = pad.axes[SDL_CONTROLLER_AXIS_RIGHTX], ry = -pad.axes[SDL_CONTROLLER_AXIS_RIGHTY];
        DeadZone(lx, ly, settings.stickDeadZone);
        DeadZone(rx, ry, settings.stickDeadZone);
        auto held = [&](GamepadButton b) { return pad.buttons[static_cast<int>(b)] ? 1.0f : 0.0f; };
        float padX = held(GamepadButton::DPadRight) - held(GamepadButton::DPadLeft);
        float padY = held(GamepadButton::DPadUp) - held(GamepadButton::DPadDown);
        moveX = Stronger(moveX, Stronger(lx, padX));
        moveY = Stronger(moveY, Stronger(ly, padY));
        lookX = Stronger(lookX, rx);
        lookY = Stronger(lookY, ry);
    }
    // The mouse axes are per-frame deltas, so a held stick turns by its speed times this frame's time.
    float look = settings.lookSpeed * Time::unscaledDeltaTime;
    touch.SetSourceAxis(Source::Gamepad, TouchControls::kHorizontal, moveX);
    touch.SetSourceAxis(Source::Gamepad, TouchControls::kVertical, moveY);
    touch.SetSourceAxis(Source::Gamepad, TouchControls::kMouseX, lookX * look);
    touch.SetSourceAxis(Source::Gamepad, TouchControls::kMouseY, lookY * look);
}

}  // namespace engine
