/*
 * Walks an agent over the navigation mesh along planned corners, with acceleration and braking.
 * Step drives it: EnsurePlaced ties the agent to the current mesh, a pending replan is carried
 * out, the speed is set, the corners are walked and WriteTransform passes the result on. position_
 * is the point on the surface, and the Transform sits baseOffset above it. A poly_ of 0 means the
 * agent is not on the mesh; setting placedVersion_ to -1 asks for a new placement.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

namespace {

constexpr float kArrived = 1e-4f;      // m of braking room left that counts as there
constexpr float kBlocked = 0.05f;      // m the surface may fall short of a path step before replanning
constexpr float kMovedByHand = 1e-3f;  // m a Transform may drift from where the agent put it

// Leaves height out, so a surface that rises or dips between two corners is not taken for an
// obstacle.
float Horizontal(const Vector3& a, const Vector3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

NavMeshSystem& NavMeshAgent::system() const {
    return gameObject()->world()->EnsureSystem<NavMeshSystem>();
}

void NavMeshAgent::OnEnable() {
    lastWritten_ = transform()->position();
    position_ = SurfaceOf(lastWritten_);
    placedVersion_ = -1;
    poly_ = 0;
    wasUpdatingPosition_ = updatePosition;
    if (hasDestination_) replan_ = true;  // set while inactive (scene data): plan once placed
    system().Register(this);
}

void NavMeshAgent::OnDisable() {
    // GetSystem, not EnsureSystem: switching an agent off must not create a navigation system just
    // to leave it.
    if (World* w = gameObject()->world())
        if (auto* s = w->GetSystem<NavMeshSystem>()) s->Unregister(this);
    // This drops the destination too, so an agent switched off and on again stands still until it
    // is given a new one.
    ResetPath();
    poly_ = 0;
    placedVersion_ = -1;
}

// Returns the mesh only while the agent stands on it, otherwise null. It must run before poly_ is
// used, because a polygon reference from an earlier mesh may no longer be valid.
NavMeshData* NavMeshAgent::EnsurePlaced(NavMeshSystem& sys) {
    NavMeshData* data = sys.EnsureMesh();
    if (!data) {
        poly_ = 0;
        return nullptr;
    }
    if (updatePosition) {
        Vector3 tp = transform()->position();
        if (!wasUpdatingPosition_) {
            // Position updates come back on: the Transform jumps to where the agent got to.
            transform()->SetPosition(position_ + Vector3{0, baseOffset, 0});
            lastWritten_ = transform()->position();
        } else if ((tp - lastWritten_).sqrMagnitude() > kMovedByHand * kMovedByHand) {
            // Other code moved the Transform by more than 1 mm, so the agent follows it and is
            // placed afresh. The test compares squares: 0.002 m gives 4e-6, above the limit of
            // 1e-6.
            lastWritten_ = tp;
            position_ = SurfaceOf(tp);
            placedVersion_ = -1;
        }
    }
    wasUpdatingPosition_ = updatePosition;
    if (placedVersion_ != sys.meshVersion() ||
        (poly_ != 0 && !data->IsValid(static_cast<dtPolyRef>(poly_)))) {
        // The version is recorded even if the search below fails, so an agent off the mesh does
        // not search again at every step. A new mesh version or a moved Transform brings another
        // try.
        placedVersion_ = sys.meshVersion();
        dtPolyRef ref = 0;
        Vector3 nearest;
        if (data->FindNearest(position_, NavMeshSystem::kSnapExtents, ref, nearest)) {
            poly_ = ref;
            position_ = nearest;
        } else {
            poly_ = 0;
        }
        // The old corners were planned from another place or another mesh.
        if (hasDestination_) replan_ = true;
    }
    return poly_ != 0 ? data : nullptr;
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!isActiveAndEnabled()) return false;
    // Asking can snap the agent to the mesh, write its Transform and request a replan, hence the
    // const_cast.
    return const_cast<NavMeshAgent*>(this)->EnsurePlaced(system()) != nullptr;
}

// Needs a valid poly_, so callers run EnsurePlaced first. With no mesh near the target, the path
// stays as ClearCorners left it.
void NavMeshAgent::PlanFromHere(NavMeshData& data, const Vector3& target, NavMeshPath& path) {
    path.ClearCorners();
    dtPolyRef endRef = 0;
    Vector3 end;
    if (!data.FindNearest(target, NavMeshSystem::kSnapExtents, endRef, end)) return;
    path.status = data.FindPath(static_cast<dtPolyRef>(poly_), position_, endRef, end, path.corners);
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) {
    path.ClearCorners();
    if (!isActiveAndEnabled()) return false;
    NavMeshData* data = EnsurePlaced(system());
    if (!data) return false;
    PlanFromHere(*data, target, path);
    return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    if (!isActiveAndEnabled()) {
        // Set from data before the agent woke: planned at its first step.
        hasDestination_ = true;
        // Nothing is planned yet, but the target is kept and OnEnable turns it into a replan
        // request.
        return false;
    }
    NavMeshPath path;
    if (!CalculatePath(target, path)) {
        // A target without a path also ends the walk to the previous one.
        ResetPath();
        destination_ = target;
        return false;
    }
    hasDestination_ = true;
    // Placing the agent inside CalculatePath may have requested a replan; the new path already
    // starts from the new place.
    replan_ = false;
    TakePath(std::move(path));
    return true;
}

void NavMeshAgent::TakePath(NavMeshPath&& path) {
    corners_ = std::move(path.corners);
    pathStatus_ = path.status;
    hasPath_ = pathStatus_ != NavMeshPathStatus::PathInvalid && !corners_.empty();
    // after_[i] is the path length from corner i to the end, summed from the back: legs of 3 m and
    // 4 m give {7, 4, 0}.
    after_.assign(corners_.size(), 0.0f);
    for (std::size_t i = corners_.size(); i-- > 1;)
        after_[i - 1] = after_[i] + Vector3::Distance(corners_[i - 1], corners_[i]);
    // Corner 0 is taken as the place the agent stands, so walking begins at corner 1. A path with
    // one corner leaves nothing to walk.
    next_ = std::min<std::size_t>(1, corners_.size());
    // Only a failed path resets the speed; a good one keeps it, so a replan on the move does not
    // start from a standstill. hasDestination_ is left alone, so the next placement plans again.
    if (!hasPath_) {
        corners_.clear();
        after_.clear();
        next_ = 0;
        velocity_ = {};
        currentSpeed_ = 0.0f;
    }
}

// destination_ keeps its old value; hasDestination_ says whether it still counts.
void NavMeshAgent::ResetPath() {
    corners_.clear();
    after_.clear();
    next_ = 0;
    hasPath_ = false;
    hasDestination_ = false;
    replan_ = false;
    pathStatus_ = NavMeshPathStatus::PathInvalid;
    velocity_ = {};
    currentSpeed_ = 0.0f;
}

bool NavMeshAgent::Warp(const Vector3& point) {
    if (!isActiveAndEnabled()) return false;
    NavMeshSystem& sys = system();
    NavMeshData* data = sys.EnsureMesh();
    if (!data) return false;
    dtPolyRef ref = 0;
    Vector3 nearest;
    // The search comes before any change of state, so a failed warp leaves the current walk
    // intact.
    if (!data->FindNearest(point, NavMeshSystem::kSnapExtents, ref, nearest)) return false;
    ResetPath();
    poly_ = ref;
    position_ = nearest;
    placedVersion_ = sys.meshVersion();
    if (updatePosition) {
        transform()->SetPosition(position_ + Vector3{0, baseOffset, 0});
        // Keeps the next EnsurePlaced from taking this jump for a move by other code.
        lastWritten_ = transform()->position();
    }
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_ || next_ >= corners_.size()) return 0.0f;
    // With 2 m to corner 1 and after_[1] at 4 m, 6 m remain.
    return Vector3::Distance(position_, corners_[next_]) + after_[next_];
}

void NavMeshAgent::Step(NavMeshSystem& sys, float dt) {
    NavMeshData* data = EnsurePlaced(sys);
    if (!data) {
        velocity_ = {};
        currentSpeed_ = 0.0f;
        return;
    }
    if (replan_ && hasDestination_) {
        // Cleared before planning, so a plan that fails is not repeated at every step.
        replan_ = false;
        NavMeshPath path;
        PlanFromHere(*data, destination_, path);
        TakePath(std::move(path));
    }
    // A stopped agent keeps its path and, once isStopped is cleared, speeds up again from 0.
    if (!hasPath_ || isStopped) {
        velocity_ = {};
        currentSpeed_ = 0.0f;
        return;
    }
    const float brakeRoom = remainingDistance() - std::max(stoppingDistance, 0.0f);
    if (brakeRoom <= kArrived) {
        velocity_ = {};
        currentSpeed_ = 0.0f;
        return;
    }
    // Speed up toward `speed`, capped so the agent can still brake to a stop in the room left.
    float want = std::max(speed, 0.0f);
    if (acceleration > 0.0f) {
        // From v * v = 2 * a * d: at 8 m/s2 with 1 m of room the cap is 4 m/s, even if `speed` is
        // higher.
        want = std::min(want, std::sqrt(2.0f * acceleration * brakeRoom));
        float change = acceleration * dt;
        currentSpeed_ = currentSpeed_ < want ? std::min(want, currentSpeed_ + change)
                                             : std::max(want, currentSpeed_ - change);
    } else {
        // Without a positive acceleration there is no ramp and no braking curve.
        currentSpeed_ = want;
    }

    // Walk corner to corner; each hop slides over the surface so the agent keeps to the mesh.
    float step = std::min(currentSpeed_ * dt, brakeRoom);
    Vector3 pos = position_;
    dtPolyRef ref = static_cast<dtPolyRef>(poly_);
    bool blocked = false;
    // One step can pass several corners: with 0.5 m to walk and a corner 0.2 m away, the other 0.3
    // m goes toward the next corner.
    while (step > 1e-6f && next_ < corners_.size()) {
        const Vector3 corner = corners_[next_];
        const Vector3 d = corner - pos;
        const float len = d.magnitude();
        // A corner at zero distance counts as reached, so the division by len only happens when
        // len is greater than step.
        const bool reaches = len <= step;
        const Vector3 to = reaches ? corner : pos + d * (step / len);
        Vector3 result;
        if (!data->MoveAlongSurface(ref, pos, to, result)) {
            blocked = true;
            break;
        }
        // Taken over before the test below, so ground gained up to an obstacle is kept.
        pos = result;
        if (Horizontal(result, to) > kBlocked) {
            blocked = true;
            break;
        }
        if (reaches) {
            step -= len;
            ++next_;
        } else {
            step = 0.0f;
        }
    }
    // Measured from the ground really covered, so it drops when an edge holds the agent back. dt
    // must be above 0.
    velocity_ = (pos - position_) / dt;
    position_ = pos;
    poly_ = ref;
    if (blocked) replan_ = true;  // off the planned line (the mesh changed under it): plan again
    WriteTransform(dt);
}

void NavMeshAgent::WriteTransform(float dt) {
    Transform* t = transform();
    if (updatePosition) {
        t->SetPosition(position_ + Vector3{0, baseOffset, 0});
        lastWritten_ = t->position();
    }
    if (updateRotation) {
        // The heading comes from level motion alone, so slopes do not tilt the agent. Below 0.1
        // mm/s it keeps its facing, as there is no clear direction to turn to.
        Vector3 flat{velocity_.x, 0.0f, velocity_.z};
        if (flat.sqrMagnitude() > 1e-8f) {
            Quaternion want = Quaternion::LookRotation(flat.normalized());
            t->SetRotation(Quaternion::RotateTowards(t->rotation(), want, std::max(angularSpeed, 0.0f) * dt));
        }
    }
}

void NavMeshAgent::SetReadOnly(const char* field) {
    Log::Warning(std::string("NavMeshAgent.") + field + " on @" + gameObject()->Path() +
                 " is read-only; the value was not set");
}

// Writing `destination` goes through SetDestination and so plans a path at once on an active
// agent, whereas `speed` and the other plain fields are simply read at the next step that uses
// them.
void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.field<&NavMeshAgent::speed>("speed")
        .field<&NavMeshAgent::acceleration>("acceleration")
        .field<&NavMeshAgent::angularSpeed>("angularSpeed")
        .field<&NavMeshAgent::stoppingDistance>("stoppingDistance")
        .field<&NavMeshAgent::radius>("radius")
        .field<&NavMeshAgent::height>("height")
        .field<&NavMeshAgent::baseOffset>("baseOffset")
        .field<&NavMeshAgent::updatePosition>("updatePosition")
        .field<&NavMeshAgent::updateRotation>("updateRotation")
        .field<&NavMeshAgent::isStopped>("isStopped")
        .property<&NavMeshAgent::destination, &NavMeshAgent::SetDestination>("destination")
        .property<&NavMeshAgent::remainingDistance, &NavMeshAgent::SetRemainingDistanceField>(
            "remainingDistance")
        .property<&NavMeshAgent::hasPath, &NavMeshAgent::SetHasPathField>("hasPath")
        .property<&NavMeshAgent::isOnNavMesh, &NavMeshAgent::SetIsOnNavMeshField>("isOnNavMesh")
        .property<&NavMeshAgent::velocity, &NavMeshAgent::SetVelocityField>("velocity")
        .property<&NavMeshAgent::pathStatus, &NavMeshAgent::SetPathStatusField>("pathStatus")
        .method<&NavMeshAgent::SetDestination>("SetDestination")
        .method<&NavMeshAgent::Warp>("Warp")
        .method<&NavMeshAgent::ResetPath>("ResetPath")
        .method<&NavMeshAgent::Stop>("Stop")
        .method<&NavMeshAgent::Resume>("Resume");
}

}  // namespace engine
