#include "game/combat/FightCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/controllers/FlyBehaviour.h"
#include "engine/controllers/WalkBehaviour.h"
#include "engine/core/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/combat/DeathFade.h"
#include "game/combat/EnemyHealth.h"
#include "game/combat/EnemyRoll.h"
#include "game/combat/Fight.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

bool Alive(engine::Transform* t) {
    if (!t || !t->gameObject()->activeInHierarchy() || !t->CompareTag("Enemy")) return false;
    EnemyHealth* h = t->gameObject()->GetComponent<EnemyHealth>();
    return h && h->health > 0;
}

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Smoothstep: the blend leaves and reaches each end gently.
float Ease(float w) {
    return w * w * (3.0f - 2.0f * w);
}

}  // namespace

void FightCamera::Kick(float amount) {
    if (FightCamera* c = current_.get()) {
        c->kick_ = std::max(c->kick_, amount);
    }
}

engine::Transform* FightCamera::target() const {
    return target_.get();
}

void FightCamera::Awake() {
    current_ = this;
}

void FightCamera::OnDestroy() {
    if (current_.get() == this) current_.reset();
}

engine::Transform* FightCamera::ChooseTarget() const {
    Fight* f = hero.get();
    if (!f || !f->gameObject()->activeInHierarchy()) return nullptr;
    if (f->flyBehaviour && f->flyBehaviour->IsFlying()) return nullptr;
    const engine::Vector3 at = f->transform()->position();
    auto within = [&](engine::Transform* t, float range) {
        return Alive(t) && FlatDistance(t->position(), at) <= range;
    };
    // The one just beaten while he falls, the one the hero aims at, then the one already framed, then
    // the nearest close enough.
    if (engine::Transform* t = target_.get(); t && t->gameObject()->activeInHierarchy() && !Alive(t)) {
        const DeathFade* fade = t->gameObject()->GetComponent<DeathFade>();
        if (fade && fade->age() < deathHold) return t;
    }
    if (within(f->enemy.get(), releaseDistance)) return f->enemy.get();
    if (within(target_.get(), releaseDistance)) return target_.get();
    engine::Transform* best = nullptr;
    float bestDistance = engageDistance;
    for (const engine::Ref<EnemyHealth>& h : EnemyRoll::Get()) {
        engine::Transform* t = h ? h->transform() : nullptr;
        if (!Alive(t)) continue;
        const float d = FlatDistance(t->position(), at);
        if (d <= bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

void FightCamera::Frame(const engine::Vector3& heroAt, const engine::Vector3& targetAt, bool snap) {
    engine::Vector3 line{targetAt.x - heroAt.x, 0.0f, targetAt.z - heroAt.z};
    const float gap = line.magnitude();
    const float lineYaw = gap > 1e-3f ? std::atan2(line.x, line.z) * kRadToDeg : hero->transform()->eulerAngles().y;
    // The view turns left of the line, so the camera stands behind the hero's right shoulder.
    lineYaw_ = lineYaw;
    // Across the view the two stand gap * sin(turn) apart: a pair at arm's length needs a wider turn
    // than a pair a few metres apart, or the hero's back covers his opponent.
    const float clear = gap > clearance ? std::asin(clearance / gap) * kRadToDeg : maxSideAngle;
    const float goalYaw = lineYaw - std::clamp(clear, sideAngle, std::max(sideAngle, maxSideAngle));
    const engine::Vector3 goalFocus = (heroAt + targetAt) * 0.5f + engine::Vector3::up() * lookHeight;
    const float goalDistance = std::clamp(3.0f + gap * 0.9f, minDistance, maxDistance);
    if (snap) {
        yaw_ = goalYaw;
        focus_ = goalFocus;
        distance_ = goalDistance;
    } else {
        // Frame-rate independent easing, as the orbit camera's.
        const float k = 1.0f - std::exp(-sharpness * engine::Time::deltaTime);
        yaw_ = engine::Mathf::LerpAngle(yaw_, goalYaw, k);
        focus_ = engine::Vector3::LerpUnclamped(focus_, goalFocus, k);
        distance_ = distance_ + (goalDistance - distance_) * k;
    }
    frameRotation_ = engine::Quaternion::Euler(pitch, yaw_, 0.0f);
    const engine::Vector3 back = -(frameRotation_ * engine::Vector3::forward());
    float reach = distance_;
    // Cast back from the point looked at: the first thing that is not a fighter stops the camera short.
    // Walls stand still, and the fighters that move are passed over: the poses of the last physics step
    // do, so the cast skips bringing every collider of the city up to date first.
    const bool sync = engine::Physics::autoSyncTransforms;
    engine::Physics::autoSyncTransforms = false;
    static const std::string kPlayer = "Player", kEnemy = "Enemy";
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(focus_, back, distance_ + wallMargin)) {
        engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
        if (go && (go->CompareTag(kPlayer) || go->CompareTag(kEnemy))) continue;
        reach = std::max(0.5f, hit.distance - wallMargin);
        break;
    }
    engine::Physics::autoSyncTransforms = sync;
    framePosition_ = focus_ + back * reach;
}

void FightCamera::LateUpdate() {
    engine::Transform* me = transform();
    const engine::Vector3 orbitPosition = me->position();
    const engine::Quaternion orbitRotation = me->rotation();

    engine::Transform* t = ChooseTarget();
    const bool wasIn = weight_ > 0.0f;
    target_ = t;
    holding_ = t && !Alive(t);
    const float step = blendTime > 0.0f ? engine::Time::deltaTime / blendTime : 1.0f;
    weight_ = std::clamp(weight_ + (t ? step : -step), 0.0f, 1.0f);
    if (t) Frame(hero->transform()->position(), t->position(), !wasIn);


    engine::Vector3 position = orbitPosition;
    engine::Quaternion rotation = orbitRotation;
    if (weight_ > 0.0f) {
        const float w = Ease(weight_);
        position = engine::Vector3::LerpUnclamped(orbitPosition, framePosition_, w);
        rotation = engine::Quaternion::Slerp(orbitRotation, frameRotation_, w);
    }
    if (kick_ > 1e-4f) {
        kickTime_ += engine::Time::deltaTime;
        const engine::Vector3 shake = rotation * engine::Vector3{std::sin(kickTime_ * 53.0f),
                                                                 std::cos(kickTime_ * 41.0f) * 0.7f, 0.0f};
        position = position + shake * kick_;
        kick_ *= std::exp(-14.0f * engine::Time::deltaTime);
    } else {
        kick_ = 0.0f;
    }
    me->SetPositionAndRotation(position, rotation);
    Steer(orbitRotation);
}

void FightCamera::Steer(const engine::Quaternion& orbit) {
    Fight* f = hero.get();
    if (!f) return;
    auto* walk = f->GetComponent<engine::WalkBehaviour>();
    if (!walk) return;
    if (!steer_) {
        steer_ = engine::World::Current()->CreateGameObject("FightSteer", transform())->transform();
        walk->cameraTransform = steer_;
    }
    // The stick reads against the orbit camera's view, as out of a fight; in a fight, when the opponent
    // stands more than steerCone degrees off that view, "forward" turns to the line to him instead, so
    // it always heads for the opponent (the shown frame is turned off the line by sideAngle).
    const float orbitYaw = orbit.eulerAngles().y;
    float yaw = orbitYaw;
    if (!holding_ && std::fabs(engine::Mathf::DeltaAngle(orbitYaw, lineYaw_)) > steerCone) yaw = lineYaw_;
    const float w = Ease(weight_);
    steer_->SetRotation(engine::Quaternion::Slerp(orbit, engine::Quaternion::Euler(0.0f, yaw, 0.0f), w));
}

void FightCamera::Reflect(engine::TypeBuilder<FightCamera>& t) {
    t.field<&FightCamera::hero>("hero")
        .field<&FightCamera::engageDistance>("engageDistance")
        .field<&FightCamera::releaseDistance>("releaseDistance")
        .field<&FightCamera::sideAngle>("sideAngle")
        .field<&FightCamera::maxSideAngle>("maxSideAngle")
        .field<&FightCamera::clearance>("clearance")
        .field<&FightCamera::pitch>("pitch")
        .field<&FightCamera::minDistance>("minDistance")
        .field<&FightCamera::maxDistance>("maxDistance")
        .field<&FightCamera::lookHeight>("lookHeight")
        .field<&FightCamera::blendTime>("blendTime")
        .field<&FightCamera::sharpness>("sharpness")
        .field<&FightCamera::wallMargin>("wallMargin")
        .field<&FightCamera::deathHold>("deathHold")
        .method<&FightCamera::weight>("weight")
        .method<&FightCamera::kick>("kick");
}
