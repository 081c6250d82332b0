/*
 * Owns the game objects and takes their components through waking, enabling, starting, per-frame
 * hooks and destruction. Attaching a component or activating an object leads to Wake, which calls
 * Awake once and lets Reconcile send OnEnable or OnDisable; a first enable also queues the
 * component for RunStarts. After Start it joins the phase lists that the fixed, normal and late
 * update passes walk. Destroy merely queues ids, and FlushDestroyed later runs the final hooks and
 * frees memory. Since hooks can change the scene, flags are set before a hook is called and
 * checked again afterwards.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/RoutineScheduler.h"

namespace engine {

namespace {

// Strict comparison: components of equal order are not earlier than one another, which the stable
// sorts and the insertion in Join rely on.
bool EarlierOrder(const Component* a, const Component* b) { return a->executionOrder() < b->executionOrder(); }

// By execution order, keeping the subtree order among equals. Short lists
// (the usual object) are sorted in place; std::stable_sort takes a buffer.
void StableSortByOrder(std::vector<Component*>& components) {
    constexpr std::size_t kInPlace = 64;
    if (components.size() > kInPlace) {
        std::stable_sort(components.begin(), components.end(), EarlierOrder);
        return;
    }
    // Insertion sort that shifts an entry only past strictly later ones. Orders 5a, 0, 5b become
    // 0, 5a, 5b: the 0 moves ahead of 5a, while 5b stays behind it.
    for (std::size_t i = 1; i < components.size(); ++i) {
        Component* moving = components[i];
        std::size_t j = i;
        for (; j > 0 && EarlierOrder(moving, components[j - 1]); --j) components[j] = components[j - 1];
        components[j] = moving;
    }
}

// Pre-order walk of `root`'s subtree into `out`; with `activeOnly`, stops at
// objects whose own flag is off.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out, bool activeOnly) {
    // The root is added whatever its own flag says, which OnActiveChanged needs when that very
    // object has just been switched off.
    out.push_back(&root);
    for (Transform* child : root.transform().children()) {
        GameObject& c = child->gameObject();
        if (activeOnly && !c.activeSelf()) continue;
        CollectSubtree(c, out, activeOnly);
    }
}

}  // namespace

Scene::Scene(RoutineScheduler& routines) : routines_(routines) {}

Scene::~Scene() {
    // Destruction hooks may make new objects; give them a few rounds to settle.
    for (int round = 0; round < 8 && !objects_.empty(); ++round) Clear(false);
    // The scheduler is held by reference and used here, so it must outlive the scene.
    routines_.StopEverything();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    // The object is held by a unique_ptr, so this reference stays valid when objects_ grows.
    GameObject& object = *objects_.back();
    object.sequence_ = nextObjectSequence_++;
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

// Nothing is freed here: the object stays usable until the queue is flushed. The pending flag
// keeps a second call from queueing it twice.
void Scene::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyObjects_.push_back(object.id());
}

void Scene::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    destroyComponents_.push_back(component.id());
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    // Clear looks at the persistent flag of roots alone, so the object must become a root or it
    // would go down with its parent. Its children then survive along with it.
    if (object.transform().parent()) object.transform().SetParent(nullptr, true);
    object.persistent_ = true;
}

void Scene::Clear(bool keepPersistent) {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        // Children are skipped because destroying a root takes its whole subtree, including a
        // child that is itself marked persistent.
        if (object->transform().parent()) continue;
        if (keepPersistent && object->persistent_) continue;
        roots.push_back(object.get());
    }
    DestroyNow(std::move(roots), {});
    // Picks up what was already queued and what the destruction hooks have queued meanwhile.
    FlushDestroyed();
}

Scene::Batch::Batch(Scene& scene) : scene_(scene) { ++scene_.batchDepth_; }

// Only the outermost batch wakes the collected components; inner ones just lower the depth. A
// discarded batch drops its list without waking anything.
Scene::Batch::~Batch() {
    if (--scene_.batchDepth_ > 0) return;
    std::vector<Component*> waiting;
    // Emptied before waking, because a hook may open a batch of its own and fill batch_ again.
    waiting.swap(scene_.batch_);
    if (!discard_) scene_.Wake(waiting);
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        // Inactive objects are passed over; among active ones of the same name, the first in
        // objects_ wins.
        if (object->activeInHierarchy() && object->name() == name) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && object->CompareTag(tag)) found.push_back(object.get());
    }
    return found;
}

std::vector<GameObject*> Scene::ListedObjects() const {
    std::vector<GameObject*> listed;
    for (const auto& object : objects_) {
        if (!object->hidden()) listed.push_back(object.get());
    }
    return listed;
}

// Orders by object creation first and by attachment second: component 20 on object 3 comes before
// component 7 on object 5.
bool Scene::Before(const Component* a, const Component* b) {
    const std::uint64_t objectA = a->gameObject().sequence_, objectB = b->gameObject().sequence_;
    return objectA != objectB ? objectA < objectB : a->sequence_ < b->sequence_;
}

void Scene::OnComponentAttached(Component& component) {
    component.sequence_ = nextSequence_++;
    // Type ids index the table directly, so it grows to fit: id 7 in a table of 3 extends it to 8
    // entries.
    if (component.typeId_ >= byType_.size()) byType_.resize(component.typeId_ + 1);
    byType_[component.typeId_].push_back(&component);
    if (component.gameObject().activeInHierarchy()) {
        std::vector<Component*> one{&component};
        Wake(one);
    }
}

void Scene::OnActiveChanged(GameObject& object) {
    const Transform* parent = object.transform().parent();
    const bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    const bool active = parentActive && object.activeSelf();
    // Switching on an object under an inactive parent ends here, as it remains inactive in the
    // hierarchy. It is picked up when the parent is activated, because its own flag is then on.
    if (active == object.activeInHierarchy()) return;

    // Lists kept per nesting depth (an OnEnable may switch other objects), so
    // switching an object allocates nothing once they have grown.
    const std::size_t depth = activeDepth_++;
    if (activeLists_.size() <= depth) activeLists_.emplace_back();
    auto& [changed, components] = activeLists_[depth];
    changed.clear();
    components.clear();
    // Branches whose own flag is off are left out: they were inactive before and remain so,
    // whichever way this object is switched.
    CollectSubtree(object, changed, true);
    // The whole subtree gets its new state before the first hook runs, so hooks see a settled
    // hierarchy.
    for (GameObject* o : changed) {
        o->activeInHierarchy_ = active;
        for (const auto& c : o->components_) {
            if (!c->destroyed_) components.push_back(c.get());
        }
    }

    if (active) {
        Wake(components);
    } else {
        // Routines of the entire subtree are stopped before the first OnDisable. Activating the
        // object again does not bring them back.
        for (Component* c : components) routines_.StopAll(*c);
        for (Component* c : components) Reconcile(*c);
    }
    --activeDepth_;
}

// While a batch is open this just collects. A component may be collected twice, for example when
// its object is switched off and on again; the second visit does nothing, since awake_ is set and
// Reconcile finds no change.
void Scene::Wake(std::vector<Component*>& components) {
    if (batchDepth_ > 0) {
        batch_.insert(batch_.end(), components.begin(), components.end());
        return;
    }
    StableSortByOrder(components);
    for (Component* c : components) {
        // Checked for each component at its turn, because a hook of an earlier one may have
        // destroyed it or deactivated its object.
        if (c->destroyed_ || !c->gameObject().activeInHierarchy()) continue;
        if (!c->awake_) {
            c->awake_ = true;
            c->Awake();
        }
        // OnEnable thus follows a component's own Awake directly, before the next component in the
        // list wakes. A disabled component still gets Awake, but no OnEnable.
        Reconcile(*c);
    }
}

// Compares the state the component should have with the one it was last told, so repeated calls
// without a change send no hook.
void Scene::Reconcile(Component& c) {
    const bool should = c.awake_ && c.enabled_ && !c.destroyed_ && c.gameObject().activeInHierarchy();
    if (should == c.enableNotified_) return;
    // Stored before the hook, so that a hook which toggles the component again is compared with
    // the right state.
    c.enableNotified_ = should;
    if (!should) {
        c.OnDisable();
        return;
    }
    // The queued flag keeps one entry per component, even if it is disabled and enabled again
    // before RunStarts.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(&c);
    }
    c.OnEnable();
}

void Scene::RunStarts() {
    // Two lists that trade their room, so that starting components allocates
    // nothing once warm; a start that makes more objects queues them for the next pass.
    std::vector<Component*> starting = std::move(startingRoom_);
    // Repeats until a pass queues nothing more, so components enabled by a Start are started in
    // this same call.
    while (!pendingStarts_.empty()) {
        starting.clear();
        starting.swap(pendingStarts_);
        std::stable_sort(starting.begin(), starting.end(), EarlierOrder);
        for (Component* c : starting) {
            c->startQueued_ = false;
            // One disabled before its start is queued again when next enabled.
            if (c->started_ || c->destroyed_ || !c->enableNotified_) continue;
            // Set before Start, so a component that disables and enables itself inside it is not
            // queued a second time.
            c->started_ = true;
            c->Start();
            Join(*c);
        }
    }
    starting.clear();
    startingRoom_ = std::move(starting);
}

void Scene::Join(Component& c) {
    for (Phase* phase : {&fixed_, &update_, &late_}) {
        if (c.unusedHooks_ & phase->unusedBit) continue;
        auto& members = phase->members;
        // Inserts after members of equal order: an order of 0 joining 0, 0, 10 lands at position
        // 2, so equals run in the order they joined.
        members.insert(std::upper_bound(members.begin(), members.end(), &c, EarlierOrder), &c);
    }
}

void Scene::RunFixedUpdates() { RunPhase(fixed_); }
void Scene::RunUpdates() { RunPhase(update_); }
void Scene::RunLateUpdates() { RunPhase(late_); }

// Calls one hook on the enabled members. A member whose unused bit is set once its hook returns is
// dropped from this phase, so later frames no longer call it.
void Scene::RunPhase(Phase& phase) {
    bool dropped = false;
    // Members only join between phases, so the list keeps its size while it runs.
    for (Component*& c : phase.members) {
        if (!c || !c->enableNotified_) continue;
        (c->*phase.hook)();
        if (c->unusedHooks_ & phase.unusedBit) {
            // Merely blanked here, since erasing would shift the list under the loop; the gaps are
            // removed at the end.
            c = nullptr;
            dropped = true;
        }
    }
    if (dropped) std::erase(phase.members, nullptr);
}

void Scene::FlushDestroyed() {
    // Hooks may queue more destruction, so both queues are taken whole and the loop repeats until
    // they stay empty. Ids whose target is already gone resolve to null and are skipped.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<GameObject*> objects;
        for (ObjectId id : std::exchange(destroyObjects_, {})) {
            if (auto* o = static_cast<GameObject*>(Object::Resolve(id))) objects.push_back(o);
        }
        std::vector<Component*> components;
        for (ObjectId id : std::exchange(destroyComponents_, {})) {
            if (auto* c = static_cast<Component*>(Object::Resolve(id))) components.push_back(c);
        }
        DestroyNow(std::move(objects), std::move(components));
    }
}

// Works in steps whose order matters: collect, mark and disable, call OnDestroy, remove from the
// scene's lists, and then free. The doomed components remain in memory while the hooks run.
void Scene::DestroyNow(std::vector<GameObject*> roots, std::vector<Component*> loose) {
    std::vector<GameObject*> doomedObjects;
    for (GameObject* root : roots) {
        if (root->finalizing_) continue;
        std::vector<GameObject*> subtree;
        CollectSubtree(*root, subtree, false);
        for (GameObject* o : subtree) {
            // Keeps an object from being collected twice when both it and its parent were queued.
            if (o->finalizing_) continue;
            o->finalizing_ = true;
            o->destroyPending_ = true;
            doomedObjects.push_back(o);
        }
    }
    std::vector<Component*> doomed;
    for (GameObject* o : doomedObjects) {
        for (const auto& c : o->components_) doomed.push_back(c.get());
    }
    for (Component* c : loose) {
        // A component whose object is doomed was already gathered with that object.
        if (!c->gameObject().finalizing_) doomed.push_back(c);
    }
    std::erase_if(doomed, [](Component* c) { return c->destroyed_; });
    if (doomed.empty() && doomedObjects.empty()) return;

    for (Component* c : doomed) {
        c->destroyed_ = true;
        c->destroyPending_ = true;
        routines_.StopAll(*c);
        Reconcile(*c);  // OnDisable when it was enabled
    }
    for (Component* c : doomed) {
        // A component that never woke gets no OnDestroy, just as it never got Awake.
        if (c->awake_) c->OnDestroy();
    }

    // Tolerates null because RunPhase blanks entries during its pass.
    auto isDoomed = [](const Component* c) { return c && c->destroyed_; };
    for (Phase* phase : {&fixed_, &update_, &late_}) std::erase_if(phase->members, isDoomed);
    std::erase_if(pendingStarts_, isDoomed);
    std::erase_if(batch_, isDoomed);
    std::vector<bool> touched(byType_.size(), false);
    // Marks the types involved, so that by-type lists without a doomed component are not scanned.
    for (const Component* c : doomed) touched[c->typeId_] = true;
    for (ComponentTypeId id = 0; id < byType_.size(); ++id) {
        if (touched[id]) std::erase_if(byType_[id], isDoomed);
    }

    for (Component* c : doomed) {
        GameObject& owner = c->gameObject();
        // Components of doomed objects are freed together with their object at the end; the rest
        // are erased from their surviving owner here.
        if (owner.finalizing_) continue;
        std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (GameObject* o : doomedObjects) {
        const Transform* parent = o->transform().parent();
        // Links between two doomed objects are left alone, since both go; the top of a subtree is
        // detached from a parent that survives.
        if (!parent || !parent->gameObject().finalizing_) o->transform().DetachFromParent();
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->finalizing_; });
}

void Destroy(GameObject& object) { object.scene().Destroy(object); }

void Destroy(Component& component) { component.gameObject().scene().Destroy(component); }

}  // namespace engine
