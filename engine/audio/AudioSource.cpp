/*
 * Keeps the playback state of one component: an optional main voice and a list of overlapping
 * one-shots. A play passes CanPlay, which also attaches the source to the world's AudioSystem; the
 * system then calls Advance each frame and reads Gain, Speed and MainLoops when it describes the
 * voices to a device. Voices end here, by comparing position with clip length, so isPlaying and
 * time give the same answers with or without a device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

namespace {

// Increments before returning, so the first id is 1. The counter is shared by all sources, which
// keeps ids distinct between them; it has no lock.
std::uint64_t NextVoiceId() {
    static std::uint64_t last = 0;  // game thread only
    return ++last;
}

// std::clamp would hand a NaN straight back, since both of its comparisons are false, so NaN
// becomes silence first.
float Clamp01(float x) {
    return std::isnan(x) ? 0.0f : std::clamp(x, 0.0f, 1.0f);
}

}  // namespace

void AudioSource::Play() {
    if (!CanPlay("Play") || !clip) return;
    main_ = Voice{NextVoiceId(), clip, 0.0, 1.0f, false};
    AudioLog::Record(clip.name(), gameObject()->Path(), Gain(*main_), false);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot) {
    PlayOneShot(oneShot, 1.0f);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot") || !oneShot) return;
    // Only the lower end is bounded: a scale of 2 on a source at volume 0.4 sounds at 0.8, and
    // Gain caps the product at 1.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    oneShots_.push_back(Voice{NextVoiceId(), oneShot, 0.0, scale, false});
    AudioLog::Record(oneShot.name(), gameObject()->Path(), Gain(oneShots_.back()), true);
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (main_) main_->paused = true;
    for (Voice& v : oneShots_) v.paused = true;
}

void AudioSource::UnPause() {
    if (main_) main_->paused = false;
    for (Voice& v : oneShots_) v.paused = false;
}

bool AudioSource::isPlaying() const {
    if (main_ && !main_->paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !v.paused; });
}

float AudioSource::time() const {
    return main_ ? static_cast<float>(main_->position) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!main_) return;
    const double length = main_->clip.length();
    main_->position = std::isnan(seconds) ? 0.0 : std::clamp(static_cast<double>(seconds), 0.0, length);
    // A jump within the same clip is otherwise invisible to the device, which would go on reading
    // from its old place.
    main_->id = NextVoiceId();
}

void AudioSource::OnEnable() {
    Attach();
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Detach();
}

void AudioSource::Advance(double seconds) {
    if (AudioListener::pause) return;
    // Pitch scales the distance covered: 0.5 s at pitch 2 moves a voice 1 s into its clip.
    const double step = seconds * Speed();
    if (main_ && !main_->paused) {
        main_->position += step;
        const double length = main_->clip.length();
        if (main_->position >= length) {
            if (MainLoops() && length > 0.0) {
                // The remainder keeps the overshoot, so 2.3 s into a 2 s clip becomes 0.3 s. The
                // id stays the same because a wrap is not a jump. The length test above avoids a
                // remainder by zero and lets an empty clip end.
                main_->position = std::fmod(main_->position, length);
            } else {
                main_.reset();
            }
        }
    }
    for (Voice& v : oneShots_)
        if (!v.paused) v.position += step;
    std::erase_if(oneShots_, [](const Voice& v) { return v.position >= v.clip.length(); });
}

float AudioSource::Gain(const Voice& voice) const {
    if (mute) return 0.0f;
    return std::min(1.0f, Clamp01(volume) * voice.scale * AudioListener::EffectiveVolume());
}

float AudioSource::Speed() const {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 3.0f);
}

bool AudioSource::MainLoops() const {
    return loop || (main_ && main_->clip.loop());
}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) {
        Attach();
        return true;
    }
    // Warns once per source, so a script that plays every frame cannot flood the log.
    if (!warnedInactive_) {
        warnedInactive_ = true;
        Log::Warning("AudioSource on '" + gameObject()->Path() + "': " + what +
                     " on a disabled or inactive source plays nothing");
    }
    return false;
}

void AudioSource::Attach() {
    if (attached_) return;
    gameObject()->world()->EnsureSystem<AudioSystem>().Add(this);
    attached_ = true;
}

void AudioSource::Detach() {
    if (!attached_) return;
    attached_ = false;
    if (auto* system = gameObject()->world()->GetSystem<AudioSystem>()) system->Remove(this);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.field<&AudioSource::clip>("clip")
        .field<&AudioSource::volume>("volume")
        .field<&AudioSource::pitch>("pitch")
        .field<&AudioSource::loop>("loop")
        .field<&AudioSource::playOnAwake>("playOnAwake")
        .field<&AudioSource::mute>("mute")
        .property<&AudioSource::time, &AudioSource::SetTime>("time")
        .method<&AudioSource::Play>("Play")
        .method<static_cast<void (AudioSource::*)(const AudioClip&)>(&AudioSource::PlayOneShot)>(
            "PlayOneShot")
        .method<&AudioSource::Stop>("Stop")
        .method<&AudioSource::Pause>("Pause")
        .method<&AudioSource::UnPause>("UnPause");
}

}  // namespace engine
