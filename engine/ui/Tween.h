#pragma once
// Tween: named property animations on a UI (or any) object, restarted by id: a panel's "show" and
// "hide" by convention. Restarting a track puts its property at `from` at once, then eases it to `to`
// over `duration` after `delay`; a restart while it runs starts over from `from`. Starting a track stops
// any other running track that drives the same property of the same object. The UiSystem advances tracks
// in the frame's animation step; a disabled Tween holds its tracks where they are.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/TweenTrack.h"

namespace engine {

class Tween final : public Component {
  public:
    List<TweenTrack> tweens;
    std::string playOnEnable;  // a track id restarted whenever the Tween is enabled; empty for none

    // Restarts every track with this id; a warning when there is none.
    void Restart(const std::string& id);
    void Show() { Restart("show"); }
    void Hide() { Restart("hide"); }
    // Stops the tracks with this id where they are (no onComplete).
    void Stop(const std::string& id);
    bool IsPlaying(const std::string& id) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Tween>& t);

  private:
    friend class UiSystem;
    struct Playing {
        TweenTrack track;  // a copy: game code may edit `tweens` while it runs
        Ref<GameObject> target;
        float from[4] = {};
        float to[4] = {};
        int count = 0;         // numbers in from/to
        float elapsed = 0.0f;  // seconds since the restart, delay included
    };
    // Checks a track against its target and fills `p`; false with `why` set when it cannot run.
    bool Prepare(const TweenTrack& track, Playing& p, std::string& why) const;
    static void Apply(const Playing& p, const float* values);
    void Tick(float deltaTime, float unscaledDeltaTime);

    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t uiSlot_ = kNoSlot;
    std::vector<Playing> playing_;
};

}  // namespace engine
