#pragma once
// playerr: the runner of the introduction's film. 3 s after the scene starts he sprints along `path1`
// (one path point further at most once a second, whenever he is within 5 units of the current one) and
// the main camera cuts between fixed viewpoints (`camPos`) and a mount behind him ("CamPos2") by the
// path point he heads for. The manager's fade removes him.
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

class playerr : public engine::Component {
  public:
    engine::List<engine::Ref<engine::GameObject>> path1;

  private:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::NavMeshAgent> agent;
    bool isRuning = false;

  public:
    int index = 0;  // the path point he heads for

  private:
    bool onetime = false;  // a path advance is in its 1 s hold

  public:
    engine::List<engine::Ref<engine::Transform>> camPos;     // four viewpoints at least
    engine::List<engine::Ref<engine::Transform>> playerPos;  // his restart position, one at least

  private:
    bool x = false;  // the camera keeps looking at him
    engine::Ref<engine::Transform> cmpos;
    bool playing = false;  // a cut sequence that blocks new cuts is running

  public:
    void Start() override;
    void Update() override;

    engine::Routine Startrun();
    engine::Routine Plus();
    engine::Routine When_CameraChanges();
    // Follow: the camera rides on the mount behind him; else it is put at `target` and stays.
    void Change_CameraPosition(engine::Transform* target, bool isFollow);

    static void Reflect(engine::TypeBuilder<playerr>& t);
};
