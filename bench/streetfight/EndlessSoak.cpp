// herocity_endless_soak: an endless run of the real street scene, headless, played by a bot with the
// hero's own controls (SoakBot), for minutes of game time. It prints a line per wave and the totals, and
// fails (exit 1, one line saying why) when the waves stop coming, the hero falls, or live objects or
// memory grow from wave to wave (WaveLog).
//
//   herocity_endless_soak [--seconds S] [--hero N] [--seed N] [--dt D] [--report-every S] [--keep-alive]
//                         [--level N]
//
// --keep-alive tops the hero's health up (through the field his pickups raise) whenever blows bring it
// near the end, and counts how often; without it his fall ends the run. --report-every prints a progress
// line every S s of game time. --level N plays street level N instead of an endless run (the bot against
// the placed fighters; there are no waves then, and the run ends with the level).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/demo/DemoTypes.h"
#include "bench/streetfight/SoakBot.h"
#include "bench/streetfight/WaveLog.h"
#include "bench/common/ScratchStore.h"
#include "engine/console/Console.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/common/GameTypes.h"
#include "game/streetfight/AttakingScript.h"
#include "game/streetfight/EnemyAI.h"
#include "game/streetfight/GMScript.h"
#include "game/streetfight/HealthObjectScript.h"
#include "game/streetfight/StreetPlayerHealth.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "herocity_endless_soak: %s\n"
                 "usage: herocity_endless_soak [--seconds S] [--hero N] [--seed N] [--dt D] [--report-every S] "
                 "[--keep-alive] [--level N]\n",
                 why);
    return 2;
}

int Fail(const std::string& why) {
    std::printf("endless soak FAILED: %s\n", why.c_str());
    return 1;
}

struct Options {
    double seconds = 300.0;
    int hero = 4;
    unsigned long long seed = 1;
    double dt = 1.0 / 60.0;
    double reportEvery = 0;
    bool keepAlive = false;
    int level = 0;  // 0: endless
};

// Below this the keep-alive tops the hero up: more than four fighters' heaviest blows (10) in one frame.
constexpr int kKeepAliveFloor = 50;

int CoinOf(const GMScript& gm) {
    // Read by name: the run's coins are the manager's own count.
    static const engine::FieldInfo* field = engine::TypeRegistry::Of<GMScript>()->FindField("coin");
    return field ? field->get(&gm).asInt() : 0;
}

// Live pickups, remembered by handle, so each spawned one is counted once.
struct PickupCount {
    std::vector<engine::ObjectHandle> seen;
    int spawned = 0;
    std::size_t lyingObjects = 0;  // objects of the pickups lying in the scene now

    void Scan() {
        std::vector<engine::ObjectHandle> now;
        lyingObjects = 0;
        for (HealthObjectScript* pickup : engine::FindObjectsOfType<HealthObjectScript>()) {
            engine::GameObject* go = pickup->gameObject();
            now.push_back(go->handle());
            lyingObjects += WaveLog::HierarchySize(*go);
            if (std::find(seen.begin(), seen.end(), go->handle()) == seen.end()) ++spawned;
        }
        seen = std::move(now);
    }
};

std::vector<engine::GameObject*> WaveEnemies(bool endless) {
    std::vector<engine::GameObject*> out;
    if (endless) {
        if (GMScript* gm = GMScript::instance.get())
            for (const auto& enemy : gm->_enemy)
                if (engine::GameObject* go = enemy.get()) out.push_back(go);
    } else if (AttakingScript* marker = AttakingScript::instance.get()) {
        for (const auto& enemy : marker->enemy)
            if (engine::GameObject* go = enemy.get()) out.push_back(go);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--keep-alive") {
            o.keepAlive = true;
            continue;
        }
        if (i + 1 >= argc) return Usage(("missing value after " + flag).c_str());
        std::string value = argv[++i];
        char* end = nullptr;
        if (flag == "--seconds") {
            o.seconds = std::strtod(value.c_str(), &end);
        } else if (flag == "--hero") {
            o.hero = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        } else if (flag == "--seed") {
            o.seed = std::strtoull(value.c_str(), &end, 10);
        } else if (flag == "--dt") {
            o.dt = std::strtod(value.c_str(), &end);
        } else if (flag == "--report-every") {
            o.reportEvery = std::strtod(value.c_str(), &end);
        } else if (flag == "--level") {
            o.level = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        } else {
            return Usage(("unknown option " + flag).c_str());
        }
        if (!end || *end != '\0') return Usage(("bad value for " + flag + ": " + value).c_str());
    }
    if (o.seconds <= 0 || o.dt <= 0 || o.dt > 1 || o.reportEvery < 0)
        return Usage("--seconds must be > 0, --dt in (0, 1] and --report-every >= 0");
    if (o.hero < 0 || o.hero >= GMScript::kHeroes) return Usage("--hero is a hero index, 0 to 4");
    if (o.level < 0) return Usage("--level is a street level number, 1 or more");
    const bool endless = o.level == 0;

    engine::Log::SetEcho(false);
    engine::Random::Seed(o.seed);
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    RegisterDemoTypes();
    engine::World world;
    world.AddSystem(std::make_unique<engine::TouchControls>());  // the hero's controls read this layer
    const std::filesystem::path root = engine::Paths::DataRoot();
    engine::SceneLoader::Install(world, root);
    std::vector<std::filesystem::path> scenes;
    std::string error;
    if (!engine::SceneLoader::ReadBuildList(root, "street", scenes, error)) return Usage(error.c_str());
    world.SetBuildList(scenes);
    // The run's saved keys go to a store of its own, never the player's.
    ScratchStore store;
    if (!store.Open("herocity_endless_soak", error)) return Usage(error.c_str());

    // The way in, as the level list leaves it: the run's keys stored, scene 1 loaded, the introduction
    // skipped, play waited for.
    std::ostringstream prelude;
    prelude << "seed " << o.seed << "\n"
            << "prefs set currentSelectedCar " << o.hero << "\n"
            << "prefs set endless " << (endless ? 1 : 0) << "\n";
    if (!endless) prelude << "prefs set Level " << o.level << "\n";
    prelude << "load 1\nstep 2\nclick @Canvas/IntroductionPanel/skipBtn\n"
            << "until GMScript.isGame == true within 30\n";
    {
        std::istringstream in(prelude.str());
        std::ostringstream transcript;
        engine::Console::Options options;
        options.source = "soak prelude";
        options.frameStep = static_cast<float>(o.dt);
        options.testStore = true;
        engine::Console console(world, store.store(), transcript, options);
        if (console.Run(in) != 0) return Fail("the way into the run failed:\n" + transcript.str());
    }

    SoakBot bot(SoakBot::Tuning{});
    WaveLog log(stdout);
    PickupCount pickups;
    std::vector<float> frameMs;
    frameMs.reserve(static_cast<std::size_t>(o.seconds / o.dt) + 16);
    int topUps = 0;
    const double begin = engine::Time::time;
    const double end = begin + o.seconds - 1e-9;
    double nextReport = begin + o.reportEvery;
    std::string failure;
    std::printf("endless soak: hero %d, seed %llu, %s, %.0f s of game time at dt %.4f%s\n", o.hero, o.seed,
                endless ? "endless run" : ("street level " + std::to_string(o.level)).c_str(), o.seconds, o.dt,
                o.keepAlive ? ", keep-alive" : "");
    const auto wallStart = std::chrono::steady_clock::now();
    int frame = 0;
    while (engine::Time::time < end) {
        bot.Drive();
        const auto t0 = std::chrono::steady_clock::now();
        world.Frame(static_cast<float>(o.dt));
        frameMs.push_back(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count());

        GMScript* gm = GMScript::instance.get();
        StreetPlayerHealth* health = SoakBot::HeroHealth();
        if (!gm || !health) {
            failure = "the street scene is gone (scene " + std::to_string(world.activeScene().buildIndex()) +
                      " loaded): the run ended";
            break;
        }
        if (o.keepAlive && !health->dead() && health->health < kKeepAliveFloor) {
            health->Heal(health->maxHealth - health->health);
            ++topUps;
        }
        if (health->dead()) {
            char line[120];
            std::snprintf(line, sizeof line, "the hero fell after %.1f s of game time, in wave %d",
                          engine::Time::time - begin, log.wavesBegun());
            failure = line;
            break;
        }
        // Pickups: every few frames is often enough to see each one (they lie until taken).
        if (++frame % 6 == 0) pickups.Scan();
        WaveLog::Sample now;
        now.gameTime = engine::Time::time - begin;
        now.enemiesDown = gm->noOfDiedEnemy;
        now.coins = CoinOf(*gm);
        now.pickups = pickups.spawned;
        const std::vector<engine::GameObject*> wave = WaveEnemies(endless);
        if (wave.empty()) {
            // The wave's end is when the counts are held against each other: measure then only.
            pickups.Scan();
            now.pickups = pickups.spawned;
            now.objects = world.ObjectCount() - pickups.lyingObjects;
            now.rssKb = WaveLog::ResidentKb();
        }
        log.Observe(wave, now);
        if (!log.failure().empty()) {
            failure = log.failure();
            break;
        }
        if (!endless && !gm->isGame) break;  // the level is over
        if (o.reportEvery > 0 && engine::Time::time >= nextReport) {
            nextReport += o.reportEvery;
            // The nearest live fighter: how far, and how much he has left.
            float nearest = -1;
            int nearestHealth = 0;
            const engine::Vector3 heroAt = health->transform()->position();
            for (engine::GameObject* enemy : SoakBot::LiveEnemies()) {
                const float d = engine::Vector3::Distance(enemy->transform()->position(), heroAt);
                if (nearest < 0 || d < nearest) {
                    nearest = d;
                    nearestHealth = enemy->GetComponent<EnemyAI>()->enemyHealth;
                }
            }
            std::printf("  at %6.1f s: wave %d, %d down, %d coins, hero health %d/%d, nearest fighter %.1f m (health %d), "
                        "%zu objects, %ld KB RSS\n",
                        now.gameTime, log.wavesBegun(), now.enemiesDown, now.coins, health->health,
                        health->maxHealth, static_cast<double>(nearest), nearestHealth, world.ObjectCount(),
                        WaveLog::ResidentKb());
            std::fflush(stdout);
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::vector<float> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (float ms : frameMs) mean += ms;
    mean = frameMs.empty() ? 0 : mean / static_cast<double>(frameMs.size());
    const float p99 = sorted.empty() ? 0.0f : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    GMScript* gm = GMScript::instance.get();
    StreetPlayerHealth* health = SoakBot::HeroHealth();
    std::printf("totals: %.1f s of game time, %d waves begun (%d over), %d enemies down, %d coins, %d pickups spawned "
                "(%lld walks to one), hero health %d/%d, %d keep-alive top-ups; %lld presses, %lld shots, %lld detours\n",
                engine::Time::time - begin, log.wavesBegun(), log.waves(), gm ? gm->noOfDiedEnemy : 0,
                gm ? CoinOf(*gm) : 0, pickups.spawned, static_cast<long long>(bot.pickupRuns()),
                health ? health->health : 0, health ? health->maxHealth : 0, topUps,
                static_cast<long long>(bot.presses()), static_cast<long long>(bot.shots()),
                static_cast<long long>(bot.detours()));
    std::printf("wall: %zu frames in %.2f s: %.3f ms mean, %.3f ms p99 per frame; %zu objects, %ld KB RSS\n",
                frameMs.size(), wall, mean, static_cast<double>(p99), world.ObjectCount(), WaveLog::ResidentKb());
    if (!failure.empty()) return Fail(failure);
    if (endless && log.waves() == 0) return Fail("no wave was over in the whole run");
    std::printf("endless soak: passed\n");
    return 0;
}
