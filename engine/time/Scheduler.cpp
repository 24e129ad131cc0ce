/*
 * Runs two kinds of timed work: coroutine tasks, checked in start order by RunRoutines, and
 * delayed method calls, taken by due time from a heap in RunDelayed. Start runs a routine's first
 * step at once; later passes ask Ready, then Resume, and Finish ends the task. Finished tasks stay
 * in tasks_ until Compact deletes them, so indexes hold during a pass.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/time/Time.h"

namespace engine {
Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (RoutineTask* t : tasks_) {
        if (t->handle) t->handle.destroy();
        // Finish takes a completed task off its owner's list, so only unfinished ones are erased
        // here.
        if (!t->done && t->owner) std::erase(t->owner->routines_, t);
        delete t;
    }
    tasks_.clear();
    doneCount_ = 0;
    heap_.clear();
}

RoutineTask* Scheduler::Start(Component* owner, Routine routine) {
    auto* task = new RoutineTask;
    task->handle = routine.release();
    task->owner = owner;
    task->handle.promise().task = task;
    tasks_.push_back(task);
    owner->routines_.push_back(task);
    Resume(task);
    // Null means the routine ended in its first step; the task itself stays in tasks_ until
    // Compact.
    return task->done ? nullptr : task;
}

void Scheduler::Resume(RoutineTask* task) {
    auto& promise = task->handle.promise();
    promise.wait = WaitKind::None;
    task->running = true;
    task->handle.resume();
    task->running = false;
    task->suspendFrame = Time::frameCount;
    if (promise.error) {
        std::exception_ptr error = std::exchange(promise.error, nullptr);
        World::Guarded(task->owner, "routine", [&] { std::rethrow_exception(error); });
        Finish(task);
        return;
    }
    if (task->handle.done() || task->done) Finish(task);
}

// A task stopped during its own step comes here twice. The first call only sets done; the second,
// from Resume, still finds the handle and cleans up, so doneCount_ rises once.
void Scheduler::Finish(RoutineTask* task) {
    if (task->done && !task->handle) return;
    task->done = true;
    if (task->running) return;  // stopped from inside itself: destroyed once it suspends
    if (task->handle) {
        RoutineTask* child = task->handle.promise().child;
        // The child is detached, not stopped, so its own Finish won't touch the parent's destroyed
        // promise.
        if (child) child->parent = nullptr;
        task->handle.destroy();
        task->handle = {};
    }
    if (task->owner) std::erase(task->owner->routines_, task);
    if (task->parent) {  // the routine that awaited this one goes on
        task->parent->handle.promise().child = nullptr;
        task->parent->handle.promise().wait = WaitKind::None;
        task->parent = nullptr;
    }
    ++doneCount_;
}

void Scheduler::StopAll(Component* owner) {
    // Finish erases from owner->routines_, so the loop needs a copy.
    std::vector<RoutineTask*> mine = owner->routines_;
    for (RoutineTask* t : mine) Finish(t);
}

bool Scheduler::Ready(RoutineTask* task) const {
    const auto& p = task->handle.promise();
    if (p.wait == WaitKind::Child) return false;
    // A parent comes before its child in tasks_, so when the child ends during a pass the parent
    // goes on in the next.
    if (p.wait == WaitKind::None) return true;  // the awaited child routine has ended
    if (Time::frameCount <= task->suspendFrame) return false;  // never resume in the frame it waited
    switch (p.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            return Time::time >= p.resumeAt - 1e-9;
        case WaitKind::RealTime:
            return Time::unscaledTime >= p.resumeAt - 1e-9;
        case WaitKind::Until:
            return p.until && p.until();
        default:
            return false;
    }
}

void Scheduler::RunRoutines() {
    // Routines started during this pass already ran their first step; they wait for the next pass.
    for (std::size_t i = 0, n = tasks_.size(); i < n; ++i) {
        // Indexed access, because a resumed routine may start another and push_back can move the
        // vector's storage.
        RoutineTask* t = tasks_[i];
        if (!t->done && Ready(t)) Resume(t);
    }
    Compact();
}

void Scheduler::Compact() {
    if (doneCount_ == 0) return;
    std::size_t w = 0;
    for (RoutineTask* t : tasks_) {
        if (t->done && !t->handle && !t->running) {
            delete t;
        } else {
            tasks_[w++] = t;
        }
    }
    tasks_.resize(w);
    doneCount_ = 0;
}

std::size_t Scheduler::RoutineCount() const {
    std::size_t n = 0;
    for (RoutineTask* t : tasks_) n += t->done ? 0 : 1;
    return n;
}

// ---- delayed calls ----

namespace {
struct HeapOrder {
    template <class P>
    bool operator()(const P& a, const P& b) const {  // std heaps are max-heaps: invert
        if (a->due != b->due) return a->due > b->due;
        return a->seq > b->seq;
    }
};
}  // namespace

void Scheduler::AddDelayed(Component* owner, const MethodInfo* method, double firstDelay, double every) {
    auto call = std::make_shared<DelayedCall>();
    call->owner = owner->handle();
    call->ownerPtr = owner;
    call->method = method;
    // A negative delay counts as 0. A call added with no delay while RunDelayed is looping can run
    // in that same loop.
    call->due = Time::time + std::max(0.0, firstDelay);
    call->every = every;
    call->seq = nextSeq_++;
    heap_.push_back(std::move(call));
    std::push_heap(heap_.begin(), heap_.end(), HeapOrder{});
}

// Marking leaves the heap order intact; RunDelayed drops the entry when it reaches the top. A null
// methodName matches all the owner's calls.
void Scheduler::CancelDelayed(Component* owner, const std::string* methodName) {
    for (auto& c : heap_)
        if (c->ownerPtr == owner && c->owner == owner->handle() && (!methodName || c->method->name == *methodName))
            c->cancelled = true;
}

// A one-shot call has left the heap while it runs, so it isn't counted then; a repeating one is.
bool Scheduler::IsInvoking(const Component* owner, const std::string* methodName) const {
    for (auto& c : heap_)
        if (!c->cancelled && c->ownerPtr == owner && c->owner == owner->handle() &&
            (!methodName || c->method->name == *methodName))
            return true;
    return false;
}

void Scheduler::RunDelayed() {
    // Earliest first; a repeating call that fell behind (a long frame) catches up within the frame.
    std::size_t budget = 100000;
    while (!heap_.empty() && budget-- > 0) {
        std::pop_heap(heap_.begin(), heap_.end(), HeapOrder{});
        std::shared_ptr<DelayedCall> call = heap_.back();
        if (call->cancelled) {
            heap_.pop_back();
            continue;
        }
        if (call->due > Time::time + 1e-9) {
            std::push_heap(heap_.begin(), heap_.end(), HeapOrder{});
            break;
        }
        heap_.pop_back();
        auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(call->owner));
        if (!owner) continue;
        if (call->every > 0.0) {
            // Stepping from the old due time keeps the rhythm: due 1.0, every 0.5, at time 2.2 it
            // runs for 1.0, 1.5 and 2.0, then waits for 2.5. It is pushed back before the invoke
            // so that the method can cancel its own repeat.
            call->due += call->every;
            heap_.push_back(call);
            std::push_heap(heap_.begin(), heap_.end(), HeapOrder{});
        }
        World::Guarded(owner, call->method->name.c_str(), [&] {
            std::string error;
            if (!call->method->invoke(owner, nullptr, nullptr, error)) throw ScriptError(error);
        });
    }
}

std::size_t Scheduler::DelayedCount() const {
    std::size_t n = 0;
    for (auto& c : heap_) n += c->cancelled ? 0 : 1;
    return n;
}

}  // namespace engine
