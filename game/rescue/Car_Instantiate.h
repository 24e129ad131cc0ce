#pragma once
// Car_Instantiate: the city's traffic, alive only near the hero. It owns the chain of road checkpoints
// under PathParent; every frame it removes cars the hero has left 150 m behind, spawns cars on free
// checkpoints 50 to 120 m from the hero (at most totalCars alive) and gives each new car its route, a run
// of consecutive checkpoints that stops short of a "Charye" point. The street-fight scene reads
// checkPoints for its spawn points and sets playerCar itself.
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class NavigationScript;

class Car_Instantiate : public engine::Component {
  public:
    static inline engine::Ref<Car_Instantiate> instance;
    engine::Ref<engine::GameObject> PathParent;
    engine::List<engine::Template> Car{{}, {}, {}, {}, {}};
    engine::Ref<engine::GameObject> playerCar;
    int cpCounter = 0;

  private:
    int totalLength = 0;

  public:
    int totalCars = 8;
    engine::List<engine::Ref<engine::Transform>> checkPoints;

  private:
    engine::List<int> Car_Generated_At_Index;
    int PreviousCar_Index = 0;
    bool firstCarGenerated = false;
    engine::Ref<NavigationScript> navScript;
    bool navigationTrueFalse = false;
    int j = 0;  // live spawned cars

  public:
    engine::List<engine::Ref<engine::GameObject>> Instantiated_Cars;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Destory_Cars();
    void Genrate_Cars();
    void remove_Car_Index();

    // For tests and tools: live spawned cars (j), and the checkpoints that hold a car.
    int liveCars() const { return j; }
    const engine::List<int>& generatedAt() const { return Car_Generated_At_Index; }

    static void Reflect(engine::TypeBuilder<Car_Instantiate>& t);

  private:
    // Fills navScript's route for a car spawned at checkpoint `i`.
    void BuildRoute(int i);
    bool IsCharye(int index);
};
