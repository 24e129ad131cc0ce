#pragma once
// AudioSource: plays clips on its object. `Play()` sounds `clip` as the source's one main voice (a new
// Play cuts the old one); `PlayOneShot(c)` adds a voice of its own that overlaps the rest and ends after
// its clip. Playback runs in unscaled time: sounds do not slow down or stop with the time scale.
//
// A source that is disabled, or whose object is deactivated or destroyed, stops everything it plays;
// one with `playOnAwake` plays `clip` each time it becomes enabled (so switching the music source back
// on starts the music). Every play is recorded in the AudioLog.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class AudioSource : public Component {
  public:
    AudioClip clip;
    float volume = 1.0f;  // 0..1 (values outside count as the nearest end)
    float pitch = 1.0f;   // playback speed, 0..3; 2 plays an octave up in half the time
    bool loop = false;    // Play() repeats `clip` until stopped (a clip authored to loop repeats anyway)
    bool playOnAwake = true;
    bool mute = false;  // plays on in silence: time runs, the mixer adds nothing, plays record volume 0

    void Play();
    void PlayOneShot(const AudioClip& oneShot);
    void PlayOneShot(const AudioClip& oneShot, float volumeScale);
    void Stop();   // ends the main voice and every one-shot
    void Pause();  // holds every voice where it is
    void UnPause();

    // Some voice (main or one-shot) is sounding and not paused.
    bool isPlaying() const;
    // Seconds into the main voice's clip (held while paused); 0 when there is no main voice.
    float time() const;
    // Moves the main voice to `seconds` into its clip (clamped to the clip); nothing without a main voice.
    void SetTime(float seconds);
    // Voices this source is sounding or holding paused, the main one included.
    int voiceCount() const { return static_cast<int>(oneShots_.size()) + (main_ ? 1 : 0); }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

  private:
    friend class AudioSystem;

    struct Voice {
        std::uint64_t id;  // new for every start or jump, so the device knows to start reading afresh
        AudioClip clip;
        double position = 0.0;  // seconds into the clip
        float scale = 1.0f;     // one-shot volume scale
        bool paused = false;
    };

    // Moves every voice on by `seconds` of unscaled time at the source's pitch; drops those that ended.
    void Advance(double seconds);
    // Volume the voice sounds at now.
    float Gain(const Voice& voice) const;
    float Speed() const;
    bool MainLoops() const;
    bool CanPlay(const char* what);
    void Attach();
    void Detach();

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    bool attached_ = false;
    bool warnedInactive_ = false;
};

}  // namespace engine
