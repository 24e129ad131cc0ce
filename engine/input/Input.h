#pragma once
// Input: the engine's own keyboard and mouse, for components that read the devices directly rather than
// the touch-controls layer: keys held / pressed / released this frame, mouse buttons, the pointer, and
// the axes "Horizontal" and "Vertical" (arrows or WASD, smoothed) plus the mouse deltas "Mouse X",
// "Mouse Y", "Mouse ScrollWheel". It is a world system like TouchControls; the input pump (SdlInput)
// feeds it. With no Input in the current world nothing is held and every axis reads 0.
#include <array>
#include <cstddef>
#include <string>

#include "engine/core/System.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input : public System {
  public:
    // Left, right, middle, back, forward: button i is also the key Mouse<i>.
    static constexpr int kMouseButtonCount = 5;

    // Horizontal/Vertical move toward the held direction at `sensitivity` and back to 0 at `gravity`
    // per second of unscaled time (a paused game still steers its menus); the mouse axes are this
    // frame's deltas. An unknown name reads 0 (logged once per name).
    static float GetAxis(const std::string& axisName);
    // Horizontal/Vertical straight from the keys: -1, 0 or 1.
    static float GetAxisRaw(const std::string& axisName);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner of the screen, y up; z is 0.
    static Vector3 mousePosition();
    static bool anyKey();      // some key or mouse button is held
    static bool anyKeyDown();  // some key or mouse button went down this frame

    float sensitivity = 3.0f;  // axis units per second toward a held direction
    float gravity = 3.0f;      // axis units per second back to 0 once nothing is held
    bool snap = true;          // pressing the opposite direction starts from 0 instead of sliding through it

    // The pump's feed, called while the frame's input is gathered (System::BeginFrame): a change shows
    // in the frame under way. SetKey returns whether the key changed (a repeat or a stray release does not).
    bool SetKey(KeyCode key, bool down);
    void SetMouseButton(int button, bool down);
    void SetMousePosition(const Vector3& pixels);
    // Adds to this frame's delta of "Mouse X" (0), "Mouse Y" (1) or "Mouse ScrollWheel" (2).
    void AddMouseDelta(int axis, float delta);
    // Every held key and button goes up (the window lost the focus: its key-ups will never come).
    void ReleaseAll();
    bool KeyHeld(KeyCode key) const;
    // -1, 0 or 1 from the held keys: axis 0 Horizontal, 1 Vertical.
    float KeyboardAxis(int axis) const;

    void EndFrame() override;

  private:
    static Input* Current();
    static int AxisOf(const std::string& axisName, const char* where);
    // Advances the smoothed axes once per frame, on the frame's first read or at its end.
    void Sync();
    float MouseDelta(int axis) const;

    std::array<bool, kKeyCodeCount> held_{};
    std::array<int, kKeyCodeCount> downFrame_ = Unset();
    std::array<int, kKeyCodeCount> upFrame_ = Unset();
    int anyDownFrame_ = -1;
    std::array<float, 2> smoothed_{};
    int syncedFrame_ = -1;
    std::array<float, 3> mouseDelta_{};
    int mouseDeltaFrame_ = -1;
    Vector3 mousePosition_;

    static std::array<int, kKeyCodeCount> Unset() {
        std::array<int, kKeyCodeCount> a;
        a.fill(-1);
        return a;
    }
};

}  // namespace engine
