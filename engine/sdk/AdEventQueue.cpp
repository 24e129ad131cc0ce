/*
 * Holds delayed callbacks: Post numbers each one, and DeliverDue moves the due ones out of the
 * queue, sorts them and runs them.
 */
#include "engine/sdk/AdEventQueue.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

// Latencies are added to an unscaled clock built from 1/60 s steps: allow for the rounding.
constexpr double kDueSlack = 1e-9;

void AdEventQueue::Post(double dueAt, std::function<void()> deliver) {
    events_.push_back({dueAt, nextSeq_++, std::move(deliver)});
}

void AdEventQueue::DeliverDue(double now) {
    const std::uint64_t passStart = nextSeq_;
    std::vector<Event> due;
    for (auto it = events_.begin(); it != events_.end();) {
        if (it->seq < passStart && it->dueAt <= now + kDueSlack) {
            due.push_back(std::move(*it));
            it = events_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Event& a, const Event& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.seq < b.seq;
    });
    // The due events now sit in a local list, so a callback may call Post or Clear without
    // disturbing this loop.
    for (Event& e : due) e.deliver();
}

void AdEventQueue::ReportCurrentException(const std::string& where) {
    try {
        // Rethrows the exception being handled to learn its type, so this must be called from
        // inside a catch block.
        throw;
    } catch (const std::exception& e) {
        Log::Error(where + ": " + e.what());
    } catch (...) {
        Log::Error(where + ": an unknown error was raised");
    }
}

}  // namespace engine
