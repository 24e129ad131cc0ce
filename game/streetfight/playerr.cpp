/*
 * Runs the film's hero along his path and cuts the main camera to match. Start looks up his
 * components and starts Startrun, which opens the run by setting isRuning. Update starts Plus each
 * frame to move index along path1, and When_CameraChanges, unless playing holds it back, to make
 * the cut for that index. Plus and the cut at point 1 set their flags before their first wait, so
 * the next frame already sees them.
 */
#include "game/streetfight/playerr.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/camera/cameraRoationScript.h"
#include "game/streetfight/GMScript.h"
#include "game/streetfight/cameraMoveScript.h"

namespace {

engine::Transform& Camera() {
    return *GMScript::MainCamera().transform();
}

template <class T>
T& OnCamera() {
    return *engine::Ref<T>(GMScript::MainCamera().GetComponent<T>());
}

}  // namespace

void playerr::Start() {
    anim = GetComponent<engine::Animator>();
    agent = GetComponent<engine::NavMeshAgent>();
    cmpos = transform()->Find("CamPos2");
    StartCoroutine(Startrun());
    x = true;
}

engine::Routine playerr::Startrun() {
    co_await engine::WaitForSeconds(3.0f);
    anim->SetBool("run", true);
    isRuning = true;
    engine::Ref<engine::Transform>(transform()->Find("1"))->gameObject()->SetActive(true);
    OnCamera<cameraMoveScript>().enabled = false;  // the fly-through stops where it is
}

void playerr::Update() {
    StartCoroutine(Plus());
    if (x) Camera().LookAt(transform());
    // The cut at point 1 sets playing and puts index back to 0, so on the second pass point 1
    // starts no cut. Index 3 then clears playing, in time for the cut at point 4.
    if (index == 3 || index == 7) {
        playing = false;
        StartCoroutine(When_CameraChanges());
    } else if (!playing) {
        StartCoroutine(When_CameraChanges());
    }
}

engine::Routine playerr::Plus() {
    if (!isRuning || agent->remainingDistance() >= 5.0f || onetime) co_return;
    // Plus is started anew each frame; without this hold a distance still under 5 on the next
    // frame would move index on again.
    onetime = true;
    // index rises before it is used, so from 0 the first destination is path1[1]; with 20 points,
    // 19 goes to 20 and wraps to 0.
    index += 1;
    if (index >= path1.Count()) index = 0;
    agent->SetDestination(path1[index]->transform()->position());
    co_await engine::WaitForSeconds(1.0f);
    onetime = false;
}

void playerr::Change_CameraPosition(engine::Transform* target, bool isFollow) {
    engine::Transform& cam = Camera();
    if (isFollow) {
        cam.SetParent(cmpos.get(), false);
        cam.SetPositionAndRotation(cmpos->position(), cmpos->rotation());
    } else {
        // The parent is left alone here, so callers detach the camera from the mount first;
        // otherwise it would go on riding behind him.
        engine::Transform& at = *engine::Ref<engine::Transform>(target);
        cam.SetPositionAndRotation(at.position(), at.rotation());
    }
}

// The cut for the path point he heads for as the routine starts. The cuts at points 4, 9 and 18 are
// started again every frame while he heads there (nothing blocks them), each mounting the camera
// behind him again 5 s after it started.
engine::Routine playerr::When_CameraChanges() {
    switch (index) {
        case 1:
            playing = true;
            x = true;
            co_await engine::WaitForSeconds(2.0f);
            OnCamera<cameraRoationScript>().enabled = false;
            cmpos->DetachChildren();
            Change_CameraPosition(camPos[0].get(), false);
            transform()->SetPosition(playerPos[0]->position());
            // index and destination go back together with the position, or the agent would still
            // head for the old point after the jump.
            index = 0;
            agent->SetDestination(path1[0]->transform()->position());
            // The two waits make 5 s, so the camera is back on the mount 7 s after this cut began.
            co_await engine::WaitForSeconds(3.0f);
            co_await engine::WaitForSeconds(2.0f);
            Change_CameraPosition(nullptr, true);
            break;
        case 4:
            cmpos->DetachChildren();
            // With x false Update stops calling LookAt, and the camera keeps the heading of
            // camPos[1].
            x = false;
            Change_CameraPosition(camPos[1].get(), false);
            agent->speed = 15.0f;
            co_await engine::WaitForSeconds(5.0f);
            Change_CameraPosition(nullptr, true);
            break;
        case 9:
            cmpos->DetachChildren();
            Change_CameraPosition(camPos[2].get(), false);
            co_await engine::WaitForSeconds(5.0f);
            Change_CameraPosition(nullptr, true);
            break;
        case 18:
            x = true;
            cmpos->DetachChildren();
            Change_CameraPosition(camPos[3].get(), false);
            co_await engine::WaitForSeconds(5.0f);
            Change_CameraPosition(nullptr, true);
            x = false;
            break;
        default:
            break;
    }
}

void playerr::Reflect(engine::TypeBuilder<playerr>& t) {
    t.field<&playerr::path1>("path1")
        .field<&playerr::anim>("anim")
        .field<&playerr::agent>("agent")
        .field<&playerr::isRuning>("isRuning")
        .field<&playerr::index>("index")
        .field<&playerr::onetime>("onetime")
        .field<&playerr::camPos>("camPos")
        .field<&playerr::playerPos>("playerPos")
        .field<&playerr::x>("x")
        .field<&playerr::cmpos>("cmpos")
        .field<&playerr::playing>("playing")
        .method<&playerr::Startrun>("Startrun")
        .method<&playerr::Plus>("Plus")
        .method<&playerr::When_CameraChanges>("When_CameraChanges");
}
