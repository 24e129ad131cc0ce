#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>

#include "engine/platform/Log.h"

extern char** environ;

namespace engine {
namespace {
struct State {
    bool quit = false;
    bool launch = false;
    std::vector<std::string> urls;
    std::vector<pid_t> children;  // launched xdg-open processes not yet reaped
};
State& S() {
    static State s;
    return s;
}
// Collects the browser launchers that have finished, so none lingers as a zombie.
void ReapChildren(State& s, bool wait) {
    std::erase_if(s.children, [wait](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, wait ? 0 : WNOHANG) != 0;
    });
}

}  // namespace

int Application::targetFrameRate = -1;

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
const std::string& Application::lastUrl() {
    static const std::string none;
    return S().urls.empty() ? none : S().urls.back();
}
const std::vector<std::string>& Application::openedUrls() { return S().urls; }
void Application::SetLaunchUrls(bool launch) { S().launch = launch; }

void Application::Reset() {
    ReapChildren(S(), true);
    S() = State();
    targetFrameRate = -1;
}

bool Application::IsOpenableUrl(const std::string& url) {
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    std::string scheme = url.substr(0, schemeEnd);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    std::size_t hostStart = schemeEnd + 3;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '-') return false;
    // Printable ASCII without spaces or quotes: a real link percent-encodes everything else.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

void Application::OpenURL(const std::string& url) {
    State& s = S();
    s.urls.push_back(url);
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenURL refused '" + url + "': only plain http and https links are opened");
        return;
    }
    if (!s.launch) {
        Log::Info("OpenURL " + url + " (recorded, not opened)");
        return;
    }
    // xdg-open gets the link as its one argument; no shell is involved, so nothing in it is interpreted.
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning("OpenURL " + url + ": cannot start xdg-open: " + std::strerror(rc));
        return;
    }
    Log::Info("OpenURL " + url);
    // xdg-open hands the link to the browser and exits; it is reaped later without blocking a frame.
    s.children.push_back(pid);
    ReapChildren(s, false);
}

}  // namespace engine
