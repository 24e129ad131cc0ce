#include "game/streetfight/cameraMoveScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/streetfight/GMScript.h"

void cameraMoveScript::Start() {
    GMScript& gm = *GMScript::instance;
    parentGameObject = engine::GameObject::FindWithTag("CameraPoints");
    // The points are the level's: a stored level the scene has no group for brings none. The camera
    // then stays where the scene put it, behind the same briefing.
    const int have = parentGameObject ? parentGameObject->transform()->childCount() : 0;
    if (points.Count() < 2 || have < points.Count()) {
        engine::Log::Warning("cameraMoveScript: the fly-through needs " + std::to_string(points.Count()) +
                             " camera points (two at least) under an active object tagged \"CameraPoints\"; found " +
                             std::to_string(have) + "; the camera stays still");
        enabled = false;
        gm.gamePlayPanel->SetActive(false);
        gm.IntroductionPanel->SetActive(true);
        return;
    }
    for (int i = 0; i < points.Count(); ++i)
        points[i] = parentGameObject->transform()->GetChild(i)->gameObject();
    engine::Transform& self = *transform();
    const engine::Transform& first = *points[0]->transform();
    self.SetPositionAndRotation(first.position(), first.rotation());
    engine::Ref<engine::Camera>(GetComponent<engine::Camera>())->farClipPlane = 200.0f;
    point = 1;
    // The level's own "lookAt"; without a level root (or one without it), the scene's object of that
    // name; with neither the camera flies on without turning, and says so once.
    engine::Transform* own = gm.levelObj ? gm.levelObj->transform()->Find("lookAt") : nullptr;
    lookAt = own ? own->gameObject() : engine::GameObject::Find("lookAt");
    if (!lookAt)
        engine::Log::Warning("cameraMoveScript: no \"lookAt\" under the level root nor in the scene; the "
                             "fly-through does not turn");
    gm.gamePlayPanel->SetActive(false);
    gm.IntroductionPanel->SetActive(true);
}

void cameraMoveScript::Update() {
    engine::Transform& self = *transform();
    const engine::Vector3 to = points[point]->transform()->position();
    if (engine::Vector3::Distance(self.position(), to) > 5.0f) {
        self.SetPosition(engine::Vector3::Lerp(self.position(), to, speed * engine::Time::deltaTime));
        if (lookAt) self.LookAt(lookAt->transform());
    } else {
        point = (point + 1) % points.Count();
    }
}

void cameraMoveScript::Reflect(engine::TypeBuilder<cameraMoveScript>& t) {
    t.field<&cameraMoveScript::points>("points")
        .field<&cameraMoveScript::parentGameObject>("parentGameObject")
        .field<&cameraMoveScript::speed>("speed")
        .field<&cameraMoveScript::point>("point")
        .field<&cameraMoveScript::lookAt>("lookAt");
}
