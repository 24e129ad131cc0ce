#pragma once
// FightCamera: while the hero fights, frames him and his opponent over his right shoulder, so the
// opponent is never hidden behind him; when the fight ends the orbit camera takes over again. It goes
// on the camera object after its OrbitCamera (the hero's Fight adds it at start) and runs in LateUpdate
// after the orbit camera has placed the camera: it blends from that pose to the fight frame and back.
//
// The frame looks along the hero-to-opponent line turned off it, from behind the pair: `sideAngle`
// degrees, more when they stand close, so that the two stand `clearance` m apart across the view.
// The hero's walk reads the stick against a steering transform this component keeps: the orbit view,
// or in a fight with the opponent well off that view the hero-to-opponent line, so "forward" on the
// stick heads for the opponent. Its
// distance grows with the gap between the two; a ray cast back from the point looked at keeps it out
// of buildings. A heavy blow or a knockdown kicks it a little (Kick).
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Transform;
}  // namespace engine
class Fight;

class FightCamera : public engine::Component {
  public:
    engine::Ref<Fight> hero;
    float engageDistance = 8.0f;    // m: a living enemy this near starts the fight frame
    float releaseDistance = 12.0f;  // m: the frame keeps its opponent out to here (no flicker at the edge)
    float sideAngle = 24.0f;        // degrees the view turns off the hero-to-opponent line, at least
    float maxSideAngle = 52.0f;     // degrees it may turn so that a close pair stands clear
    float clearance = 0.9f;         // m across the view between the two (two bodies' widths and a gap)
    float steerCone = 45.0f;        // degrees: an opponent within this of the orbit view is "forward" already
    float pitch = 18.0f;            // degrees looking down: the farther one's head shows over the nearer
    float minDistance = 4.2f;       // m from the point looked at
    float maxDistance = 9.0f;       // m
    float lookHeight = 1.2f;        // m above the feet: the point looked at
    float blendTime = 0.6f;         // s to go into or out of the fight frame
    float sharpness = 6.0f;         // 1/s: how fast the frame follows the two
    float wallMargin = 0.3f;        // m kept in front of a wall the camera would be behind
    float deathHold = 1.2f;         // s the frame stays on an opponent who has just died: his fall reads

    // A kick of `amount` m on the camera in the scene (decays in about a quarter second).
    static void Kick(float amount);
    static constexpr float kHeavyKick = 0.06f;
    static constexpr float kKnockdownKick = 0.1f;

    float weight() const { return weight_; }  // 0 the orbit camera, 1 the fight frame
    engine::Transform* target() const;        // the framed opponent, or null
    float kick() const { return kick_; }      // m of kick left

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    static void Reflect(engine::TypeBuilder<FightCamera>& t);

  private:
    engine::Transform* ChooseTarget() const;
    void Frame(const engine::Vector3& heroAt, const engine::Vector3& targetAt, bool snap);
    void Steer(const engine::Quaternion& orbit);

    engine::Ref<engine::Transform> target_;
    float weight_ = 0.0f;
    float kick_ = 0.0f;
    float kickTime_ = 0.0f;
    float lineYaw_ = 0.0f;  // degrees, hero to opponent
    bool holding_ = false;  // the framed opponent is dead: watched falling, no longer steered at
    // What the hero's walk reads the stick against: the view, or in a fight the line to the opponent.
    engine::Ref<engine::Transform> steer_;
    float yaw_ = 0.0f;  // degrees, the fight frame's
    float distance_ = 0.0f;
    engine::Vector3 focus_;
    engine::Vector3 framePosition_;
    engine::Quaternion frameRotation_;
    static inline engine::Ref<FightCamera> current_;
};
