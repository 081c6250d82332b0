#include "game/actors/ProjectilePools.h"

#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/actors/Projectile.h"
#include "game/core/SimplePooling.h"

namespace {

struct Shelf {
    engine::Ref<SimplePooling> pool;
    bool poolable = true;  // false once a copy showed no Projectile
};

// Keyed by the template's file; an entry of an engine that has gone reads as
// an empty pool and is made again.
std::unordered_map<const engine::ContentFile*, Shelf>& Shelves() {
    static std::unordered_map<const engine::ContentFile*, Shelf> shelves;
    return shelves;
}

SimplePooling* PoolFor(const engine::TemplateRef& shot, Shelf& shelf) {
    if (SimplePooling* pool = shelf.pool.get()) return pool;
    engine::GameObject& holder = engine::CreateObject("Projectile Pool");
    holder.SetHidden(true);
    SimplePooling& pool = holder.AddComponent<SimplePooling>();  // enabled empty: copies come as needed
    pool.itemTemplate = shot;
    shelf.pool = pool;
    shelf.poolable = true;
    return &pool;
}

}  // namespace

engine::GameObject* ProjectilePools::Spawn(const engine::TemplateRef& shot, engine::Vec3 position,
                                           engine::Quat rotation) {
    if (!shot || !engine::Engine::CurrentOrNull()) return nullptr;
    Shelf& shelf = Shelves()[shot.file()];
    engine::GameObject* made = nullptr;
    if (SimplePooling* pool = PoolFor(shot, shelf); shelf.poolable) {
        if (Projectile* projectile = Projectile::TakeFrom(*pool)) made = &projectile->gameObject();
        else shelf.poolable = false;
    }
    if (!made) return engine::Instantiate(shot, position, rotation);
    made->transform().SetPosition(position);
    made->transform().SetRotation(rotation);
    return made;
}
