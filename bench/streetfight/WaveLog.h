#pragma once
// WaveLog: the soak's record of an endless run, fed once a frame. A wave begins when the wave list goes
// from empty to holding enemies and ends when it is empty again (all fallen and gone, or abandoned when
// the hero ran off). At each wave's end it prints one line and measures what the run holds then: live
// scene objects (pickups lying about left out, as they are the run's own reward waiting to be taken)
// and the process's resident memory. From wave 4 on each wave's counts are held against the mean of
// waves 3 to 5 (of those seen so far): objects may exceed it by one full wave of fighters (4 times the
// largest fighter's hierarchy) plus kObjectSlack, as the last fighters' sparks and shots and a fighter
// of the next pass may still be about; RSS by kRssSlackKb (allocator pages and caches settle in the
// first waves). A fighter left behind each wave passes the object bound within five waves.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjectRegistry.h"

namespace engine {
class GameObject;
}

class WaveLog {
  public:
    static constexpr std::size_t kObjectSlack = 16;
    static constexpr long kRssSlackKb = 16 * 1024;
    static constexpr double kStallSeconds = 60.0;  // game time with no wave begun and no enemy down

    struct Sample {
        double gameTime = 0;
        int enemiesDown = 0;  // the manager's count, whole run
        int coins = 0;
        int pickups = 0;           // spawned so far
        std::size_t objects = 0;   // live scene objects, lying pickups left out
        long rssKb = 0;
    };

    explicit WaveLog(std::FILE* out) : out_(out) {}

    // After a frame: the wave's enemies now and the run's counts.
    void Observe(const std::vector<engine::GameObject*>& wave, const Sample& now);

    // Why the run failed, once something has gone wrong (growth across waves or a stall); empty if not.
    const std::string& failure() const { return failure_; }

    int waves() const { return ended_; }
    int wavesBegun() const { return number_; }

    // Resident memory of this process, KB (0 where it cannot be read).
    static long ResidentKb();
    // Objects in `root`'s hierarchy, itself included.
    static std::size_t HierarchySize(const engine::GameObject& root);

  private:
    struct Ended {
        int number;
        std::size_t objects;
        long rssKb;
    };
    void End(const Sample& now);
    void CheckGrowth(const Ended& wave);

    std::FILE* out_;
    int number_ = 0;  // waves begun
    int ended_ = 0;
    bool inWave_ = false;
    double begunAt_ = 0;
    double lastProgress_ = 0;  // game time of the last wave begun or enemy down
    int lastDown_ = 0;
    int downAtBegin_ = 0;
    std::size_t largestFighter_ = 0;  // objects in one fighter's hierarchy, the largest seen
    std::vector<engine::ObjectHandle> members_;
    std::vector<Ended> history_;
    std::string failure_;
};
