/*
 * Follows the waves through one call a frame: Observe opens a wave, gathers its fighters and, once
 * the list runs empty, calls End, which prints the line, stores the counts and has CheckGrowth
 * compare them with the baseline. The first failure, be it a stall or growth, stays in failure_
 * and later ones do not overwrite it. Calls must come in order of game time, since a stall is
 * measured as a difference.
 */
#include "bench/streetfight/WaveLog.h"

#include <algorithm>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
// Waves whose mean the later ones are held to (waves 4 and 5 to the mean of those of them seen so far).
constexpr int kBaselineFirst = 3, kBaselineLast = 5;
constexpr int kWaveSize = 4;                          // most fighters one wave places
}  // namespace

// Reads word by word until the `VmRSS:` label; the number after it is already in KB. Without that
// file or label the loop runs dry and 0 is returned.
long WaveLog::ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

// Counts recursively: a fighter with two children, one of which has a child of its own, gives 1 +
// 1 + 2 = 4.
std::size_t WaveLog::HierarchySize(const engine::GameObject& root) {
    std::size_t n = 1;
    const engine::Transform* t = root.transform();
    for (int i = 0; i < t->childCount(); ++i) n += HierarchySize(*t->GetChild(i)->gameObject());
    return n;
}

void WaveLog::Observe(const std::vector<engine::GameObject*>& wave, const Sample& now) {
    if (now.enemiesDown != lastDown_) {
        lastDown_ = now.enemiesDown;
        lastProgress_ = now.gameTime;
    }
    if (!wave.empty()) {
        if (!inWave_) {
            inWave_ = true;
            ++number_;
            begunAt_ = now.gameTime;
            // The stall clock starts anew with the wave, so time spent waiting for it does not
            // count against it.
            lastProgress_ = now.gameTime;
            downAtBegin_ = now.enemiesDown;
            members_.clear();
        }
        for (engine::GameObject* enemy : wave) {
            // Fighters may join while the wave is in play; the handle keeps one seen on many
            // frames from being counted twice.
            if (std::find(members_.begin(), members_.end(), enemy->handle()) != members_.end()) continue;
            members_.push_back(enemy->handle());
            largestFighter_ = std::max(largestFighter_, HierarchySize(*enemy));
        }
    } else if (inWave_) {
        End(now);
    }
    if (failure_.empty() && now.gameTime - lastProgress_ > kStallSeconds) {
        char line[160];
        std::snprintf(line, sizeof line, "stalled: no wave begun and no enemy down for %.0f s (at %.1f s, wave %d %s)",
                      kStallSeconds, now.gameTime, number_, inWave_ ? "in play" : "over");
        failure_ = line;
    }
}

void WaveLog::End(const Sample& now) {
    inWave_ = false;
    ++ended_;
    const int down = now.enemiesDown - downAtBegin_;
    const int placed = static_cast<int>(members_.size());
    std::fprintf(out_,
                 "wave %3d  at %6.1f s  %d enemies (%d down%s)  %4d coins  %3d pickups  %5zu objects  %7ld KB RSS\n",
                 number_, begunAt_, placed, down, down < placed ? ", the rest abandoned" : "", now.coins,
                 now.pickups, now.objects, now.rssKb);
    std::fflush(out_);
    // Stored before the check, so wave 4 is part of its own baseline: 100 objects after wave 3 and
    // 120 after wave 4 give a mean of 110.
    history_.push_back({number_, now.objects, now.rssKb});
    CheckGrowth(history_.back());
}

void WaveLog::CheckGrowth(const Ended& wave) {
    if (!failure_.empty() || wave.number <= kBaselineFirst) return;
    double objects = 0, rss = 0;
    int n = 0;
    for (const Ended& e : history_) {
        if (e.number < kBaselineFirst || e.number > kBaselineLast) continue;
        objects += static_cast<double>(e.objects);
        rss += static_cast<double>(e.rssKb);
        ++n;
    }
    if (n == 0) return;
    objects /= n;
    rss /= n;
    // With a mean of 110 and a largest fighter of 10 objects the bound is 110 + 4 * 10 + 16 = 166,
    // and 167 objects fail.
    const double objectBound = objects + static_cast<double>(kWaveSize * largestFighter_ + kObjectSlack);
    const double rssBound = rss + static_cast<double>(kRssSlackKb);
    char line[200];
    if (static_cast<double>(wave.objects) > objectBound) {
        std::snprintf(line, sizeof line, "live objects grow across waves: %zu after wave %d, bound %.0f (mean of waves %d-%d %.0f)",
                      wave.objects, wave.number, objectBound, kBaselineFirst, kBaselineLast, objects);
        failure_ = line;
    } else if (static_cast<double>(wave.rssKb) > rssBound) {
        std::snprintf(line, sizeof line, "RSS grows across waves: %ld KB after wave %d, bound %.0f KB (mean of waves %d-%d %.0f KB)",
                      wave.rssKb, wave.number, rssBound, kBaselineFirst, kBaselineLast, rss);
        failure_ = line;
    }
}
