#pragma once
// NavMeshSystem: the world's navigation service. It builds the navigation mesh from the static walkable
// geometry when a scene loads (and on demand), keeps it in an on-disk cache keyed by a hash of the
// geometry and the build settings, answers path queries and moves the NavMeshAgents each frame
// (in Animate, by game time: time scale 0 freezes them).
//
// Static geometry: every enabled, non-trigger BoxCollider on an active object with no Rigidbody on it
// or a parent, rasterised with its full world transform (rotation and lossy scale).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMeshAgent;
class NavMeshData;
class World;

class NavMeshSystem final : public System {
  public:
    NavMeshSystem();
    ~NavMeshSystem() override;

    // Where built meshes are kept, for every world (the app sets <data dir>/navcache); an empty path,
    // the default, turns caching off.
    static void SetCacheDirectory(std::filesystem::path dir);
    static const std::filesystem::path& cacheDirectory();

    const NavBuildSettings& settings() const { return settings_; }
    // Takes effect at the next build.
    void SetSettings(const NavBuildSettings& settings) { settings_ = settings; }

    // Gathers the static geometry of the world's scenes and makes the mesh from it: loaded from the
    // cache when a file with the same key is there, else built (and written to the cache). False when
    // the build failed (the error is logged); a world with nothing walkable gives no mesh and true.
    bool Build();
    // The same from the given triangles and boxes.
    bool Build(const NavGeometry& geometry);
    // Build() that never reads the cache (it still writes it): for tools and after geometry changes that
    // must not be answered from an old file.
    bool Rebuild();
    // The static geometry Build() would use.
    static NavGeometry GatherStaticGeometry(const World& world);

    bool hasNavMesh() const { return data_ != nullptr; }
    // Recast builds done by this system (cache loads do not count).
    int buildCount() const { return buildCount_; }
    bool lastBuildWasCached() const { return lastBuildWasCached_; }
    // Goes up by one each time the mesh is replaced; agents re-place themselves when it changes.
    int meshVersion() const { return meshVersion_; }
    int tileCount() const;
    int polygonCount() const;

    // Queries (each builds the mesh first when this world has none yet).
    // The nearest point on the mesh within `maxDistance` metres of `point`.
    bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance);
    // A path between two points near the mesh; true unless the path is invalid.
    bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path);
    // Walks the surface in a straight line from `source` toward `target`; true when a mesh edge stops
    // it before the target (hit at the stop).
    bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit);

    // How far from the mesh (m, horizontal and vertical half sizes) a point still counts as on it.
    static constexpr Vector3 kSnapExtents{2.0f, 3.0f, 2.0f};

    void Animate(float deltaTime) override;
    void OnSceneLoaded(Scene& scene) override;

  private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    // Builds once for this world if nothing has been built yet; the mesh, or null.
    NavMeshData* EnsureMesh();
    bool BuildFrom(const NavGeometry& geometry, bool readCache);

    NavBuildSettings settings_;
    std::unique_ptr<NavMeshData> data_;
    std::vector<NavMeshAgent*> agents_;  // enabled agents; each unregisters in OnDisable
    int buildCount_ = 0;
    int meshVersion_ = 0;
    bool lastBuildWasCached_ = false;
    bool attempted_ = false;
};

}  // namespace engine
