/*
 * Forwards scene queries to the current world's PhysicsWorld and keeps the layer collision table.
 * With no current world or no physics system, a query returns false or an empty list. The table is
 * static, so it is shared by all worlds and outlives a change of world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld* Current() {
    World* w = World::Current();
    return w ? w->GetSystem<PhysicsWorld>() : nullptr;
}
// Out-of-range layers fall to the nearest end, so 40 is treated as 31 and the table index and
// shift stay within 0..31.
int Clamp(int layer) {
    return layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* p = Current();
    return p && p->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* p = Current();
    return p && p->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* p = Current();
    return p ? p->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

// The ray code normalises the direction, so the length has to go in separately as the maximum
// distance. Equal start and end give a zero direction, which hits nothing.
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    Vector3 d = end - start;
    return Raycast(start, d, hit, d.magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* p = Current();
    return p && p->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* p = Current()) p->SyncTransforms();
}

// Changes both rows so the table stays symmetric: for layers 8 and 9, bit 9 of row 8 and bit 8 of
// row 9. The pair filter in the physics world reads one row and relies on this.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    int a = Clamp(layerA), b = Clamp(layerB);
    if (ignore) {
        layerMasks_[a] &= ~(1 << b);
        layerMasks_[b] &= ~(1 << a);
    } else {
        layerMasks_[a] |= 1 << b;
        layerMasks_[b] |= 1 << a;
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !((layerMasks_[Clamp(layerA)] >> Clamp(layerB)) & 1);
}

// Also drops the pairs set up by other code, as there is one table.
void Physics::ResetLayerCollisions() {
    layerMasks_.fill(kAllLayers);
}

int Physics::LayerCollisionMask(int layer) {
    return layerMasks_[Clamp(layer)];
}

}  // namespace engine
