/*
 * Turns argv into AppOptions in one pass, then checks the flags against each other. A value may
 * follow its flag inline (--seed=7) or as the next argument (--seed 7), and the lambdas in Parse
 * hide that difference from the branches. The first problem stops parsing with an error text, and
 * out keeps what was stored up to then. Ad policies take two steps: Parse checks their words and
 * keeps them, and ApplyAdPolicies sets them on the simulated networks once the world has been
 * built.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "engine/console/ConsoleError.h"
#include "engine/console/ConsoleWords.h"
#include "engine/sdk/AdNetworks.h"
#include "engine/sdk/SimulatedAdNetwork.h"

namespace {

constexpr const char* kAdPolicyShape =
    "--ad-policy expects \"NET fill=always|never|P latency=S outcome=manual|complete|skip|fail\" "
    "(NET: search, social or video)";

// One --ad-policy value, cut into words as the console cuts `ads policy NET ...`, and checked by the
// same parser the console uses.
bool ParseAdPolicy(std::string_view value, AppOptions::AdPolicyFlag& out, std::string& error) {
    std::vector<std::string> words;
    try {
        // Split reports bad input by throwing, while Parse reports it by returning false, so the
        // exception becomes an error text here.
        words = engine::ConsoleWords::Split(value);
    } catch (const engine::ConsoleError& e) {
        error = std::string(kAdPolicyShape) + ", got '" + std::string(value) + "': " + e.what();
        return false;
    }
    // The network name plus one to three settings, since there are three keys: fill, latency and
    // outcome.
    if (words.size() < 2 || words.size() > 4) {
        error = std::string(kAdPolicyShape) + ", got '" + std::string(value) + "'";
        return false;
    }
    auto network = engine::AdNetworkFromName(words[0]);
    if (!network) {
        error = "--ad-policy: unknown ad network '" + words[0] + "' (search, social, video)";
        return false;
    }
    out.network = *network;
    // The network name is left out: "social fill=never latency=2" puts the network in out.network
    // and the two settings in out.words, which is the form AdPolicy::Parse takes.
    out.words.assign(words.begin() + 1, words.end());
    // Only the verdict matters here and the parsed policy is dropped. ApplyAdPolicies parses the
    // same words again, on top of the policy the network has by then.
    engine::AdPolicy check;
    std::string why;
    if (!engine::AdPolicy::Parse(out.words, check, why)) {
        error = "--ad-policy " + words[0] + ": " + why;
        return false;
    }
    return true;
}

// True only when the whole text is one number that fits T: "12" passes, while "12s", "+12", " 12"
// and an empty text fail, as does a minus sign for an unsigned T. Limits narrower than the type
// are the caller's job.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The defaults quoted in this text are written by hand, so a change to seed or frameStep in
// AppOptions, or to a flag in Parse, has to be repeated here.
std::string AppOptions::Usage() {
    return "usage: herocity [options]\n"
           "\n"
           "  --headless            run without a window, at a fixed frame step, as fast as the CPU allows;\n"
           "                        reads console commands from standard input, or runs a short demo when\n"
           "                        there is no input\n"
           "  --script FILE         with --headless (or --windowed: in a window) run the scenario FILE; exit "
           "0\n"
           "                        only if every expectation held\n"
           "  --windowed            play in a window\n"
           "  --fullscreen          play full screen\n"
           "  --resolution WxH      window size, e.g. 1280x720\n"
           "  --bench-frames N      in the window: run N frames (after the --script, if any) and print the\n"
           "                        mean and 99th-percentile frame times\n"
           "  --seed N              seed of the random source (default 1)\n"
           "  --data-dir DIR        saved progress, logs and screenshots (default $XDG_DATA_HOME/herocity,\n"
           "                        else ~/.local/share/herocity)\n"
           "  --dt SECONDS          headless frame step (default 1/60)\n"
           "  --action rescue|street  force which action scene is scene 1 (default: the mode chosen in\n"
           "                        the menu, rescue until one is; an endless run is a street fight)\n"
           "  --ad-policy \"NET KEY=VALUE ...\"\n"
           "                        how a simulated ad network behaves, as the console's `ads policy`:\n"
           "                        NET search|social|video, fill=always|never|P latency=S\n"
           "                        outcome=manual|complete|skip|fail; repeatable, applied in order\n"
           "  --help                show this text\n";
}

// The program name in argv[0] is skipped, so argc must be at least 1. A repeated flag replaces its
// earlier value, except --ad-policy, which adds to the list. --help does not end the pass, so a
// bad flag after it is still an error.
bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view flag = args[i];
        std::string_view value;
        bool inlineValue = false;
        // Only the first '=' splits, and only behind "--": "--ad-policy=social fill=never" gives
        // the flag --ad-policy and the value "social fill=never", whose own '=' stays intact.
        if (auto eq = flag.find('='); flag.substr(0, 2) == "--" && eq != std::string_view::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        // Puts the flag's value in value. Taking it from the next argument also advances i, so the
        // loop does not read that argument as a flag. An empty inline value, as in --seed=, counts
        // as present.
        auto take = [&](const char* what) {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs " + what;
                return false;
            }
            value = args[++i];
            return true;
        };
        // A flag whose value is a path: present and not empty.
        auto takePath = [&](const char* what, std::filesystem::path& into) {
            if (!take(what)) return false;
            // In AppOptions an empty path means the flag was not given, so --script= would quietly
            // drop the script and --data-dir= would select the default directory.
            if (value.empty()) {
                error = std::string(flag) + " needs " + what;
                return false;
            }
            into = std::string(value);
            return true;
        };
        // A switch is on by being present, so --headless=no is refused instead of being taken as
        // on.
        auto noValue = [&] {
            if (!inlineValue) return true;
            error = std::string(flag) + " takes no value";
            return false;
        };

        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return false;
            out.help = true;
        } else if (flag == "--headless") {
            if (!noValue()) return false;
            out.headless = true;
        } else if (flag == "--windowed") {
            if (!noValue()) return false;
            out.windowed = true;
        } else if (flag == "--fullscreen") {
            if (!noValue()) return false;
            out.fullscreen = true;
        } else if (flag == "--script") {
            if (!takePath("a file", out.script)) return false;
        } else if (flag == "--resolution") {
            if (!take("a size WxH")) return false;
            // 1280x720 splits at index 4 into 1280 and 720. 1280x720x2 fails because the rest,
            // 720x2, is not wholly a number. Width and height are stored only after both pass,
            // since WindowedRun::Open tests the width alone before using the pair.
            auto x = value.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !ParseNumber(value.substr(0, x), w) ||
                !ParseNumber(value.substr(x + 1), h) || w < 320 || h < 200 || w > 16384 || h > 16384) {
                error = "--resolution expects WxH with W 320..16384 and H 200..16384 (e.g. 1280x720), got '" +
                        std::string(value) + "'";
                return false;
            }
            out.width = w;
            out.height = h;
        } else if (flag == "--bench-frames") {
            if (!take("a number of frames")) return false;
            // 0 is refused because it is the field's default and means that no benchmark was asked
            // for.
            if (!ParseNumber(value, out.benchFrames) || out.benchFrames < 1 || out.benchFrames > 1000000) {
                error =
                    "--bench-frames expects a number of frames 1..1000000, got '" + std::string(value) + "'";
                return false;
            }
        } else if (flag == "--seed") {
            if (!take("a number")) return false;
            if (!ParseNumber(value, out.seed)) {
                error =
                    "--seed expects a whole number 0..18446744073709551615, got '" + std::string(value) + "'";
                return false;
            }
        } else if (flag == "--data-dir") {
            if (!takePath("a directory", out.dataDir)) return false;
        } else if (flag == "--dt") {
            if (!take("seconds")) return false;
            double dt = 0;
            // Below 1e-4 s a step rounds towards 0 as a float (1e-50 is 0: time would stand still) and the
            // console's 1,000,000-frame cap is spent within 100 s of game time; above 0.25 s the frame
            // clamp (1/3 s) is close and physics already takes 12 fixed steps per frame.
            if (!ParseNumber(value, dt) || !(dt >= 1e-4 && dt <= 0.25)) {
                error = "--dt expects seconds per frame 0.0001..0.25 (e.g. 0.0166667), got '" +
                        std::string(value) + "'";
                return false;
            }
            out.frameStep = static_cast<float>(dt);
        } else if (flag == "--action") {
            if (!take("rescue or street")) return false;
            if (value != "rescue" && value != "street") {
                error = "--action expects rescue or street, got '" + std::string(value) + "'";
                return false;
            }
            out.action = std::string(value);
        } else if (flag == "--ad-policy") {
            if (!take("\"NET KEY=VALUE ...\"")) return false;
            AdPolicyFlag policy;
            if (!ParseAdPolicy(value, policy, error)) return false;
            out.adPolicies.push_back(std::move(policy));
        } else {
            // The message quotes args[i], not flag, because flag has already lost any "=value"
            // part.
            error = "unknown option '" + std::string(args[i]) + "'";
            return false;
        }
    }
    // These checks wait until all flags are read, so the order of the flags does not matter.
    if (out.windowed && out.fullscreen) {
        error = "--windowed and --fullscreen cannot be used together";
        return false;
    }
    if (!out.script.empty() && !out.headless && !out.windowed && !out.fullscreen) {
        error = "--script needs --headless (no window) or --windowed (in a window)";
        return false;
    }
    if (out.benchFrames > 0 && out.headless) {
        error = "--bench-frames times frames in a window: drop --headless";
        return false;
    }
    return true;
}

bool AppOptions::ApplyAdPolicies(engine::AdNetworks& networks, std::string& error) const {
    for (const AdPolicyFlag& flag : adPolicies) {
        engine::SimulatedAdNetwork* sim = networks.Simulated(flag.network);
        // Policies set by earlier flags stay in place when a later one fails; RunApp then ends
        // with code 2 before any scene is run.
        if (!sim) {
            error = std::string("--ad-policy: the ") + engine::AdNetworkName(flag.network) +
                    " network is not simulated in this build";
            return false;
        }
        // Starting from the current policy lets flags for one network build up: "social
        // fill=never" followed by "social latency=2" leaves both in force.
        engine::AdPolicy policy = sim->policy();
        if (!engine::AdPolicy::Parse(flag.words, policy, error)) return false;  // checked when parsed
        sim->SetPolicy(policy);
    }
    return true;
}
