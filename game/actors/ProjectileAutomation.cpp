// The projectiles in flight in the state dump.

#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/actors/ActorsModule.h"
#include "game/actors/Projectile.h"

namespace {

using engine::Json;

// "projectiles": how many are in flight, by shooter and by bullet kind.
Json ProjectilesSection() {
    int player = 0, trap = 0, enemy = 0;
    int piercing = 0, fire = 0, bouncing = 0, slowing = 0, explosive = 0, firstHit = 0;
    // Without a running engine the loop is skipped and every count stays 0, so the section keeps
    // its shape.
    if (engine::Engine* running = engine::Engine::CurrentOrNull()) {
        for (const Projectile* p : running->scene().FindAll<Projectile>()) {
            // A pooled shot outlives its flight, so being found in the scene is not enough:
            // released, doomed and disabled ones are left out.
            if (p->released() || p->gameObject().destroyPending() || !p->isActiveAndEnabled()) continue;
            // Player is tested before trap, so a shot with both flags counts once, as the
            // player's, and one with neither counts as an enemy's. The three add up to the total.
            if (p->isPlayerProjectile)
                ++player;
            else if (p->isTrapProjectile)
                ++trap;
            else
                ++enemy;
            // Each flag adds 0 or 1. The kinds may overlap, so a burning explosive shot adds to
            // both, but one that bounces is not counted as piercing too.
            piercing += p->canPassThrough && !p->bouncingBullet;
            fire += p->fireBullet;
            bouncing += p->bouncingBullet;
            slowing += p->slowingBullet;
            explosive += p->explosiveBullet;
            firstHit += p->isFirstBullet;
        }
    }
    return {{"total", player + trap + enemy},
            {"player", player},
            {"trap", trap},
            {"enemy", enemy},
            {"kinds",
             {{"piercing", piercing},
              {"fire", fire},
              {"bouncing", bouncing},
              {"slowing", slowing},
              {"explosive", explosive},
              {"firstHit", firstHit}}}};
}

}  // namespace

void RegisterProjectileAutomation() { engine::Automation::RegisterSection("projectiles", ProjectilesSection); }
