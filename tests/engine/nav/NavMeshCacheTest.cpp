// The on-disk navmesh cache (real files in a scratch dir): a second load of the same geometry reads the
// file instead of building, changed geometry or settings build afresh, broken files are rebuilt over
// with one log line; and a scene from JSON builds its mesh when it loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NavTestWorld.h"
#include "engine/data/SceneLoader.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"
#include "engine/store/ScratchDir.h"  // tests/engine/store: a scratch folder per test

namespace fs = std::filesystem;

namespace nav_test {
namespace {

using engine::NavMeshPath;
using engine::NavMeshPathStatus;

const fs::path kFixtures = HEROCITY_TEST_FIXTURES;

std::vector<fs::path> CacheFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
    return files;
}

class NavMeshCacheTest : public NavTestWorld {
  protected:
    void SetUp() override {
        NavTestWorld::SetUp();
        cacheDir = scratch.Path() / "navcache";
        NavMeshSystem::SetCacheDirectory(cacheDir);
    }
    // A fresh world with the same street: floor, wall and a block at `blockX`.
    void Street(float blockX = 8.0f) {
        world.reset();
        world = std::make_unique<engine::World>();
        Floor("Ground", 0, 0, 30, 30);
        Box("Wall", {0, 1.5f, 0}, {20, 3, 1});
        Box("Block", {blockX, 1, -6}, {3, 2, 3});
    }
    std::vector<Vector3> PathCorners() {
        NavMeshPath path;
        EXPECT_TRUE(nav().CalculatePath({0, 0, -8}, {0, 0, 8}, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        return path.corners;
    }

    storetest::ScratchDir scratch;
    fs::path cacheDir;
};

TEST_F(NavMeshCacheTest, TheSameGeometryLoadsFromTheCache) {
    Street();
    ASSERT_TRUE(nav().Build());
    EXPECT_EQ(nav().buildCount(), 1);
    EXPECT_FALSE(nav().lastBuildWasCached());
    ASSERT_EQ(CacheFiles(cacheDir).size(), 1u);
    const std::vector<Vector3> built = PathCorners();

    Street();
    ASSERT_TRUE(nav().Build());
    EXPECT_EQ(nav().buildCount(), 0);
    EXPECT_TRUE(nav().lastBuildWasCached());
    ASSERT_TRUE(nav().hasNavMesh());
    const std::vector<Vector3> loaded = PathCorners();
    ASSERT_EQ(loaded.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) EXPECT_EQ(loaded[i], built[i]) << "corner " << i;

    // Rebuild never reads the file.
    ASSERT_TRUE(nav().Rebuild());
    EXPECT_EQ(nav().buildCount(), 1);
    EXPECT_FALSE(nav().lastBuildWasCached());
}

TEST_F(NavMeshCacheTest, MovedGeometryOrOtherSettingsBuildAfresh) {
    Street(8.0f);
    ASSERT_TRUE(nav().Build());
    Street(-8.0f);  // the block moved
    ASSERT_TRUE(nav().Build());
    EXPECT_EQ(nav().buildCount(), 1);
    EXPECT_FALSE(nav().lastBuildWasCached());
    EXPECT_EQ(CacheFiles(cacheDir).size(), 2u);

    // Moving it in the same world and building again also misses the cache.
    world->FindByPath("Block")->transform()->SetPosition({4, 1, -6});
    ASSERT_TRUE(nav().Build());
    EXPECT_EQ(nav().buildCount(), 2);
    EXPECT_FALSE(nav().lastBuildWasCached());

    engine::NavBuildSettings bigger;
    bigger.agentRadius = 0.8f;
    nav().SetSettings(bigger);
    ASSERT_TRUE(nav().Build());
    EXPECT_EQ(nav().buildCount(), 3);
    EXPECT_FALSE(nav().lastBuildWasCached());

    // And back to the first street: that one is on disk.
    Street(8.0f);
    ASSERT_TRUE(nav().Build());
    EXPECT_TRUE(nav().lastBuildWasCached());
}

// Ways a cache file goes bad; each must be rebuilt over with one log line.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& file, const fs::path& other);
};

using storetest::ReadBytes;
using storetest::WriteBytes;

const Damage kDamage[] = {
    {"empty", [](const fs::path& f, const fs::path&) { WriteBytes(f, ""); }},
    {"text", [](const fs::path& f, const fs::path&) { WriteBytes(f, "not a navmesh at all\n"); }},
    {"cut in half", [](const fs::path& f,
                       const fs::path&) { WriteBytes(f, ReadBytes(f).substr(0, ReadBytes(f).size() / 2)); }},
    {"one byte flipped",
     [](const fs::path& f, const fs::path&) {
         std::string b = ReadBytes(f);
         b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x40);
         WriteBytes(f, b);
     }},
    {"last byte gone",
     [](const fs::path& f, const fs::path&) {
         WriteBytes(f, ReadBytes(f).substr(0, ReadBytes(f).size() - 1));
     }},
    {"another street's file",
     [](const fs::path& f, const fs::path& other) {
         fs::copy_file(other, f, fs::copy_options::overwrite_existing);
     }},
};

TEST_F(NavMeshCacheTest, ABrokenCacheFileIsRebuiltOver) {
    // A file of other geometry, to pass off as this one.
    Street(-8.0f);
    ASSERT_TRUE(nav().Build());
    const fs::path other = CacheFiles(cacheDir).front();
    const fs::path otherCopy = scratch.Path() / "other.bin";
    fs::copy_file(other, otherCopy);
    fs::remove(other);

    for (const Damage& d : kDamage) {
        SCOPED_TRACE(d.name);
        fs::remove_all(cacheDir);
        Street();
        ASSERT_TRUE(nav().Build());
        const std::vector<fs::path> files = CacheFiles(cacheDir);
        ASSERT_EQ(files.size(), 1u);
        d.apply(files.front(), otherCopy);

        Street();
        logMark = engine::Log::LastSeq();
        ASSERT_TRUE(nav().Build());
        EXPECT_EQ(nav().buildCount(), 1);
        EXPECT_FALSE(nav().lastBuildWasCached());
        EXPECT_TRUE(nav().hasNavMesh());
        EXPECT_GE(PathCorners().size(), 3u);
        EXPECT_EQ(LogLinesWith("navmesh: cache file"), 1) << LogText();

        Street();  // written anew: the next world reads it
        ASSERT_TRUE(nav().Build());
        EXPECT_TRUE(nav().lastBuildWasCached());
    }
}

TEST_F(NavMeshCacheTest, WithoutACacheDirectoryNothingIsWritten) {
    NavMeshSystem::SetCacheDirectory({});
    Street();
    ASSERT_TRUE(nav().Build());
    Street();
    ASSERT_TRUE(nav().Build());
    EXPECT_EQ(nav().buildCount(), 1);
    EXPECT_FALSE(nav().lastBuildWasCached());
    EXPECT_TRUE(CacheFiles(cacheDir).empty());
}

TEST_F(NavMeshCacheTest, AnUnwritableCacheDirectoryOnlyWarns) {
    WriteBytes(scratch.Path() / "file", "x");
    NavMeshSystem::SetCacheDirectory(scratch.Path() / "file" / "navcache");  // under a plain file
    Street();
    ASSERT_TRUE(nav().Build());
    EXPECT_TRUE(nav().hasNavMesh());
    EXPECT_EQ(LogLinesWith("navmesh: not cached"), 1);
}

class NavSceneTest : public NavMeshCacheTest {
  protected:
    void Load() {
        engine::SceneLoader::Install(*world, kFixtures);
        std::string error;
        ASSERT_TRUE(world->LoadSceneFile(kFixtures / "nav" / "walk.json", -1, &error)) << error;
    }
};

TEST_F(NavSceneTest, ASceneBuildsItsMeshOnLoadAndItsAgentsWalk) {
    Load();
    NavMeshSystem* system = world->GetSystem<NavMeshSystem>();
    ASSERT_NE(system, nullptr);  // made by the agent as it woke
    EXPECT_TRUE(system->hasNavMesh());
    EXPECT_EQ(system->buildCount(), 1);

    GameObject* guard = GameObject::FindWithTag("Enemy");
    ASSERT_NE(guard, nullptr);
    auto* agent = guard->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 5.0f);
    EXPECT_EQ(agent->stoppingDistance, 0.25f);
    EXPECT_FALSE(agent->updateRotation);
    WalkUntilArrived(agent, 15.0);
    EXPECT_LE(Horizontal(guard->transform()->position(), {0, 0, 8}), 0.35f);
    EXPECT_EQ(guard->transform()->rotation(), Quaternion::identity());

    // Read and written by name as the console does; the read-only ones say so and stay.
    const engine::TypeInfo* type = agent->type();
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->FindField("hasPath")->get(agent).asBool());
    EXPECT_LE(type->FindField("remainingDistance")->get(agent).asFloat(), 0.25 + 1e-3);
    std::string error;
    ASSERT_TRUE(type->FindField("remainingDistance")->set(agent, engine::Value(5.0), error));
    EXPECT_EQ(LogLinesWith("NavMeshAgent.remainingDistance on @Guard is read-only"), 1);
    ASSERT_TRUE(type->FindField("destination")->set(agent, engine::Value(Vector3{12, 0, 8}), error));
    WalkUntilArrived(agent, 10.0);
    EXPECT_LE(Horizontal(guard->transform()->position(), {12, 0, 8}), 0.35f);

    // The same scene again: its mesh comes from the cache.
    Load();
    system = world->GetSystem<NavMeshSystem>();
    EXPECT_TRUE(system->lastBuildWasCached());
    EXPECT_EQ(system->buildCount(), 1);
}

}  // namespace
}  // namespace nav_test
