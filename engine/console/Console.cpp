/*
 * Runs a line-based command language against a live world, either as a scripted scenario or
 * interactively. RunLine splits a line into words and Execute dispatches on the first; commands
 * act on the world, advance it by whole frames, or pass a comparison to Check, which keeps the
 * pass and fail counts. Misuse is thrown as ConsoleError and reported in RunLine with the line
 * number. Log lines, sounds and ad shows are counted from marks that move forward as they are
 * read, so the order of commands matters. Finish prints the totals and gives the exit status.
 */
#include "engine/console/Console.h"

#include <cmath>
#include <istream>
#include <optional>
#include <ostream>

#include "engine/audio/AudioLog.h"
#include "engine/console/ConsoleError.h"
#include "engine/console/ConsoleRef.h"
#include "engine/console/ConsoleWords.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/sdk/AdNetworks.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/sdk/SimulatedVideoAds.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

// No command advances more than this many frames: 4.6 hours of game time at 1/60 s, far past any
// scenario (the longest run minutes), yet a few minutes of wall time at the street fight's frame cost. A
// wait that has not ended by then is reported instead of spinning for ever (at time scale 0 game time
// never grows), and `step` refuses more up front.
constexpr long long kMaxFrames = 1'000'000;
// `wait`, `wait-real` and `until ... within`: a day. A script that means more has a typo in it.
constexpr double kMaxWaitSeconds = 86'400.0;
constexpr double kApprox = 1e-3;  // `~=`

bool IsOp(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "~=";
}

// Compare treats an operator it does not recognise as >=, so callers must check the word here
// first.
void WantOp(const std::string& op) {
    if (!IsOp(op)) throw ConsoleError("expected a comparison (==, !=, <, <=, >, >=, ~=), got '" + op + "'");
}

// Floats read from single-precision fields: equal when they agree to float precision.
bool Close(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }
// The tolerance grows with the larger operand but is never below 1e-6: near 1000 it is 0.001, and
// between 0 and 0.5 it is 0.000001. Without the floor of 1, a value close to zero would almost
// never equal 0.
bool SameNumber(double a, double b) { return Close(a, b, 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)})); }

// A Vector2 is widened with z = 0, so under ~= a 2D value can be compared with a 3D one. Equal
// asks for matching kinds before it comes here.
std::optional<Vector3> AsVector(const Value& v) {
    if (v.kind() == Value::Kind::Vector3) return v.asVector3();
    if (v.kind() == Value::Kind::Vector2) return Vector3{v.asVector2().x, v.asVector2().y, 0.0f};
    return std::nullopt;
}

// Numbers are handled before the kinds are compared, so an integer and a float of the same size
// are equal. Vectors go component by component with the same tolerance, and whatever is left uses
// Value's own equality.
bool Equal(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return SameNumber(a.asFloat(), b.asFloat());
    if (a.kind() == b.kind() && AsVector(a)) {
        Vector3 x = *AsVector(a), y = *AsVector(b);
        return SameNumber(x.x, y.x) && SameNumber(x.y, y.y) && SameNumber(x.z, y.z);
    }
    // A template (or any named asset) compares with its name.
    if (a.kind() == Value::Kind::Asset && b.kind() == Value::Kind::String) return a.asAsset().name == b.asString();
    // Swapping puts the asset on the left, where the line above settles it, so the recursion is
    // one level deep.
    if (b.kind() == Value::Kind::Asset && a.kind() == Value::Kind::String) return Equal(b, a);
    return a == b;
}

// The ordering operators share the tolerance of ==, so for ordinary numbers exactly one of <, ==
// and > holds. Values 1.0000001 and 1.0000002 differ by less than 1e-6: < is false, while == and
// <= are true. Kinds an operator cannot handle raise an error instead of counting as a failed
// check.
bool Compare(const Value& actual, const std::string& op, const Value& expected) {
    if (op == "==") return Equal(actual, expected);
    if (op == "!=") return !Equal(actual, expected);
    if (op == "~=") {
        if (actual.isNumber() && expected.isNumber()) return Close(actual.asFloat(), expected.asFloat(), kApprox);
        auto x = AsVector(actual), y = AsVector(expected);
        if (x && y) return Close(x->x, y->x, kApprox) && Close(x->y, y->y, kApprox) && Close(x->z, y->z, kApprox);
        throw ConsoleError("~= compares numbers or vectors, not " + actual.ToString() + " and " + expected.ToString());
    }
    if (!actual.isNumber() || !expected.isNumber())
        throw ConsoleError(op + " compares numbers, not " + actual.ToString() + " and " + expected.ToString());
    double a = actual.asFloat(), b = expected.asFloat();
    if (op == "<") return a < b && !SameNumber(a, b);
    if (op == "<=") return a <= b || SameNumber(a, b);
    if (op == ">") return a > b && !SameNumber(a, b);
    return a >= b || SameNumber(a, b);
}

// A VALUE word: a literal, or a reference standing for its current value.
Value ValueOf(World& world, const std::string& word) {
    // Literals are tried first, so a word that reads as a literal is never looked up as a
    // reference. A reference that names nothing is an error here, even in places where a missing
    // left-hand side is tolerated.
    if (auto literal = ConsoleWords::Literal(word)) return *literal;
    ConsoleNode node = ConsoleRef::Resolve(world, word);
    if (node.kind == ConsoleNode::Kind::Missing) throw ConsoleError(node.why);
    return node.Get();
}

// What a stored key holds, or nothing for an absent key.
std::optional<Value> Stored(const Store& store, const std::string& key) {
    switch (store.KindOf(key)) {
        case Store::Kind::Absent: return std::nullopt;
        case Store::Kind::Int: return Value(store.GetInt(key));
        case Store::Kind::String: return Value(store.GetString(key));
    }
    return std::nullopt;
}

std::string Describe(const std::optional<Value>& v) { return v ? v->ToString() : "absent"; }

// Lets a name with spaces be given in quotes, while a simple one can be written bare.
std::string KeyWord(const std::string& word) { return ConsoleWords::IsQuoted(word) ? ConsoleWords::Unquote(word) : word; }

double Seconds(const std::string& word, const char* command) {
    auto s = ConsoleWords::Number(word);
    // The range test is written as a negated "inside", because a NaN fails both comparisons and is
    // therefore refused; testing for "outside" would let it through.
    if (!s || !(*s >= 0 && *s <= kMaxWaitSeconds))
        throw ConsoleError(std::string(command) + " takes seconds 0..86400 (a day), got '" + word + "'");
    return *s;
}

void WantWords(const std::vector<std::string>& w, std::size_t n, const char* form) {
    if (w.size() != n) throw ConsoleError(std::string("expected: ") + form);
}

}  // namespace

// Both marks start at the latest sequence number, so log lines and sounds from before the console
// existed do not satisfy its first expect.
Console::Console(World& world, Store* store, std::ostream& out, Options options)
    : world_(world),
      store_(store),
      out_(out),
      options_(std::move(options)),
      logMark_(Log::LastSeq()),
      soundMark_(AudioLog::LastSeq()) {
    // Counts start from what the world's networks have shown so far (nothing, unless they ran before).
    if (auto* ads = world_.GetSystem<AdNetworks>()) {
        for (AdNetwork n : {AdNetwork::Search, AdNetwork::Social, AdNetwork::Video})
            if (SimulatedAdNetwork* sim = ads->Simulated(n))
                for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::Video})
                    adsShownMark_[static_cast<int>(n)][static_cast<int>(k)] = sim->ShownCount(k);
    }
}

// Blank lines count too, which keeps the number in a message equal to the line in the script.
// Reading ends at the end of input or as soon as RunLine returns false, and the summary is printed
// in both cases.
int Console::Run(std::istream& in) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        if (!RunLine(line, ++number)) break;
    }
    return Finish();
}

// The flag makes the summary print once, however often this is called, while the status is worked
// out each time. Errors are not part of the failed count: a script that stops on a bad command can
// print "3 passed, 0 failed" and still return 1.
int Console::Finish() {
    if (!finished_) {
        finished_ = true;
        out_ << "scenario: " << passed_ << " passed, " << failed_ << " failed" << std::endl;
    }
    return failed_ == 0 && !errored_ ? 0 : 1;
}

// Returns whether to read on. Only ConsoleError is caught, so any other exception leaves the
// console; code called from a command has to translate its own failures. In interactive mode an
// error is printed and the session continues, but it still makes the final status 1.
bool Console::RunLine(const std::string& line, int lineNumber) {
    line_ = lineNumber;
    try {
        std::vector<std::string> words = ConsoleWords::Split(line);
        if (words.empty()) return true;
        Execute(words);
    } catch (const ConsoleError& e) {
        out_ << "ERROR " << options_.source << ":" << line_ << ": " << e.what() << std::endl;
        errored_ = true;
        if (!options_.interactive) stop_ = true;
    }
    return !stop_;
}

// Acknowledgements are for a person typing. In a script they are dropped, so output that a command
// exists to produce, such as that of get or sounds, is written to the stream directly.
void Console::Reply(const std::string& text) {
    if (options_.interactive) out_ << text << std::endl;
}

// The one place where passes and failures are counted. A failure is printed in both modes, but it
// ends the run only in a script, where later steps would build on a state that was not reached.
void Console::Check(bool held, const std::string& what, const std::string& actual, const std::string& op,
                    const std::string& expected) {
    if (held) {
        ++passed_;
        Reply("ok");
        return;
    }
    ++failed_;
    out_ << "FAIL " << options_.source << ":" << line_ << ": " << what << " is " << actual << ", expected " << op
         << " " << expected << std::endl;
    if (!options_.interactive) stop_ = true;
}

// Each branch checks its own word count before it acts. Commands long enough to need their own
// method are dispatched at the top, the rest are handled in place, and a word that matches nothing
// falls through to the error at the end.
void Console::Execute(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    if (cmd == "prefs") return Prefs(w);
    if (cmd == "expect") return Expect(w);
    if (cmd == "until") return Until(w);
    if (cmd == "call") return Call(w);
    if (cmd == "spawn") return Spawn(w);
    if (cmd == "ads") return Ads(w);
    if (cmd == "help") return Help();
    if (cmd == "quit") {
        WantWords(w, 1, "quit");
        Reply("bye");
        stop_ = true;
        return;
    }
    if (cmd == "load") {
        WantWords(w, 2, "load N");
        auto n = ConsoleWords::Integer(w[1]);
        if (!n) throw ConsoleError("load takes a scene number, got '" + w[1] + "'");
        std::string error;
        // The range is tested before the cast to int, so a huge number cannot wrap round to a
        // valid scene. Those tests also skip LoadScene and leave the error text empty, which is
        // when the "not in the build list" wording is used.
        if (*n < 0 || *n > INT32_MAX || !world_.LoadScene(static_cast<int>(*n), &error))
            throw ConsoleError("cannot load scene " + w[1] + ": " +
                               (error.empty() ? "it is not in the build list" : error));
        // One frame runs before the reply, so the scene name printed and the commands that follow
        // see the world after that frame.
        Step(1);
        Reply("ok scene " + w[1] + " (" + world_.activeScene().name() + ")");
        return;
    }
    if (cmd == "step") {
        if (w.size() > 2) throw ConsoleError("expected: step [N]");
        long long n = 1;
        if (w.size() == 2) {
            auto parsed = ConsoleWords::Integer(w[1]);
            if (!parsed || *parsed < 0 || *parsed > kMaxFrames)
                throw ConsoleError("step takes a number of frames 0..1000000, got '" + w[1] + "'");
            n = *parsed;
        }
        // A count of 0 is allowed: it runs nothing and just reports the current frame number.
        for (long long i = 0; i < n; ++i) world_.Frame(options_.frameStep);
        Reply("ok frame " + std::to_string(Time::frameCount));
        return;
    }
    if (cmd == "wait" || cmd == "wait-real") {
        WantWords(w, 2, cmd == "wait" ? "wait SECONDS" : "wait-real SECONDS");
        double s = Seconds(w[1], cmd.c_str());
        if (cmd == "wait")
            AdvanceGameTime(s);
        else
            AdvanceRealTime(s);
        Reply("ok time " + Value(Time::time).ToString());
        return;
    }
    if (cmd == "get") {
        WantWords(w, 2, "get REF");
        ConsoleNode node = ConsoleRef::Resolve(world_, w[1]);
        if (node.kind == ConsoleNode::Kind::Missing) throw ConsoleError(node.why);
        out_ << w[1] << " = " << node.Get().ToString() << std::endl;
        return;
    }
    if (cmd == "set") {
        WantWords(w, 3, "set REF VALUE");
        ConsoleNode node = ConsoleRef::Resolve(world_, w[1]);
        // The value is read before the target is checked, so if both words are wrong the message
        // is about the value.
        Value v = ValueOf(world_, w[2]);
        if (node.kind == ConsoleNode::Kind::Missing) throw ConsoleError(node.why);
        node.Set(v);
        Reply("ok");
        return;
    }
    if (cmd == "count") {
        WantWords(w, 4, "count SELECTOR OP N");
        WantOp(w[2]);
        auto expected = ConsoleWords::Integer(w[3]);
        if (!expected) throw ConsoleError("count compares with a whole number, got '" + w[3] + "'");
        int n = ConsoleRef::Count(world_, w[1]);
        Check(Compare(Value(n), w[2], Value(static_cast<int>(*expected))), "count " + w[1], std::to_string(n), w[2],
              w[3]);
        return;
    }
    if (cmd == "key") {
        WantWords(w, 2, "key K");
        auto key = KeyCodeFromName(w[1]);
        if (!key) throw ConsoleError("unknown key '" + w[1] + "' (e.g. A..Z, Alpha0..Alpha9, F1..F12, Escape, Space, Return, Tab, UpArrow, Keypad0, Mouse0; names are case-sensitive)");
        // Keys and axes are fed in through the touch-controls layer. It is looked up, not created,
        // so a world without that layer gives an error instead of input that goes nowhere.
        auto* input = world_.GetSystem<TouchControls>();
        if (!input) throw ConsoleError("this world has no touch-controls layer");
        input->PressKey(*key);
        Reply("ok");
        return;
    }
    if (cmd == "axis") {
        WantWords(w, 3, "axis NAME VALUE");
        std::string name = KeyWord(w[1]);
        auto v = ConsoleWords::Number(w[2]);
        if (!v) throw ConsoleError("axis takes a number, got '" + w[2] + "'");
        auto* input = world_.GetSystem<TouchControls>();
        if (!input) throw ConsoleError("this world has no touch-controls layer");
        if (!input->HoldAxis(name, static_cast<float>(*v)))
            throw ConsoleError("unknown axis '" + name + "' (axes: Horizontal, Vertical, \"Mouse X\", \"Mouse Y\", \"Mouse ScrollWheel\")");
        Reply("ok");
        return;
    }
    if (cmd == "click") {
        WantWords(w, 2, "click REF");
        ConsoleNode node = ConsoleRef::Resolve(world_, w[1]);
        if (node.kind == ConsoleNode::Kind::Missing) throw ConsoleError(node.why);
        auto* button = node.kind == ConsoleNode::Kind::Component ? dynamic_cast<Button*>(node.component) : nullptr;
        // The reference may name the button itself, or an object that carries one. If it names
        // something else, the Button on the node's object is used, provided the node has an
        // object.
        if (!button && node.object) button = node.object->GetComponent<Button>();
        if (!button) throw ConsoleError(w[1] + " is not a button and has none");
        GameObject* go = button->gameObject();
        // Click is called directly rather than through a pointer event, so the conditions that
        // would keep a player from pressing the button are checked here first. Without them a
        // scenario could pass by using a hidden or disabled button.
        if (!go->activeInHierarchy()) throw ConsoleError("cannot click @" + go->Path() + ": it is inactive");
        if (!button->IsInteractable())
            throw ConsoleError("cannot click @" + go->Path() + ": it is not interactable");
        button->Click();
        Reply("ok");
        return;
    }
    if (cmd == "sounds") {
        WantWords(w, 1, "sounds");
        std::vector<AudioPlay> plays = AudioLog::Since(soundMark_);
        // Listing the sounds also consumes them: the mark is shared with `expect sound`, so a play
        // shown here is not counted by a later expect.
        soundMark_ = AudioLog::LastSeq();
        if (plays.empty()) out_ << "sounds: none" << std::endl;
        for (const AudioPlay& p : plays)
            out_ << "sound \"" << p.clip << "\" from @" << p.source << " at volume " << Value(p.volume).ToString()
                 << (p.volume > 0.0f ? "" : " (not heard)") << std::endl;
        return;
    }
    if (cmd == "screenshot") {
        WantWords(w, 2, "screenshot FILE");
        std::string error;
        if (!ScreenCapture::CaptureScreenshot(KeyWord(w[1]), &error)) throw ConsoleError(error);
        Reply("ok");
        return;
    }
    if (cmd == "seed") {
        WantWords(w, 2, "seed N");
        auto n = ConsoleWords::Integer(w[1]);
        // Negative seeds are refused because the cast below would turn -1 into the largest 64-bit
        // value.
        if (!n || *n < 0) throw ConsoleError("seed takes a whole number >= 0, got '" + w[1] + "'");
        Random::Seed(static_cast<std::uint64_t>(*n));
        Reply("ok");
        return;
    }
    throw ConsoleError("unknown command '" + cmd + "' (type help for the list)");
}

// Reads and changes saved progress. All subcommands need an open store, which is checked once at
// the top. `get` and `has` print their answer in both modes, whereas `set` and `clear` only
// acknowledge.
void Console::Prefs(const std::vector<std::string>& w) {
    if (w.size() < 2) throw ConsoleError("expected: prefs set|get|has|clear ...");
    if (!store_) throw ConsoleError("no saved-progress store is open");
    const std::string& sub = w[1];
    if (sub == "set") {
        WantWords(w, 4, "prefs set KEY VALUE");
        Value v = ValueOf(world_, w[3]);
        std::string key = KeyWord(w[2]);
        std::string error;
        bool saved;
        // The value's kind picks the store's type. Anything else, a float or a vector for example,
        // throws before the store is touched, so the old entry stays as it was.
        if (v.kind() == Value::Kind::Int)
            saved = store_->SetInt(key, v.asInt(), &error);
        else if (v.kind() == Value::Kind::String)
            saved = store_->SetString(key, v.asString(), &error);
        else
            throw ConsoleError("the store holds integers and strings; " + v.ToString() + " is neither");
        // "ok" promises the value is on disk; the value holds in memory either way.
        if (!saved) throw ConsoleError("prefs set " + w[2] + " was not saved: " + error);
        Reply("ok");
    } else if (sub == "get") {
        WantWords(w, 3, "prefs get KEY");
        auto v = Stored(*store_, KeyWord(w[2]));
        out_ << (!v ? "absent" : (v->kind() == Value::Kind::Int ? "int " : "string ") + v->ToString()) << std::endl;
    } else if (sub == "has") {
        WantWords(w, 3, "prefs has KEY");
        out_ << (store_->HasKey(KeyWord(w[2])) ? "true" : "false") << std::endl;
    } else if (sub == "clear") {
        WantWords(w, 2, "prefs clear");
        if (!options_.testStore)
            throw ConsoleError("prefs clear erases saved progress, so it only runs on a test store (start with --data-dir DIR)");
        if (std::string error; !store_->DeleteAll(&error)) throw ConsoleError("prefs clear was not saved: " + error);
        Reply("ok");
    } else {
        throw ConsoleError("unknown prefs command '" + sub + "' (set, get, has, clear)");
    }
}

// The words ads, sound, prefs and log are taken as keywords before any lookup, so a reference
// spelled exactly like one of them cannot be tested here. Each form has its own word count, and
// the general REF OP VALUE form comes last.
void Console::Expect(const std::vector<std::string>& w) {
    if (w.size() < 2) throw ConsoleError("expected: expect REF OP VALUE");
    const std::string& what = w[1];
    if (what == "ads") return ExpectAdsShown(w);
    if (what == "sound") {
        if (w.size() != 3 && w.size() != 4) throw ConsoleError("expected: expect sound \"CLIP\" [N]");
        std::string clip = ConsoleWords::Unquote(w[2]);
        std::optional<long long> times;
        if (w.size() == 4) {
            times = ConsoleWords::Integer(w[3]);
            if (!times || *times < 0) throw ConsoleError("expect sound takes a count >= 0, got '" + w[3] + "'");
        }
        // Only what could be heard counts: a play at volume 0 (sound switched off) did not sound.
        long long n = 0;
        for (const AudioPlay& p : AudioLog::Since(soundMark_)) n += p.clip == clip && p.volume > 0.0f;
        // The mark moves past every play, not just those of the clip asked for. If clips A and B
        // have both sounded, `expect sound "A"` also uses up B's play, and a following `expect
        // sound "B"` finds 0.
        soundMark_ = AudioLog::LastSeq();
        // Without a count, one play or more is enough; with a count the number must match exactly,
        // so `expect sound "A" 0` asserts that the clip was not heard.
        Check(times ? n == *times : n >= 1, "sound " + w[2], std::to_string(n) + (n == 1 ? " play" : " plays"),
              times ? "==" : ">=", std::to_string(times ? *times : 1));
        return;
    }
    if (what == "prefs") {
        WantWords(w, 5, "expect prefs KEY OP VALUE");
        if (!store_) throw ConsoleError("no saved-progress store is open");
        WantOp(w[3]);
        std::optional<Value> actual = Stored(*store_, KeyWord(w[2]));
        std::optional<Value> expected;
        // The bare word absent stands for a key that is not stored, so it is not passed to
        // ValueOf, which would try to read it as a literal or a reference.
        if (w[4] != "absent") expected = ValueOf(world_, w[4]);
        bool held;
        if (!actual || !expected) {
            if (w[3] != "==" && w[3] != "!=") throw ConsoleError(w[3] + " cannot compare with absent");
            // With both sides absent, == holds and != fails. With only one side absent the bracket
            // is false, so == fails and != holds. Ordering has no meaning here and was refused
            // above.
            held = (!actual && !expected) == (w[3] == "==");
        } else {
            held = Compare(*actual, w[3], *expected);
        }
        Check(held, "prefs " + w[2], Describe(actual), w[3], Describe(expected));
        return;
    }
    if (what == "log") {
        if (w.size() != 3 && w.size() != 4) throw ConsoleError("expected: expect log \"TEXT\" [N]");
        std::string text = ConsoleWords::Unquote(w[2]);
        std::optional<long long> times;
        if (w.size() == 4) {
            times = ConsoleWords::Integer(w[3]);
            if (!times || *times < 0) throw ConsoleError("expect log takes a count >= 0, got '" + w[3] + "'");
        }
        long long n = 0;
        // Counts lines that contain the text anywhere: a line holding it twice adds 1.
        for (const LogLine& l : Log::Since(logMark_)) n += l.text.find(text) != std::string::npos;
        // As with sounds, all lines up to now are used up, whether they matched or not. Two
        // expects about lines logged in the same stretch therefore cannot both see them.
        logMark_ = Log::LastSeq();
        Check(times ? n == *times : n >= 1, "log " + w[2], std::to_string(n) + (n == 1 ? " line" : " lines"),
              times ? "==" : ">=", std::to_string(times ? *times : 1));
        return;
    }
    WantWords(w, 4, "expect REF OP VALUE");
    WantOp(w[2]);
    ConsoleNode node = ConsoleRef::Resolve(world_, what);
    Value expected = ValueOf(world_, w[3]);
    // A missing reference is a failed check here, not an error as in `get` or `set`, so it is
    // included in the failed count. It fails for every operator, != included.
    if (node.kind == ConsoleNode::Kind::Missing) {
        Check(false, what, "missing (" + node.why + ")", w[2], expected.ToString());
        return;
    }
    Value actual = node.Get();
    Check(Compare(actual, w[2], expected), what, actual.ToString(), w[2], expected.ToString());
}

// Runs frames until a comparison holds or the time limit passes, then reports the last state
// through Check. The texts are refreshed by each probe, so a failure message shows the values at
// the end of the wait, not at its start.
void Console::Until(const std::vector<std::string>& w) {
    WantWords(w, 6, "until REF OP VALUE within SECONDS");
    if (w[4] != "within") throw ConsoleError("expected: until REF OP VALUE within SECONDS");
    WantOp(w[2]);
    double limit = Seconds(w[5], "within");
    // Both sides are read afresh every frame; a reference that names nothing yet keeps the wait going.
    auto probe = [&](std::string& actualText, std::string& expectedText) {
        ConsoleNode node = ConsoleRef::Resolve(world_, w[1]);
        Value expected = ValueOf(world_, w[3]);
        expectedText = expected.ToString();
        if (node.kind == ConsoleNode::Kind::Missing) {
            actualText = "missing (" + node.why + ")";
            return false;
        }
        Value actual = node.Get();
        actualText = actual.ToString();
        // A comparison the kinds do not allow throws out of the loop, so a wait that could never
        // succeed ends at once.
        return Compare(actual, w[2], expected);
    };
    std::string actual, expected;
    double start = Time::unscaledTime;
    // Probing before the first frame means a condition that already holds costs no frames.
    bool held = probe(actual, expected);
    long long frames = 0;
    // The limit is in unscaled time, so the wait ends even when the game is paused by its time
    // scale. The 1e-9 absorbs rounding in the summed time: if each frame adds 0.25 s, `within 1`
    // runs four frames and not a fifth. The state after the last frame is still probed.
    while (!held && Time::unscaledTime - start < limit - 1e-9) {
        if (++frames > kMaxFrames)
            throw ConsoleError("until did not end after " + std::to_string(kMaxFrames) + " frames");
        world_.Frame(options_.frameStep);
        held = probe(actual, expected);
    }
    Check(held, w[1], actual, w[2], expected);
}

// Splits the word into target, method and argument, finds a component with that method, then
// invokes it. For `@UI/Shop.Buy("a.b")` the target is @UI/Shop, the method is Buy and the argument
// is "a.b" with its quotes.
void Console::Call(const std::vector<std::string>& w) {
    WantWords(w, 2, "call REF.Method(ARG)");
    const std::string& text = w[1];
    // The first '(' outside quotes opens the argument list; the method name is the part before it.
    std::size_t open = std::string::npos;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size() && open == std::string::npos; ++i) {
        // Inside quotes a backslash also skips the next character, so an escaped quote does not
        // end the quoted part.
        if (text[i] == '\\' && quoted) {
            ++i;
        } else if (text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == '(' && !quoted) {
            open = i;
        }
    }
    if (open == std::string::npos || text.back() != ')') throw ConsoleError("expected: call REF.Method(ARG), got " + text);
    // The search runs backwards from the bracket, so dots inside the argument are ignored and dots
    // in the target stay with the target.
    std::size_t dot = text.rfind('.', open);
    if (dot == std::string::npos || dot == 0) throw ConsoleError("expected: call REF.Method(ARG), got " + text);
    std::string target = text.substr(0, dot);
    std::string method = text.substr(dot + 1, open - dot - 1);
    // The 2 accounts for both brackets: Foo.Bar() has 9 characters with the opening one at index
    // 7, which leaves length 0.
    std::string args = text.substr(open + 1, text.size() - open - 2);
    while (!args.empty() && args.front() == ' ') args.erase(0, 1);
    while (!args.empty() && args.back() == ' ') args.pop_back();
    std::vector<std::string> argWords = ConsoleWords::Split(args);
    // Catches a second argument after a space, and also a lone argument with a trailing comma,
    // which splits into a single word.
    if (argWords.size() > 1 || (!argWords.empty() && argWords[0].back() == ','))
        throw ConsoleError(method + ": methods take no argument or one (write a vector as ((x, y, z)))");

    ConsoleNode node = ConsoleRef::Resolve(world_, target);
    if (node.kind == ConsoleNode::Kind::Missing) throw ConsoleError(node.why);
    Component* self = nullptr;
    const MethodInfo* info = nullptr;
    if (node.kind == ConsoleNode::Kind::Component) {
        self = node.component;
        info = self->type() ? self->type()->FindMethod(method) : nullptr;
        if (!info) throw ConsoleError(self->TypeName() + " has no method '" + method + "'");
    } else if (node.kind == ConsoleNode::Kind::Object) {
        // When only an object is named, the first component in its list with a method of that name
        // gets the call. If several have one, the target must name the component to reach a later
        // one.
        for (auto& c : node.object->components()) {
            if (c->type() && (info = c->type()->FindMethod(method))) {
                self = c.get();
                break;
            }
        }
        if (!info) throw ConsoleError("no component on @" + node.object->Path() + " has a method '" + method + "'");
    } else {
        throw ConsoleError(target + " is a value, not a component: it has no methods");
    }
    std::optional<Value> arg;
    // The argument is evaluated only after the method is found, so a wrong method name is reported
    // ahead of a bad argument. Arity is then checked in both directions before anything is
    // invoked.
    if (!argWords.empty()) arg = ValueOf(world_, argWords[0]);
    if (info->arity == 0 && arg) throw ConsoleError(self->TypeName() + "." + method + " takes no argument");
    if (info->arity == 1 && !arg)
        throw ConsoleError(self->TypeName() + "." + method + " takes one argument (" + info->argument.name + ")");

    // The call runs as game code: a script error inside it is logged like any callback's and the run goes on.
    std::string error;
    Value result;
    // Starts as true so that a script error, which leaves the lambda before the assignment, is not
    // mistaken for an argument that did not fit. In that case the result is still null and the
    // reply is a plain "ok".
    bool fits = true;
    World::Guarded(self, method.c_str(), [&] { fits = info->invoke(self, arg ? &*arg : nullptr, &result, error); });
    if (!fits) throw ConsoleError(self->TypeName() + "." + error);
    Reply(result.isNull() ? "ok" : "ok " + result.ToString());
}

// Loads a template by name and places an instance with no rotation. The position may be a literal
// or a reference to a Vector3; a Vector2 is refused, not widened. The reply gives the new object's
// path, which later commands can use as a reference.
void Console::Spawn(const std::vector<std::string>& w) {
    WantWords(w, 4, "spawn TEMPLATE at (x, y, z)");
    if (w[2] != "at") throw ConsoleError("expected: spawn TEMPLATE at (x, y, z)");
    std::string name = KeyWord(w[1]);
    Value where = ValueOf(world_, w[3]);
    if (where.kind() != Value::Kind::Vector3) throw ConsoleError("spawn takes a position (x, y, z), got " + where.ToString());
    std::string error;
    AssetValue asset = AssetRegistry::Load("Template", name, error);
    if (!asset.data) throw ConsoleError("cannot spawn '" + name + "': " + (error.empty() ? "no such template" : error));
    GameObject* go = nullptr;
    try {
        // RunLine catches only ConsoleError, so an exception thrown while building the object is
        // rethrown as one. Otherwise it would end the whole console instead of failing this line.
        go = Instantiate(Template::FromAsset(asset), where.asVector3(), Quaternion::identity());
    } catch (const std::exception& e) {
        throw ConsoleError("cannot spawn '" + name + "': " + e.what());
    }
    Reply("ok @" + go->Path());
}

namespace {

AdNetwork AdNetworkWord(const std::string& word) {
    auto network = AdNetworkFromName(word);
    if (!network) throw ConsoleError("unknown ad network '" + word + "' (search, social, video)");
    return *network;
}

// Creates the AdNetworks system if the world does not have it yet, so a scenario can set a policy
// before the game first asks for an ad. A network without a simulated version is an error, so
// callers can use the reference without a check.
SimulatedAdNetwork& Simulated(World& world, AdNetwork network) {
    SimulatedAdNetwork* sim = world.EnsureSystem<AdNetworks>().Simulated(network);
    if (!sim)
        throw ConsoleError(std::string("the ") + AdNetworkName(network) +
                           " network is not simulated in this build");
    return *sim;
}

}  // namespace

// Steers the simulated ad networks from a scenario: sets how they answer, ends an ad that is
// showing, or raises events on the video network. The network word is turned into a network by
// AdNetworkWord, so a misspelt name stops the command before anything changes.
void Console::Ads(const std::vector<std::string>& w) {
    if (w.size() < 2) throw ConsoleError("expected: ads policy|complete|skip|fail|ready|error|showing ...");
    const std::string& sub = w[1];
    if (sub == "policy") {
        if (w.size() < 4 || w.size() > 6)
            throw ConsoleError(
                "expected: ads policy NET fill=always|never|P latency=S outcome=manual|complete|skip|fail");
        SimulatedAdNetwork& sim = Simulated(world_, AdNetworkWord(w[2]));
        // Parsing works on a copy that starts from the current policy, and the copy is installed
        // only if all the words parse. A typo in the third setting therefore does not leave the
        // first two applied. One to three settings are accepted per command.
        AdPolicy policy = sim.policy();
        std::string error;
        if (!AdPolicy::Parse(std::vector<std::string>(w.begin() + 3, w.end()), policy, error))
            throw ConsoleError(error);
        sim.SetPolicy(policy);
        Reply("ok " + policy.ToString());
        return;
    }
    if (sub == "complete" || sub == "skip" || sub == "fail") {
        // Only `fail` may carry a fourth word, its message; `complete` and `skip` take just the
        // network. When the message is left out, a default text is used.
        if (sub == "fail" ? w.size() != 3 && w.size() != 4 : w.size() != 3)
            throw ConsoleError(sub == "fail" ? "expected: ads fail NET \"MSG\""
                                             : "expected: ads " + sub + " NET");
        SimulatedAdNetwork& sim = Simulated(world_, AdNetworkWord(w[2]));
        std::string message =
            w.size() == 4 ? ConsoleWords::Unquote(w[3]) : std::string("The ad failed to show.");
        AdOutcome outcome = sub == "complete" ? AdOutcome::Complete
                            : sub == "skip"   ? AdOutcome::Skip
                                              : AdOutcome::Fail;
        std::string error;
        if (!sim.EndShown(outcome, message, error)) throw ConsoleError("cannot " + sub + " an ad: " + error);
        Reply("ok");
        return;
    }
    if (sub == "ready" || sub == "error") {
        const char* form = sub == "ready" ? "ads ready video PLACEMENT" : "ads error video \"MSG\"";
        WantWords(w, 4, form);
        // These two events are raised on SimulatedVideoAds, not on the common simulated network
        // type, so another network is refused even though its name is valid.
        if (AdNetworkWord(w[2]) != AdNetwork::Video)
            throw ConsoleError("ads " + sub + " is for the video network: " + form);
        SimulatedVideoAds* video = world_.EnsureSystem<AdNetworks>().SimulatedVideo();
        if (!video) throw ConsoleError("the video network is not simulated in this build");
        if (sub == "ready")
            video->AnnounceReady(KeyWord(w[3]));
        else
            video->ReportError(ConsoleWords::Unquote(w[3]));
        Reply("ok");
        return;
    }
    if (sub == "showing") {
        WantWords(w, 3, "ads showing NET");
        out_ << Simulated(world_, AdNetworkWord(w[2])).Showing() << std::endl;
        return;
    }
    throw ConsoleError("unknown ads command '" + sub +
                       "' (policy, complete, skip, fail, ready, error, showing)");
}

void Console::ExpectAdsShown(const std::vector<std::string>& w) {
    if (w.size() != 6 || w[2] != "shown") throw ConsoleError("expected: expect ads shown NET KIND N");
    AdNetwork network = AdNetworkWord(w[3]);
    auto kind = AdKindFromName(w[4]);
    if (!kind) throw ConsoleError("unknown ad kind '" + w[4] + "' (banner, interstitial, rewarded, video)");
    auto expected = ConsoleWords::Integer(w[5]);
    if (!expected || *expected < 0)
        throw ConsoleError("expect ads shown takes a count >= 0, got '" + w[5] + "'");
    SimulatedAdNetwork& sim = Simulated(world_, network);
    // Asking about a kind the network never shows is an error. Otherwise `expect ads shown NET
    // KIND 0` would pass for a mistyped kind without testing anything. The message lists the kinds
    // that are possible.
    if (!sim.HasKind(*kind)) {
        std::string kinds;
        for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::Video})
            if (sim.HasKind(k)) kinds += std::string(kinds.empty() ? "" : ", ") + AdKindName(k);
        throw ConsoleError(std::string("the ") + AdNetworkName(network) + " network shows no " + w[4] +
                           " ads (" + kinds + ")");
    }
    // Each pair of network and kind has its own mark, so checking banners does not use up
    // interstitials. With a mark of 3 and a total of 5 the count is 2 and the mark becomes 5;
    // asking again with no new ad gives 0.
    long long& mark = adsShownMark_[static_cast<int>(network)][static_cast<int>(*kind)];
    long long total = sim.ShownCount(*kind);
    long long n = total - mark;
    // Moved before the check, so a failed expectation consumes its shows as well.
    mark = total;
    Check(n == *expected, "ads shown " + w[3] + " " + w[4], std::to_string(n),
          "==", std::to_string(*expected));
}

// Writes straight to the stream, so the list also appears when a script asks for it. The text is
// kept by hand: a command added to Execute has to be added here too.
void Console::Help() {
    out_ << "commands: prefs set|get|has|clear, expect REF OP VALUE, expect prefs KEY OP VALUE, expect log \"TEXT\" [N],\n"
            "  load N, step [N], wait S, wait-real S, until REF OP VALUE within S, key K, axis NAME V,\n"
            "  click REF, call REF.Method(ARG), set REF VALUE, get REF, count SELECTOR OP N, spawn TEMPLATE at (x, y, z),\n"
            "  seed N, sounds, expect sound \"CLIP\" [N], screenshot FILE, quit,\n"
            "  ads policy NET fill=always|never|P latency=S outcome=manual|complete|skip|fail (any of the three),\n"
            "  ads complete NET, ads skip NET, ads fail NET \"MSG\", ads ready video PLACEMENT, ads error video \"MSG\",\n"
            "  ads showing NET, expect ads shown NET KIND N (NET: search, social, video;\n"
            "  KIND: banner, interstitial, rewarded, video)\n"
            "refs: Type, Type[1], @path/to/object, tag:T, tag:T[2], name:N, then .field, .Component, [i];\n"
            "  globals Time.time, Time.timeScale, Time.frameCount, Scene.index, Scene.loading, App.lastUrl,\n"
            "  App.quitRequested, Screen.width, Screen.height, Target.frameRate"
         << std::endl;
}

// Waits in scaled time, so at a time scale of 0.5 the same wait takes twice as many frames. Only
// whole frames run, so the clock can end a little past the target; the 1e-9 keeps rounding in the
// summed time from costing one extra frame. A wait of 0 runs none.
void Console::AdvanceGameTime(double seconds) {
    double end = Time::time + seconds - 1e-9;
    long long frames = 0;
    while (Time::time < end) {
        if (++frames > kMaxFrames)
            throw ConsoleError("wait " + Value(seconds).ToString() + " did not end after " + std::to_string(kMaxFrames) +
                               " frames (Time.timeScale is " + Value(Time::timeScale).ToString() + "; wait-real counts unscaled time)");
        world_.Frame(options_.frameStep);
    }
}

// The same wait on the unscaled clock, which keeps moving while the game's time scale is 0. The
// counter starts at 1, so exactly kMaxFrames frames may run before the error, as in the scaled
// version.
void Console::AdvanceRealTime(double seconds) {
    double end = Time::unscaledTime + seconds - 1e-9;
    for (long long frames = 1; Time::unscaledTime < end; ++frames) {
        if (frames > kMaxFrames)
            throw ConsoleError("wait-real " + Value(seconds).ToString() + " did not end after " +
                               std::to_string(kMaxFrames) + " frames");
        world_.Frame(options_.frameStep);
    }
}

void Console::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_.Frame(options_.frameStep);
}

}  // namespace engine
