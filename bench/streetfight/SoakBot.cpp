#include "bench/streetfight/SoakBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/controllers/CameraRelative.h"
#include "engine/controllers/ThirdPersonUserControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchControls.h"
#include "engine/nav/NavMesh.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "game/streetfight/AttakingScript.h"
#include "game/streetfight/EnemyAI.h"
#include "game/streetfight/GMScript.h"
#include "game/streetfight/HealthObjectScript.h"
#include "game/streetfight/StreetPlayerHealth.h"

using engine::GameObject;
using engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

constexpr float kCornerReached = 0.6f;  // m: a path corner closer than this is passed
constexpr double kStuckWindow = 0.5;    // s of game time over which headway is judged
constexpr float kStuckDistance = 0.25f; // m: less than this in the window, walking, is stuck
constexpr double kDetourTime = 0.8;     // s of sideways walking to get round
constexpr float kCloseIn = 2.0f;        // m: inside this he steps in slowly
constexpr float kStepInStick = 0.35f;   // stick while stepping in (1.4 m/s)
constexpr float kFacing = 0.4f;         // rad: an enemy within this of his facing is in front
constexpr float kTurnStick = 0.05f;     // stick that turns him on the spot (0.2 m/s of walk)

}  // namespace

std::vector<GameObject*> SoakBot::LiveEnemies() {
    std::vector<GameObject*> live;
    AttakingScript* marker = AttakingScript::instance.get();
    GMScript* gm = GMScript::instance.get();
    if (!marker || !gm) return live;
    const bool endlessRun = engine::Prefs::GetInt("endless") == 1;
    for (const engine::Ref<GameObject>& ref : marker->enemy) {
        GameObject* enemy = ref.get();
        if (!enemy || !enemy->activeInHierarchy()) continue;
        const EnemyAI* ai = enemy->GetComponent<EnemyAI>();
        // Fallen: the death switches the AI off. Not the health: a clean blow bigger than what is left
        // takes it to 0 or below with the fighter still up, and the next blow fells him.
        if (!ai || !ai->enabled) continue;
        if (endlessRun) {
            // An endless run: the wave's own enemies only.
            bool inWave = false;
            for (const engine::Ref<GameObject>& w : gm->_enemy) inWave = inWave || w.get() == enemy;
            if (!inWave) continue;
        }
        live.push_back(enemy);
    }
    return live;
}

StreetPlayerHealth* SoakBot::HeroHealth() {
    AttakingScript* marker = AttakingScript::instance.get();
    return marker ? marker->GetComponent<StreetPlayerHealth>() : nullptr;
}

GameObject* SoakBot::NearestPickup(const Vector3& from) const {
    GameObject* best = nullptr;
    float bestDistance = tuning_.pickupRange;
    for (HealthObjectScript* pickup : engine::FindObjectsOfType<HealthObjectScript>()) {
        GameObject* go = pickup->gameObject();
        if (!go->activeInHierarchy()) continue;
        const float d = Vector3::Distance(Flat(go->transform()->position()), Flat(from));
        if (d < bestDistance) {
            bestDistance = d;
            best = go;
        }
    }
    return best;
}

Vector3 SoakBot::Toward(const Vector3& from, GameObject* goal, const Vector3& goalAt) {
    if (pathGoal_.get() != goal || engine::Time::time - pathAt_ >= tuning_.repathEvery) {
        pathGoal_ = goal;
        pathAt_ = engine::Time::time;
        if (!engine::NavMesh::CalculatePath(from, goalAt, path_)) path_.ClearCorners();
    }
    // The first corner not yet reached; with no path, straight at the goal.
    for (std::size_t i = 1; i < path_.corners.size(); ++i) {
        const Vector3 step = Flat(path_.corners[i] - from);
        if (step.magnitude() > kCornerReached) return step.normalized();
    }
    return Flat(goalAt - from).normalized();
}

void SoakBot::SetStick(const Vector3& worldMove) {
    // The reader turns the stick into right * h + forward * v of its camera, flattened: project back,
    // against the same camera it finds.
    Vector3 right = Vector3::right();
    Vector3 forward = Vector3::forward();
    if (const engine::Transform* camera = engine::controllers::ResolveCamera({}, camera_)) {
        right = engine::controllers::StickDirection(camera, 1.0f, 0.0f, false);
        forward = engine::controllers::StickDirection(camera, 0.0f, 1.0f, false);
    }
    engine::TouchControls::SetVirtualAxis("Horizontal", Vector3::Dot(worldMove, right));
    engine::TouchControls::SetVirtualAxis("Vertical", Vector3::Dot(worldMove, forward));
}

void SoakBot::Walk(const Vector3& at, Vector3 direction) {
    const double now = engine::Time::time;
    // Cars and props stand on the walkable mesh: pushing into one for half a second with no headway
    // means a detour, sideways (alternate sides each time) for a moment.
    if (now - progressAt_ >= kStuckWindow) {
        if (Vector3::Distance(Flat(at), Flat(progressFrom_)) < kStuckDistance) {
            detourSide_ = -detourSide_;
            detour_ = Vector3::Cross(Vector3::up(), direction).normalized() * static_cast<float>(detourSide_);
            detourUntil_ = now + kDetourTime;
            ++detours_;
        }
        progressAt_ = now;
        progressFrom_ = at;
    }
    walking_ = true;
    if (now < detourUntil_) direction = (detour_ + direction * 0.3f).normalized();
    SetStick(direction);
}

void SoakBot::Strike(GameObject& hero, const Vector3& toEnemy) {
    const auto* control = hero.GetComponent<engine::ThirdPersonUserControl>();
    if (!control || control->IsAttacking()) return;
    // Which side of the hero the enemy stands on, in his own frame (+z ahead, +x his right).
    const Vector3 local = hero.transform()->InverseTransformDirection(Flat(toEnemy)).normalized();
    if (local.z < std::cos(kFacing)) {
        // Turn to face him: a touch of the stick turns the hero at his full rate while he hardly steps.
        SetStick(Flat(toEnemy).normalized() * kTurnStick);
        return;
    }
    // The plain punch: the quickest blow (0.5 s) and it deals the kick power; measured against the
    // side kicks by quadrant and the two punches in turn, it felled the most fighters in five minutes.
    const engine::KeyCode key = engine::KeyCode::G;
    engine::TouchControls::PressVirtualKey(key);
    ++presses_;
}

void SoakBot::Drive() {
    SetStick(Vector3::zero());
    walking_ = false;
    struct WindowReset {  // a frame without a walk starts the headway window afresh
        SoakBot& bot;
        ~WindowReset() {
            if (bot.walking_) return;
            bot.progressAt_ = engine::Time::time;
            if (AttakingScript* m = AttakingScript::instance.get()) bot.progressFrom_ = m->transform()->position();
        }
    } reset{*this};
    GMScript* gm = GMScript::instance.get();
    AttakingScript* marker = AttakingScript::instance.get();
    if (!gm || !marker || !gm->isGame || !marker->gameObject()->activeInHierarchy()) return;
    GameObject& hero = *marker->gameObject();
    const Vector3 at = hero.transform()->position();

    StreetPlayerHealth* health = HeroHealth();
    const bool low = health && health->maxHealth > 0 &&
                     static_cast<float>(health->health) < tuning_.pickupHealth * static_cast<float>(health->maxHealth);
    const std::vector<GameObject*> enemies = LiveEnemies();
    GameObject* pickup = (low || enemies.empty()) ? NearestPickup(at) : nullptr;
    if (pickup) {
        if (!wasGoingForPickup_) ++pickupRuns_;
        wasGoingForPickup_ = true;
        Walk(at, Toward(at, pickup, pickup->transform()->position()));
        return;
    }
    wasGoingForPickup_ = false;

    GameObject* target = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (GameObject* enemy : enemies) {
        const float d = Vector3::Distance(Flat(enemy->transform()->position()), Flat(at));
        if (d < nearest) {
            nearest = d;
            target = enemy;
        }
    }
    if (!target) return;
    const Vector3 toEnemy = target->transform()->position() - at;
    if (nearest <= tuning_.reach) {
        Strike(hero, toEnemy);
        return;
    }
    if (nearest <= kCloseIn) {
        // Close: step in slowly, so he does not run past or into him.
        SetStick(Flat(toEnemy).normalized() * kStepInStick);
        return;
    }
    Walk(at, Toward(at, target, target->transform()->position()));
    // A shot at an enemy ahead, on the way in.
    const Vector3 ahead = Flat(hero.transform()->forward()).normalized();
    if (nearest < tuning_.shotRange && Vector3::Dot(ahead, Flat(toEnemy).normalized()) > 0.97f &&
        engine::Time::time - shotAt_ >= tuning_.shotEvery) {
        engine::TouchControls::PressVirtualKey(engine::KeyCode::E);
        shotAt_ = engine::Time::time;
        ++shots_;
    }
}
