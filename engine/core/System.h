#pragma once
// System: a runtime service (physics, animation, drawing, ...) hooked into the world's frame.
// The world calls these at fixed points of the frame order:
//   BeginFrame (input) -> per fixed step: FixedUpdate, FixedStep, contact callbacks -> Start -> Update
//   -> delayed calls -> routines -> Animate -> LateUpdate -> Render (+ OnGUI) -> EndFrame -> destruction.
namespace engine {

class Scene;
class GameObject;

class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    virtual void Animate(float deltaTime) { (void)deltaTime; }
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void OnSceneLoaded(Scene& scene) { (void)scene; }
    // Called just before an object's components receive OnDestroy at the end of a frame.
    virtual void OnObjectDestroyed(GameObject* object) { (void)object; }
};

}  // namespace engine
