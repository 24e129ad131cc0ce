/*
 * Brightens the mesh colours under a figure, counts the flash down in Update and then puts the
 * colours back. The saved_ list holds the original colours and also serves as the lit flag: Light
 * fills it, Restore empties it. OnDestroy restores as well, so removing the component mid-flash
 * leaves no brightened colours behind.
 */
#include "game/combat/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

HitFlash* HitFlash::Flash(engine::GameObject* figure, float seconds) {
    if (!figure) return nullptr;
    HitFlash* flash = figure->GetComponent<HitFlash>();
    if (!flash) flash = figure->AddComponent<HitFlash>();
    flash->remaining = seconds;
    // A blow during a running flash only resets the time; lighting again would save the brightened
    // colours as the originals.
    if (!flash->lit()) flash->Light();
    return flash;
}

void HitFlash::Light() {
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        saved_.push_back({r, r->color});
        const engine::Color c = r->color;
        // Each channel covers 0.6 of its distance to 1, so 0.5 becomes 0.8.
        r->color = {c.r + (1.0f - c.r) * kToWhite, c.g + (1.0f - c.g) * kToWhite, c.b + (1.0f - c.b) * kToWhite, c.a};
    }
}

void HitFlash::Restore() {
    for (Saved& s : saved_) {
        if (!s.renderer) continue;
        const float alpha = s.renderer->color.a;  // a death fade may be running: keep its alpha
        s.renderer->color = {s.color.r, s.color.g, s.color.b, alpha};
    }
    saved_.clear();
}

void HitFlash::Update() {
    if (!lit()) return;
    remaining -= engine::Time::deltaTime;
    if (remaining <= 0.0f) Restore();
}

void HitFlash::OnDestroy() {
    Restore();
}

void HitFlash::Reflect(engine::TypeBuilder<HitFlash>& t) {
    t.field<&HitFlash::remaining>("remaining").method<&HitFlash::lit>("lit");
}
