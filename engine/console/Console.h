#pragma once
// Console: runs scenario lines against a world (the command language of the scenario files and of the
// headless console). Frames advance only when a command asks for them, by a fixed step.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

class Store;
class World;

class Console {
public:
    struct Options {
        std::string source = "stdin";  // named in FAIL and ERROR lines
        float frameStep = 1.0f / 60.0f;  // seconds of unscaled time per frame
        // A person at a terminal (or a tmux-driven check): one reply per command, and an error or a failed
        // expectation does not end the run.
        bool interactive = false;
        // `prefs clear` erases every key; it is refused unless the store is a test store.
        bool testStore = false;
    };

    Console(World& world, Store* store, std::ostream& out, Options options);

    // Runs every line of `in`, then prints the closing count line. Returns the exit code: 0 when no
    // expectation failed and no error occurred.
    int Run(std::istream& in);
    // One line; false when the run is to stop (quit, or an error or failure in a script).
    bool RunLine(const std::string& line, int lineNumber);
    // The closing line, `scenario: N passed, M failed`, and the exit code.
    int Finish();

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    bool errored() const { return errored_; }

private:
    void Execute(const std::vector<std::string>& words);
    void Prefs(const std::vector<std::string>& words);
    void Expect(const std::vector<std::string>& words);
    void Until(const std::vector<std::string>& words);
    void Call(const std::vector<std::string>& words);
    void Spawn(const std::vector<std::string>& words);
    void Ads(const std::vector<std::string>& words);
    void ExpectAdsShown(const std::vector<std::string>& words);
    void Help();

    void Step(int frames);
    void AdvanceGameTime(double seconds);
    void AdvanceRealTime(double seconds);
    // Counts an expectation; a failed one prints its FAIL line.
    void Check(bool held, const std::string& what, const std::string& actual, const std::string& op,
               const std::string& expected);
    void Reply(const std::string& text);

    World& world_;
    Store* store_;
    std::ostream& out_;
    Options options_;
    int line_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    bool errored_ = false;
    bool stop_ = false;
    bool finished_ = false;
    std::uint64_t logMark_ = 0;
    std::uint64_t soundMark_ = 0;  // moved by `sounds` and `expect sound`
    // Ads shown per network and kind up to the previous `expect ads shown` of that pair (or the start).
    std::array<std::array<long long, 4>, 3> adsShownMark_{};
};

}  // namespace engine
