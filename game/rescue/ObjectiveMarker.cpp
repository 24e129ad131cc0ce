/*
 * Points the player at the current objective on the screen and on the minimap. Each LateUpdate
 * works the objective out afresh from what is active in the level group, so no mission event has
 * to report to it. It then measures the distance, places the map pin and, during play, the screen
 * marker. ScreenPoint also reports which edge it had to hold the marker at, and DistanceText turns
 * that into an arrow, so the two run in that order.
 */
#include "game/rescue/ObjectiveMarker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rescue/GameManager.h"
#include "game/rescue/cylinderScript.h"

using engine::Vector2;
using engine::Vector3;

engine::Transform* ObjectiveMarker::target() const {
    return objective_ == Objective::None ? nullptr : target_.get();
}

// Returns pixels counted from the bottom left corner. On a 1920 x 1080 screen with a 60 degree
// view and a margin of 60, a point 10 m ahead and 10 m right at eye level projects about 935
// pixels right of centre; the limit is 900, so it is drawn at (1860, 540) with edge Right.
Vector2 ObjectiveMarker::ScreenPoint(const Vector3& cameraPosition, const engine::Quaternion& cameraRotation,
                                     float fovDeg, Vector2 screen, const Vector3& point, float margin,
                                     Edge& edge) {
    // Into the camera's own axes: x right, y up, z forward.
    const Vector3 d = engine::Quaternion::Inverse(cameraRotation) * (point - cameraPosition);
    const Vector2 half{screen.x * 0.5f, screen.y * 0.5f};
    // The field of view is the vertical one; the horizontal half-width follows from the aspect
    // ratio, taken as 1 when the screen has no height.
    const float fy = std::tan(fovDeg * 0.5f * std::numbers::pi_v<float> / 180.0f);
    const float fx = fy * (screen.y > 0.0f ? screen.x / screen.y : 1.0f);
    // At least one pixel is kept, so a margin wider than half the screen cannot turn the limits
    // negative and flip the direction.
    const Vector2 inner{std::max(half.x - margin, 1.0f), std::max(half.y - margin, 1.0f)};
    Vector2 v;                         // from the screen's centre, pixels, y up
    constexpr float kInFront = 0.05f;  // m: nearer than this the projection blows up
    if (d.z > kInFront) {
        v = {d.x / (d.z * fx) * half.x, d.y / (d.z * fy) * half.y};
        if (std::fabs(v.x) <= inner.x && std::fabs(v.y) <= inner.y) {
            edge = Edge::None;
            return {half.x + v.x, half.y + v.y};
        }
    } else {
        // Behind the camera the projection mirrors: keep only the sideways and up directions. Straight
        // behind reads as "below": turn round.
        v = {d.x, d.y};
        if (std::fabs(v.x) < 1e-4f && std::fabs(v.y) < 1e-4f) v = {0.0f, -1.0f};
        // For example, 1 m right, 4 m up and 10 m behind gives (1, -4), which ends on the bottom
        // edge.
        if (d.y >= 0.0f && std::fabs(d.x) < std::fabs(d.y)) v.y = -v.y;  // a point above and behind: below
    }
    // Scales v along its own direction until it touches the inner rectangle, so only its ratio
    // matters and the metres of the behind case serve as well as pixels. An axis with almost no
    // extent gets 1e9, which leaves the limit to the other axis.
    const float t = std::min(std::fabs(v.x) > 1e-6f ? inner.x / std::fabs(v.x) : 1e9f,
                             std::fabs(v.y) > 1e-6f ? inner.y / std::fabs(v.y) : 1e9f);
    v = {v.x * t, v.y * t};
    // Half a pixel of tolerance absorbs rounding; a marker in a corner counts as left or right.
    if (std::fabs(std::fabs(v.x) - inner.x) < 0.5f)
        edge = v.x < 0.0f ? Edge::Left : Edge::Right;
    else
        edge = v.y < 0.0f ? Edge::Bottom : Edge::Top;
    return {half.x + v.x, half.y + v.y};
}

// Rounds to whole metres: 87.4 at the left edge reads "< 87 m".
std::string ObjectiveMarker::DistanceText(float metres, Edge edge) {
    const long whole = std::lround(std::max(metres, 0.0f));
    const std::string text = std::to_string(whole) + " m";
    switch (edge) {
        case Edge::Left:
            return "< " + text;
        case Edge::Right:
            return text + " >";
        case Edge::Top:
            return "^ " + text;
        case Edge::Bottom:
            return "v " + text;
        case Edge::None:
            break;
    }
    return text;
}

// Pulls a far objective in to reach metres from the hero, keeping its compass direction. With the
// hero at the origin, an objective at x 300, z 400 and a reach of 100, the length is 500 and the
// pin lands at x 60, z 80. Height plays no part in the length.
Vector3 ObjectiveMarker::MapPoint(const Vector3& hero, const Vector3& objective, float reach) {
    Vector3 flat{objective.x - hero.x, 0.0f, objective.z - hero.z};
    const float length = flat.magnitude();
    if (length > reach && length > 0.0f) flat = flat * (reach / length);
    return {hero.x + flat.x, objective.y, hero.z + flat.z};
}

// The objective, from the level group: carrying the victim, the delivery zone once it opens; before
// that the pick-up zone while it is open, else the victim while the victim shows.
void ObjectiveMarker::Find() {
    objective_ = Objective::None;
    target_.reset();
    GameManager* manager = GameManager::instance.get();
    engine::GameObject* level = manager ? manager->levelObject.get() : nullptr;
    if (!level) return;
    // Tested first, so an open delivery zone wins over a pick-up zone or victim that is still
    // active.
    if (engine::Transform* last = level->transform()->Find("LastObject");
        last && last->gameObject()->activeInHierarchy()) {
        objective_ = Objective::Delivery;
        target_ = engine::Ref<engine::Transform>(last);
        return;
    }
    // Inactive objects are searched too: a closed pick-up zone is still needed, as it holds the
    // link to the victim.
    cylinderScript* pickUp = level->GetComponentInChildren<cylinderScript>(true);
    if (!pickUp) return;
    if (pickUp->gameObject()->activeInHierarchy()) {
        objective_ = Objective::PickUp;
        target_ = engine::Ref<engine::Transform>(pickUp->transform());
        return;
    }
    engine::GameObject* victim = pickUp->ObjectToHide.get();
    if (victim && victim->activeInHierarchy()) {
        objective_ = Objective::Victim;
        target_ = engine::Ref<engine::Transform>(victim->transform());
    }
}

void ObjectiveMarker::Show(bool on) {
    if (engine::GameObject* v = visual.get(); v && v->activeSelf() != on) v->SetActive(on);
}

void ObjectiveMarker::LateUpdate() {
    Find();
    GameManager* manager = GameManager::instance.get();
    engine::GameObject* hero = manager ? manager->player.get() : nullptr;
    engine::Transform* goal = target();
    // Cleared first, so without an objective the distance reads 0 and no old edge lingers.
    distance_ = 0.0f;
    edge_ = Edge::None;
    if (!hero || !goal) {
        Show(false);
        if (engine::Transform* pin = mapPin.get()) pin->gameObject()->SetActive(false);
        return;
    }
    const Vector3 heroAt = hero->transform()->position();
    const Vector3 goalAt = goal->position();
    distance_ = Vector3::Distance(heroAt, goalAt);

    // Done before the play checks below, so the pin stays up to date while the screen marker is
    // hidden.
    if (engine::Transform* pin = mapPin.get()) {
        pin->gameObject()->SetActive(true);
        Vector3 at = MapPoint(heroAt, goalAt, mapReach);
        // Hung at a fixed depth under the map camera, whatever the objective's height.
        if (engine::Transform* map = mapCamera.get()) at.y = map->position().y - mapPinBelowCamera;
        pin->SetPosition(at);
    }

    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* hud = manager->gamePlayPanel.get();
    const bool inPlay = manager->isGame && hud && hud->activeInHierarchy();
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    if (!inPlay || !camera || !rect || !canvas) {
        Show(false);
        return;
    }
    Show(true);
    // The floor keeps the divisions below from hitting zero. The margin is in canvas units: 40
    // units at a scale of 1.5 hold the marker 60 pixels from the edge.
    const float scale = std::max(canvas->scaleFactor(), 1e-3f);
    const engine::Transform* eye = camera->transform();
    const Vector2 pixel =
        ScreenPoint(eye->position(), eye->rotation(), camera->fieldOfView, engine::Canvas::screenSize,
                    goalAt + Vector3::up() * aboveTarget, edgeMargin * scale, edge_);
    rect->anchoredPosition = {pixel.x / scale, pixel.y / scale};
    if (engine::Text* text = distanceText.get()) {
        const std::string words = DistanceText(distance_, edge_);
        // Written only on a change, and the rounding to metres keeps changes few.
        if (text->text != words) text->text = words;
    }
}

std::string ObjectiveMarker::ObjectiveName() const {
    switch (objective_) {
        case Objective::Victim:
            return "victim";
        case Objective::PickUp:
            return "pickup";
        case Objective::Delivery:
            return "delivery";
        case Objective::None:
            break;
    }
    return "none";
}

// The reflected property is declared with a setter, but Find would overwrite a set value on the
// next frame, so this only warns.
void ObjectiveMarker::SetObjectiveName(const std::string&) {
    engine::Log::Warning("ObjectiveMarker: objective is read from the mission, not set; ignored");
}

void ObjectiveMarker::SetDistance(float) {
    engine::Log::Warning("ObjectiveMarker: distance is measured, not set; ignored");
}

void ObjectiveMarker::Reflect(engine::TypeBuilder<ObjectiveMarker>& t) {
    t.field<&ObjectiveMarker::visual>("visual")
        .field<&ObjectiveMarker::distanceText>("distanceText")
        .field<&ObjectiveMarker::mapPin>("mapPin")
        .field<&ObjectiveMarker::mapCamera>("mapCamera")
        .field<&ObjectiveMarker::aboveTarget>("aboveTarget")
        .field<&ObjectiveMarker::edgeMargin>("edgeMargin")
        .field<&ObjectiveMarker::mapReach>("mapReach")
        .field<&ObjectiveMarker::mapPinBelowCamera>("mapPinBelowCamera")
        .property<&ObjectiveMarker::ObjectiveName, &ObjectiveMarker::SetObjectiveName>("objective")
        .property<&ObjectiveMarker::distance, &ObjectiveMarker::SetDistance>("distance");
}
