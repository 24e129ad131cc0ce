#pragma once
// Screen: the size and orientation of what the game is drawn on, in pixels. The window sets it; headless
// runs keep a landscape 1280x720.
namespace engine {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown, AutoRotation };

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    static inline bool fullScreen = false;
};

}  // namespace engine
