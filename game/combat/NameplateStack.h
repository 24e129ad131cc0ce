#pragma once
// NameplateStack: keeps the gang fighters' nameplates (the "HealthCanvas" over each head) from
// covering one another. After the camera has moved each frame it finds where every plate lands on the
// screen; the nearest keeps its place and each farther one that would overlap a placed plate is lifted
// just clear of it. Far plates are dimmed so the near fight reads first, and grown (the plate's own
// scale, up to maxGrowth) so its smallest letters (the percentage's) stay minTextPixels high; a plate too far
// for that fades out instead of shrinking to unreadable letters. The hero's Fight puts one on the camera
// object, after the fight camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Rect.h"

namespace engine {
class Transform;
}  // namespace engine

class NameplateStack : public engine::Component {
  public:
    float gap = 4.0f;       // px kept between two stacked plates
    float dimFrom = 15.0f;  // m from the camera where plates start to dim
    float dimTo = 35.0f;    // m where they reach `dimmest`
    float dimmest = 0.35f;  // alpha of the farthest plates
    float minTextPixels =
        16.0f;               // px at 720p (scaled with the window's height): the plate's letters at least
    float maxGrowth = 2.5f;  // times its own size a far plate grows at most
    float fadeTextPixels = 12.0f;  // px at 720p its letters would have at maxGrowth where the plate is gone

    // How much a plate whose smallest letters would be `textPixels` high (at 720p) grows, and the alpha that
    // leaves it.
    struct Growth {
        float scale = 1.0f;
        float alpha = 1.0f;
    };
    Growth GrowthFor(float textPixels) const;

    // One plate as it would be drawn: its screen rect (pixels, y down) and its distance from the camera.
    struct Plate {
        engine::Rect rect;
        float depth = 0.0f;
    };
    // How many pixels each plate must go up so that no two overlap: the nearest stays, each farther one
    // rises above every nearer plate it would cover. Same order as `plates`.
    static std::vector<float> Lifts(const std::vector<Plate>& plates, float gap);

    void LateUpdate() override;
    static void Reflect(engine::TypeBuilder<NameplateStack>& t);

  private:
    // Where each plate sits when nobody lifts it (m above its fighter), taken on first sight.
    struct Rest {
        engine::Ref<engine::Transform> root;
        float height = 0.0f;
        engine::Vector3 scale;  // its own scale
    };
    std::vector<Rest> rests_;
};
