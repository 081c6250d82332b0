#pragma once

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRef.h"

// Where every shot is made: the player's bullets, the zombies' spit and the
// boss's barrage. A template whose copies carry a Projectile gets a pool of
// its own (a hidden object "Projectile Pool" with a SimplePooling), and its
// shots go back there when their flight ends, so firing makes no new objects
// once warm; any other template is simply instantiated.
class ProjectilePools {
public:
    // A shot of `shot` active at `position` facing `rotation`; null for an
    // empty template.
    static engine::GameObject* Spawn(const engine::TemplateRef& shot, engine::Vec3 position, engine::Quat rotation);
};
