/*
 * Keeps a bounded queue of recent plays behind one mutex, so threads may record and read at once.
 * Record numbers each play and appends it, dropping the oldest beyond the limit; Since relies on
 * the unbroken numbering to find its first entry and returns copies.
 */
#include "engine/audio/AudioLog.h"

#include <deque>
#include <mutex>

#include "engine/time/Time.h"

namespace engine {

namespace {

// As many as the console's marks need over a long scenario, without growing without bound.
constexpr std::size_t kKeptPlays = 10000;

struct AudioLogState {
    std::mutex mutex;
    std::uint64_t lastSeq = 0;
    std::deque<AudioPlay> plays;  // plays.front().seq == lastSeq - plays.size() + 1
};

AudioLogState& State() {
    static AudioLogState* state =
        new AudioLogState();  // never destroyed: plays may come from late destructors
    return *state;
}

}  // namespace

void AudioLog::Record(std::string clip, std::string source, float volume, bool oneShot) {
    AudioLogState& state = State();
    std::lock_guard lock(state.mutex);
    state.plays.push_back(
        AudioPlay{++state.lastSeq, std::move(clip), std::move(source), volume, oneShot, Time::unscaledTime});
    while (state.plays.size() > kKeptPlays) state.plays.pop_front();
}

std::vector<AudioPlay> AudioLog::Since(std::uint64_t afterSeq) {
    AudioLogState& state = State();
    std::lock_guard lock(state.mutex);
    std::vector<AudioPlay> result;
    if (state.plays.empty() || afterSeq >= state.lastSeq) return result;
    const std::uint64_t firstSeq = state.plays.front().seq;
    // With plays 5 to 9 held, afterSeq 6 skips 6 - 5 + 1 = 2 entries and starts at 7. An afterSeq
    // below 5 takes everything still held, even if earlier plays were dropped.
    const std::size_t skip = afterSeq < firstSeq ? 0 : static_cast<std::size_t>(afterSeq - firstSeq + 1);
    result.assign(state.plays.begin() + static_cast<std::ptrdiff_t>(skip), state.plays.end());
    return result;
}

std::uint64_t AudioLog::LastSeq() {
    AudioLogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.lastSeq;
}

}  // namespace engine
