#pragma once
// AudioDevice: an open SDL output device and the voices its thread mixes (private to engine/audio).
// The device thread never sees a game object: the game thread publishes a snapshot of plain voices under
// the device lock, and the callback mixes its own copies with AudioMixer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct DeviceVoice {
    std::uint64_t id;  // a voice keeps its place in the clip from one snapshot to the next by id
    std::shared_ptr<const AudioClipData> clip;
    double startSeconds;  // where a voice new to the device starts reading
    float gain;
    float step;  // pitch
    bool loop;
    bool paused;
};

class AudioDevice {
  public:
    // Opens the default output (44.1 kHz float stereo; SDL converts if the hardware differs), or returns
    // null with `error` set.
    static std::unique_ptr<AudioDevice> Open(std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Replaces the device's voices by `voices`: known ids keep their place and take the new gain, step,
    // loop and pause; new ids start at their startSeconds; the rest stop.
    void Publish(const std::vector<DeviceVoice>& voices);

    const std::string& driver() const { return driver_; }
    std::uint64_t framesMixed() const;

    struct State;

  private:
    AudioDevice() = default;
    std::uint32_t id_ = 0;
    std::string driver_;
    std::unique_ptr<State> state_;
};

}  // namespace engine
