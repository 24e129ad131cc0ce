#pragma once
// Scheduler: runs timed routines and delayed calls for one world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectRegistry.h"
#include "engine/time/Routine.h"

namespace engine {

class Component;
struct MethodInfo;

struct RoutineTask {
    Routine::Handle handle;
    Component* owner = nullptr;  // valid while the task is not done: the owner stops its tasks before it dies
    RoutineTask* parent = nullptr;  // a routine waiting for this one to end
    int suspendFrame = 0;
    bool running = false;
    bool done = false;
};

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Registers the routine and runs its first step now. Returns null when it ended within that step.
    RoutineTask* Start(Component* owner, Routine routine);
    void StopAll(Component* owner);
    // The frame's routine pass: resumes every routine whose wait is over.
    void RunRoutines();
    std::size_t RoutineCount() const;

    void AddDelayed(Component* owner, const MethodInfo* method, double firstDelay, double every);
    void CancelDelayed(Component* owner, const std::string* methodName);  // null name: all of them
    bool IsInvoking(const Component* owner, const std::string* methodName) const;
    // The frame's delayed-call pass: calls every call that is due, earliest first.
    void RunDelayed();
    std::size_t DelayedCount() const;

    void Clear();

private:
    struct DelayedCall {
        ObjectHandle owner;
        const Component* ownerPtr;
        const MethodInfo* method;
        double due;
        double every;  // <= 0: once
        std::uint64_t seq;
        bool cancelled = false;
    };
    void Resume(RoutineTask* task);
    void Finish(RoutineTask* task);
    bool Ready(RoutineTask* task) const;
    void Compact();

    std::vector<RoutineTask*> tasks_;
    std::size_t doneCount_ = 0;
    std::vector<std::shared_ptr<DelayedCall>> heap_;  // min-heap by (due, seq)
    std::uint64_t nextSeq_ = 0;
    friend class Routine;
};

}  // namespace engine
