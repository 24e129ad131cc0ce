#pragma once
// ParticleSystem: a simple effect (sparks, dust, smoke, fire) on its object. Headless it only keeps
// time: it plays for `duration` seconds (or until stopped when it loops); a window draws its particles.
// Plays by itself when enabled if `playOnAwake`. A one-shot effect spawned for a moment (a spark, a
// puff of dust) removes its own object once its last particle has faded, with stopAction "destroy".
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

// What a non-looping effect does once it has finished: nothing, or remove its object.
enum class ParticleStopAction { None, Destroy };

template <>
struct EnumNames<ParticleStopAction> {
    static constexpr std::pair<ParticleStopAction, const char*> kNames[] = {{ParticleStopAction::None, "none"},
                                                                            {ParticleStopAction::Destroy, "destroy"}};
};

template <class T>
class TypeBuilder;

class ParticleSystem : public Component {
  public:
    float duration = 1.0f;  // seconds of emission
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1.0f;  // seconds each particle lives
    float startSpeed = 2.0f;     // m/s
    float startSize = 0.3f;      // m
    Color startColor{1, 1, 1, 1};
    float rateOverTime = 20.0f;  // particles per second while emitting
    float gravityModifier = 0.0f;
    ParticleStopAction stopAction = ParticleStopAction::None;

    void Play();
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }  // seconds since Play

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

  private:
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
