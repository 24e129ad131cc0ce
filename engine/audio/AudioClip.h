#pragma once
// AudioClip: a named sound that fields hold and audio sources play. It is a cheap handle to immutable
// PCM in the mixer's format (32-bit float samples at kSampleRate, mono or interleaved stereo), shared by
// every field and voice that holds it, so a clip stays alive while any voice still sounds it.
//
// Clips are assets of type "AudioClip": a scene field {"clip": "Punch"} loads <data>/audio/Punch.json (a
// description for the built-in synthesizer) or <data>/audio/Punch.wav, once, through the AssetRegistry.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

struct AudioClipData {
    std::string name;
    int channels = 1;        // 1 (mono) or 2 (stereo, interleaved left/right)
    std::vector<float> pcm;  // frames × channels samples in [-1, 1]
    // Authored to repeat (background music): Play() repeats it even on a source whose `loop` is off.
    bool loop = false;
};

class AudioClip {
  public:
    // Samples per second of every clip and of the mixer; WAV files are converted to it when loaded.
    static constexpr int kSampleRate = 44100;
    static constexpr const char* kAssetType = "AudioClip";

    AudioClip() = default;
    explicit AudioClip(std::shared_ptr<const AudioClipData> data) : data_(std::move(data)) {}
    // A clip from samples already in the mixer's format (frames × channels, interleaved).
    static AudioClip FromSamples(std::string name, std::vector<float> pcm, int channels = 1,
                                 bool loop = false);

    explicit operator bool() const { return static_cast<bool>(data_); }
    std::string name() const { return data_ ? data_->name : std::string(); }
    float length() const;  // seconds; 0 for no clip
    int samples() const;   // frames (samples per channel)
    int channels() const { return data_ ? data_->channels : 0; }
    int frequency() const { return kSampleRate; }
    bool loop() const { return data_ && data_->loop; }

    const AudioClipData* data() const { return data_.get(); }
    const std::shared_ptr<const AudioClipData>& shared() const { return data_; }

    AssetValue ToAsset() const { return {kAssetType, name(), data_}; }
    static AudioClip FromAsset(const AssetValue& asset) {
        return AudioClip(std::static_pointer_cast<const AudioClipData>(asset.data));
    }
    bool operator==(const AudioClip& other) const { return data_ == other.data_; }

  private:
    std::shared_ptr<const AudioClipData> data_;
};

// A field holding a clip is set from data by name; the console and calls by name may also pass the name
// as a string, which loads the clip the same way.
template <>
struct FieldTraits<AudioClip> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Asset, AudioClip::kAssetType); }
    static Value ToValue(const AudioClip& clip) {
        if (!clip) return Value();
        return clip.ToAsset();
    }
    static bool FromValue(const Value& v, AudioClip& out, std::string& error) {
        if (v.isNull()) {
            out = AudioClip();
            return true;
        }
        if (v.kind() == Value::Kind::String) {
            AssetValue asset = AssetRegistry::Load(AudioClip::kAssetType, v.asString(), error);
            if (!asset.data) return false;
            out = AudioClip::FromAsset(asset);
            return true;
        }
        if (v.kind() != Value::Kind::Asset || v.asAsset().type != AudioClip::kAssetType)
            return detail::Mismatch(v, "an audio clip", error);
        out = AudioClip::FromAsset(v.asAsset());
        return true;
    }
};

}  // namespace engine
