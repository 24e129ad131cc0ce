#include "engine/anim/ControllerReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/anim/ControllerData.h"
#include "engine/data/DataLibrary.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
using Json = nlohmann::json;

class ReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Far past any authored controller; beyond it the file is broken, not big.
constexpr std::size_t kMaxStates = 4096;

// JSON Pointer escaping of one path segment.
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}
std::string Child(const std::string& path, const std::string& key) {
    return path + "/" + Escape(key);
}
std::string Child(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// " (did you mean 'Attack'?)" when one candidate is a likely typo of `word`.
std::string Suggest(const std::string& word, const std::vector<std::string>& candidates) {
    const std::string* best = nullptr;
    std::size_t bestDistance = std::min<std::size_t>(2, word.size() / 2) + 1;
    for (const std::string& c : candidates) {
        std::size_t d = EditDistance(word, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = &c;
        }
    }
    return best ? " (did you mean '" + *best + "'?)" : std::string();
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The first key that appears twice in one JSON object (the parser would keep the last silently).
class RepeatedKeys {
  public:
    bool OnEvent(Json::parse_event_t event, const Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
            case E::object_start:
                frames_.emplace_back(false);
                break;
            case E::array_start:
                frames_.emplace_back(true);
                break;
            case E::key: {
                Frame& f = frames_.back();
                f.key = parsed.get<std::string>();
                if (!f.keys.insert(f.key).second && path_.empty()) path_ = PathTo(f.key);
                break;
            }
            case E::value:
                NextElement();
                break;
            case E::object_end:
            case E::array_end:
                frames_.pop_back();
                NextElement();
                break;
        }
        return true;
    }
    const std::string& path() const { return path_; }

  private:
    struct Frame {
        explicit Frame(bool isArray) : array(isArray) {}
        bool array;
        std::size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };
    void NextElement() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::string PathTo(const std::string& key) const {
        std::string p;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i)
            p = frames_[i].array ? Child(p, frames_[i].index) : Child(p, frames_[i].key);
        return Child(p, key);
    }
    std::vector<Frame> frames_;
    std::string path_;
};

std::string LineColumn(const std::string& text, std::size_t bytesRead) {
    std::size_t end = std::min(bytesRead > 0 ? bytesRead - 1 : 0, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// The parser's words without its "[json.exception...] parse error at line 3, column 5: " prefix.
std::string ParserWords(const std::string& what) {
    std::size_t at = what.find("parse error");
    std::size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
    if (colon != std::string::npos) return what.substr(colon + 2);
    std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

bool ReadJson(const fs::path& file, const std::string& display, Json& doc, std::string& error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        error = display + ": no such file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in || fs::is_directory(file, ec)) {
        error = display + ": cannot open the file for reading";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = display + ": cannot read the file";
        return false;
    }
    RepeatedKeys repeated;
    try {
        doc = Json::parse(text, [&](int, Json::parse_event_t event, Json& parsed) {
            return repeated.OnEvent(event, parsed);
        });
    } catch (const Json::parse_error& e) {
        error = display + ": " + LineColumn(text, e.byte) + ": " + ParserWords(e.what());
        return false;
    }
    if (!repeated.path().empty()) {
        std::string key = repeated.path().substr(repeated.path().rfind('/') + 1);
        error = display + ": " + repeated.path() + ": key '" + key + "' appears twice in one object";
        return false;
    }
    return true;
}

const char* TypeWord(AnimParameterType t) {
    switch (t) {
        case AnimParameterType::Trigger:
            return "trigger";
        case AnimParameterType::Bool:
            return "bool";
        case AnimParameterType::Float:
            return "float";
        case AnimParameterType::Int:
            return "int";
    }
    return "?";
}

class Reader {
  public:
    explicit Reader(std::string display) : display_(std::move(display)) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw ReadError(display_ + ": " + (path.empty() ? "/" : path) + ": " + what);
    }

    void Keys(const Json& j, const std::string& path, std::initializer_list<const char*> allowed) const {
        std::vector<std::string> names(allowed.begin(), allowed.end());
        for (const auto& [key, value] : j.items()) {
            if (std::find(names.begin(), names.end(), key) != names.end()) continue;
            std::string hint = Suggest(key, names);
            Fail(Child(path, key),
                 "unknown key '" + key + "'" +
                     (hint.empty() ? " (expected one of: " + JoinNames(names) + ")" : hint));
        }
    }
    void ExpectObject(const Json& j, const std::string& path, const std::string& what) const {
        if (!j.is_object()) Fail(path, "expected " + what + ", got " + j.type_name());
    }
    const Json& Member(const Json& j, const std::string& path, const char* key) const {
        auto it = j.find(key);
        if (it == j.end()) Fail(path, std::string("missing key '") + key + "'");
        return *it;
    }
    const Json* Optional(const Json& j, const char* key) const {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    const Json& Array(const Json& j, const std::string& path, const std::string& what) const {
        if (!j.is_array()) Fail(path, "expected an array of " + what + ", got " + j.type_name());
        return j;
    }
    std::string String(const Json& j, const std::string& path, const char* what) const {
        if (!j.is_string()) Fail(path, std::string("expected ") + what + ", got " + j.type_name());
        std::string s = j.get<std::string>();
        if (s.empty()) Fail(path, std::string("expected ") + what + ", got an empty string");
        return s;
    }
    bool Bool(const Json& j, const std::string& path) const {
        if (!j.is_boolean()) Fail(path, std::string("expected true or false, got ") + j.type_name());
        return j.get<bool>();
    }
    int Int(const Json& j, const std::string& path) const {
        if (j.is_number_unsigned()) {
            if (j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX))
                return static_cast<int>(j.get<std::uint64_t>());
        } else if (j.is_number_integer()) {
            std::int64_t v = j.get<std::int64_t>();
            if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
        } else if (j.is_number_float()) {
            Fail(path, "expected an integer, got " + j.dump());
        } else {
            Fail(path, std::string("expected an integer, got ") + j.type_name());
        }
        Fail(path, "expected a 32-bit integer, got " + j.dump());
    }
    // A finite number in [min, max] (max may be infinite); `what` describes it in messages.
    double Number(const Json& j, const std::string& path, double min, double max, bool minOpen,
                  const std::string& what) const {
        if (!j.is_number()) Fail(path, "expected " + what + ", got " + j.type_name());
        double v = j.get<double>();
        bool ok = std::isfinite(v) && (minOpen ? v > min : v >= min) && v <= max && v < 1e9;
        if (!ok) Fail(path, "expected " + what + ", got " + j.dump());
        return v;
    }

    std::shared_ptr<ControllerData> ReadController(const Json& doc) {
        auto data = std::make_shared<ControllerData>();
        ExpectObject(doc, "", "a controller {\"parameters\": [...], \"layers\": [...]}");
        Keys(doc, "", {"parameters", "layers"});
        if (const Json* params = Optional(doc, "parameters")) {
            const Json& list = Array(*params, "/parameters", "parameters");
            for (std::size_t i = 0; i < list.size(); ++i)
                ReadParameter(list[i], Child("/parameters", i), *data);
        }
        const Json& layers = Array(Member(doc, "", "layers"), "/layers", "layers");
        if (layers.empty()) Fail("/layers", "expected at least one layer, got an empty array");
        std::map<std::string, std::string> layerNames;  // name -> path where given
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const std::string path = Child("/layers", i);
            data->layers.push_back(ReadLayer(layers[i], path, i, *data));
            auto [first, fresh] = layerNames.emplace(data->layers.back().name, path);
            if (!fresh)
                Fail(path, "two layers are named '" + data->layers.back().name + "' (the first at " +
                               first->second + ")");
        }
        return data;
    }

  private:
    void ReadParameter(const Json& j, const std::string& path, ControllerData& data) {
        ExpectObject(j, path,
                     "a parameter {\"name\": ..., \"type\": \"trigger\"|\"bool\"|\"float\"|\"int\"}");
        Keys(j, path, {"name", "type", "default"});
        AnimParameter p;
        p.name = String(Member(j, path, "name"), Child(path, "name"), "a parameter name");
        p.hash = AnimNameHash(p.name);
        const std::string typePath = Child(path, "type");
        const std::string type = String(Member(j, path, "type"), typePath, "a parameter type");
        if (type == "trigger") {
            p.type = AnimParameterType::Trigger;
        } else if (type == "bool") {
            p.type = AnimParameterType::Bool;
        } else if (type == "float") {
            p.type = AnimParameterType::Float;
        } else if (type == "int") {
            p.type = AnimParameterType::Int;
        } else {
            Fail(typePath, "unknown parameter type '" + type +
                               "' (expected one of: trigger, bool, float, int)" +
                               Suggest(type, {"trigger", "bool", "float", "int"}));
        }
        if (const Json* d = Optional(j, "default")) {
            const std::string dp = Child(path, "default");
            switch (p.type) {
                case AnimParameterType::Trigger:
                    Fail(dp, "a trigger has no default (it starts reset)");
                case AnimParameterType::Bool:
                    p.defaultBool = Bool(*d, dp);
                    break;
                case AnimParameterType::Float:
                    p.defaultFloat = static_cast<float>(Number(*d, dp, -1e9, 1e9, false, "a number"));
                    break;
                case AnimParameterType::Int:
                    p.defaultInt = Int(*d, dp);
                    break;
            }
        }
        for (const AnimParameter& other : data.parameters) {
            if (other.name == p.name) Fail(Child(path, "name"), "two parameters are named '" + p.name + "'");
            if (other.hash == p.hash)
                Fail(Child(path, "name"), "parameter names '" + p.name + "' and '" + other.name +
                                              "' have the same hash; rename one");
        }
        data.parameterByHash[p.hash] = static_cast<int>(data.parameters.size());
        data.parameters.push_back(std::move(p));
    }

    AnimLayer ReadLayer(const Json& j, const std::string& path, std::size_t index,
                        const ControllerData& data) {
        ExpectObject(j, path, "a layer {\"states\": [...], \"transitions\": [...]}");
        Keys(j, path, {"name", "defaultState", "states", "transitions"});
        AnimLayer layer;
        if (const Json* n = Optional(j, "name")) {
            layer.name = String(*n, Child(path, "name"), "a layer name");
        } else {
            layer.name = index == 0 ? "Base" : "Layer " + std::to_string(index);
        }
        layer.hash = AnimNameHash(layer.name);

        const std::string statesPath = Child(path, "states");
        const Json& states = Array(Member(j, path, "states"), statesPath, "states");
        if (states.empty()) Fail(statesPath, "expected at least one state, got an empty array");
        if (states.size() > kMaxStates)
            Fail(statesPath, "more than " + std::to_string(kMaxStates) + " states in one layer");
        // Every name a state can be called by, with its hash, so no two names share one.
        std::map<int, std::string> names;
        std::map<std::string, std::string> fullPaths;  // full path -> JSON path where given
        for (std::size_t i = 0; i < states.size(); ++i) {
            const std::string sp = Child(statesPath, i);
            AnimState s = ReadState(states[i], sp);
            auto [first, fresh] = fullPaths.emplace(s.fullPath, sp);
            if (!fresh)
                Fail(sp, "two states have the full path '" + s.fullPath + "' (the first at " + first->second +
                             ")");
            for (const std::string* n : {&s.fullPath, &s.name}) {
                auto [at, added] = names.emplace(AnimNameHash(*n), *n);
                if (!added && at->second != *n)
                    Fail(Child(sp, "name"),
                         "state names '" + *n + "' and '" + at->second + "' have the same hash; rename one");
            }
            const int si = static_cast<int>(layer.states.size());
            layer.byFullHash[s.fullHash] = si;
            auto [shortAt, shortFresh] = layer.byShortHash.emplace(s.shortHash, si);
            if (!shortFresh) shortAt->second = AnimLayer::kAmbiguous;
            layer.states.push_back(std::move(s));
        }

        if (const Json* d = Optional(j, "defaultState")) {
            const std::string dp = Child(path, "defaultState");
            layer.defaultState = StateRef(*d, dp, layer);
        }

        if (const Json* t = Optional(j, "transitions")) {
            const std::string tp = Child(path, "transitions");
            const Json& list = Array(*t, tp, "transitions");
            for (std::size_t i = 0; i < list.size(); ++i) {
                AnimTransition tr = ReadTransition(list[i], Child(tp, i), layer, data);
                const int ti = static_cast<int>(layer.transitions.size());
                if (tr.from < 0) {
                    layer.anyState.push_back(ti);
                } else {
                    layer.states[static_cast<std::size_t>(tr.from)].transitions.push_back(ti);
                }
                layer.transitions.push_back(std::move(tr));
            }
        }
        return layer;
    }

    AnimState ReadState(const Json& j, const std::string& path) {
        ExpectObject(j, path, "a state {\"name\": ..., \"length\": seconds}");
        Keys(j, path, {"name", "group", "length", "loop", "speed", "events"});
        AnimState s;
        const std::string np = Child(path, "name");
        s.name = String(Member(j, path, "name"), np, "a state name");
        if (s.name.find('/') != std::string::npos)
            Fail(np, "a state name cannot contain '/' (put the state in a sub-machine with \"group\")");
        if (const Json* g = Optional(j, "group")) {
            const std::string gp = Child(path, "group");
            s.group = String(*g, gp, "a group path such as \"Combo\" or \"Air/Combo\"");
            std::size_t start = 0;
            while (true) {
                std::size_t slash = s.group.find('/', start);
                if ((slash == std::string::npos ? s.group.size() : slash) == start)
                    Fail(gp, "bad group path '" + s.group + "': an empty name between slashes");
                if (slash == std::string::npos) break;
                start = slash + 1;
            }
        }
        s.fullPath = s.group.empty() ? s.name : s.group + "/" + s.name;
        s.shortHash = AnimNameHash(s.name);
        s.fullHash = AnimNameHash(s.fullPath);
        s.length = Number(Member(j, path, "length"), Child(path, "length"), 0.0, HUGE_VAL, true,
                          "a clip length in seconds > 0");
        if (const Json* l = Optional(j, "loop")) s.loop = Bool(*l, Child(path, "loop"));
        if (const Json* sp = Optional(j, "speed"))
            s.speed = Number(*sp, Child(path, "speed"), 0.0, HUGE_VAL, false, "a playback speed >= 0");
        if (const Json* e = Optional(j, "events")) {
            const std::string ep = Child(path, "events");
            const Json& list = Array(*e, ep, "clip events");
            for (std::size_t i = 0; i < list.size(); ++i)
                s.events.push_back(ReadEvent(list[i], Child(ep, i)));
            std::stable_sort(s.events.begin(), s.events.end(),
                             [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
        }
        return s;
    }

    AnimEvent ReadEvent(const Json& j, const std::string& path) {
        ExpectObject(j, path, "a clip event {\"time\": 0..1, \"method\": name}");
        Keys(j, path, {"time", "method", "int", "float", "string"});
        AnimEvent e;
        e.time = Number(Member(j, path, "time"), Child(path, "time"), 0.0, 1.0, false,
                        "a normalized time from 0 to 1");
        e.method = String(Member(j, path, "method"), Child(path, "method"), "a method name");
        int given = 0;
        if (const Json* v = Optional(j, "int")) {
            e.argument = Int(*v, Child(path, "int"));
            ++given;
        }
        if (const Json* v = Optional(j, "float")) {
            e.argument = Number(*v, Child(path, "float"), -1e9, 1e9, false, "a number");
            ++given;
        }
        if (const Json* v = Optional(j, "string")) {
            if (!v->is_string())
                Fail(Child(path, "string"), std::string("expected a string, got ") + v->type_name());
            e.argument = v->get<std::string>();
            ++given;
        }
        if (given > 1)
            Fail(path, "a clip event takes one argument at most: give one of \"int\", \"float\", \"string\"");
        return e;
    }

    // A state of `layer` named by full path or unique short name.
    int StateRef(const Json& j, const std::string& path, const AnimLayer& layer) const {
        const std::string name = String(j, path, "a state name");
        int found = layer.FindState(name);
        if (found == AnimLayer::kAmbiguous) {
            std::vector<std::string> sharing;
            for (const AnimState& s : layer.states)
                if (s.name == name) sharing.push_back(s.fullPath);
            Fail(path, "state name '" + name + "' is ambiguous in layer '" + layer.name + "' (" +
                           JoinNames(sharing) + "): give the full path");
        }
        if (found < 0) {
            std::vector<std::string> known;
            for (const AnimState& s : layer.states) known.push_back(s.fullPath);
            std::string hint = Suggest(name, known);
            Fail(path, "no state '" + name + "' in layer '" + layer.name + "'" +
                           (hint.empty() ? " (states: " + JoinNames(known) + ")" : hint));
        }
        return found;
    }

    AnimTransition ReadTransition(const Json& j, const std::string& path, const AnimLayer& layer,
                                  const ControllerData& data) {
        ExpectObject(j, path, "a transition {\"from\": state, \"to\": state, ...}");
        Keys(j, path,
             {"from", "anyState", "to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration",
              "offset", "canTransitionToSelf"});
        AnimTransition t;
        t.where = display_ + ": " + path;
        const Json* from = Optional(j, "from");
        const Json* any = Optional(j, "anyState");
        bool isAny = any && Bool(*any, Child(path, "anyState"));
        if (from && isAny) Fail(path, "give \"from\" or \"anyState\": true, not both");
        if (!from && !isAny) Fail(path, "missing key 'from' (or \"anyState\": true)");
        if (from) t.from = StateRef(*from, Child(path, "from"), layer);
        t.to = StateRef(Member(j, path, "to"), Child(path, "to"), layer);

        if (const Json* c = Optional(j, "conditions")) {
            const std::string cp = Child(path, "conditions");
            const Json& list = Array(*c, cp, "conditions");
            for (std::size_t i = 0; i < list.size(); ++i)
                t.conditions.push_back(ReadCondition(list[i], Child(cp, i), data));
        }
        const Json* exit = Optional(j, "exitTime");
        if (const Json* h = Optional(j, "hasExitTime")) {
            t.hasExitTime = Bool(*h, Child(path, "hasExitTime"));
            if (!t.hasExitTime && exit)
                Fail(Child(path, "exitTime"), "an exit time is given but \"hasExitTime\" is false");
        } else {
            t.hasExitTime = exit != nullptr;
        }
        if (exit)
            t.exitTime =
                Number(*exit, Child(path, "exitTime"), 0.0, HUGE_VAL, false, "a normalized exit time >= 0");
        if (const Json* f = Optional(j, "fixedDuration"))
            t.fixedDuration = Bool(*f, Child(path, "fixedDuration"));
        if (const Json* d = Optional(j, "duration"))
            t.duration =
                Number(*d, Child(path, "duration"), 0.0, HUGE_VAL, false,
                       t.fixedDuration ? "a duration in seconds >= 0"
                                       : "a duration >= 0 (a fraction of the source state's length)");
        if (const Json* o = Optional(j, "offset"))
            t.offset =
                Number(*o, Child(path, "offset"), 0.0, 1.0, false, "a normalized start time from 0 to 1");
        if (const Json* s = Optional(j, "canTransitionToSelf")) {
            if (!isAny)
                Fail(Child(path, "canTransitionToSelf"),
                     "only an any-state transition can lead to the state it leaves");
            t.canTransitionToSelf = Bool(*s, Child(path, "canTransitionToSelf"));
        }
        if (t.conditions.empty() && !t.hasExitTime)
            Fail(path, "a transition needs conditions or an exit time (else it is taken every frame)");
        return t;
    }

    AnimCondition ReadCondition(const Json& j, const std::string& path, const ControllerData& data) {
        ExpectObject(j, path, "a condition {\"parameter\": name, ...}");
        Keys(j, path, {"parameter", "is", "greater", "less", "equals", "notEquals"});
        AnimCondition c;
        const std::string pp = Child(path, "parameter");
        const std::string name = String(Member(j, path, "parameter"), pp, "a parameter name");
        c.parameter = data.FindParameter(name);
        if (c.parameter < 0) {
            std::vector<std::string> known;
            for (const AnimParameter& p : data.parameters) known.push_back(p.name);
            std::string hint = Suggest(name, known);
            Fail(pp, "no parameter '" + name + "'" +
                         (hint.empty() ? (known.empty() ? std::string(" (the controller declares none)")
                                                        : " (parameters: " + JoinNames(known) + ")")
                                       : hint));
        }
        const AnimParameter& param = data.parameters[static_cast<std::size_t>(c.parameter)];
        std::vector<std::string> modes;
        for (const char* m : {"is", "greater", "less", "equals", "notEquals"})
            if (j.contains(m)) modes.push_back(m);
        if (modes.size() > 1) Fail(path, "one comparison per condition, got " + JoinNames(modes));
        const std::string mode = modes.empty() ? std::string() : modes[0];
        const std::string mp = Child(path, mode);
        auto wrong = [&](const char* expected) {
            Fail(mode.empty() ? path : mp, "'" + name + "' is a " + TypeWord(param.type) + ": " + expected);
        };
        switch (param.type) {
            case AnimParameterType::Trigger:
                if (!mode.empty()) wrong("give no comparison (the condition holds while it is set)");
                c.mode = AnimConditionMode::TriggerSet;
                break;
            case AnimParameterType::Bool:
                if (mode != "is") wrong("compare it with \"is\": true or false");
                c.mode = Bool(j.at("is"), mp) ? AnimConditionMode::If : AnimConditionMode::IfNot;
                break;
            case AnimParameterType::Float:
                if (mode != "greater" && mode != "less") wrong("compare it with \"greater\" or \"less\"");
                c.mode = mode == "greater" ? AnimConditionMode::Greater : AnimConditionMode::Less;
                c.threshold = static_cast<float>(Number(j.at(mode), mp, -1e9, 1e9, false, "a number"));
                break;
            case AnimParameterType::Int:
                if (mode.empty() || mode == "is")
                    wrong("compare it with \"greater\", \"less\", \"equals\" or \"notEquals\"");
                c.intThreshold = Int(j.at(mode), mp);
                c.mode = mode == "greater"  ? AnimConditionMode::Greater
                         : mode == "less"   ? AnimConditionMode::Less
                         : mode == "equals" ? AnimConditionMode::Equals
                                            : AnimConditionMode::NotEquals;
                break;
        }
        return c;
    }

    std::string display_;
};
}  // namespace

std::shared_ptr<const ControllerData> ControllerReader::Read(const fs::path& file, std::string& error) {
    const std::string display = DataLibrary::DisplayName(file);
    Json doc;
    if (!ReadJson(file, display, doc, error)) return nullptr;
    try {
        Reader reader(display);
        std::shared_ptr<ControllerData> data = reader.ReadController(doc);
        data->name = file.stem().string();
        data->file = display;
        return data;
    } catch (const ReadError& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace engine
