#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "engine/audio/AudioMixer.h"

namespace engine {

struct AudioDevice::State {
    // Parallel lists: the mixer's view of each voice and the clip that keeps its samples alive. Both are
    // changed only under the device lock; clips are released on the game thread, never in the callback.
    std::vector<MixVoice> mix;
    std::vector<std::uint64_t> ids;
    std::vector<std::shared_ptr<const AudioClipData>> clips;
    std::atomic<std::uint64_t> framesMixed{0};
};

namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for a punch to land on time

void Callback(void* user, Uint8* stream, int bytes) {
    auto* state = static_cast<AudioDevice::State*>(user);
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    AudioMixer::Mix(reinterpret_cast<float*>(stream), frames, state->mix);
    state->framesMixed.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    device->state_ = std::make_unique<State>();
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = &Callback;
    want.userdata = device->state_.get();
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->id_ = id;
    if (const char* driver = SDL_GetCurrentAudioDriver()) device->driver_ = driver;
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (id_ == 0) return;
    SDL_CloseAudioDevice(id_);  // waits for the callback to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Publish(const std::vector<DeviceVoice>& voices) {
    State& s = *state_;
    // The callback waits while the lists are rebuilt: a few hundred voices at most, done in microseconds.
    std::unordered_map<std::uint64_t, std::size_t> known;
    std::vector<MixVoice> mix;
    std::vector<std::uint64_t> ids;
    std::vector<std::shared_ptr<const AudioClipData>> clips;
    mix.reserve(voices.size());
    ids.reserve(voices.size());
    clips.reserve(voices.size());
    SDL_LockAudioDevice(id_);
    known.reserve(s.ids.size());
    for (std::size_t i = 0; i < s.ids.size(); ++i) known.emplace(s.ids[i], i);
    for (const DeviceVoice& v : voices) {
        if (!v.clip || v.clip->pcm.empty()) continue;
        MixVoice m;
        auto it = known.find(v.id);
        if (it != known.end()) {
            m = s.mix[it->second];  // keeps the cursor and whether it has finished
        } else {
            m.cursor = v.startSeconds * AudioClip::kSampleRate;
        }
        m.pcm = v.clip->pcm.data();
        m.channels = v.clip->channels;
        m.frames = static_cast<int>(v.clip->pcm.size() / static_cast<std::size_t>(v.clip->channels));
        m.gain = v.gain;
        m.step = v.step;
        m.loop = v.loop;
        m.paused = v.paused;
        mix.push_back(m);
        ids.push_back(v.id);
        clips.push_back(v.clip);
    }
    s.mix.swap(mix);
    s.ids.swap(ids);
    s.clips.swap(clips);
    SDL_UnlockAudioDevice(id_);
    // The old lists (and any clip only they held) are freed here, on the game thread.
}

std::uint64_t AudioDevice::framesMixed() const {
    return state_->framesMixed.load(std::memory_order_relaxed);
}

}  // namespace engine
