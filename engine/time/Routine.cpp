/*
 * Records on a coroutine's promise what it waits for, which Scheduler::Ready checks before
 * resuming it; awaiting a nested routine starts it as a child task.
 */
#include "engine/time/Routine.h"

#include "engine/core/World.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::GameTime;
    h.promise().resumeAt = Time::time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::RealTime;
    h.promise().resumeAt = Time::unscaledTime + seconds;
}

bool Routine::await_suspend(Handle parent) {
    RoutineTask* parentTask = parent.promise().task;
    Component* owner = parentTask ? parentTask->owner : nullptr;
    World* world = World::Current();
    // Returning false resumes the parent without suspending it. With no owner or world the child
    // is not started, so its body does not run.
    if (!owner || !world) return false;
    RoutineTask* child = world->scheduler().Start(owner, std::move(*this));
    if (!child) return false;  // ended within its first step: the parent goes straight on
    child->parent = parentTask;
    parent.promise().child = child;
    parent.promise().wait = WaitKind::Child;
    return true;
}

}  // namespace engine
