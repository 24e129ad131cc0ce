/*
 * Holds weak references to the attached sources and drives them once per frame. BeginFrame moves
 * their voices on and drops finished ones, then EndFrame describes what is left to the device, if
 * one opened. Sources add and remove themselves.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
bool gUseDevice = false;
}

void AudioSystem::UseDevice(bool use) {
    gUseDevice = use;
}
bool AudioSystem::UsesDevice() {
    return gUseDevice;
}

AudioSystem::AudioSystem() {
    if (!gUseDevice) return;
    std::string error;
    device_ = AudioDevice::Open(error);
    if (!device_) Log::Warning("Audio: no sound device (" + error + "); sounds are recorded but not heard");
}

// Defined here because the header only forward-declares AudioDevice, and unique_ptr needs the
// complete type to delete it.
AudioSystem::~AudioSystem() = default;

std::string AudioSystem::deviceDriver() const {
    return device_ ? device_->driver() : std::string();
}

std::uint64_t AudioSystem::deviceFramesMixed() const {
    return device_ ? device_->framesMixed() : 0;
}

void AudioSystem::BeginFrame() {
    Advance(Time::unscaledDeltaTime);
}

void AudioSystem::EndFrame() {
    if (device_) Publish();
}

void AudioSystem::Advance(double seconds) {
    // Dead references go first, which is why the loop below can use get() without a null check.
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    for (const Ref<AudioSource>& s : sources_) s.get()->Advance(seconds);
}

int AudioSystem::VoiceCount() const {
    int n = 0;
    for (const Ref<AudioSource>& s : sources_)
        if (AudioSource* source = s.get()) n += source->voiceCount();
    return n;
}

void AudioSystem::Add(AudioSource* source) {
    Ref<AudioSource> ref(source);
    // A source listed twice would advance at double speed and be published twice.
    if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end()) sources_.push_back(ref);
}

void AudioSystem::Remove(AudioSource* source) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return s.get() == source || !s; });
}

// One-shots are published as not looping even when their clip is authored to loop. The listener's
// pause is folded into each voice's flag, so a device pauses exactly when Advance stands still.
void AudioSystem::Publish() {
    std::vector<DeviceVoice> voices;
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s) continue;
        auto add = [&](const AudioSource::Voice& v, bool loop) {
            voices.push_back(DeviceVoice{v.id, v.clip.shared(), v.position, s->Gain(v), s->Speed(), loop,
                                         v.paused || AudioListener::pause});
        };
        if (s->main_) add(*s->main_, s->MainLoops());
        for (const AudioSource::Voice& v : s->oneShots_) add(v, false);
    }
    device_->Publish(voices);
}

}  // namespace engine
