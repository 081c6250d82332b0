#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/PoolDefinition.h"

namespace engine {
struct ContentFile;
class Transform;
}  // namespace engine

// Copies of short-lived things (impacts, explosions, blood, and the hazards
// zombies leave: acid blobs and pools, bombs, blasts) kept for reuse: a
// spawned copy is out for its life and then put back inactive under the pool
// instead of being destroyed, so once each template has enough copies, hits
// and explosions make no new objects. Its particle systems start again from
// empty on every reuse. A copy wakes at its first lending, so its components
// see OnEnable each time it is lent and can reset themselves there.
class EffectPool : public engine::Component {
public:
    // Awake before other components made with it, so that its copies made
    // ahead of time are there when they first ask.
    static constexpr int kExecutionOrder = ExecutionOrder::EffectPool;

    // The pool: the scene's, or one created on first use as a hidden object "Effect Pool".
    static EffectPool* Instance();

    // Set by content: copies made at Awake, so that a busy fight finds them
    // ready instead of building them mid-frame.
    std::vector<PoolDefinition> prewarm;

    // Makes copies of `effect` until it has `count`, in use or resting.
    void Reserve(const engine::TemplateRef& effect, std::size_t count);

    // A copy of `effect` active at `position` facing `rotation`, under
    // `parent` when given, put back after `lifetime` seconds of game time
    // (0 or less: kept out until Release). Null for an empty template.
    static engine::GameObject* Spawn(const engine::TemplateRef& effect, engine::Vec3 position, engine::Quat rotation,
                                     float lifetime, engine::Transform* parent = nullptr);
    // Puts a copy back early; anything else is ignored.
    static void Release(engine::GameObject& object);
    // Puts a copy in use back `seconds` from now instead of when first said.
    static void KeepFor(engine::GameObject& object, float seconds);
    // Ends `object` `seconds` from now: a copy in use goes back (at the pool's
    // next update for 0), anything else is destroyed. For components that may
    // or may not have come from the pool.
    static void Retire(engine::GameObject& object, float seconds = 0.0f);

    // Copies made so far of `effect`, in use or resting.
    std::size_t CopiesOf(const engine::TemplateRef& effect) const;
    std::size_t InUse() const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Copy {
        engine::Ref<engine::GameObject> object;
        std::vector<engine::Ref<engine::ParticleSystem>> particles;
        engine::Vec3 scale{1.0f};  // as the template made it; callers may scale a copy they took
        double dueAt = 0.0;
        bool inUse = false;
    };

    engine::GameObject* Take(const engine::TemplateRef& effect, engine::Vec3 position, engine::Quat rotation,
                             float lifetime, engine::Transform* parent);
    Copy* InUseCopy(const engine::GameObject& object);
    Copy* MakeCopy(const engine::TemplateRef& effect, std::vector<Copy>& shelf);
    void PutBack(Copy& copy);

    std::unordered_map<const engine::ContentFile*, std::vector<Copy>> shelves_;
    // The inactive object resting copies are kept under; they never wake there.
    engine::Ref<engine::GameObject> shelf_;
    static inline engine::Ref<EffectPool> holder_;
};
ENGINE_COMPONENT(EffectPool, prewarm)
