#pragma once
// AudioClipLoader: reads the files behind "AudioClip" assets. <data>/audio/<name>.json is a description
// for the built-in synthesizer (see Synthesizer.h), rendered once; <data>/audio/<name>.wav is any WAV
// SDL can read, converted to the mixer's format. Errors are one line naming the file and, for a
// description, the JSON path: "audio/Punch.json: /voices/0/wave: expected one of ...".
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLoader {
  public:
    // The "AudioClip" asset loader (AssetRegistry caches what it returns). Looks for <name>.json first,
    // then <name>.wav, under <DataLibrary::root()>/audio.
    static std::shared_ptr<const void> Load(const std::string& name, std::string& error);
    // Reads one .json description or .wav file as the clip called `name`; an empty clip on error.
    static AudioClip ReadFile(const std::filesystem::path& file, const std::string& name, std::string& error);
};

}  // namespace engine
