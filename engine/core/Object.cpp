#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {

// Slot table behind ObjectId: a slot's generation moves on when its object dies,
// so old ids stop resolving even after the slot is reused.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used
    std::vector<std::uint32_t> free;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Object::Object() {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() {
    Table& t = table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    if (!id) return nullptr;
    const Table& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() {
    const Table& t = table();
    return t.slots.size() - 1 - t.free.size();
}

}  // namespace engine
