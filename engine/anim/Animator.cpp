/*
 * Runs a controller's state machines, one per layer, for a single object. Public queries and
 * setters first go through Bind, which rebuilds the layer runs and parameter values when the
 * controller has changed. Once a frame AnimationSystem calls Advance: it picks transitions with
 * Evaluate and Holds, moves the clocks, gathers the clip events passed with Collect and only then
 * calls their receivers through FireEvents and CallEvent. State times are normalized (1.0 is one
 * pass of the clip), while running transitions are timed in seconds. Unknown names are logged once
 * per key and leave the state as it was.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ControllerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptError.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

namespace {
// Normalized-time slack for exit times reached by summing frame steps (0.5 may arrive as 0.4999999).
constexpr double kTimeSlack = 1e-9;

// What an event with no argument passes to a method that takes one.
Value DefaultArgument(Value::Kind kind) {
    // The value's kind has to match the parameter's, so each basic kind gets its own zero; a kind
    // not listed gets a null Value.
    switch (kind) {
        case Value::Kind::Int:
            return 0;
        case Value::Kind::Float:
            return 0.0;
        case Value::Kind::String:
            return std::string();
        case Value::Kind::Bool:
            return false;
        default:
            return Value();
    }
}
}  // namespace

// Leaves a hole in the system's list instead of a dangling pointer. The system's destructor clears
// system_ in turn, so either of the two may be destroyed first.
Animator::~Animator() {
    if (system_) system_->Remove(this);
}

// The ByName methods are exposed under the plain names because SetTrigger, ResetTrigger and Play
// are overloaded, and an overloaded name cannot be given as a template argument here.
void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.field<&Animator::controller>("controller")
        .field<&Animator::speed>("speed")
        .field<&Animator::unscaledTime>("unscaledTime")
        .method<&Animator::SetTriggerByName>("SetTrigger")
        .method<&Animator::ResetTriggerByName>("ResetTrigger")
        .method<&Animator::PlayByName>("Play")
        .method<&Animator::Rebind>("Rebind");
}

void Animator::OnEnable() {
    // Set only by OnDisable, so parameters given to an animator before it is first enabled survive
    // this call.
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        Rebind();
    }
    // EnsureSystem provides the world's AnimationSystem. An animator enabled during that system's
    // pass is appended and first advanced on the next frame.
    if (!system_) gameObject()->world()->EnsureSystem<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
    // Like a fresh one, an animator enabled again starts from its default states.
    resetOnEnable_ = true;
    if (system_) system_->Remove(this);
}

std::string Animator::Who() const {
    return "Animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) + "'";
}

// Logs a text the first time its key is seen. ReportOnce shares the same set of keys, and binding
// another controller does not clear it, so a key already reported stays silent on this animator.
void Animator::Warn(const std::string& key, const std::string& text) const {
    if (reported_.insert(key).second) Log::Warning(Who() + ": " + text);
}

void Animator::ReportOnce(const std::string& key, const std::string& text) const {
    if (reported_.insert(key).second) Log::Error(Who() + ": " + text);
}

// Brings the run state in line with `controller` and tells whether there is one. It is cheap when
// nothing changed, so callers run it on each access instead of being told about a new controller.
// After true, bound_ has data and layers_ and params_ match its layers and parameters index for
// index.
bool Animator::Bind() const {
    const ControllerData* data = controller.data();
    if (data == bound_.data()) return data != nullptr;
    bound_ = controller;
    // FireEvents compares this count to notice that a receiver caused a new binding, even to the
    // same controller.
    ++bindCount_;
    layers_.clear();
    params_.clear();
    if (!data) return false;
    params_.resize(data->parameters.size());
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const AnimParameter& p = data->parameters[i];
        // All three values are kept whatever the type; triggers use the bool, as bool parameters
        // do.
        params_[i] = {p.defaultBool, p.defaultFloat, p.defaultInt};
    }
    layers_.resize(data->layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].current = data->layers[i].defaultState;
    return true;
}

// Emptying bound_ makes Bind see a difference even though the controller is the same, so
// parameters return to their defaults and layers to their default states, and a running transition
// is dropped.
void Animator::Rebind() {
    bound_ = AnimatorController();
    Bind();
}

// ---- parameters ----

namespace {
std::string Label(int hash, const std::string* name) {
    return name ? "'" + *name + "'" : "with hash " + std::to_string(hash);
}
}  // namespace

// Turns a name or hash into an index into params_, or -1 after a warning. The hash is ignored when
// a name is given. `api` is the caller's name for the message.
int Animator::Parameter(int hash, const std::string* name, AnimParameterType wanted, const char* api) const {
    if (!Bind()) {
        Warn("no controller", std::string(api) + ": no controller is set");
        return -1;
    }
    const ControllerData& data = *bound_.data();
    int found = name ? data.FindParameter(*name) : data.FindParameter(hash);
    if (found < 0) {
        const std::string label = Label(hash, name);
        Warn("parameter " + label,
             std::string(api) + ": controller '" + data.name + "' has no parameter " + label);
        return -1;
    }
    AnimParameterType type = data.parameters[static_cast<std::size_t>(found)].type;
    // The type must match exactly: SetBool on a trigger is refused, although both keep their value
    // in `b`. The warning's key is the same as for a missing parameter.
    if (type != wanted) {
        const std::string label = Label(hash, name);
        Warn("parameter " + label, std::string(api) + ": parameter " + label + " of controller '" +
                                       data.name + "' is a " + TypeWord(type) + ", not a " +
                                       TypeWord(wanted));
        return -1;
    }
    return found;
}

// The trigger stays set until a transition that tests it is taken, ResetTrigger clears it or the
// animator is bound anew; it does not lapse at the end of the frame.
void Animator::SetTrigger(const std::string& name) {
    if (int p = Parameter(0, &name, AnimParameterType::Trigger, "SetTrigger"); p >= 0) params_[p].b = true;
}
void Animator::SetTrigger(int hash) {
    if (int p = Parameter(hash, nullptr, AnimParameterType::Trigger, "SetTrigger"); p >= 0)
        params_[p].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int p = Parameter(0, &name, AnimParameterType::Trigger, "ResetTrigger"); p >= 0) params_[p].b = false;
}
void Animator::ResetTrigger(int hash) {
    if (int p = Parameter(hash, nullptr, AnimParameterType::Trigger, "ResetTrigger"); p >= 0)
        params_[p].b = false;
}
// A failed lookup reads as false, and the numeric getters below give 0 in the same way, so a
// caller cannot tell a missing parameter from one at its default.
bool Animator::IsTriggerSet(const std::string& name) const {
    int p = Parameter(0, &name, AnimParameterType::Trigger, "IsTriggerSet");
    return p >= 0 && params_[p].b;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (int p = Parameter(0, &name, AnimParameterType::Bool, "SetBool"); p >= 0) params_[p].b = value;
}
void Animator::SetBool(int hash, bool value) {
    if (int p = Parameter(hash, nullptr, AnimParameterType::Bool, "SetBool"); p >= 0) params_[p].b = value;
}
bool Animator::GetBool(const std::string& name) const {
    int p = Parameter(0, &name, AnimParameterType::Bool, "GetBool");
    return p >= 0 && params_[p].b;
}
bool Animator::GetBool(int hash) const {
    int p = Parameter(hash, nullptr, AnimParameterType::Bool, "GetBool");
    return p >= 0 && params_[p].b;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int p = Parameter(0, &name, AnimParameterType::Float, "SetFloat"); p >= 0) params_[p].f = value;
}
void Animator::SetFloat(int hash, float value) {
    if (int p = Parameter(hash, nullptr, AnimParameterType::Float, "SetFloat"); p >= 0) params_[p].f = value;
}
float Animator::GetFloat(const std::string& name) const {
    int p = Parameter(0, &name, AnimParameterType::Float, "GetFloat");
    return p >= 0 ? params_[p].f : 0.0f;
}
float Animator::GetFloat(int hash) const {
    int p = Parameter(hash, nullptr, AnimParameterType::Float, "GetFloat");
    return p >= 0 ? params_[p].f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int p = Parameter(0, &name, AnimParameterType::Int, "SetInteger"); p >= 0) params_[p].i = value;
}
void Animator::SetInteger(int hash, int value) {
    if (int p = Parameter(hash, nullptr, AnimParameterType::Int, "SetInteger"); p >= 0) params_[p].i = value;
}
int Animator::GetInteger(const std::string& name) const {
    int p = Parameter(0, &name, AnimParameterType::Int, "GetInteger");
    return p >= 0 ? params_[p].i : 0;
}
int Animator::GetInteger(int hash) const {
    int p = Parameter(hash, nullptr, AnimParameterType::Int, "GetInteger");
    return p >= 0 ? params_[p].i : 0;
}
// True for a parameter of whatever type, and unlike the getters it does not warn, so it suits a
// test before access.
bool Animator::HasParameter(const std::string& name) const {
    return Bind() && bound_.data()->FindParameter(name) >= 0;
}

// ---- states ----

const AnimLayer* Animator::Layer(int layer, const char* api) const {
    // With a null `api` the check is silent, which the plain queries use; otherwise a missing
    // controller or a bad index is logged under that name. A non-null result also means `layer` is
    // a valid index into layers_.
    if (!Bind()) {
        if (api) Warn("no controller", std::string(api) + ": no controller is set");
        return nullptr;
    }
    const ControllerData& data = *bound_.data();
    if (layer < 0 || layer >= static_cast<int>(data.layers.size())) {
        if (api)
            Warn("layer " + std::to_string(layer),
                 std::string(api) + ": controller '" + data.name + "' has no layer " + std::to_string(layer));
        return nullptr;
    }
    return &data.layers[static_cast<std::size_t>(layer)];
}

// Finds a state by name or hash. A negative `layer` searches all layers from 0 up and takes the
// first match. `layer` and `state` are written only on success, so after false the caller's values
// are unchanged.
bool Animator::ResolveState(int hash, const std::string* name, int& layer, int& state,
                            const char* api) const {
    if (!Bind()) {
        Warn("no controller", std::string(api) + ": no controller is set");
        return false;
    }
    const ControllerData& data = *bound_.data();
    int first = layer, last = layer;
    if (layer < 0) {
        first = 0;
        last = static_cast<int>(data.layers.size()) - 1;
    } else if (!Layer(layer, api)) {
        return false;
    }
    for (int l = first; l <= last; ++l) {
        const AnimLayer& al = data.layers[static_cast<std::size_t>(l)];
        int s = name ? al.FindState(*name) : al.FindState(hash);
        // An ambiguous name ends the search at once, even if a later layer has a single match, so
        // the outcome does not depend on a guess.
        if (s == AnimLayer::kAmbiguous) {
            const std::string label = Label(hash, name);
            std::string sharing;
            for (const AnimState& st : al.states)
                if ((name && st.name == *name) || (!name && st.shortHash == hash))
                    sharing += (sharing.empty() ? "" : ", ") + st.fullPath;
            Warn("state " + label, std::string(api) + ": state name " + label + " is ambiguous in layer '" +
                                       al.name + "' (" + sharing + "): give the full path");
            return false;
        }
        if (s >= 0) {
            layer = l;
            state = s;
            return true;
        }
    }
    const std::string label = Label(hash, name);
    Warn("state " + label, std::string(api) + ": controller '" + data.name + "' has no state " + label +
                               (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
    return false;
}

// Starts a fade of `seconds`, or switches at once if there is no time to fade. `offset` is the
// normalized time the new state starts at. The current state keeps running until Advance finishes
// the fade.
void Animator::StartTransition(int layer, int state, double seconds, double offset) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // Written as a negation so that NaN also takes the immediate switch. Past this point
    // `duration` is positive, and TransitionProgress can divide by it.
    if (!(seconds > 0.0)) {
        run.current = state;
        run.time = offset;
        run.next = -1;
        return;
    }
    run.next = state;
    run.nextTime = offset;
    run.elapsed = 0.0;
    run.duration = seconds;
}

// Shared body of the cross-fades called from outside. `amount` is in seconds if `fixed` is set,
// otherwise a fraction of the source state's length.
void Animator::Fade(int hash, const std::string* name, double amount, bool fixed, int layer, double offset) {
    int state = 0;
    if (!ResolveState(hash, name, layer, state, fixed ? "CrossFadeInFixedTime" : "CrossFade")) return;
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // A fade still running is cut short: its target becomes the source of the new one, at the time
    // it had reached. A layer holds two states at most, so the old source has to go.
    if (run.next >= 0) {
        run.current = run.next;
        run.time = run.nextTime;
        run.next = -1;
    }
    const AnimState& source = bound_.data()->layers[static_cast<std::size_t>(layer)].states[run.current];
    // For a source 2 s long, 0.25 means a fade of 0.5 s, or of 0.25 s when fixed. Negative amounts
    // count as 0 and switch at once.
    double seconds = std::max(0.0, fixed ? amount : amount * source.length);
    StartTransition(layer, state, seconds, std::max(0.0, offset));
}

void Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer, float offset) {
    Fade(0, &stateName, normalizedDuration, false, layer, offset);
}
void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float offset) {
    Fade(stateHash, nullptr, normalizedDuration, false, layer, offset);
}
void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer, float offset) {
    Fade(0, &stateName, seconds, true, layer, offset);
}

// Jumps straight to the state and drops a running transition. Parameters are left alone, so a
// trigger still set can move the layer on at the next Advance.
void Animator::PlayState(int hash, const std::string* name, int layer, double normalizedTime) {
    int state = 0;
    if (!ResolveState(hash, name, layer, state, "Play")) return;
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    run.current = state;
    run.time = std::max(0.0, normalizedTime);
    run.next = -1;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    PlayState(0, &stateName, layer, normalizedTime);
}
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    PlayState(stateHash, nullptr, layer, normalizedTime);
}

// Expects a bound controller and valid indexes; callers check the layer first.
AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
    const AnimState& s =
        bound_.data()->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    AnimatorStateInfo info;
    info.valid = true;
    info.shortNameHash = s.shortHash;
    info.fullPathHash = s.fullHash;
    info.normalizedTime = static_cast<float>(time);
    info.length = static_cast<float>(s.length);
    info.speed = static_cast<float>(s.speed);
    info.loop = s.loop;
    return info;
}

// During a transition this is still the state being left; NextState gives the one being entered. A
// bad layer gives a default info.
AnimatorStateInfo Animator::CurrentState(int layer) const {
    if (!Layer(layer, "CurrentState")) return {};
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    return Info(layer, run.current, run.time);
}

AnimatorStateInfo Animator::NextState(int layer) const {
    if (!Layer(layer, "NextState")) return {};
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    if (run.next < 0) return {};
    return Info(layer, run.next, run.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return Layer(layer, nullptr) && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

float Animator::TransitionProgress(int layer) const {
    if (!Layer(layer, nullptr)) return 0.0f;
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    if (run.next < 0) return 0.0f;
    // Elapsed 0.1 s of a 0.4 s fade gives 0.25.
    return static_cast<float>(std::clamp(run.elapsed / run.duration, 0.0, 1.0));
}

int Animator::layerCount() const {
    return Bind() ? static_cast<int>(layers_.size()) : 0;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    if (!Bind()) return -1;
    const auto& layers = bound_.data()->layers;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

std::string Animator::GetLayerName(int layer) const {
    const AnimLayer* l = Layer(layer, nullptr);
    return l ? l->name : std::string();
}

std::string Animator::CurrentStateName(int layer) const {
    const AnimLayer* l = Layer(layer, nullptr);
    return l ? l->states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].current)].name
             : std::string();
}

std::string Animator::CurrentStatePath(int layer) const {
    const AnimLayer* l = Layer(layer, nullptr);
    return l ? l->states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].current)].fullPath
             : std::string();
}

// ---- the frame step ----

bool Animator::Holds(const AnimTransition& t, const LayerRun& run, const AnimState& source) const {
    // A transition holds when its exit time, if it has one, is reached and all its conditions are
    // met; with neither it holds at once.
    if (t.hasExitTime) {
        double reached = run.time;
        // On a looping state an exit time below 1 is met in each cycle: at time 2.6 the fraction
        // 0.6 passes 0.5. From 1 up the whole time counts, so 1.5 needs one and a half passes.
        if (source.loop && t.exitTime < 1.0) reached -= std::floor(reached);
        if (reached + kTimeSlack < t.exitTime) return false;
    }
    for (const AnimCondition& c : t.conditions) {
        const ParamValue& v = params_[static_cast<std::size_t>(c.parameter)];
        // Ints are compared with the int threshold, not through a float, which would lose
        // exactness for large values.
        bool isInt =
            bound_.data()->parameters[static_cast<std::size_t>(c.parameter)].type == AnimParameterType::Int;
        bool ok = false;
        switch (c.mode) {
            case AnimConditionMode::TriggerSet:
            case AnimConditionMode::If:
                ok = v.b;
                break;
            case AnimConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimConditionMode::Greater:
                ok = isInt ? v.i > c.intThreshold : v.f > c.threshold;
                break;
            case AnimConditionMode::Less:
                ok = isInt ? v.i < c.intThreshold : v.f < c.threshold;
                break;
            case AnimConditionMode::Equals:
                ok = v.i == c.intThreshold;
                break;
            case AnimConditionMode::NotEquals:
                ok = v.i != c.intThreshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes at most one transition for the layer. Those from any state are tried before the current
// state's own, each list in its order, and the first that holds wins.
void Animator::Evaluate(int layer) {
    const AnimLayer& al = bound_.data()->layers[static_cast<std::size_t>(layer)];
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const AnimState& source = al.states[static_cast<std::size_t>(run.current)];
    const AnimTransition* taken = nullptr;
    for (int ti : al.anyState) {
        const AnimTransition& t = al.transitions[static_cast<std::size_t>(ti)];
        // Without this a condition that stays true, such as a bool, would restart the same state
        // over and over.
        if (t.to == run.current && !t.canTransitionToSelf) continue;
        if (Holds(t, run, source)) {
            taken = &t;
            break;
        }
    }
    if (!taken) {
        for (int ti : source.transitions) {
            const AnimTransition& t = al.transitions[static_cast<std::size_t>(ti)];
            if (Holds(t, run, source)) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) return;
    // Only the taken transition uses up its triggers. They are shared by all layers, and Advance
    // goes from layer 0 up, so a lower layer can consume one before a higher layer sees it.
    for (const AnimCondition& c : taken->conditions)
        if (c.mode == AnimConditionMode::TriggerSet) params_[static_cast<std::size_t>(c.parameter)].b = false;
    StartTransition(layer, taken->to,
                    taken->fixedDuration ? taken->duration : taken->duration * source.length, taken->offset);
}

// Queues the events of one state passed while its time went from `from` to `to`. The range
// includes its start and leaves out its end, so an event exactly on a frame's border fires once,
// in the later frame.
void Animator::Collect(int layer, int state, double from, double to) {
    if (!(to > from)) return;
    const AnimState& s =
        bound_.data()->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    if (s.events.empty()) return;
    // An event at time e fires when the clip passes k + e for a cycle k in [from, to). The cycle before
    // `from` is looked at too, for an event at 1.0 that lies exactly on `from`.
    double kFirst = 0.0, kLast = 0.0;
    // A state that does not loop has only cycle 0, so its events fire once even though its time
    // runs on past 1.
    if (s.loop) {
        kFirst = std::max(0.0, std::floor(from) - 1.0);
        // The cap limits a huge step on a very short clip to a fixed number of cycles; events of
        // the cycles beyond it are skipped.
        kLast = std::min(std::floor(to), std::floor(from) + kMaxEventLoopsPerFrame - 1);
    }
    for (double k = kFirst; k <= kLast; k += 1.0) {
        for (std::size_t e = 0; e < s.events.size(); ++e) {
            // For a step from 0.9 to 1.1, an event at 0.05 is tried at 0.05 and 1.05; only the
            // second lies in the range.
            double at = k + s.events[e].time;
            if (at >= from && at < to) pending_.push_back({layer, state, static_cast<int>(e)});
        }
    }
}

// One frame: choose transitions, move all layers, then fire events. The order matters, as
// transitions are judged by the times the last frame reached and receivers see every layer already
// moved.
void Animator::Advance(float deltaTime) {
    if (!Bind()) return;
    // A negative speed counts as 0, so clips do not run backwards.
    const double step = static_cast<double>(deltaTime) * std::max(0.0f, speed);
    // A frozen animator (time scale 0, speed 0) changes nothing by itself.
    if (!(step > 0.0)) return;
    const ControllerData& data = *bound_.data();
    const int layerCount = static_cast<int>(layers_.size());
    // A layer in transition is not evaluated, so a transition runs to its end unless Play, a
    // cross-fade or a rebind steps in. Triggers set meanwhile wait for it.
    for (int l = 0; l < layerCount; ++l)
        if (layers_[static_cast<std::size_t>(l)].next < 0) Evaluate(l);
    pending_.clear();
    for (int l = 0; l < layerCount; ++l) {
        const AnimLayer& al = data.layers[static_cast<std::size_t>(l)];
        LayerRun& run = layers_[static_cast<std::size_t>(l)];
        const AnimState& cur = al.states[static_cast<std::size_t>(run.current)];
        double from = run.time;
        // Seconds become normalized time: a step of 0.02 s at state speed 1 on a 0.5 s clip adds
        // 0.04.
        run.time += step * cur.speed / cur.length;
        Collect(l, run.current, from, run.time);
        if (run.next < 0) continue;
        const AnimState& next = al.states[static_cast<std::size_t>(run.next)];
        // Both states run during a fade, so events of the one being left and of the one being
        // entered can fire in the same frame.
        from = run.nextTime;
        run.nextTime += step * next.speed / next.length;
        Collect(l, run.next, from, run.nextTime);
        run.elapsed += step;
        // The slack lets a fade end on the frame where the summed steps fall short only by
        // rounding. The target keeps the time it has reached, so its clip does not jump.
        if (run.elapsed + kTimeSlack >= run.duration) {
            run.current = run.next;
            run.time = run.nextTime;
            run.next = -1;
        }
    }
    if (!pending_.empty()) FireEvents();
}

void Animator::FireEvents() {
    // The frame's events were gathered first: a receiver that cross-fades or sets a trigger does not
    // change which of them fire. One that swaps the controller or disables the animator stops the rest.
    const AnimatorController keep = bound_;
    const std::uint32_t bind = bindCount_;
    // Copied, because a receiver may call back into this animator while the loop runs.
    const std::vector<PendingEvent> events = pending_;
    for (const PendingEvent& p : events) {
        // Tested before each call, since it is the previous receiver that may have rebound or
        // disabled the animator.
        if (bindCount_ != bind || !isActiveAndEnabled()) break;
        // Looked up through `keep`, not bound_, as the call may rebind while these references are
        // still in use.
        const AnimLayer& al = keep.data()->layers[static_cast<std::size_t>(p.layer)];
        const AnimState& s = al.states[static_cast<std::size_t>(p.state)];
        CallEvent(s.events[static_cast<std::size_t>(p.event)], s, al, *keep.data());
    }
}

// Calls the event's method on the first component of this object that has it, in component order;
// further components with the same method are not called.
void Animator::CallEvent(const AnimEvent& event, const AnimState& state, const AnimLayer& layer,
                         const ControllerData& data) {
    GameObject* go = gameObject();
    Component* target = nullptr;
    const MethodInfo* method = nullptr;
    for (const auto& c : go->components()) {
        const TypeInfo* type = c->type();
        if (!type) continue;
        if ((method = type->FindMethod(event.method))) {
            target = c.get();
            break;
        }
    }
    if (!target) {
        // Keyed by the method name alone, so a second state whose event names the same missing
        // method adds no further message.
        ReportOnce("event " + event.method, "clip event '" + event.method + "' of state '" + state.fullPath +
                                                "' (layer '" + layer.name + "', controller '" + data.name +
                                                "'): no component on '" + go->name() +
                                                "' has a method named '" + event.method + "'");
        return;
    }
    Value fallback;
    const Value* arg = nullptr;
    // A method without a parameter gets a null `arg`, and an argument given in the event is then
    // ignored. One with a parameter always gets a value, the event's own or a zero of the right
    // kind.
    if (method->arity == 1) {
        if (event.argument.isNull()) {
            fallback = DefaultArgument(method->argument.kind);
            arg = &fallback;
        } else {
            arg = &event.argument;
        }
    }
    World::Guarded(target, event.method.c_str(), [&] {
        std::string error;
        // A failed invoke only fills `error`; throwing inside the guarded call lets it be handled
        // like an error raised by the method itself, with the state's path added.
        if (!method->invoke(target, arg, nullptr, error))
            throw ScriptError("clip event of state '" + state.fullPath + "': " + error);
    });
}

}  // namespace engine
