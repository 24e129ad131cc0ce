/*
 * Turns a clip name or a file into PCM in the mixer's format. Load checks the name, picks a file
 * under the data folder and hands it to ReadFile, which goes by the extension: a JSON description
 * is checked into a SynthDesc and rendered, a WAV is loaded and converted by SDL. Both paths end
 * in AudioClip::FromSamples. A failure comes back as an empty clip, or null from Load, with the
 * reason in `error`; the description reader throws instead, and ReadDescription turns that into
 * the same form.
 */
#include "engine/audio/AudioClipLoader.h"

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/audio/Synthesizer.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/JsonChecker.h"
#include "engine/data/JsonFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
using Json = nlohmann::json;

const std::initializer_list<const char*> kClipKeys = {"length", "voices", "loop"};
const std::initializer_list<const char*> kVoiceKeys = {"wave",   "frequency", "to",    "volume",
                                                       "attack", "decay",     "start", "length"};
// The spellings accepted for a voice's wave; error messages list them in this order.
const std::vector<std::pair<std::string, Wave>> kWaves = {{"square", Wave::Square},
                                                          {"sine", Wave::Sine},
                                                          {"saw", Wave::Saw},
                                                          {"triangle", Wave::Triangle},
                                                          {"noise", Wave::Noise}};

// Frequencies stay below half the sample rate: anything higher cannot be represented and folds back.
constexpr double kNyquist = AudioClip::kSampleRate / 2.0;

// Builds a SynthDesc from parsed JSON. It relies on Fail() not returning: iterators are
// dereferenced right after the check for a missing key, so a Fail() that came back would let an
// end iterator be read.
class DescriptionReader : public JsonChecker {
  public:
    using JsonChecker::JsonChecker;

    SynthDesc Read(const Json& doc) {
        if (!doc.is_object())
            Fail("", std::string("expected a clip description {\"length\": ..., \"voices\": [...]}, got ") +
                         doc.type_name());
        Keys(doc, "", kClipKeys);
        SynthDesc desc;
        auto length = doc.find("length");
        if (length == doc.end()) Fail("", "missing key 'length' (the clip's length in seconds)");
        // Read ahead of the voices, because each voice's start is checked against it and the
        // get<double>() below needs a value known to be a number. Zero is refused.
        desc.length = Number(*length, "/length", "a length in seconds", 0.0, Synthesizer::kMaxLength, false);
        if (auto loop = doc.find("loop"); loop != doc.end()) {
            desc.loop = Bool(*loop, "/loop");
        }
        auto voices = doc.find("voices");
        if (voices == doc.end()) Fail("", "missing key 'voices' (an array of voices)");
        if (!voices->is_array())
            Fail("/voices", std::string("expected an array of voices, got ") + voices->type_name());
        if (voices->empty()) Fail("/voices", "expected at least one voice, got an empty array");
        // The bound passed on is the double from the file, not desc.length, whose rounding to
        // float could shift the limit for a start close to it.
        for (std::size_t i = 0; i < voices->size(); ++i)
            desc.voices.push_back(
                ReadVoice((*voices)[i], JsonFile::Child("/voices", i), length->get<double>()));
        return desc;
    }

  private:
    // An optional key that is absent leaves SynthVoice's own default standing, so changing a
    // default there changes how existing descriptions sound.
    SynthVoice ReadVoice(const Json& j, const std::string& path, double clipLength) const {
        if (!j.is_object())
            Fail(path,
                 std::string("expected a voice {\"wave\": ..., \"frequency\": ...}, got ") + j.type_name());
        Keys(j, path, kVoiceKeys);
        SynthVoice v;
        auto wave = j.find("wave");
        if (wave == j.end()) Fail(path, "missing key 'wave'");
        v.wave = WaveOf(*wave, JsonFile::Child(path, "wave"));
        const bool noise = v.wave == Wave::Noise;
        // Noise may leave the frequency out or give 0; the other waves must give one above 0.
        if (auto f = j.find("frequency"); f != j.end()) {
            v.frequency = Number(*f, JsonFile::Child(path, "frequency"), "a frequency in Hz", 0.0, kNyquist,
                                 noise, true);
        } else if (noise) {
            v.frequency = 0.0f;
        } else {
            Fail(path, "missing key 'frequency' (Hz)");
        }
        if (auto to = j.find("to"); to != j.end())
            v.to = Number(*to, JsonFile::Child(path, "to"), "a frequency in Hz", 0.0, kNyquist, false, true);
        if (auto vol = j.find("volume"); vol != j.end())
            v.volume = Number(*vol, JsonFile::Child(path, "volume"), "a volume", 0.0, 1.0, true);
        if (auto a = j.find("attack"); a != j.end())
            v.attack = Number(*a, JsonFile::Child(path, "attack"), "a time in seconds", 0.0,
                              Synthesizer::kMaxLength, true);
        if (auto d = j.find("decay"); d != j.end())
            v.decay = Number(*d, JsonFile::Child(path, "decay"), "a time in seconds", 0.0,
                             Synthesizer::kMaxLength, true);
        // The start must fall inside the clip, with the upper end open: for a clip of 0.5 seconds,
        // 0 and 0.49 pass and 0.5 is refused.
        if (auto s = j.find("start"); s != j.end()) {
            v.start =
                Number(*s, JsonFile::Child(path, "start"), "a time in seconds", 0.0, clipLength, true, true);
        }
        if (auto l = j.find("length"); l != j.end())
            v.length = Number(*l, JsonFile::Child(path, "length"), "a length in seconds", 0.0,
                              Synthesizer::kMaxLength, false);
        return v;
    }

    // Matches the whole name including case, so "Sine" is refused. The names are collected first
    // because both error messages list them.
    Wave WaveOf(const Json& j, const std::string& path) const {
        std::vector<std::string> names;
        for (const auto& [name, wave] : kWaves) names.push_back(name);
        if (!j.is_string())
            Fail(path, "expected one of " + JsonFile::JoinNames(names) + ", got " + j.type_name());
        const std::string text = j.get<std::string>();
        for (const auto& [name, wave] : kWaves)
            if (name == text) return wave;
        Fail(path, "expected one of " + JsonFile::JoinNames(names) + ", got \"" + text + "\"" +
                       JsonFile::Suggest(text, names));
    }

    // A number in (min, max]; `minIncluded` makes it [min, max], `maxExcluded` makes the top open.
    float Number(const Json& j, const std::string& path, const std::string& what, double min, double max,
                 bool minIncluded, bool maxExcluded = false) const {
        // Words the limits to match the flags: a volume gives "a volume from 0 to 1", a sine's
        // frequency "a frequency in Hz above 0 and below 22050".
        auto range = [&] {
            auto text = [](double x) {
                // to_string writes six decimals. The point stops the trimming of zeros, so
                // 22050.000000 becomes "22050." and then "22050", keeping its own last zero.
                std::string s = std::to_string(x);
                s.erase(s.find_last_not_of('0') + 1);
                if (!s.empty() && s.back() == '.') s.pop_back();
                return s;
            };
            if (minIncluded && !maxExcluded) return what + " from " + text(min) + " to " + text(max);
            return what + (minIncluded ? " at least " : " above ") + text(min) +
                   (maxExcluded ? " and below " : " and at most ") + text(max);
        };
        if (!j.is_number()) Fail(path, "expected " + range() + ", got " + j.type_name());
        const double x = j.get<double>();
        const bool low = minIncluded ? x < min : x <= min;
        const bool high = maxExcluded ? x >= max : x > max;
        if (low || high) Fail(path, "expected " + range() + ", got " + JsonFile::Excerpt(j));
        return static_cast<float>(x);
    }
};

AudioClip ReadDescription(const fs::path& file, const std::string& display, const std::string& name,
                          std::string& error) {
    Json doc;
    if (!JsonFile::Read(file, display, doc, error)) return {};
    try {
        SynthDesc desc = DescriptionReader(display).Read(doc);
        return AudioClip::FromSamples(name, Synthesizer::Render(desc), 1, desc.loop);
    } catch (const JsonChecker::Error& e) {
        error = e.what();
        return {};
    }
}

AudioClip ReadWav(const fs::path& file, const std::string& display, const std::string& name,
                  std::string& error) {
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wavFormat, &buffer, &length)) {
        error = display + ": not a WAV file that can be read (" + SDL_GetError() + ")";
        return {};
    }
    // Frees SDL's buffer on every return below, the failed conversions included. It is declared
    // after the load check, when there is a buffer to own.
    struct Free {
        Uint8* p;
        ~Free() { SDL_FreeWAV(p); }
    } freeWav{buffer};
    // Files with more than two channels are converted down to stereo.
    const int channels = wavFormat.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), AudioClip::kSampleRate) < 0) {
        error = display + ": cannot convert its sound format (" + SDL_GetError() + ")";
        return {};
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, len ×
    // len_mult, not just the input. Going from 16-bit samples to 32-bit floats, for instance,
    // takes at least twice the room.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) *
                             static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    if (length > 0) std::memcpy(bytes.data(), buffer, length);
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = display + ": cannot convert its sound format (" + SDL_GetError() + ")";
        return {};
    }
    // len_cvt is filled in by SDL_ConvertAudio, which is skipped when the file already has the
    // mixer's format; the input length is then the result's length.
    const std::size_t converted = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    // The division drops trailing bytes too few to make a float: 10 bytes give 2 samples.
    std::vector<float> pcm(converted / sizeof(float));
    if (pcm.empty()) {
        error = display + ": the file holds no samples";
        return {};
    }
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * sizeof(float));
    return AudioClip::FromSamples(name, std::move(pcm), channels, false);
}

}  // namespace

AudioClip AudioClipLoader::ReadFile(const fs::path& file, const std::string& name, std::string& error) {
    const std::string display = DataLibrary::DisplayName(file);
    // With an error_code, exists() returns false instead of throwing, so a path that cannot be
    // examined is also reported as "no such file".
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        error = display + ": no such file";
        return {};
    }
    std::string extension = file.extension().string();
    // Lower-cased so that "Punch.WAV" is accepted too. The unsigned char parameter matters:
    // tolower is undefined for negative values other than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".json") return ReadDescription(file, display, name, error);
    if (extension == ".wav") return ReadWav(file, display, name, error);
    error = display + ": expected a .json clip description or a .wav file";
    return {};
}

// The name is checked before it becomes part of a path, and the root before anything is looked up,
// so each failure gets its own message.
std::shared_ptr<const void> AudioClipLoader::Load(const std::string& name, std::string& error) {
    if (!DataLibrary::IsSafeTemplateName(name)) {
        error = "bad audio clip name '" + name + "' (" + DataLibrary::kTemplateNameRule + ")";
        return nullptr;
    }
    const fs::path& root = DataLibrary::root();
    if (root.empty()) {
        error = "no audio clip '" + name + "': the data folder is not set";
        return nullptr;
    }
    const fs::path json = root / "audio" / (name + ".json");
    const fs::path wav = root / "audio" / (name + ".wav");
    std::error_code ec;
    fs::path file;
    // The description wins when both files exist, and one that fails to read is an error, with no
    // second try at the WAV.
    if (fs::exists(json, ec)) {
        file = json;
    } else if (fs::exists(wav, ec)) {
        file = wav;
    } else {
        error = "no audio clip '" + name + "' (neither " + DataLibrary::DisplayName(json) + " nor " +
                DataLibrary::DisplayName(wav) + " exists)";
        return nullptr;
    }
    // An empty clip shares a null pointer, so a failed read returns null with ReadFile's message
    // still in `error`.
    AudioClip clip = ReadFile(file, name, error);
    return clip.shared();
}

}  // namespace engine
