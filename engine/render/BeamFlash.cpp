/*
 * Draws a short-lived beam as two stretched boxes under one object. Start builds the boxes, then
 * Update ages the beam and calls Place, which recomputes position, thickness and colour from the
 * public fields. Changes to those fields therefore show on the next update. When the age reaches
 * life, the object is destroyed.
 */
#include "engine/render/BeamFlash.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace engine {

BeamFlash* BeamFlash::Spawn(const Vector3& from, const Vector3& to, const Color& color, float width,
                            float life) {
    GameObject* go = World::Current()->CreateGameObject("BeamFlash");
    auto* beam = go->AddComponent<BeamFlash>();
    // The fields are filled in after AddComponent, while the component still holds its defaults.
    beam->from = from;
    beam->to = to;
    beam->color = color;
    beam->width = width;
    beam->life = life;
    return beam;
}

float BeamFlash::strength() const {
    // A zero or negative life counts as already faded, which also avoids dividing by zero. With
    // life 0.2 and age 0.05 the result is 0.75.
    if (life <= 0.0f) return 0.0f;
    return std::clamp(1.0f - age_ / life, 0.0f, 1.0f);
}

void BeamFlash::Start() {
    for (auto [name, part] : {std::pair{"Line", &line_}, std::pair{"Core", &core_}}) {
        GameObject* child = World::Current()->CreateGameObject(name, transform());
        auto* r = child->AddComponent<MeshRenderer>();
        r->mesh = PrimitiveType::Box;
        r->emissive = true;
        *part = Ref<MeshRenderer>(r);
    }
    // Shapes the new boxes at once instead of leaving them at their default scale until the first
    // Update.
    Place();
}

void BeamFlash::Update() {
    age_ += Time::deltaTime;
    if (age_ >= life) {
        Destroy(gameObject());
        return;
    }
    Place();
}

void BeamFlash::Place() {
    // There is nothing to shape until Start has made the glow box.
    if (!line_) return;
    const Vector3 along = to - from;
    const float length = along.magnitude();
    // At k = 0.5 a 0.07 m beam is 0.07 * 0.675, about 0.047 m across.
    const float k = strength();
    // Thins as it fades; the glow's colour is the beam's at full brightness.
    const float w = std::max(width * (0.35f + 0.65f * k), 0.005f);
    // The object sits at the midpoint because the boxes extend both ways from their centre. A beam
    // of almost no length has no direction to look along, so it keeps the identity rotation.
    transform()->SetPositionAndRotation(
        (from + to) * 0.5f, length > 1e-4f ? Quaternion::LookRotation(along) : Quaternion::identity());
    // The default colour (1, 0.25, 0.2) becomes (1, 0.4, 0.32). Only alpha carries the fade.
    const Color glow{std::min(color.r * 1.6f, 1.0f), std::min(color.g * 1.6f, 1.0f),
                     std::min(color.b * 1.6f, 1.0f), color.a * k};
    line_->transform()->SetLocalScale({w, w, std::max(length, 1e-3f)});
    line_->color = glow;
    if (!core_) return;
    const float cw = std::max(w * coreWidth, 0.003f);
    core_->transform()->SetLocalScale({cw, cw, std::max(length, 1e-3f)});
    // Moves each channel part of the way to white: a green of 0.4 with coreWhite 0.75 gives 0.85.
    // The alpha is the glow's, so both boxes fade together.
    core_->color = {glow.r + (1.0f - glow.r) * coreWhite, glow.g + (1.0f - glow.g) * coreWhite,
                    glow.b + (1.0f - glow.b) * coreWhite, glow.a};
}

void BeamFlash::Reflect(TypeBuilder<BeamFlash>& t) {
    t.field<&BeamFlash::from>("from")
        .field<&BeamFlash::to>("to")
        .field<&BeamFlash::color>("color")
        .field<&BeamFlash::width>("width")
        .field<&BeamFlash::coreWidth>("coreWidth")
        .field<&BeamFlash::coreWhite>("coreWhite")
        .field<&BeamFlash::life>("life")
        .method<&BeamFlash::age>("age");
}

}  // namespace engine
