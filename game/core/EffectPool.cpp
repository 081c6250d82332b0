/*
 * Lends out reusable copies of effect templates, kept in one list per template file. Spawn finds a
 * resting copy or makes one, places it, gives it a due time and activates it; Update puts back
 * those whose time has come. Release, KeepFor and Retire look a lent object up by identity and
 * change when it returns. Copies whose objects were destroyed stay listed until MakeCopy next
 * prunes that list.
 */
#include "game/core/EffectPool.h"

#include <algorithm>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/DelayedDestroy.h"

EffectPool* EffectPool::Instance() {
    // Without a running engine no pool is created and the result may be null. Otherwise the return
    // relies on Awake having filled holder_ during AddComponent.
    if (!holder_ && engine::Engine::CurrentOrNull()) {
        engine::CreateObject("Effect Pool").AddComponent<EffectPool>();
    }
    return holder_.get();
}

void EffectPool::Awake() {
    holder_ = this;
    gameObject().SetHidden(true);
    engine::GameObject& shelf = engine::CreateObject("Shelf");
    // Switched off before any copy is made under it, so instantiating there wakes no components.
    shelf.SetActive(false);
    shelf.transform().SetParent(&transform(), false);
    shelf_ = shelf;
    for (const PoolDefinition& ahead : prewarm) {
        Reserve(ahead.Template, static_cast<std::size_t>(std::max(0, ahead.Quantity)));
    }
}

void EffectPool::Reserve(const engine::TemplateRef& effect, std::size_t count) {
    if (!effect) return;
    std::vector<Copy>& shelf = shelves_[effect.file()];
    if (shelf.size() < count) shelf.reserve(count);
    // Lent copies count too: with 3 listed and a count of 5, two more are made. The size is read
    // again each round because MakeCopy may also drop dead entries.
    while (shelf.size() < count) {
        if (!MakeCopy(effect, shelf)) return;
    }
}

engine::GameObject* EffectPool::Spawn(const engine::TemplateRef& effect, engine::Vec3 position, engine::Quat rotation,
                                      float lifetime, engine::Transform* parent) {
    if (!effect) return nullptr;
    EffectPool* pool = Instance();
    if (!pool) return nullptr;
    return pool->Take(effect, position, rotation, lifetime, parent);
}

engine::GameObject* EffectPool::Take(const engine::TemplateRef& effect, engine::Vec3 position, engine::Quat rotation,
                                     float lifetime, engine::Transform* parent) {
    std::vector<Copy>& shelf = shelves_[effect.file()];
    Copy* free = nullptr;
    for (Copy& c : shelf) {
        if (!c.inUse && c.object) {
            free = &c;
            break;
        }
    }
    if (!free) free = MakeCopy(effect, shelf);
    if (!free) return nullptr;
    engine::GameObject& object = *free->object.get();
    // The parent is set before the pose, so the requested position and rotation are applied last,
    // under the new parent.
    object.transform().SetParent(parent, false);
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
    // Undoes any scaling left by the previous borrower.
    object.transform().SetLocalScale(free->scale);
    free->inUse = true;
    // A lifetime of 2 at time 12 is due at 14; -1 marks a copy that no timer puts back.
    free->dueAt = lifetime > 0.0f ? engine::Time::Elapsed() + lifetime : -1.0;
    // Activation comes after the bookkeeping, so a component calling KeepFor or Retire as it wakes
    // finds its copy in use and its new due time is not overwritten.
    object.SetActive(true);
    for (const engine::Ref<engine::ParticleSystem>& p : free->particles) {
        if (engine::ParticleSystem* system = p.get()) system->Restart();
    }
    return &object;
}

EffectPool::Copy* EffectPool::MakeCopy(const engine::TemplateRef& effect, std::vector<Copy>& shelf) {
    // Dead copies (destroyed with a parent they were lent to) make room first.
    std::erase_if(shelf, [](const Copy& c) { return !c.object; });
    engine::GameObject* shelfObject = shelf_.get();
    if (!shelfObject) return nullptr;
    engine::GameObject* made = engine::Instantiate(effect, &shelfObject->transform());
    if (!made) return nullptr;
    // Makes the copy itself inactive, so that leaving the inactive shelf does not wake it before
    // Take activates it.
    made->SetActive(false);
    Copy copy;
    copy.object = *made;
    copy.scale = made->transform().localScale();
    for (engine::ParticleSystem* p : made->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        copy.particles.emplace_back(*p);
    }
    shelf.push_back(std::move(copy));
    // The pointer is good only until this list next grows or is pruned.
    return &shelf.back();
}

void EffectPool::PutBack(Copy& copy) {
    // Cleared first, so a Release made while the object is being switched off finds nothing in use
    // and does nothing.
    copy.inUse = false;
    engine::GameObject* object = copy.object.get();
    if (!object) return;
    object->SetActive(false);
    if (engine::GameObject* shelf = shelf_.get()) object->transform().SetParent(&shelf->transform(), false);
}

// Searches every list, since callers hold only the object and not its template. Resting copies do
// not match, which makes a second Release harmless.
EffectPool::Copy* EffectPool::InUseCopy(const engine::GameObject& object) {
    for (auto& [source, shelf] : shelves_) {
        for (Copy& c : shelf) {
            if (c.inUse && c.object.get() == &object) return &c;
        }
    }
    return nullptr;
}

void EffectPool::Release(engine::GameObject& object) {
    // Reads holder_ directly, so that giving something back never creates a pool.
    EffectPool* pool = holder_.get();
    if (Copy* copy = pool ? pool->InUseCopy(object) : nullptr) pool->PutBack(*copy);
}

void EffectPool::KeepFor(engine::GameObject& object, float seconds) {
    EffectPool* pool = holder_.get();
    Copy* copy = pool ? pool->InUseCopy(object) : nullptr;
    if (!copy) return;
    copy->dueAt = seconds > 0.0f ? engine::Time::Elapsed() + seconds : -1.0;
}

void EffectPool::Retire(engine::GameObject& object, float seconds) {
    EffectPool* pool = holder_.get();
    if (Copy* copy = pool ? pool->InUseCopy(object) : nullptr) {
        // Negative times are raised to 0, because a due time below zero would mean no timer at
        // all.
        copy->dueAt = engine::Time::Elapsed() + std::max(0.0f, seconds);
        return;
    }
    if (seconds > 0.0f) DestroyAfter(object, seconds);
    else engine::Destroy(object);
}

void EffectPool::Update() {
    const double now = engine::Time::Elapsed();
    for (auto& [source, shelf] : shelves_) {
        for (Copy& c : shelf) {
            // The test against zero leaves out copies kept until Release.
            if (c.inUse && c.dueAt >= 0.0 && now >= c.dueAt) PutBack(c);
        }
    }
}

std::size_t EffectPool::CopiesOf(const engine::TemplateRef& effect) const {
    // Looks up without inserting, so asking about an unknown effect adds no empty list.
    const auto found = shelves_.find(effect.file());
    return found == shelves_.end() ? 0 : found->second.size();
}

std::size_t EffectPool::InUse() const {
    std::size_t n = 0;
    for (const auto& [source, shelf] : shelves_) {
        // A lent copy whose object has been destroyed is not counted, even while its entry
        // remains.
        for (const Copy& c : shelf) n += c.inUse && c.object ? 1 : 0;
    }
    return n;
}
