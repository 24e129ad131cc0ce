/*
 * Runs the life of game objects: creation, waking, the per-frame callbacks, scene changes and
 * destruction. Frame drives these in a fixed order, and component callbacks go through Guarded, so
 * an exception ends one callback and not the frame. Waking a component enters it in the
 * per-callback lists and the start queue. Destroy marks and queues, and RunDestruction frees at a
 * point where no frame callback is running. Scene loads build staged objects outside any scene,
 * then ActivateScene clears the old scene and commits them. Callbacks may create and destroy while
 * loops run, which is why many loops index into live containers or swap out a batch.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/time/Time.h"

namespace engine {

// The size is read again on each turn, so a system added mid-loop is still reached in this pass.
// Growing the vector moves the owning pointers, not the systems, so the reference held by a
// running call stays valid.
template <class F>
void World::ForEachSystem(F&& call) {
    // By index: a callback may add a system (the first component of its kind waking) mid-loop.
    for (std::size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
}

namespace {
// Worlds nest like a stack: the constructor saves this pointer in previous_ and the destructor
// puts it back, so worlds must be destroyed in the reverse order of their construction.
World* gCurrent = nullptr;

// Errors already logged, so a broken Update does not fill the log at 60 lines a second, with the
// component each belongs to. Entries of destroyed components are dropped whenever the table has doubled
// (each scene load makes new components, so without that it grows by one entry per error per load).
struct ReportedErrorTable {
    std::map<std::string, ObjectHandle> entries;  // "index:generation:line" -> its component's handle
    // Size at which the next prune runs. After a prune it is twice the number of survivors but at
    // least 256, so 200 survivors put it at 400 and the full scan stays rare.
    std::size_t pruneAt = 256;

    // Returns true when the key is new, which is the caller's cue to log.
    bool Insert(std::string key, ObjectHandle owner) {
        if (!entries.emplace(std::move(key), owner).second) return false;
        if (entries.size() >= pruneAt) {
            std::erase_if(entries, [](const auto& e) {
                // Entries with handle index 0 are kept whether or not the handle resolves; the
                // others go once their component no longer does.
                return e.second.index != 0 && ObjectRegistry::Resolve(e.second) == nullptr;
            });
            pruneAt = std::max<std::size_t>(256, 2 * entries.size());
        }
        return true;
    }
};

ReportedErrorTable& ReportedErrors() {
    static ReportedErrorTable reported;
    return reported;
}

// Parents come before their children, in sibling order. The child count is read after the visit
// and on each turn, so children added by the visit are walked too.
template <class F>
void ForEachInSubtree(GameObject* root, F&& visit) {
    visit(root);
    Transform* t = root->transform();
    for (std::size_t i = 0; i < t->children().size(); ++i) ForEachInSubtree(t->children()[i]->gameObject(), visit);
}

int StartOrderOf(const Component* c) {
    return c->type() ? c->type()->startOrder : 0;
}

// Turns the exception in flight into text. If a field of the component can be matched to the
// failing address, the message names that field; otherwise it falls back to a general wording.
std::string DescribeFailure(const Component* component) {
    try {
        // Rethrows the current exception so the handlers below can sort it by type. This needs a
        // catch block active further up the call chain; without one, a bare throw ends the
        // program.
        throw;
    } catch (const NullReferenceError& e) {
        if (component && component->type()) {
            for (const FieldInfo* f : component->type()->AllFields()) {
                std::string where;
                // locate both tests whether the address belongs to this field and fills `where`
                // with the text that follows the field's name.
                if (f->locate && f->locate(component, e.refAddress, where))
                    return "field '" + f->name + where + "' is an empty reference to " + e.targetType;
            }
        }
        return "an empty reference to " + e.targetType + " was used";
    } catch (const IndexError& e) {
        std::string what = "index " + std::to_string(e.index) + " is past the end of ";
        if (component && component->type()) {
            for (const FieldInfo* f : component->type()->AllFields()) {
                std::string where;
                if (f->locate && f->locate(component, e.listAddress, where))
                    return what + "list '" + f->name + where + "' (" + std::to_string(e.size) + " items)";
            }
        }
        // For index 5 in a list of 3 this reads "index 5 is past the end of a list of 3 items".
        return what + "a list of " + std::to_string(e.size) + " items";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error was raised";
    }
}
}  // namespace

void World::ReportCurrentException(const Component* component, const char* method) {
    std::string what = DescribeFailure(component);
    std::string who = component ? component->TypeName() : std::string("(no component)");
    std::string where;
    if (component && component->gameObject()) where = " on '" + component->gameObject()->Path() + "'";
    std::string line = who + where + ", " + method + ": " + what;
    // The handle is part of the key, so two components with identical text are each logged once,
    // and so is a later component that has the same index but another generation.
    std::string key = std::to_string(component ? component->handle().index : 0) + ":" +
                      std::to_string(component ? component->handle().generation : 0) + ":" + line;
    if (ReportedErrors().Insert(std::move(key), component ? component->handle() : ObjectHandle{})) Log::Error(line);
}

std::size_t World::ReportedErrorCount() {
    return ReportedErrors().entries.size();
}

World::World() : active_(std::make_unique<Scene>()), persistent_(std::make_unique<Scene>()) {
    active_->name_ = "Untitled";
    persistent_->name_ = "DontDestroyOnLoad";
    previous_ = gCurrent;
    gCurrent = this;
    Time::Reset();
}

World::~World() {
    tearingDown_ = true;
    // Objects get their OnDisable/OnDestroy as on any unload; whatever those callbacks create is freed too.
    for (int pass = 0; pass < 4 && !objects_.empty(); ++pass) {
        // Clearing the scenes goes root by root; the loop after it takes what belongs to no scene,
        // such as staged objects.
        ClearScene(*active_, pass == 0);
        ClearScene(*persistent_, pass == 0);
        while (!objects_.empty()) DestroyNow(objects_.back().get(), pass == 0);
    }
    // The scheduler and the systems must outlive the objects, because DestroyNow notifies the
    // systems and cancels delayed calls in the scheduler. gCurrent is restored last, so OnDestroy
    // callbacks can still use the free functions.
    scheduler_.Clear();
    systems_.clear();
    gCurrent = previous_;
}

World* World::Current() { return gCurrent; }

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* go = owned.get();
    // Position in objects_, kept up to date so DestroyNow can remove the object without a search.
    go->storageSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        // The scene is taken from the parent before waking is considered; a staged parent has
        // none, and the child then stays staged as well.
        go->scene_ = parent->gameObject()->scene_;
        go->transform_->SetParent(parent, false);
        if (!go->scene_) return go;  // created under a staged parent: staged too
    } else {
        go->scene_ = active_.get();
        AddRoot(active_.get(), go->transform_);
    }
    UpdateActiveInHierarchy(go);
    return go;
}

// Leaves scene_ null, and that is what staging means here: UpdateActiveInHierarchy returns early
// for such objects, so nothing on them wakes.
GameObject* World::CreateStaged(std::string name, Transform* parent) {
    assert((!parent || !parent->gameObject()->scene_) && "staged objects go under staged parents only");
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* go = owned.get();
    go->storageSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

// Works in two passes. All roots are placed in the scene before the first one wakes, so an Awake
// on the first root can already find objects under the last. With a parent given, the parent's
// scene is used and `scene` is ignored.
void World::CommitStaged(const std::vector<GameObject*>& roots, Scene* scene, Transform* parent) {
    for (GameObject* root : roots) {
        assert(!root->scene_ && "committing an object that is not staged");
        Scene* target = parent ? parent->gameObject()->scene_ : scene;
        SetSceneRecursive(root, target);
        if (parent) {
            root->transform_->SetParent(parent, false);
        } else {
            AddRoot(target, root->transform_);
        }
    }
    for (GameObject* root : roots) UpdateActiveInHierarchy(root);
}

void World::DiscardStaged(GameObject* root) {
    assert(!root->scene_ && "discarding an object that is not staged");
    DestroyNow(root, false);
}

void World::SetSceneRecursive(GameObject* object, Scene* scene) {
    ForEachInSubtree(object, [&](GameObject* go) { go->scene_ = scene; });
}

// Index -1 or one past the last element appends; index 1 in a list of three makes t the second
// root.
void World::AddRoot(Scene* scene, Transform* t, int index) {
    auto& roots = scene->roots_;
    if (index < 0 || index >= static_cast<int>(roots.size())) {
        roots.push_back(t);
    } else {
        roots.insert(roots.begin() + index, t);
    }
}

void World::RemoveRoot(Transform* t) {
    Scene* scene = t->gameObject()->scene_;
    // Staged objects are in no root list, so DestroyNow can call this for them too. For others
    // scene_ must still name the old scene, so call this before SetSceneRecursive.
    if (!scene) return;
    auto& roots = scene->roots_;
    auto it = std::find(roots.begin(), roots.end(), t);
    if (it != roots.end()) roots.erase(it);
}

void World::UpdateActiveInHierarchy(GameObject* object) {
    if (!object->scene_) return;  // staged: nothing is active yet
    Transform* parent = object->transform_->parent();
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    // An object counts as active when its own flag and its parent's effective state are both true;
    // a root needs just its own flag. Nothing runs unless the result changes.
    bool shouldBe = object->activeSelf_ && parentActive;
    if (shouldBe != object->activeInHierarchy_) SetHierarchyActive(object, shouldBe);
}

void World::SetHierarchyActive(GameObject* object, bool active) {
    // Set ahead of the callbacks so they read the new state, and so the loops below notice when a
    // callback reverses it.
    object->activeInHierarchy_ = active;
    // Index loops: callbacks may add components or children while we walk.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        if (object->activeInHierarchy_ != active) return;  // a callback flipped it back
        Component* c = object->components_[i].get();
        if (active) {
            // A first activation wakes the component even if it is disabled, so Awake runs while
            // OnEnable waits. Later activations only need OnEnable.
            if (!c->awoken_) {
                Wake(c);
            } else if (c->enabled) {
                EnableComponent(c);
            }
        } else {
            DisableComponent(c);
            // Deactivating the object ends its coroutines; DisableComponent alone does not stop
            // them.
            c->StopAllCoroutines();
        }
    }
    Transform* t = object->transform_;
    for (std::size_t i = 0; i < t->children_.size(); ++i) {
        if (object->activeInHierarchy_ != active) return;
        GameObject* child = t->children_[i]->gameObject();
        // A child switched off by its own flag is already inactive in the hierarchy, so it and its
        // subtree are left as they are.
        if (child->activeSelf_ && child->activeInHierarchy_ != active) SetHierarchyActive(child, active);
    }
}

void World::Wake(Component* c) {
    if (c->awoken_ || c->destroyMarked_) return;
    // Set before Awake runs, so a nested Wake of the same component returns at once.
    c->awoken_ = true;
    if (!c->isTransform_) {
        for (int k = 0; k < 4; ++k) {
            // Bit k of callbacks_ says whether the component belongs on list k. The slot is
            // remembered so Unlist can clear the entry directly. Listing happens before Awake, so
            // components woken from inside that Awake come later in the lists.
            if (!(c->callbacks_ & (1u << k))) continue;
            c->slots_[k] = calls_[k].items.size();
            calls_[k].items.push_back(c);
        }
    }
    Guarded(c, "Awake", [&] { c->Awake(); });
    // Read after Awake, which may have disabled the component or deactivated its object. An Awake
    // that threw does not prevent enabling.
    if (c->enabled && c->gameObject_->activeInHierarchy_) EnableComponent(c);
}

// live_ records that OnEnable was issued and OnDisable is still owed. It keeps the two alternating
// however often the enable paths are entered.
void World::EnableComponent(Component* c) {
    if (c->live_ || !c->awoken_) return;
    c->live_ = true;
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    QueueStart(c);
}

void World::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

// Start runs at most once per component, and startQueued_ keeps it from being queued twice when it
// is disabled and enabled again before its Start.
void World::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_ || c->isTransform_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
}

void World::RunStarts() {
    // Components woken by a Start start in the same pass, before the frame's Update. Each batch goes in
    // ascending start order (a manager others read in their Start first), queue order among equals.
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // Swapping leaves an empty queue for components woken by these Starts. They form the next
        // batch, so even a low start order does not put them ahead of the rest of this one.
        batch.swap(pendingStart_);
        // The stable sort keeps queue order among equals: orders 0, -10, 0 run as -10, then the
        // first 0, then the second.
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return StartOrderOf(a) < StartOrderOf(b);
        });
        for (Component* c : batch) {
            c->startQueued_ = false;
            // A component that is disabled now leaves the queue without starting; EnableComponent
            // queues it again later. The destroy mark covers components destroyed by an earlier
            // Start in the batch.
            if (c->started_ || c->destroyMarked_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            Guarded(c, "Start", [&] { c->Start(); });
        }
    }
}

template <class F>
void World::CallEach(FrameCallback which, const char* method, F&& call) {
    // Components woken during the pass are appended; they wait for the next pass (and their Start).
    std::vector<Component*>& items = calls_[which].items;
    // The count is fixed up front, and items is indexed rather than iterated because a callback
    // that wakes a component can reallocate the vector. Null entries are left by Unlist. Requiring
    // started_ means none of the four callbacks comes before Start.
    for (std::size_t i = 0, n = items.size(); i < n; ++i) {
        Component* c = items[i];
        if (c && c->started_ && c->isActiveAndEnabled()) Guarded(c, method, [&] { call(c); });
    }
}

void World::Unlist(Component* c) {
    for (int k = 0; k < 4; ++k) {
        if (c->slots_[k] == Component::kNoSlot) continue;
        // Clearing the entry instead of erasing it keeps the slots of other components, and the
        // index of a CallEach in progress, correct. RunDestruction closes the holes later.
        calls_[k].items[c->slots_[k]] = nullptr;
        c->slots_[k] = Component::kNoSlot;
        ++calls_[k].holes;
    }
    if (c->startQueued_) {
        // The queue holds raw pointers, so a component about to be freed must leave it.
        std::erase(pendingStart_, c);
        c->startQueued_ = false;
    }
}

void World::FixedSteps() {
    // Time left over is carried to the next frame: with a step of 0.02, a frame of 0.05 runs two
    // steps and leaves 0.01.
    fixedAccumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    if (!(step > 0.0)) return;  // a fixed step of 0 would never drain the accumulator
    // The small tolerance lets a step run when repeated additions end a hair below the full step.
    for (int n = 0; fixedAccumulator_ >= step - 1e-9; ++n) {
        // After the maximum number of steps the remaining debt is dropped; otherwise slow steps
        // would make each following frame owe more steps still.
        if (n == Time::kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;
            break;
        }
        fixedAccumulator_ -= step;
        Time::fixedTime += step;
        Time::inFixedStep = true;
        // Code in a fixed step reads the fixed length from deltaTime. The frame's value is
        // restored after each step, before Update can see it.
        Time::deltaTime = Time::fixedDeltaTime;
        CallEach(kFixedUpdate, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
        ForEachSystem([&](System& s) { s.FixedStep(Time::fixedDeltaTime); });
        Time::inFixedStep = false;
        Time::deltaTime = frameDelta;
    }
}

void World::Frame(float unscaledDeltaTime) {
    inFrame_ = true;
    if (!(Time::timeScale >= 0.0f)) Time::timeScale = 0.0f;  // negative or not a number
    const float scale = std::min(Time::timeScale, Time::kMaxTimeScale);
    ++Time::frameCount;
    Time::unscaledDeltaTime = unscaledDeltaTime;
    Time::unscaledTime += unscaledDeltaTime;
    // The cap applies before the scale: a 0.5 s frame with a maximum of 0.1 and scale 2 gives 0.2.
    // At scale 0 deltaTime is 0, so game time stands still while Update and LateUpdate go on
    // running.
    Time::deltaTime = std::min(unscaledDeltaTime, Time::maximumDeltaTime) * scale;
    Time::time += Time::deltaTime;

    ForEachSystem([&](System& s) { s.BeginFrame(); });
    // Fixed steps come before RunStarts, so a component woken since the last frame gets Start and
    // Update in this frame and its first FixedUpdate in a later one.
    FixedSteps();
    RunStarts();
    CallEach(kUpdate, "Update", [](Component* c) { c->Update(); });
    scheduler_.RunDelayed();
    scheduler_.RunRoutines();
    ForEachSystem([&](System& s) { s.Animate(Time::deltaTime); });
    // Runs after Update, the scheduler's work and animation, so LateUpdate sees the results of all
    // three before rendering.
    CallEach(kLateUpdate, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    ForEachSystem([&](System& s) { s.Render(); });
    CallEach(kOnGUI, "OnGUI", [](Component* c) { c->OnGUI(); });
    ForEachSystem([&](System& s) { s.EndFrame(); });
    // Objects destroyed during the frame stay allocated until here, so pointers to them held by
    // running callbacks remain usable.
    RunDestruction();
    // Must be cleared before the load below, or LoadSceneFile would postpone it again.
    inFrame_ = false;

    if (pendingLoad_ >= 0) {
        // The request is reset before loading, so a RequestLoadScene made by a callback during the
        // load is kept for the next frame.
        int index = std::exchange(pendingLoad_, -1);
        std::string error;
        if (!LoadScene(index, &error)) Log::Error(error);
    } else {
        AdvanceAsyncLoad();
    }
}

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0.0f) {
        // A handle is stored, not a pointer, since the target may be gone when its time comes. The
        // target is not marked until then. Time::time is scaled, so the wait pauses with the game.
        delayedDestroy_.push_back({target->handle(), Time::time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->destroyMarked_) return;
        // The mark keeps a second Destroy from queueing the same object again.
        go->destroyMarked_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->isTransform_) {
            Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its object '" +
                       c->gameObject()->Path() + "' instead");
            return;
        }
        if (c->destroyMarked_) return;
        c->destroyMarked_ = true;
    }
    destroyQueue_.push_back(target->handle());
}

void World::RunDestruction() {
    if (!delayedDestroy_.empty()) {
        std::vector<PendingDestroy> still;
        for (const PendingDestroy& p : delayedDestroy_) {
            if (p.at <= Time::time) {
                // Queues the target for the loop below, so it is freed in this same call. If it no
                // longer exists, Resolve gives null and Destroy ignores it.
                Destroy(ObjectRegistry::Resolve(p.target));
            } else {
                still.push_back(p);
            }
        }
        delayedDestroy_.swap(still);
    }
    // OnDestroy callbacks may destroy more: keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectHandle> batch;
        batch.swap(destroyQueue_);
        for (ObjectHandle h : batch) {
            // Null when an earlier entry already freed it, for example a child queued along with
            // its parent.
            Object* o = ObjectRegistry::Resolve(h);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go, true);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(c, true);
            }
        }
    }
    for (int k = 0; k < 4; ++k) {
        CallList& list = calls_[k];
        // Compacts when there are more than 64 holes and they exceed a quarter of the list: 100
        // holes in 300 entries are closed, 100 in 500 are left.
        if (list.holes <= 64 || list.holes * 4 <= list.items.size()) continue;
        std::size_t w = 0;
        for (Component* c : list.items) {
            if (!c) continue;
            // Each survivor's slot must follow its move, or Unlist would later clear another
            // component's entry.
            c->slots_[k] = w;
            list.items[w++] = c;
        }
        list.items.resize(w);
        list.holes = 0;
    }
}

void World::DestroyComponentNow(Component* c, bool callbacks) {
    if (callbacks) {
        DisableComponent(c);
        // A component that never woke gets no OnDestroy, matching the Awake it did not have.
        if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    // Cleanup follows the callbacks, so coroutines and delayed calls begun in OnDisable or
    // OnDestroy are stopped as well.
    c->StopAllCoroutines();
    scheduler_.CancelDelayed(c, nullptr);
    Unlist(c);
    GameObject* go = c->gameObject_;
    // Searched for only now, because the callbacks may have added components and moved the
    // vector's elements.
    auto it = std::find_if(go->components_.begin(), go->components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != go->components_.end()) go->components_.erase(it);
}

void World::DestroyNow(GameObject* object, bool callbacks) {
    std::vector<GameObject*> subtree;
    // Collected once, parents first. Children attached by the callbacks below are not in this
    // list.
    ForEachInSubtree(object, [&](GameObject* go) { subtree.push_back(go); });
    if (callbacks) {
        for (GameObject* go : subtree) {
            // The object is marked and the systems are told before the first component callback
            // runs on the subtree.
            go->destroyMarked_ = true;
            ForEachSystem([&](System& s) { s.OnObjectDestroyed(go); });
        }
        // OnDisable goes through the whole subtree before the first OnDestroy, and nothing is
        // freed in between, so these callbacks can still reach the other objects of the subtree.
        for (GameObject* go : subtree)
            for (std::size_t i = 0; i < go->components_.size(); ++i) DisableComponent(go->components_[i].get());
        for (GameObject* go : subtree)
            for (std::size_t i = 0; i < go->components_.size(); ++i) {
                Component* c = go->components_[i].get();
                if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
            }
    }
    Transform* t = object->transform_;
    if (t->parent_) {
        t->DetachFromParent();
    } else {
        RemoveRoot(t);
    }
    // Children first, so each object is freed after nothing points at it any more.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        for (auto& c : go->components_) {
            c->StopAllCoroutines();
            scheduler_.CancelDelayed(c.get(), nullptr);
            Unlist(c.get());
        }
        std::size_t slot = go->storageSlot_;
        assert(objects_[slot].get() == go);
        // Removal by swapping with the last element: freeing slot 2 of 5 moves the object from
        // slot 4 to 2 and updates its storageSlot_. The assignment frees the object in that slot;
        // when it is already the last, `dying` frees it after the vector has shrunk.
        if (slot != objects_.size() - 1) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->storageSlot_ = slot;
        }
        auto dying = std::move(objects_.back());
        objects_.pop_back();
        dying.reset();
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->scene_) return;
    // Moves the whole hierarchy from its root, not just the given object, since a scene lists
    // roots. Staged objects and those already persistent are left alone. No callbacks run.
    Transform* root = object->transform_->root();
    if (root->gameObject()->scene_ == persistent_.get()) return;
    RemoveRoot(root);
    SetSceneRecursive(root->gameObject(), persistent_.get());
    AddRoot(persistent_.get(), root);
}

// Takes the last root first and reads the list again each turn, so roots that callbacks add to
// this scene are destroyed too.
void World::ClearScene(Scene& scene, bool callbacks) {
    while (!scene.roots_.empty()) DestroyNow(scene.roots_.back()->gameObject(), callbacks);
}

bool World::LoadScene(int buildIndex, std::string* error) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        if (error)
            *error = "scene " + std::to_string(buildIndex) + " is not in the build list (it has " +
                     std::to_string(buildList_.size()) + " scenes)";
        return false;
    }
    std::filesystem::path file;
    std::string why;
    if (!sceneVariants_.Resolve(buildIndex, buildList_[static_cast<std::size_t>(buildIndex)], file, why)) {
        if (error) *error = why;
        return false;
    }
    return LoadSceneFile(file, buildIndex, error);
}

bool World::LoadSceneFile(const std::filesystem::path& file, int buildIndex, std::string* error) {
    if (inFrame_) {  // never tear the scene down under a running callback
        pendingLoad_ = buildIndex;
        // True here means the request was accepted; Frame calls LoadScene with the index after the
        // callbacks are done.
        return true;
    }
    if (!sceneBuilder_) {
        if (error) *error = "no scene loader is installed";
        return false;
    }
    std::vector<GameObject*> roots;
    std::string why;
    if (!sceneBuilder_(*this, file, roots, why)) {
        // Roots staged before the builder failed are freed without callbacks, and the current
        // scene has not been touched.
        for (GameObject* r : roots) DiscardStaged(r);
        if (error) *error = why;
        return false;
    }
    ActivateScene(roots, file, buildIndex);
    return true;
}

void World::ActivateScene(const std::vector<GameObject*>& roots, const std::filesystem::path& file, int buildIndex) {
    // Frees the staged roots of a competing async load. When an async load is itself being
    // activated, asyncLoad_ is already null and this does nothing.
    CancelAsyncLoad("scene " + std::to_string(buildIndex) + " was loaded in its place");
    // Flushes pending destruction while the old scene still stands, then the rest of that scene
    // goes with its usual callbacks.
    RunDestruction();
    ClearScene(*active_);
    // Delayed destruction of objects that went with the old scene is forgotten with them.
    std::erase_if(delayedDestroy_, [](const PendingDestroy& p) { return !ObjectRegistry::Resolve(p.target); });
    // Each load makes a new Scene object, so references from activeScene() do not survive a load.
    active_ = std::make_unique<Scene>();
    active_->name_ = file.stem().string();
    active_->path_ = file.string();
    active_->buildIndex_ = buildIndex;
    // Wakes the new objects, so their Awake and OnEnable have run by the time the systems hear of
    // the scene.
    CommitStaged(roots, active_.get());
    ForEachSystem([&](System& s) { s.OnSceneLoaded(*active_); });
}

// Does no checking of its own: a bad index shows up later as a failed operation. With activation
// allowed, the ends of three successive frames take it to progress 0.1, 0.9 and 1.
std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    CancelAsyncLoad("scene " + std::to_string(buildIndex) + " was asked for in its place");
    asyncLoad_ = std::make_shared<AsyncOperation>();
    asyncLoad_->buildIndex_ = buildIndex;
    return asyncLoad_;
}

void World::CancelAsyncLoad(const std::string& why) {
    if (!asyncLoad_) return;
    for (GameObject* r : asyncRoots_) DiscardStaged(r);
    asyncRoots_.clear();
    asyncLoad_->failed_ = true;
    // A cancelled operation is both failed and done, so code that waits for done stops waiting and
    // can read the reason.
    asyncLoad_->done_ = true;
    asyncLoad_->error_ = why;
    asyncLoad_.reset();
}

// One step per frame, at the end of the frame: the request is seen, then the scene is built out of sight,
// then (when allowed) it replaces the current one.
void World::AdvanceAsyncLoad() {
    if (!asyncLoad_) return;
    AsyncOperation& op = *asyncLoad_;
    int index = op.buildIndex_;
    switch (op.stage_) {
        case AsyncOperation::Stage::Requested:
            op.stage_ = AsyncOperation::Stage::Building;
            op.progress_ = 0.1f;
            return;
        case AsyncOperation::Stage::Building: {
            std::string why;
            // Checked when building, not when requested, so the build list in force at this moment
            // counts.
            if (index < 0 || index >= static_cast<int>(buildList_.size())) {
                why = "scene " + std::to_string(index) + " is not in the build list";
            } else if (!sceneBuilder_) {
                why = "no scene loader is installed";
            } else if (!sceneVariants_.Resolve(index, buildList_[static_cast<std::size_t>(index)], asyncFile_,
                                               why)) {
                // `why` names the variant the slot lacks.
            } else if (!sceneBuilder_(*this, asyncFile_, asyncRoots_, why)) {
                for (GameObject* r : asyncRoots_) DiscardStaged(r);
                asyncRoots_.clear();
            } else {
                op.stage_ = AsyncOperation::Stage::Ready;
                op.progress_ = 0.9f;
                return;
            }
            Log::Error("cannot load scene " + std::to_string(index) + ": " + why);
            // The local pointer keeps the operation alive while its outcome is written, and
            // loading() no longer counts it.
            auto failed = std::exchange(asyncLoad_, nullptr);
            failed->failed_ = true;
            failed->done_ = true;
            failed->error_ = why;
            return;
        }
        case AsyncOperation::Stage::Ready: {
            // Holds the built scene staged at progress 0.9 and asks again at the end of each frame
            // until activation is allowed.
            if (!op.allowSceneActivation) return;
            // The operation and its roots are taken out of the members first. Otherwise
            // CancelAsyncLoad in ActivateScene would free these roots, and a LoadSceneAsync called
            // from an Awake would be mixed up with this one.
            auto finished = std::exchange(asyncLoad_, nullptr);
            std::vector<GameObject*> roots = std::exchange(asyncRoots_, {});
            ActivateScene(roots, asyncFile_, index);
            finished->progress_ = 1.0f;
            // Reported after the new objects have woken and the systems were told.
            finished->done_ = true;
            return;
        }
    }
}

void World::AddSystem(std::unique_ptr<System> system) { systems_.push_back(std::move(system)); }


void World::ForEachObject(const std::function<void(GameObject*)>& visit, bool includeInactive) const {
    std::function<void(Transform*)> walk = [&](Transform* t) {
        GameObject* go = t->gameObject();
        // Skips the subtree as well: nothing under an inactive object is active in the hierarchy.
        if (!includeInactive && !go->activeInHierarchy_) return;
        visit(go);
        for (std::size_t i = 0; i < t->children_.size(); ++i) walk(t->children_[i]);
    };
    for (Scene* scene : {active_.get(), persistent_.get()})
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) walk(scene->roots_[i]);
}

GameObject* World::FindByPath(const std::string& path) const {
    std::string p = path;
    if (!p.empty() && p.front() == '/') p.erase(0, 1);
    // Splits at the first slash: "/A/B/C" gives root name "A" and "B/C", which is looked up below
    // that root.
    std::string first = p.substr(0, p.find('/'));
    std::string rest = p.find('/') == std::string::npos ? std::string() : p.substr(p.find('/') + 1);
    for (Scene* scene : {active_.get(), persistent_.get()})
        for (Transform* root : scene->roots_) {
            // Root names may repeat; if the rest of the path is not under one match, the search
            // goes on to the next, with the loaded scene before the persistent one.
            if (root->gameObject()->name() != first) continue;
            if (rest.empty()) return root->gameObject();
            if (Transform* t = root->Find(rest)) return t->gameObject();
        }
    return nullptr;
}

// ---- free functions ----

void Destroy(Object* target, float delay) {
    // Without a live world the call does nothing.
    if (World* w = World::Current()) w->Destroy(target, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}

}  // namespace engine
