#pragma once
// Component: the base of every behaviour attached to a game object. The world calls the lifecycle
// methods below in the frame order of the runtime; every call runs under the callback guard.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
class Collider;
struct Collision;
class Routine;
struct RoutineTask;
class World;

class Component : public Object {
public:
    Component();
    ~Component() override;

    // `comp->enabled = false` disables updates and calls OnDisable; reading it gives the flag.
    class EnabledFlag {
    public:
        explicit EnabledFlag(Component* owner) : owner_(owner) {}
        EnabledFlag& operator=(bool value);
        EnabledFlag& operator=(const EnabledFlag& other) { return *this = static_cast<bool>(other); }
        operator bool() const { return value_; }

    private:
        friend class Component;
        Component* owner_;
        bool value_ = true;
    };
    EnabledFlag enabled{this};

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnGUI() {}
    virtual void OnRectTransformDimensionsChange() {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Registered type, or null for an unregistered (test-only) class.
    const TypeInfo* type() const { return type_; }
    // Registered name, else the demangled C++ name.
    std::string TypeName() const;

    // Timed routines. The routine's first step runs now, inside this call, up to its first wait.
    void StartCoroutine(Routine routine);
    // Starts the routine-returning method registered under `methodName`.
    void StartCoroutine(const std::string& methodName);
    void StopAllCoroutines();
    int RunningCoroutineCount() const { return static_cast<int>(routines_.size()); }

    // Delayed calls by registered method name, in game time. An unknown name logs an error naming it.
    void Invoke(const std::string& methodName, float delay);
    void InvokeRepeating(const std::string& methodName, float firstDelay, float every);
    void CancelInvoke();
    void CancelInvoke(const std::string& methodName);
    bool IsInvoking(const std::string& methodName) const;
    bool IsInvoking() const;

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;
    friend class TypeRegistry;
    friend class Transform;
    void SetEnabled(bool value);

    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::vector<RoutineTask*> routines_;
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);  // index in the world's behaviour list
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;           // OnEnable has run without a matching OnDisable
    bool startQueued_ = false;
    bool destroyMarked_ = false;
    bool isTransform_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"
