#pragma once
// BlobShadow: keeps its object, a soft dark disc (a plane drawn with the "blob" pattern), flat on the
// ground under its parent: at the parent's x and z, `groundY` up, level whatever the parent's lean. The
// higher the parent above the ground the smaller and fainter the disc, down to half its size and a
// quarter of its darkness at `fadeHeight` m and above, so a flying hero still has a mark to aim by.
// Visual only: no collider, no effect on its parent.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

template <class T>
class TypeBuilder;

class BlobShadow : public Component {
  public:
    float groundY = 0.05f;    // m: just over the sidewalk slabs and the road paint
    float size = 1.0f;        // m across, on the ground
    float darkness = 0.55f;   // the disc's alpha in the middle, on the ground
    float fadeHeight = 12.0f; // m above the ground

    struct Placement {
        Vector3 position;  // world
        float size = 0.0f;
        float alpha = 0.0f;
    };
    // Where and how the disc lies under an owner at `owner` (world).
    Placement Place(const Vector3& owner) const;

    void LateUpdate() override;

    static void Reflect(TypeBuilder<BlobShadow>& t);
};

}  // namespace engine
