/*
 * Forwards static queries to the current world's NavMeshSystem, creating it on first use. The
 * caller's output is reset first, so nothing from an earlier query remains when there is no world.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {

namespace {
NavMeshSystem* CurrentNav() {
    World* world = World::Current();
    return world ? &world->EnsureSystem<NavMeshSystem>() : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    NavMeshSystem* nav = CurrentNav();
    return nav && nav->SamplePosition(sourcePosition, hit, maxDistance);
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshPath& path) {
    path.ClearCorners();
    NavMeshSystem* nav = CurrentNav();
    return nav && nav->CalculatePath(sourcePosition, targetPosition, path);
}

bool NavMesh::Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit) {
    hit = NavMeshHit{};
    NavMeshSystem* nav = CurrentNav();
    // Without a world the walk counts as blocked at its start, so a caller that moves to
    // hit.position stays put.
    if (!nav) {
        hit.position = sourcePosition;
        hit.hit = true;
        return true;
    }
    return nav->Raycast(sourcePosition, targetPosition, hit);
}

}  // namespace engine
