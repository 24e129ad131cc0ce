#pragma once
// Physics: the scene queries and global settings game code uses, over the current world's PhysicsWorld.
// A world with no colliders yet answers every query with "nothing".
#include <array>
#include <limits>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether a query sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kAllLayers = -1;  // layer masks: bit n stands for GameObject::layer n (0..31)

    // m/s², read at every step.
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Rays and overlaps pass through triggers unless asked otherwise: a shot should not stop on an
    // invisible pickup volume.
    static inline bool queriesHitTriggers = false;
    // Before every query, bring the simulation up to date with Transforms and collider fields changed
    // since the last step; turn off for many queries in a row, then call SyncTransforms yourself.
    static inline bool autoSyncTransforms = true;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        int layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere of `radius` from `origin`; colliders it starts inside are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, each once, in a stable order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static void SyncTransforms();

    // Layer pairs that never touch (e.g. the hero and its own shots). Takes effect for pairs that meet
    // after the call; pairs already touching finish first.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Back to every layer touching every layer.
    static void ResetLayerCollisions();

    // The layers layer `layer` touches, as a mask.
    static int LayerCollisionMask(int layer);

  private:
    static inline std::array<int, 32> layerMasks_ = [] {
        std::array<int, 32> m{};
        m.fill(kAllLayers);
        return m;
    }();
};

}  // namespace engine
