#include "game/rescue/Car_Instantiate.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/rescue/GameManager.h"
#include "game/rescue/NavigationScript.h"

namespace {
constexpr float kRemoveDistance = 150.0f;  // m from the hero: cars and used checkpoints are let go
constexpr float kSpawnNear = 50.0f;        // m: spawn band, both ends excluded
constexpr float kSpawnFar = 120.0f;
constexpr float kSpawnLift = 2.0f;     // m above the checkpoint; the car's agent settles it on the road
constexpr float kRaisedHeight = 1.0f;  // m: checkpoints above this are on a bridge or ramp
constexpr int kFirstIndex = 10;
constexpr int kTailKept = 30;    // the last checkpoints never spawn: a route needs 30 after its start
constexpr int kSpawnEvery = 5;   // every fifth checkpoint may spawn
constexpr int kRouteSteps = 31;  // forward route: the spawn point and the 30 after it
constexpr int kRouteBeforeCut = 15;
constexpr int kReversedSteps = 11;
}  // namespace

void Car_Instantiate::Awake() {
    instance = engine::Ref<Car_Instantiate>(this);
}

void Car_Instantiate::Start() {
    // In the street-fight scene there is no mission manager: that scene's manager sets playerCar.
    if (GameManager::instance) playerCar = GameManager::instance->player;
    checkPoints.Clear();
    // Depth first, the root itself first: index 0 is PathParent, the road starts at 1.
    std::function<void(engine::Transform*)> collect = [&](engine::Transform* t) {
        if (!t->gameObject()->activeInHierarchy()) return;
        checkPoints.Add(engine::Ref<engine::Transform>(t));
        for (engine::Transform* child : t->children()) collect(child);
    };
    collect(PathParent->transform());
}

void Car_Instantiate::Update() {
    Destory_Cars();
    Genrate_Cars();
    remove_Car_Index();
}

void Car_Instantiate::Destory_Cars() {
    const engine::Vector3 hero = playerCar->transform()->position();
    for (int k = 0; k < Instantiated_Cars.Count();) {
        engine::GameObject* car = Instantiated_Cars[k].get();
        if (!car) {
            Instantiated_Cars.RemoveAt(k);
            continue;
        }
        // The entry stays: the next frame finds the car gone and drops it.
        if (engine::Vector3::Distance(car->transform()->position(), hero) >= kRemoveDistance) {
            engine::Destroy(car);
            --j;
        }
        ++k;
    }
}

bool Car_Instantiate::IsCharye(int index) {
    return checkPoints[index]->gameObject()->CompareTag("Charye");
}

void Car_Instantiate::Genrate_Cars() {
    const engine::Vector3 hero = playerCar->transform()->position();
    for (int i = kFirstIndex; i < checkPoints.Count() - kTailKept; ++i) {
        if (i % kSpawnEvery != 0) continue;
        engine::Transform* point = &*checkPoints[i];
        const float d = engine::Vector3::Distance(point->position(), hero);
        if (!(d > kSpawnNear && d < kSpawnFar)) continue;
        if (j >= totalCars) continue;
        const auto& used = Car_Generated_At_Index.vector();
        if (std::find(used.begin(), used.end(), i) != used.end()) continue;
        const int a = engine::Random::RangeInclusive(0, Car.Length() - 1);
        // A bus does not fit under the bridge's railings: this frame's traffic ends here, the next
        // frame rolls again.
        if (Car[a].name() == "SchoolBus" && point->position().y > kRaisedHeight) return;
        if (IsCharye(i)) return;
        engine::GameObject* car = engine::Instantiate(Car[a], point->position(), point->rotation());
        car->transform()->SetPosition(point->position() + engine::Vector3{0, kSpawnLift, 0});
        Instantiated_Cars.Add(engine::Ref<engine::GameObject>(car));
        Car_Generated_At_Index.Add(i);
        ++j;
        navScript = engine::Ref<NavigationScript>(car->GetComponent<NavigationScript>());
        BuildRoute(i);
    }
}

void Car_Instantiate::BuildRoute(int i) {
    engine::List<engine::Ref<engine::Transform>>& route = navScript->checkPoints;
    const int last = checkPoints.Count() - 1;
    int cur = i;
    for (int step = 0; step < kRouteSteps; ++step) {
        const int next = cur + 1;
        if (next > last) return;
        if (!IsCharye(next)) {
            route.Add(checkPoints[cur]);
            cur = next;
            continue;
        }
        if (route.Count() >= kRouteBeforeCut) return;
        // Too short before the "Charye" point: the car turns and drives away from it instead.
        route.Clear();
        cur = i;
        for (int back = 0; back < kReversedSteps; ++back) {
            if (cur - 1 <= 0) break;  // never the first road point, whose predecessor is the root
            route.Add(checkPoints[cur]);
            --cur;
        }
        return;
    }
}

void Car_Instantiate::remove_Car_Index() {
    const engine::Vector3 hero = playerCar->transform()->position();
    for (int k = 0; k < Car_Generated_At_Index.Count();) {
        const int index = Car_Generated_At_Index[k];
        if (engine::Vector3::Distance(checkPoints[index]->position(), hero) > kRemoveDistance)
            Car_Generated_At_Index.RemoveAt(k);
        else
            ++k;
    }
}

void Car_Instantiate::Reflect(engine::TypeBuilder<Car_Instantiate>& t) {
    t.field<&Car_Instantiate::PathParent>("PathParent")
        .field<&Car_Instantiate::Car>("Car")
        .field<&Car_Instantiate::playerCar>("playerCar")
        .field<&Car_Instantiate::cpCounter>("cpCounter")
        .field<&Car_Instantiate::totalLength>("totalLength")
        .field<&Car_Instantiate::totalCars>("totalCars")
        .field<&Car_Instantiate::checkPoints>("checkPoints")
        .field<&Car_Instantiate::Car_Generated_At_Index>("Car_Generated_At_Index")
        .field<&Car_Instantiate::PreviousCar_Index>("PreviousCar_Index")
        .field<&Car_Instantiate::firstCarGenerated>("firstCarGenerated")
        .field<&Car_Instantiate::navScript>("navScript")
        .field<&Car_Instantiate::navigationTrueFalse>("navigationTrueFalse")
        .field<&Car_Instantiate::j>("j")
        .field<&Car_Instantiate::Instantiated_Cars>("Instantiated_Cars");
}
