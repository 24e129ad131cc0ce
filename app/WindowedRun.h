#pragma once
// WindowedRun: `herocity` in a window: the renderer and the input pump join the world, screenshots read
// the window, sound goes to the audio device when a person plays, and then either a scenario runs with the
// window open (--script), or the game plays from scene 0 until the window closes or the game quits;
// --bench-frames then times N more frames.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/AppOptions.h"

namespace engine {
class Window;
class World;
}  // namespace engine

class WindowedRun {
  public:
    // The window for these options, or null with `error` set.
    static std::unique_ptr<engine::Window> Open(const AppOptions& options, std::string& error);

    // Runs on `world` in `window` (which must outlive the world: the renderer draws into it until the
    // world goes). `runScript` runs the --script console; its code ends the run when not 0.
    static int Run(engine::World& world, engine::Window& window, const AppOptions& options,
                   const std::function<int()>& runScript, std::ostream& out);
};
