#pragma once
// Animator: plays an AnimatorController on its object. Each layer runs its own state machine over
// shared parameters; the AnimationSystem advances every active, enabled animator once a frame (after
// routines, before LateUpdate): transitions are evaluated, time advances, then the clip events crossed
// in that frame call methods by name on the object's components.
//
// During a transition the current state is the source; NextState is the destination; both play and fire
// their events. A layer takes no other transition while it blends (CrossFade and Play still act at once).
// Triggers stay set until a transition whose conditions use them is taken (or ResetTrigger), so a press
// during a blend is kept for after it. Any-state transitions are tried before the current state's, each
// list in file order. An event calls the first component of the object that has a method of its name
// (enabled or not, as a message would); a method taking an argument that the event does not give gets
// 0, 0.0 or "". A parameter or state name the controller does not have logs one warning naming it (once
// per animator) and the call does nothing. A disabled animator enabled again starts from its defaults.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationSystem;
struct AnimEvent;
struct AnimLayer;
struct AnimState;
struct AnimTransition;
struct ControllerData;
template <class T>
class TypeBuilder;

class Animator : public Component {
  public:
    AnimatorController controller;
    float speed = 1.0f;         // playback rate of every layer; negative counts as 0
    bool unscaledTime = false;  // animate in real time (menus shown while the game is paused)

    Animator() = default;
    ~Animator() override;

    // A frame that crosses more loops of a short clip than this fires each of its events this many times
    // at most: a stall must not turn into a burst of hundreds of footsteps.
    static constexpr int kMaxEventLoopsPerFrame = 8;

    static int StringToHash(std::string_view name) { return AnimNameHash(name); }

    void SetTrigger(const std::string& name);
    void SetTrigger(int hash);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(int hash);
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(const std::string& name) const;
    bool GetBool(int hash) const;
    void SetFloat(const std::string& name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(const std::string& name) const;
    float GetFloat(int hash) const;
    void SetInteger(const std::string& name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(const std::string& name) const;
    int GetInteger(int hash) const;
    bool HasParameter(const std::string& name) const;  // never warns

    // Blends from the current state into `stateName` (full path or unique short name) over
    // `normalizedDuration` of the current state's length; 0 lands at once. Layer -1: the first layer that
    // has the state. A transition under way is finished at once first (its destination is the new source).
    void CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    // The same with the blend length in seconds.
    void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);
    // Jumps to the state now, at `normalizedTime`, ending any transition.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    // Parameters back to their defaults, every layer back to its default state at time 0.
    void Rebind();

    AnimatorStateInfo CurrentState(int layer) const;
    AnimatorStateInfo NextState(int layer) const;  // invalid outside a transition
    bool IsInTransition(int layer) const;          // false for a layer that does not exist
    // How far the layer's transition has come, 0..1; 0 outside a transition.
    float TransitionProgress(int layer) const;
    int layerCount() const;
    int GetLayerIndex(const std::string& layerName) const;  // -1 when there is none
    std::string GetLayerName(int layer) const;

    // For the console: the current state's short name ("" with no controller or no such layer).
    std::string CurrentStateName(int layer = 0) const;
    std::string CurrentStatePath(int layer = 0) const;

    // The animation system's step: `deltaTime` seconds of (scaled) time.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Animator>& t);

  private:
    friend class AnimationSystem;

    struct LayerRun {
        int current = 0;
        double time = 0.0;  // normalized
        int next = -1;      // destination while in transition
        double nextTime = 0.0;
        double elapsed = 0.0;   // seconds of the transition so far
        double duration = 0.0;  // seconds
    };
    struct ParamValue {
        bool b = false;
        float f = 0.0f;
        int i = 0;
    };
    struct PendingEvent {
        int layer;
        int state;
        int event;
    };

    // Builds the run-time state for `controller` when it is not built for it yet. False without one.
    bool Bind() const;
    int Parameter(int hash, const std::string* name, AnimParameterType wanted, const char* api) const;
    bool ResolveState(int hash, const std::string* name, int& layer, int& state, const char* api) const;
    const AnimLayer* Layer(int layer, const char* api) const;
    void StartTransition(int layer, int state, double seconds, double offset);
    void Fade(int hash, const std::string* name, double amount, bool fixed, int layer, double offset);
    void PlayState(int hash, const std::string* name, int layer, double normalizedTime);
    void Evaluate(int layer);
    bool Holds(const AnimTransition& t, const LayerRun& run, const AnimState& source) const;
    void Collect(int layer, int state, double from, double to);
    void FireEvents();
    void CallEvent(const AnimEvent& event, const AnimState& state, const AnimLayer& layer,
                   const ControllerData& data);
    AnimatorStateInfo Info(int layer, int state, double time) const;
    void Warn(const std::string& key, const std::string& text) const;
    void ReportOnce(const std::string& key, const std::string& text) const;
    std::string Who() const;

    // Console and UI bindings call these by name (one argument at most).
    void SetTriggerByName(const std::string& name) { SetTrigger(name); }
    void ResetTriggerByName(const std::string& name) { ResetTrigger(name); }
    void PlayByName(const std::string& name) { Play(name); }

    mutable AnimatorController bound_;  // what the run-time state was built for (kept alive by it)
    mutable std::vector<LayerRun> layers_;
    mutable std::vector<ParamValue> params_;
    mutable std::uint32_t bindCount_ = 0;
    std::vector<PendingEvent> pending_;
    mutable std::set<std::string> reported_;  // warnings and errors already logged
    AnimationSystem* system_ = nullptr;       // while registered
    std::size_t systemSlot_ = 0;
    bool resetOnEnable_ = false;
};

}  // namespace engine
