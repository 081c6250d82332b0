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

namespace engine {
struct ContentFile;
class Transform;
}  // namespace engine

// Copies of short-lived effects (impacts, muzzle flashes, explosions, blood)
// kept for reuse: a spawned copy is shown for its life and then put back
// inactive under the pool instead of being destroyed, so once each template
// has enough copies, hits and explosions make no new objects. Its particle
// systems start again from empty on every reuse.
class EffectPool : public engine::Component {
public:
    // The pool, created on first use as a hidden object "Effect Pool".
    static EffectPool* Instance();

    // A copy of `effect` active at `position` facing `rotation`, under
    // `parent` when given, put back after `lifetime` seconds of game time
    // (0 or less: kept out until Release). Null for an empty template.
    static engine::GameObject* Spawn(const engine::TemplateRef& effect, engine::Vec3 position, engine::Quat rotation,
                                     float lifetime, engine::Transform* parent = nullptr);
    // Puts a copy back early; anything else is ignored.
    static void Release(engine::GameObject& object);
    // Puts a copy in use back `seconds` from now instead of when first said.
    static void KeepFor(engine::GameObject& object, float seconds);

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
    static inline engine::Ref<EffectPool> holder_;
};
ENGINE_COMPONENT(EffectPool)
