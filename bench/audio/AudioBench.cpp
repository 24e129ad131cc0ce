// Audio costs: the device thread's mix of one buffer, rendering a described clip at load, and the
// game-side frame with many playing sources.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace {

std::vector<float> Tone(std::size_t frames) {
    std::vector<float> pcm(frames);
    for (std::size_t i = 0; i < frames; ++i) pcm[i] = (i / 50) % 2 ? 0.25f : -0.25f;
    return pcm;
}

// One 1024-frame device buffer (23 ms at 44.1 kHz) with N voices; half at pitch 1, half resampled.
void BM_MixBuffer(benchmark::State& state) {
    const std::vector<float> pcm = Tone(44100);
    std::vector<engine::MixVoice> voices(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < voices.size(); ++i) {
        voices[i].pcm = pcm.data();
        voices[i].frames = static_cast<int>(pcm.size());
        voices[i].gain = 0.1f;
        voices[i].loop = true;
        voices[i].step = i % 2 ? 1.0f : 1.25f;
    }
    std::vector<float> out(1024 * engine::AudioMixer::kChannels);
    for (auto _ : state) {
        engine::AudioMixer::Mix(out.data(), 1024, voices);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * state.range(0));
}
BENCHMARK(BM_MixBuffer)->Arg(8)->Arg(32)->Arg(128);

// Rendering the longest example kind of clip: 2 s of music from ten voices.
void BM_SynthesizeTwoSecondsTenVoices(benchmark::State& state) {
    engine::SynthDesc desc;
    desc.length = 2.0f;
    for (int i = 0; i < 10; ++i) {
        engine::SynthVoice v;
        v.wave = static_cast<engine::Wave>(i % 5);
        v.frequency = 110.0f * static_cast<float>(i + 1);
        v.to = i % 2 ? 55.0f : 0.0f;
        v.attack = 0.01f;
        v.decay = 0.5f;
        desc.voices.push_back(v);
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::Synthesizer::Render(desc));
}
BENCHMARK(BM_SynthesizeTwoSecondsTenVoices)->Unit(benchmark::kMillisecond);

// A frame of a world with 200 sources each playing a looping clip and a one-shot (null device).
void BM_Frame200PlayingSources(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    engine::RegisterAudioTypes();
    auto world = std::make_unique<engine::World>();
    const engine::AudioClip loop = engine::AudioClip::FromSamples("Loop", Tone(22050), 1, true);
    const engine::AudioClip shot = engine::AudioClip::FromSamples("Shot", Tone(4410));
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 200; ++i) {
        auto* s = world->CreateGameObject("s")->AddComponent<engine::AudioSource>();
        s->clip = loop;
        s->Play();
        sources.push_back(s);
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 6 == 0)
            for (auto* s : sources) s->PlayOneShot(shot);
        world->Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Frame200PlayingSources);

}  // namespace
