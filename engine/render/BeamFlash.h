#pragma once
// BeamFlash: a bright straight line from `from` to `to` that thins and fades out over `life` seconds of
// game time, then removes its object. Drawn as light, not as a rod: two emissive boxes stretched along
// the line (children it makes on start), a glow "Line" in the beam's colour at full brightness and
// inside it a thinner "Core" that runs to white, unshaded from any side. For a laser shot or a spark.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class MeshRenderer;
template <class T>
class TypeBuilder;

class BeamFlash final : public Component {
  public:
    Vector3 from;  // world
    Vector3 to;    // world
    Color color{1.0f, 0.25f, 0.2f, 1.0f};
    float width = 0.07f;      // m across at the start
    float coreWidth = 0.4f;   // share of the width the white-hot core takes
    float coreWhite = 0.75f;  // how far the core's colour runs from the beam's to white
    float life = 0.2f;        // s until gone

    // A beam on a new object of its own.
    static BeamFlash* Spawn(const Vector3& from, const Vector3& to, const Color& color, float width,
                            float life);

    float age() const { return age_; }  // s since start
    // 1 at the start, 0 once the beam has gone.
    float strength() const;

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<BeamFlash>& t);

  private:
    void Place();
    Ref<MeshRenderer> line_;
    Ref<MeshRenderer> core_;
    float age_ = 0.0f;
};

}  // namespace engine
