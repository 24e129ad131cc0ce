#pragma once
// Application: what game code asks of the program around it: quitting, opening a link in the system
// browser, the frame rate it would like. Headless runs only record what was asked.
#include <string>
#include <vector>

namespace engine {

class Application {
public:
    // Asks the main loop to end after this frame.
    static void Quit();
    static bool quitRequested();

    // Opens an http or https link in the system browser (xdg-open, started with an argument vector:
    // no shell ever sees the text). Anything else is refused with one log line. Headless, or before
    // SetLaunchUrls(true), links are only recorded.
    static void OpenURL(const std::string& url);
    // The last link asked for (refused or not) and every one of them, oldest first.
    static const std::string& lastUrl();
    static const std::vector<std::string>& openedUrls();
    // Whether OpenURL really launches the browser; the windowed app turns this on.
    static void SetLaunchUrls(bool launch);

    // True when `url` is an http(s) link that is safe to hand to the browser: a scheme, "://", a host,
    // printable characters only.
    static bool IsOpenableUrl(const std::string& url);

    // Frames per second the game would like; -1 lets the platform choose. Headless runs ignore it.
    static int targetFrameRate;

    // Forgets quit requests and recorded links (a fresh run, or a test).
    static void Reset();
};

}  // namespace engine
