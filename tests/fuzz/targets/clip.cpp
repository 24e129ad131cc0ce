// A clip description (data/audio/*.json, rendered by the synthesizer) through AudioClipLoader::ReadFile;
// an input that starts like a WAV file ("RIFF") goes in as <name>.wav instead, through the same call.
#include <cstring>

#include "engine/audio/AudioClipLoader.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Start();
    const bool wav = size >= 4 && std::memcmp(data, "RIFF", 4) == 0;
    const std::filesystem::path file = fuzz::FuzzScratch::Write(wav ? "audio/Fuzzed.wav" : "audio/Fuzzed.json", data, size);
    std::string error;
    engine::AudioClip clip = engine::AudioClipLoader::ReadFile(file, "Fuzzed", error);
    (void)clip;
}

const bool added = fuzz::FuzzTarget::Add("clip", &Run);

}  // namespace
