#pragma once
// Light: a light on its object. A directional light shines along its transform's forward like the sun
// (the renderer takes the first enabled one as its sun); a point light shines from its object's position
// and fades smoothly to nothing at `range` metres. The light reaching a surface is colour x intensity.
// Lights register with the world while enabled; the renderer walks Light::All().
#include <cstddef>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<LightType, const char*> kNames[] = {{LightType::Directional, "directional"},
                                                                   {LightType::Point, "point"}};
};

template <class T>
class TypeBuilder;

class Light : public Component {
  public:
    // Point lights the scene shader takes per camera.
    static constexpr std::size_t kMaxPointLights = 8;

    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // metres; point lights only

    // Enabled lights on active objects, in the order they were enabled.
    static std::vector<Light*> All();

    // The lights one camera at `eye` draws with: the first directional light in `lights` (or none),
    // and up to `maxPoints` point lights, nearest first (ties keep their order in `lights`).
    struct Selection {
        Light* sun = nullptr;
        std::vector<Light*> points;
    };
    static Selection Select(const std::vector<Light*>& lights, const Vector3& eye,
                            std::size_t maxPoints = kMaxPointLights);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Light>& t);
};

}  // namespace engine
