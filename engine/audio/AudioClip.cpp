#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip AudioClip::FromSamples(std::string name, std::vector<float> pcm, int channels, bool loop) {
    auto data = std::make_shared<AudioClipData>();
    data->name = std::move(name);
    data->channels = channels == 2 ? 2 : 1;
    data->pcm = std::move(pcm);
    // A stray half frame at the end of stereo data is dropped rather than read past.
    data->pcm.resize(data->pcm.size() - data->pcm.size() % static_cast<std::size_t>(data->channels));
    data->loop = loop;
    return AudioClip(std::move(data));
}

int AudioClip::samples() const {
    if (!data_ || data_->channels <= 0) return 0;
    return static_cast<int>(data_->pcm.size() / static_cast<std::size_t>(data_->channels));
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(samples()) / kSampleRate);
}

}  // namespace engine
