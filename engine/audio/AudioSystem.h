#pragma once
// AudioSystem: the world's mixer service. At the start of each frame it moves every playing source on by
// Time::unscaledDeltaTime (so isPlaying, time and one-shot ends do not depend on any hardware); at the
// end of the frame, when a sound device is open, it hands the device a snapshot of the voices to mix.
// Without a device (headless runs, tests, a machine with no sound card) everything behaves the same and
// nothing is heard.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;
class AudioDevice;

class AudioSystem : public System {
  public:
    AudioSystem();
    ~AudioSystem() override;

    // Whether audio systems made from now on open a sound device. Off by default: only the windowed
    // game asks for one (`--headless` keeps it off). A device that cannot open falls back to silence
    // with one warning line.
    static void UseDevice(bool use);
    static bool UsesDevice();

    bool deviceOpen() const { return device_ != nullptr; }
    // The SDL driver behind the open device ("pulseaudio", "alsa", "dummy", ...); empty without one.
    std::string deviceDriver() const;
    // Output frames the device has mixed so far (0 without one).
    std::uint64_t deviceFramesMixed() const;

    void BeginFrame() override;
    void EndFrame() override;

    // Moves every attached source on by `seconds` of unscaled time (BeginFrame does this each frame).
    void Advance(double seconds);
    // Voices sounding or held paused across all sources.
    int VoiceCount() const;

    // Called by AudioSource when it becomes enabled or plays, and when it is disabled.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

  private:
    void Publish();

    std::vector<Ref<AudioSource>> sources_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
