#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class RoutineScheduler;

// All live scene objects of one engine and the lifecycle of their components.
class Scene {
public:
    explicit Scene(RoutineScheduler& routines);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object at the origin, under `parent` when one is given.
    GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);

    // Destruction takes effect at the end of the frame; the object and its
    // children keep running until then.
    // The order finds report: objects in creation order, then each object's components in order.
    static bool Before(const Component* a, const Component* b);

    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Keeps a root object (and its children) across scene loads; a child is
    // first moved to the root, keeping its world placement.
    void DontDestroyOnLoad(GameObject& object);

    // Destroys at once every object not kept across loads (all of them when
    // `keepPersistent` is false), running their disable and destruction hooks.
    // Only for points between frames, such as scene loads and shutdown.
    void Clear(bool keepPersistent);

    // Creation batch: while one is open, new components wait; when the last one
    // closes, their Awake and OnEnable hooks run in ascending execution order.
    class Batch {
    public:
        explicit Batch(Scene& scene);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // The batch's components never wake (a build made only to check content).
        void Discard() { discard_ = true; }

    private:
        Scene& scene_;
        bool discard_ = false;
    };

    // First component of type T on an active object, in creation order. Both
    // look only at the components of the classes that are a T, so they cost
    // in proportion to those, not to the size of the scene.
    template <class T>
    T* FindFirst() const;
    // Every component of type T (on active objects unless asked), objects in
    // creation order and each object's components in its order.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    // Calls visit(T*) for every component of type T (on active objects unless
    // asked), in no particular order, allocating nothing.
    template <class T, class Visit>
    void ForEach(Visit visit, bool includeInactive = false) const {
        ForEachOfKind<T>(includeInactive, [&visit](Component* c) { visit(AsKind<T>(c)); });
    }
    // First active object with that name.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;

    // Every live object in creation order, hidden ones included.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Objects that listings show (not hidden), in creation order.
    std::vector<GameObject*> ListedObjects() const;

    // Frame phases, called by the Engine in this order.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();

private:
    friend class GameObject;
    friend class Component;

    using Hook = void (Component::*)();
    struct Phase {
        std::vector<Component*> members;
        Hook hook;
        std::uint8_t unusedBit;
    };

    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    void Wake(std::vector<Component*>& components);
    void Reconcile(Component& component);
    void RunPhase(Phase& phase);
    void Join(Component& component);
    void DestroyNow(std::vector<GameObject*> objects, std::vector<Component*> components);
    // The live components of every class that is a T, in no particular order.
    template <class T, class Visit>
    void ForEachOfKind(bool includeInactive, Visit visit) const;

    RoutineScheduler& routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> startingRoom_;  // RunStarts' list between calls
    std::vector<Component*> batch_;
    int batchDepth_ = 0;
    // Scratch lists of OnActiveChanged, one pair per nesting depth; a deque so
    // a nested call growing it leaves the outer pair in place.
    std::deque<std::pair<std::vector<GameObject*>, std::vector<Component*>>> activeLists_;
    std::size_t activeDepth_ = 0;
    std::uint64_t nextSequence_ = 0;
    std::uint64_t nextObjectSequence_ = 0;
    std::vector<std::vector<Component*>> byType_;  // by ComponentTypeId, in the order added
    std::vector<ObjectId> destroyObjects_;
    std::vector<ObjectId> destroyComponents_;
    Phase fixed_{{}, &Component::FixedUpdate, Component::kFixedUpdateHook};
    Phase update_{{}, &Component::Update, Component::kUpdateHook};
    Phase late_{{}, &Component::LateUpdate, Component::kLateUpdateHook};
};

template <class T, class Visit>
void Scene::ForEachOfKind(bool includeInactive, Visit visit) const {
    for (ComponentTypeId id = 0; id < byType_.size(); ++id) {
        const std::vector<Component*>& members = byType_[id];
        if (members.empty() || !IsKindOf<T>(id, *members.front())) continue;
        for (Component* c : members) {
            if (c->destroyed_ || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
            visit(c);
        }
    }
}

template <class T>
T* Scene::FindFirst() const {
    Component* first = nullptr;
    ForEachOfKind<T>(false, [&first](Component* c) {
        if (!first || Before(c, first)) first = c;
    });
    return first ? AsKind<T>(first) : nullptr;
}

template <class T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<Component*> matches;
    ForEachOfKind<T>(includeInactive, [&matches](Component* c) { matches.push_back(c); });
    std::sort(matches.begin(), matches.end(), &Scene::Before);
    std::vector<T*> found;
    found.reserve(matches.size());
    for (Component* c : matches) found.push_back(AsKind<T>(c));
    return found;
}

// Destroys at the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);

}  // namespace engine
