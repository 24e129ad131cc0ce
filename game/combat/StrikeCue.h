#pragma once
// StrikeCue: shows that a gang fighter is about to strike, during the wind-up his attack already has
// (from the attack trigger to the frame the blow lands): a red glint on the fist or foot that will
// hit, growing as the blow comes, and a small red marker over his head. It changes no timing; it only
// makes the existing wind-up readable. EnemyAI_2 puts one on each fighter.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Animator;
class MeshRenderer;
class Transform;
}  // namespace engine

class StrikeCue : public engine::Component {
  public:
    enum class Limb { None, LeftHand, RightHand, RightFoot };
    struct WindUp {
        Limb limb = Limb::None;
        float progress = 0.0f;  // 0 at the trigger, 1 at the hit
    };
    // The attack states a fighter's blows come from, their striking limb and the normalized time the
    // blow lands at (the attack clips' contact frames).
    struct Strike {
        const char* state;
        const char* trigger;  // the trigger that starts it, or null
        Limb limb;
        float hit;
    };
    static constexpr Strike kStrikes[] = {
        {"Punch1", "punch1", Limb::LeftHand, 0.45f}, {"Punch2", "punch2", Limb::RightHand, 0.45f},
        {"Punch3", nullptr, Limb::LeftHand, 0.5f},   {"Kick1", "kick1", Limb::RightFoot, 0.5f},
        {"Kick2", nullptr, Limb::RightFoot, 0.45f},  {"Kick3", nullptr, Limb::RightFoot, 0.55f},
    };

    // What `anim` is winding up, layer 0: an attack trigger waiting, or an attack state (current, or
    // the one a transition goes to) before its hit time. Limb::None otherwise.
    static WindUp Read(const engine::Animator& anim);

    bool shown() const;  // the cue is up this frame

    void Start() override;
    void LateUpdate() override;
    static void Reflect(engine::TypeBuilder<StrikeCue>& t);

  private:
    engine::Transform* LimbTransform(Limb limb) const;
    engine::Ref<engine::Animator> anim_;
    engine::Ref<engine::MeshRenderer> glint_;
    engine::Ref<engine::MeshRenderer> marker_;
};
