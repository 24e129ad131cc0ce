#pragma once
// AudioLog: every play of every source, kept in memory with a sequence number (like Log), so tests and
// the console can see what sounded. A play is recorded whether or not a sound device is open, and also
// when the listener volume is 0 (with volume 0): whoever reads the log decides what to show.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioPlay {
    std::uint64_t seq;   // 1-based, one more per play
    std::string clip;    // the clip's name
    std::string source;  // hierarchy path of the playing source's object
    float volume;        // effective, 0..1: source volume × one-shot scale × listener volume (0 when muted)
    bool oneShot;        // PlayOneShot rather than Play
    double time;         // Time::unscaledTime when it started
};

class AudioLog {
  public:
    // Stamps the play with the next sequence number and the current unscaled time.
    static void Record(std::string clip, std::string source, float volume, bool oneShot);
    // Plays with seq > afterSeq still held (the newest 10,000 are kept).
    static std::vector<AudioPlay> Since(std::uint64_t afterSeq);
    static std::uint64_t LastSeq();
};

}  // namespace engine
