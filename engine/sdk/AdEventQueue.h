#pragma once
// AdEventQueue: the simulated networks' answers, waiting for their time. The event pass runs once a frame
// (AdNetworks::BeginFrame) on the game thread; an event posted during a pass waits for the next one, so
// no answer ever arrives inside the call that asked for it, not even with no latency.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AdEventQueue {
  public:
    // `deliver` runs in the first pass that starts after this call at unscaled time >= `dueAt` seconds.
    void Post(double dueAt, std::function<void()> deliver);
    // Delivers the due events posted before this pass, earliest due first, then in posting order.
    void DeliverDue(double now);
    std::size_t pending() const { return events_.size(); }
    void Clear() { events_.clear(); }

    // Runs a callback the game registered with an SDK object: an exception ends only that callback, with
    // one log line naming `where` (e.g. "search network interstitial, onAdClosed") and what went wrong.
    template <class F>
    static void Call(const std::string& where, F&& call) {
        try {
            call();
        } catch (...) {
            ReportCurrentException(where);
        }
    }
    static void ReportCurrentException(const std::string& where);

  private:
    struct Event {
        double dueAt;
        std::uint64_t seq;
        std::function<void()> deliver;
    };
    std::vector<Event> events_;
    std::uint64_t nextSeq_ = 0;
};

}  // namespace engine
