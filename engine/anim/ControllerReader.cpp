/*
 * Turns one animator controller JSON document into a ControllerData, or into a single error line
 * when any part of it breaks a rule. The static entry point loads the file, then hands the
 * document to a Reader that descends from parameters to layers, and inside a layer from states to
 * transitions and their conditions. That order matters: transitions and conditions store indexes,
 * so the states and parameters they name must be in place first. A failed check leaves the descent
 * as an exception, which is caught at the top, so a half-built controller is not handed out.
 */
#include "engine/anim/ControllerReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/anim/ControllerData.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/JsonChecker.h"
#include "engine/data/JsonFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
using Json = nlohmann::json;

// Far past any authored controller; beyond it the file is broken, not big.
constexpr std::size_t kMaxStates = 4096;

// Descends the document with one method per kind of object. Each takes the JSON path of its value
// along with the value, so a message can point at the exact spot, and each lists its permitted
// keys before reading them. The code after a Fail call relies on Fail not returning.
class Reader : public JsonChecker {
  public:
    using JsonChecker::JsonChecker;

    // A finite number in [min, max] (max may be infinite); `what` describes it in messages.
    double Number(const Json& j, const std::string& path, double min, double max, bool minOpen,
                  const std::string& what) const {
        if (!j.is_number()) Fail(path, "expected " + what + ", got " + j.type_name());
        double v = j.get<double>();
        // The last test caps every range below 1e9, so HUGE_VAL as max means "anything under 1e9",
        // and a range of -1e9 to 1e9 takes -1e9 but not 1e9 itself. With minOpen the lower bound
        // is excluded too: for min 0, a length of 0 is refused while a speed of 0, read with
        // minOpen false, passes.
        bool ok = std::isfinite(v) && (minOpen ? v > min : v >= min) && v <= max && v < 1e9;
        if (!ok) Fail(path, "expected " + what + ", got " + JsonFile::Excerpt(j));
        return v;
    }

    // Parameters are read first because ReadLayer passes the data down to ReadCondition, which
    // looks parameter names up in it. Their order in the file does not matter. "parameters" may be
    // left out, "layers" may not.
    std::shared_ptr<ControllerData> ReadController(const Json& doc) {
        auto data = std::make_shared<ControllerData>();
        ExpectObject(doc, "", "a controller {\"parameters\": [...], \"layers\": [...]}");
        Keys(doc, "", {"parameters", "layers"});
        if (const Json* params = Optional(doc, "parameters")) {
            const Json& list = Array(*params, "/parameters", "parameters");
            for (std::size_t i = 0; i < list.size(); ++i)
                ReadParameter(list[i], JsonFile::Child("/parameters", i), *data);
        }
        const Json& layers = Array(Member(doc, "", "layers"), "/layers", "layers");
        if (layers.empty()) Fail("/layers", "expected at least one layer, got an empty array");
        std::map<std::string, std::string> layerNames;  // name -> path where given
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const std::string path = JsonFile::Child("/layers", i);
            data->layers.push_back(ReadLayer(layers[i], path, i, *data));
            // Checked after ReadLayer so that default names take part: if layer 0 is named "Layer
            // 1" and layer 1 has no name, both end up as "Layer 1" and the second is refused. On a
            // duplicate, emplace keeps the old entry, so first->second is the path of the earlier
            // layer.
            auto [first, fresh] = layerNames.emplace(data->layers.back().name, path);
            if (!fresh)
                Fail(path, "two layers are named '" + data->layers.back().name + "' (the first at " +
                               first->second + ")");
        }
        return data;
    }

  private:
    // Builds one parameter on the side and appends it to the data only after every check has
    // passed. The type is settled before the default, since it decides which default field is
    // filled and what value is accepted there.
    void ReadParameter(const Json& j, const std::string& path, ControllerData& data) {
        ExpectObject(j, path,
                     "a parameter {\"name\": ..., \"type\": \"trigger\"|\"bool\"|\"float\"|\"int\"}");
        Keys(j, path, {"name", "type", "default"});
        AnimParameter p;
        p.name = String(Member(j, path, "name"), JsonFile::Child(path, "name"), "a parameter name");
        p.hash = AnimNameHash(p.name);
        const std::string typePath = JsonFile::Child(path, "type");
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
                               JsonFile::Suggest(type, {"trigger", "bool", "float", "int"}));
        }
        if (const Json* d = Optional(j, "default")) {
            const std::string dp = JsonFile::Child(path, "default");
            switch (p.type) {
                // No break is needed here: a default on a trigger ends the read.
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
        // Equal names are tested before equal hashes, because equal names also hash alike and
        // would otherwise get the wrong message. Two different names with one hash must be refused
        // as well: parameterByHash has room for one index per hash, so the later parameter would
        // hide the earlier.
        for (const AnimParameter& other : data.parameters) {
            if (other.name == p.name)
                Fail(JsonFile::Child(path, "name"), "two parameters are named '" + p.name + "'");
            if (other.hash == p.hash)
                Fail(JsonFile::Child(path, "name"), "parameter names '" + p.name + "' and '" + other.name +
                                                        "' have the same hash; rename one");
        }
        // The index is the size before the push, so the third parameter is stored under 2. The two
        // lines must keep this order, or the map would point one past the entry.
        data.parameterByHash[p.hash] = static_cast<int>(data.parameters.size());
        data.parameters.push_back(std::move(p));
    }

    // States are completed before "defaultState" and "transitions" are looked at, because StateRef
    // searches the layer being built. The data argument is used just for its parameters, which the
    // conditions refer to.
    AnimLayer ReadLayer(const Json& j, const std::string& path, std::size_t index,
                        const ControllerData& data) {
        ExpectObject(j, path, "a layer {\"states\": [...], \"transitions\": [...]}");
        Keys(j, path, {"name", "defaultState", "states", "transitions"});
        AnimLayer layer;
        if (const Json* n = Optional(j, "name")) {
            layer.name = String(*n, JsonFile::Child(path, "name"), "a layer name");
        } else {
            layer.name = index == 0 ? "Base" : "Layer " + std::to_string(index);
        }
        layer.hash = AnimNameHash(layer.name);

        const std::string statesPath = JsonFile::Child(path, "states");
        const Json& states = Array(Member(j, path, "states"), statesPath, "states");
        if (states.empty()) Fail(statesPath, "expected at least one state, got an empty array");
        if (states.size() > kMaxStates)
            Fail(statesPath, "more than " + std::to_string(kMaxStates) + " states in one layer");
        // Every name a state can be called by, with its hash, so no two names share one.
        std::map<int, std::string> names;
        // Catches true duplicates, which the names map would let through because it compares text
        // and objects only when the texts differ.
        std::map<std::string, std::string> fullPaths;  // full path -> JSON path where given
        for (std::size_t i = 0; i < states.size(); ++i) {
            const std::string sp = JsonFile::Child(statesPath, i);
            AnimState s = ReadState(states[i], sp);
            auto [first, fresh] = fullPaths.emplace(s.fullPath, sp);
            if (!fresh)
                Fail(sp, "two states have the full path '" + s.fullPath + "' (the first at " + first->second +
                             ")");
            // Both names of a state are entered because a lookup may use either. The same text may
            // appear again without harm: an ungrouped "Idle" enters "Idle" twice, and "Combo/A"
            // and "Air/A" both enter "A". Only a different text under the same hash is an error.
            for (const std::string* n : {&s.fullPath, &s.name}) {
                auto [at, added] = names.emplace(AnimNameHash(*n), *n);
                if (!added && at->second != *n)
                    Fail(JsonFile::Child(sp, "name"),
                         "state names '" + *n + "' and '" + at->second + "' have the same hash; rename one");
            }
            const int si = static_cast<int>(layer.states.size());
            layer.byFullHash[s.fullHash] = si;
            // The first state with a short name owns the entry; a second one turns it into
            // kAmbiguous, and further ones leave it so. With "Combo/A" at index 1 and "Air/A" at
            // index 4, the entry for "A" goes from 1 to kAmbiguous, while byFullHash still leads
            // to 1 and 4.
            auto [shortAt, shortFresh] = layer.byShortHash.emplace(s.shortHash, si);
            if (!shortFresh) shortAt->second = AnimLayer::kAmbiguous;
            layer.states.push_back(std::move(s));
        }

        // When the key is absent, layer.defaultState keeps its initial value.
        if (const Json* d = Optional(j, "defaultState")) {
            const std::string dp = JsonFile::Child(path, "defaultState");
            layer.defaultState = StateRef(*d, dp, layer);
        }

        if (const Json* t = Optional(j, "transitions")) {
            const std::string tp = JsonFile::Child(path, "transitions");
            const Json& list = Array(*t, tp, "transitions");
            for (std::size_t i = 0; i < list.size(); ++i) {
                AnimTransition tr = ReadTransition(list[i], JsonFile::Child(tp, i), layer, data);
                const int ti = static_cast<int>(layer.transitions.size());
                // A negative source marks an any-state transition, which goes in the layer's list
                // instead of a state's. Both lists hold indexes into layer.transitions, which stay
                // right while that vector grows, and both keep the order of the file.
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

    // Reads a state without regard to its neighbours; clashes of names and hashes between states
    // are left to ReadLayer.
    AnimState ReadState(const Json& j, const std::string& path) {
        ExpectObject(j, path, "a state {\"name\": ..., \"length\": seconds}");
        Keys(j, path, {"name", "group", "length", "loop", "speed", "events"});
        AnimState s;
        const std::string np = JsonFile::Child(path, "name");
        s.name = String(Member(j, path, "name"), np, "a state name");
        // The slash is reserved as the separator of full paths. If it were allowed here, a state
        // named "Combo/A" and a state "A" in group "Combo" would have the same full path.
        if (s.name.find('/') != std::string::npos)
            Fail(np, "a state name cannot contain '/' (put the state in a sub-machine with \"group\")");
        if (const Json* g = Optional(j, "group")) {
            const std::string gp = JsonFile::Child(path, "group");
            s.group = String(*g, gp, "a group path such as \"Combo\" or \"Air/Combo\"");
            std::size_t start = 0;
            // Each round checks one segment, from start to the next slash or the end, and refuses
            // it when it has no characters. For "Air//Combo" the first slash is at 3, start
            // becomes 4, and the next slash is at 4 too, so it fails. A trailing slash fails the
            // same way: in "Air/" start becomes 4, which is the size. A leading slash fails at 0.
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
        s.length = Number(Member(j, path, "length"), JsonFile::Child(path, "length"), 0.0, HUGE_VAL, true,
                          "a clip length in seconds > 0");
        if (const Json* l = Optional(j, "loop")) s.loop = Bool(*l, JsonFile::Child(path, "loop"));
        if (const Json* sp = Optional(j, "speed"))
            s.speed =
                Number(*sp, JsonFile::Child(path, "speed"), 0.0, HUGE_VAL, false, "a playback speed >= 0");
        if (const Json* e = Optional(j, "events")) {
            const std::string ep = JsonFile::Child(path, "events");
            const Json& list = Array(*e, ep, "clip events");
            for (std::size_t i = 0; i < list.size(); ++i)
                s.events.push_back(ReadEvent(list[i], JsonFile::Child(ep, i)));
            // Puts events in time order whatever order the file has. The sort is stable, so events
            // given the same time keep their file order relative to each other.
            std::stable_sort(s.events.begin(), s.events.end(),
                             [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
        }
        return s;
    }

    // Reads one event with at most one argument. The key decides the type stored, not the look of
    // the number: "int" goes through Int, while "float": 1 is stored as the double 1.0. With none
    // of the three keys the argument keeps its initial value.
    AnimEvent ReadEvent(const Json& j, const std::string& path) {
        ExpectObject(j, path, "a clip event {\"time\": 0..1, \"method\": name}");
        Keys(j, path, {"time", "method", "int", "float", "string"});
        AnimEvent e;
        e.time = Number(Member(j, path, "time"), JsonFile::Child(path, "time"), 0.0, 1.0, false,
                        "a normalized time from 0 to 1");
        e.method = String(Member(j, path, "method"), JsonFile::Child(path, "method"), "a method name");
        int given = 0;
        if (const Json* v = Optional(j, "int")) {
            e.argument = Int(*v, JsonFile::Child(path, "int"));
            ++given;
        }
        if (const Json* v = Optional(j, "float")) {
            e.argument = Number(*v, JsonFile::Child(path, "float"), -1e9, 1e9, false, "a number");
            ++given;
        }
        if (const Json* v = Optional(j, "string")) {
            // The type is tested here directly, so any string is accepted as an argument, an empty
            // one included.
            if (!v->is_string())
                Fail(JsonFile::Child(path, "string"),
                     std::string("expected a string, got ") + v->type_name());
            e.argument = v->get<std::string>();
            ++given;
        }
        // Counted over all three keys first, since each one overwrites the argument of the one
        // before and the clash would otherwise pass unnoticed.
        if (given > 1)
            Fail(path, "a clip event takes one argument at most: give one of \"int\", \"float\", \"string\"");
        return e;
    }

    // A state of `layer` named by full path or unique short name.
    int StateRef(const Json& j, const std::string& path, const AnimLayer& layer) const {
        const std::string name = String(j, path, "a state name");
        int found = layer.FindState(name);
        // Ambiguity gets its own message, ahead of the general test for a negative result. With
        // "Combo/A" and "Air/A" in the layer, a reference to "A" lists both full paths, so the
        // reader of the message can pick one.
        if (found == AnimLayer::kAmbiguous) {
            std::vector<std::string> sharing;
            for (const AnimState& s : layer.states)
                if (s.name == name) sharing.push_back(s.fullPath);
            Fail(path, "state name '" + name + "' is ambiguous in layer '" + layer.name + "' (" +
                           JsonFile::JoinNames(sharing) + "): give the full path");
        }
        // A close match is offered when Suggest finds one; if it returns nothing, all states of
        // the layer are listed instead.
        if (found < 0) {
            std::vector<std::string> known;
            for (const AnimState& s : layer.states) known.push_back(s.fullPath);
            std::string hint = JsonFile::Suggest(name, known);
            Fail(path, "no state '" + name + "' in layer '" + layer.name + "'" +
                           (hint.empty() ? " (states: " + JsonFile::JoinNames(known) + ")" : hint));
        }
        return found;
    }

    // Resolves both ends to state indexes of the layer and the conditions to parameter indexes, so
    // names are not needed afterwards. The where text keeps file and JSON path with the
    // transition, for messages that concern it later.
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
        // "anyState": false counts the same as leaving the key out: it is accepted beside "from",
        // but without "from" the transition has no source and is refused. After the two checks
        // exactly one kind of source is given.
        bool isAny = any && Bool(*any, JsonFile::Child(path, "anyState"));
        if (from && isAny) Fail(path, "give \"from\" or \"anyState\": true, not both");
        if (!from && !isAny) Fail(path, "missing key 'from' (or \"anyState\": true)");
        if (from) t.from = StateRef(*from, JsonFile::Child(path, "from"), layer);
        t.to = StateRef(Member(j, path, "to"), JsonFile::Child(path, "to"), layer);

        if (const Json* c = Optional(j, "conditions")) {
            const std::string cp = JsonFile::Child(path, "conditions");
            const Json& list = Array(*c, cp, "conditions");
            for (std::size_t i = 0; i < list.size(); ++i)
                t.conditions.push_back(ReadCondition(list[i], JsonFile::Child(cp, i), data));
        }
        // Fetched ahead of "hasExitTime" because its presence supplies that flag's default.
        // "exitTime": 0.9 alone turns the flag on, "hasExitTime": true alone leaves exitTime at
        // its initial value, neither key means off, and an explicit false beside an exit time is a
        // contradiction.
        const Json* exit = Optional(j, "exitTime");
        if (const Json* h = Optional(j, "hasExitTime")) {
            t.hasExitTime = Bool(*h, JsonFile::Child(path, "hasExitTime"));
            if (!t.hasExitTime && exit)
                Fail(JsonFile::Child(path, "exitTime"), "an exit time is given but \"hasExitTime\" is false");
        } else {
            t.hasExitTime = exit != nullptr;
        }
        if (exit)
            t.exitTime = Number(*exit, JsonFile::Child(path, "exitTime"), 0.0, HUGE_VAL, false,
                                "a normalized exit time >= 0");
        // Must come before "duration", whose error message names the unit this flag selects.
        if (const Json* f = Optional(j, "fixedDuration"))
            t.fixedDuration = Bool(*f, JsonFile::Child(path, "fixedDuration"));
        if (const Json* d = Optional(j, "duration"))
            t.duration =
                Number(*d, JsonFile::Child(path, "duration"), 0.0, HUGE_VAL, false,
                       t.fixedDuration ? "a duration in seconds >= 0"
                                       : "a duration >= 0 (a fraction of the source state's length)");
        if (const Json* o = Optional(j, "offset"))
            t.offset = Number(*o, JsonFile::Child(path, "offset"), 0.0, 1.0, false,
                              "a normalized start time from 0 to 1");
        // For a transition with "from" the mere presence of the key is refused, even with the
        // value false.
        if (const Json* s = Optional(j, "canTransitionToSelf")) {
            if (!isAny)
                Fail(JsonFile::Child(path, "canTransitionToSelf"),
                     "only an any-state transition can lead to the state it leaves");
            t.canTransitionToSelf = Bool(*s, JsonFile::Child(path, "canTransitionToSelf"));
        }
        // Runs last, when the conditions and the final value of hasExitTime are both known. An
        // empty "conditions" array counts as none.
        if (t.conditions.empty() && !t.hasExitTime)
            Fail(path, "a transition needs conditions or an exit time (else it is taken every frame)");
        return t;
    }

    // Binds a condition to a declared parameter, then lets that parameter's type decide which
    // comparison keys are legal. The type comes from the declaration and is not repeated in the
    // condition.
    AnimCondition ReadCondition(const Json& j, const std::string& path, const ControllerData& data) {
        ExpectObject(j, path, "a condition {\"parameter\": name, ...}");
        Keys(j, path, {"parameter", "is", "greater", "less", "equals", "notEquals"});
        AnimCondition c;
        const std::string pp = JsonFile::Child(path, "parameter");
        const std::string name = String(Member(j, path, "parameter"), pp, "a parameter name");
        c.parameter = data.FindParameter(name);
        if (c.parameter < 0) {
            std::vector<std::string> known;
            for (const AnimParameter& p : data.parameters) known.push_back(p.name);
            std::string hint = JsonFile::Suggest(name, known);
            Fail(pp, "no parameter '" + name + "'" +
                         (hint.empty() ? (known.empty() ? std::string(" (the controller declares none)")
                                                        : " (parameters: " + JsonFile::JoinNames(known) + ")")
                                       : hint));
        }
        const AnimParameter& param = data.parameters[static_cast<std::size_t>(c.parameter)];
        std::vector<std::string> modes;
        // Collects every comparison key present, whatever its value, so that a condition such as
        // "greater": 1 with "less": 5 is refused. A range needs two conditions.
        for (const char* m : {"is", "greater", "less", "equals", "notEquals"})
            if (j.contains(m)) modes.push_back(m);
        if (modes.size() > 1) Fail(path, "one comparison per condition, got " + JsonFile::JoinNames(modes));
        const std::string mode = modes.empty() ? std::string() : modes[0];
        const std::string mp = JsonFile::Child(path, mode);
        // Blames the comparison key when there is one and the whole condition when there is none,
        // as mp has no key to point at then. The j.at calls below depend on this not returning for
        // a missing key.
        auto wrong = [&](const char* expected) {
            Fail(mode.empty() ? path : mp, "'" + name + "' is a " + TypeWord(param.type) + ": " + expected);
        };
        switch (param.type) {
            case AnimParameterType::Trigger:
                if (!mode.empty()) wrong("give no comparison (the condition holds while it is set)");
                c.mode = AnimConditionMode::TriggerSet;
                break;
            case AnimParameterType::Bool:
                // An empty mode also differs from "is", so a bool with no comparison is refused
                // here, unlike a trigger.
                if (mode != "is") wrong("compare it with \"is\": true or false");
                c.mode = Bool(j.at("is"), mp) ? AnimConditionMode::If : AnimConditionMode::IfNot;
                break;
            case AnimParameterType::Float:
                if (mode != "greater" && mode != "less") wrong("compare it with \"greater\" or \"less\"");
                c.mode = mode == "greater" ? AnimConditionMode::Greater : AnimConditionMode::Less;
                c.threshold = static_cast<float>(Number(j.at(mode), mp, -1e9, 1e9, false, "a number"));
                break;
            case AnimParameterType::Int:
                // Ruling out these two leaves the four number comparisons, which is why the chain
                // below can end in NotEquals without testing for it. For "notEquals": 3 the result
                // is intThreshold 3 with that mode.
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
};
}  // namespace

// Failures arrive in two ways: JsonFile::Read returns false with the error filled in, and the
// checks throw JsonChecker::Error, whose text is copied to error. Other exceptions pass through to
// the caller.
std::shared_ptr<const ControllerData> ControllerReader::Read(const fs::path& file, std::string& error) {
    const std::string display = DataLibrary::DisplayName(file);
    Json doc;
    if (!JsonFile::Read(file, display, doc, error)) return nullptr;
    try {
        Reader reader(display);
        std::shared_ptr<ControllerData> data = reader.ReadController(doc);
        // Set here because the Reader sees the document but not the path. The stem drops just the
        // last extension, so "Hero.controller.json" gives "Hero.controller".
        data->name = file.stem().string();
        data->file = display;
        return data;
    } catch (const JsonChecker::Error& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace engine
