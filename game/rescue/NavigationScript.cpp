#include "game/rescue/NavigationScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace {
constexpr float kLookAhead = 25.0f;       // m of road checked in front of the car
constexpr float kLookEvery = 0.5f;        // s of game time between checks
constexpr float kTooClose = 5.0f;         // m: a car ahead nearer than this stops us
constexpr float kNextPointWithin = 5.0f;  // m left on the path: head for the next checkpoint
}  // namespace

void NavigationScript::Start() {
    reach_0 = true;
    raycastPoint = engine::Ref<engine::Transform>(transform()->Find("RayCast_Point"));
    InvokeRepeating("lookForObstacles", 0.0f, kLookEvery);
    cpCounter = 0;
    agent = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
}

void NavigationScript::Update() {
    checkNextPoint();
}

void NavigationScript::checkNextPoint() {
    if (checkPoints.empty()) return;
    const int last = checkPoints.Count() - 1;
    if (cpCounter == 0) {
        reach_0 = true;
        reach_1 = false;
    } else if (cpCounter == last) {
        reach_0 = false;
        reach_1 = true;
    }
    // With no path yet the remaining distance is 0, so the first frame heads for entry 1 at once.
    if (agent->remainingDistance() < kNextPointWithin) {
        if (reach_0 && cpCounter < last)
            ++cpCounter;
        else if (cpCounter > 0)
            --cpCounter;
        agent->SetDestination(checkPoints[cpCounter]->position());
    }
}

void NavigationScript::lookForObstacles() {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(raycastPoint->position(), raycastPoint->forward(), hit, kLookAhead)) {
        agent->speed = static_cast<float>(speed);
        return;
    }
    engine::GameObject* other = hit.gameObject();
    if (other->CompareTag("2ndCollider")) {
        agent->speed = 0.0f;
    } else if (other->CompareTag("Traffic_Car") &&
               engine::Vector3::Distance(other->transform()->position(), transform()->position()) <
                   kTooClose) {
        agent->speed = 0.0f;
    }
    // Anything else, or a car farther ahead: keep the speed we have. A stopped car waits for a clear look.
}

void NavigationScript::Reflect(engine::TypeBuilder<NavigationScript>& t) {
    t.field<&NavigationScript::checkPoints>("checkPoints")
        .field<&NavigationScript::cpCounter>("cpCounter")
        .field<&NavigationScript::agent>("agent")
        .field<&NavigationScript::raycastPoint>("raycastPoint")
        .field<&NavigationScript::speed>("speed")
        .field<&NavigationScript::reach_0>("reach_0")
        .field<&NavigationScript::reach_1>("reach_1")
        .method<&NavigationScript::lookForObstacles>("lookForObstacles")
        .method<&NavigationScript::checkNextPoint>("checkNextPoint");
}
