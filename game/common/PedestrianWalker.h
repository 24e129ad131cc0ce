#pragma once
// PedestrianWalker: walks a passer-by round a sidewalk loop, a rectangle on the ground from `loopMin` to
// `loopMax` (x and z; y is the height its object stands at), at `speed` m/s, starting `startDistance` m
// along the loop from the south-west corner, anticlockwise seen from above (east along the south side
// first) or the other way with `clockwise`. It faces the way it walks and bobs a little with each step.
// The position is a function of the distance walked alone, so the same frames always put it in the same
// place. Visual only: the walker's object has no collider or tag and the navigation never sees it.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class PedestrianWalker : public engine::Component {
  public:
    engine::Vector3 loopMin;
    engine::Vector3 loopMax;
    float speed = 1.3f;         // m/s, a stroll
    float startDistance = 0.0f; // m along the loop
    bool clockwise = false;

    struct Pose {
        engine::Vector3 position;
        float heading = 0.0f;  // degrees about +y, 0 along +z
    };
    // Where a walker is `distance` m along the loop (any distance: it goes round and round).
    Pose At(float distance) const;
    float perimeter() const;
    float walked() const { return walked_; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<PedestrianWalker>& t);

  private:
    void Apply();
    float walked_ = 0.0f;  // m since the start
};
