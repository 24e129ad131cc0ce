/*
 * Keeps a per-world list of enabled cameras and answers queries from it. OnEnable and OnDisable
 * maintain the list, All returns a sorted and filtered copy, and main picks from that. The list
 * itself stays in enabling order, and sorting happens at each query, so a changed depth takes
 * effect on the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

namespace {
constexpr const char* kMainCameraTag = "MainCamera";

// The world's enabled cameras, each with the turn it was enabled in: depth ties go to the earlier one.
class CameraList final : public System {
  public:
    struct Entry {
        Ref<Camera> camera;
        long long turn;
    };
    void Add(Camera* camera) {
        // Removing first keeps one entry per camera, and enabling again gives it a new, later
        // turn.
        Remove(camera);
        entries.push_back({camera, nextTurn_++});
    }
    void Remove(Camera* camera) {
        // Entries whose camera is gone are swept out along with the one asked for.
        std::erase_if(entries, [&](const Entry& e) { return !e.camera || e.camera.get() == camera; });
    }
    std::vector<Entry> entries;

  private:
    long long nextTurn_ = 0;
};

CameraList* Cameras() {
    World* world = World::Current();
    return world ? world->GetSystem<CameraList>() : nullptr;
}
}  // namespace

std::vector<Camera*> Camera::All() {
    std::vector<CameraList::Entry> sorted;
    if (CameraList* list = Cameras()) sorted = list->entries;
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const CameraList::Entry& a, const CameraList::Entry& b) {
            // Cameras with (depth, turn) of (0, 3), (0, 1) and (-1, 5) come out as (-1, 5), (0,
            // 1), (0, 3).
            return a.camera->depth != b.camera->depth ? a.camera->depth < b.camera->depth : a.turn < b.turn;
        });
    std::vector<Camera*> out;
    for (const CameraList::Entry& e : sorted)
        if (Camera* c = e.camera.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

// If several cameras carry the tag, the first in All's order wins, which is the one with the
// lowest depth.
Camera* Camera::main() {
    for (Camera* c : All())
        if (c->gameObject()->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

void Camera::OnEnable() {
    // The first camera enabled in a world creates its list.
    World::Current()->EnsureSystem<CameraList>().Add(this);
}

void Camera::OnDisable() {
    // The list is only looked up here, never created, so disabling without a world or list does
    // nothing.
    if (CameraList* list = Cameras()) list->Remove(this);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.field<&Camera::fieldOfView>("fieldOfView")
        .field<&Camera::nearClipPlane>("nearClipPlane")
        .field<&Camera::farClipPlane>("farClipPlane")
        .field<&Camera::depth>("depth")
        .field<&Camera::orthographic>("orthographic")
        .field<&Camera::orthographicSize>("orthographicSize")
        .field<&Camera::backgroundColor>("backgroundColor")
        .field<&Camera::sky>("sky")
        .field<&Camera::targetTexture>("targetTexture");
}

}  // namespace engine
