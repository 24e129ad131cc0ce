#pragma once
// Component: the base of every behaviour attached to a game object. The world calls the lifecycle
// methods below in the frame order of the runtime; every call runs under the callback guard.
#include <cstdint>
#include <string>
#include <type_traits>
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

// The per-frame callbacks, as bits of a mask and indices of the world's call lists.
enum FrameCallback : std::uint8_t { kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2, kOnGUI = 3 };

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
    // Which per-frame callbacks the class overrides (a bit per FrameCallback); only those are called.
    std::uint8_t callbacks_ = 0xff;
    // Index in each of the world's per-callback lists, or kNoSlot.
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t slots_[4] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot};
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;           // OnEnable has run without a matching OnDisable
    bool startQueued_ = false;
    bool destroyMarked_ = false;
    bool isTransform_ = false;
};

// The per-frame callbacks class T overrides, found at compile time: `&T::Update` names Component's own
// function exactly when no class between T and Component overrides it.
template <class T>
constexpr std::uint8_t FrameCallbacksOf() {
    using Plain = void (Component::*)();
    std::uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) m |= 1u << kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) m |= 1u << kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) m |= 1u << kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), Plain>) m |= 1u << kOnGUI;
    return m;
}

}  // namespace engine

#include "engine/core/GameObject.h"
