/*
 * Finds the shapes a sphere touches by sorting them into square columns of ground, split along X
 * and Z only; height is left to the later bounds test. Insert checks a shape, stores it in a
 * reusable slot and links that slot into each cell its bounds cover, or into one oversized list.
 * Queries go through Visit, which gathers candidates from both places and filters them by layer,
 * trigger, bounds and exact shape. The const queries still write the visit marks and the hit
 * buffer, so two must not run on one grid at once.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Shapes spanning more cells than this along X or Z go to the oversized list.
constexpr int kMaxCellSpan = 8;
// Cell coordinates stay within this, however far out a shape is.
constexpr float kCellLimit = 1 << 24;
// Squared reach that no cell distance can exceed, which turns the circle test in Visit off.
constexpr float kGridFar = std::numeric_limits<float>::infinity();

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Each coordinate goes through 32 unsigned bits first, or a negative z would sign-extend over the
// x half. Cell (1, -1) becomes 0x00000001FFFFFFFF.
std::uint64_t CellKey(int x, int z) { return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(z); }

// The negated comparison also turns down a NaN radius; a radius of zero is allowed. Box extents
// must not be negative, since Touches clamps between minus and plus the extents, and the rotation
// needs some length because it is normalized later.
bool Valid(const SpatialGrid::Shape& s) {
    using Kind = SpatialGrid::Shape::Kind;
    if (!Finite(s.a) || !(s.radius >= 0.0f) || !std::isfinite(s.radius)) return false;
    switch (s.kind) {
        case Kind::Sphere: return true;
        case Kind::Capsule: return Finite(s.b);
        case Kind::Box:
            return Finite(s.rotation) && Finite(s.halfExtents) && s.halfExtents.x >= 0.0f && s.halfExtents.y >= 0.0f &&
                   s.halfExtents.z >= 0.0f && glm::dot(s.rotation, s.rotation) > 0.0f;
    }
    return false;
}

void BoundsOf(const SpatialGrid::Shape& s, Vec3& min, Vec3& max) {
    using Kind = SpatialGrid::Shape::Kind;
    switch (s.kind) {
        case Kind::Sphere:
            min = s.a - Vec3(s.radius);
            max = s.a + Vec3(s.radius);
            return;
        case Kind::Capsule:
            min = glm::min(s.a, s.b) - Vec3(s.radius);
            max = glm::max(s.a, s.b) + Vec3(s.radius);
            return;
        case Kind::Box: {
            const glm::mat3 r = glm::mat3_cast(glm::normalize(s.rotation));
            // Each column of the matrix is a box axis in world space, so the absolute columns
            // scaled by the extents add up to the farthest reach per world axis. A box with
            // extents (1, 1, 1) turned 45 degrees about Y reaches about 1.414 along X and Z, and 1
            // along Y.
            const Vec3 reach =
                glm::abs(r[0]) * s.halfExtents.x + glm::abs(r[1]) * s.halfExtents.y + glm::abs(r[2]) * s.halfExtents.z;
            min = s.a - reach;
            max = s.a + reach;
            return;
        }
    }
}

float SegmentDistanceSquared(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Places p along the segment as a fraction; a segment of no length counts as its point a. With
    // a (0, 0, 0), b (0, 2, 0) and p (3, 3, 0), t is 6 / 4 = 1.5, clamped to 1, and the result is
    // 9 + 1 = 10.
    float t = length2 > 0.0f ? glm::dot(p - a, ab) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const Vec3 d = p - (a + ab * t);
    return glm::dot(d, d);
}

// Touching counts. `toBox` turns world directions into a box's axes.
bool Touches(const SpatialGrid::Shape& s, const Quat& toBox, const Vec3& centre, float radius) {
    using Kind = SpatialGrid::Shape::Kind;
    switch (s.kind) {
        case Kind::Sphere: {
            const Vec3 d = centre - s.a;
            const float reach = radius + s.radius;
            return glm::dot(d, d) <= reach * reach;
        }
        case Kind::Capsule: {
            const float reach = radius + s.radius;
            return SegmentDistanceSquared(centre, s.a, s.b) <= reach * reach;
        }
        case Kind::Box: {
            // The sphere's centre in the box's axes, then the box point nearest it.
            const Vec3 local = toBox * (centre - s.a);
            // A centre inside the box is its own nearest point, so the distance is zero and a
            // sphere of any radius touches.
            const Vec3 nearest = glm::clamp(local, -s.halfExtents, s.halfExtents);
            const Vec3 d = local - nearest;
            return glm::dot(d, d) <= radius * radius;
        }
    }
    return false;
}

// The conjugate undoes a rotation only at unit length, hence the normalize. Insert stores the
// result in the item so queries need not work it out again.
Quat ToBox(const SpatialGrid::Shape& s) {
    return s.kind == SpatialGrid::Shape::Kind::Box ? glm::conjugate(glm::normalize(s.rotation)) : IdentityQuat();
}

// Equal edges count as meeting, in step with Touches; a strict test here would drop shapes that
// just touch.
bool BoundsMeet(const Vec3& minA, const Vec3& maxA, const Vec3& minB, const Vec3& maxB) {
    return minA.x <= maxB.x && maxA.x >= minB.x && minA.y <= maxB.y && maxA.y >= minB.y && minA.z <= maxB.z &&
           maxA.z >= minB.z;
}

}  // namespace

SpatialGrid::Shape SpatialGrid::Shape::Box(const Vec3& centre, const Quat& rotation, const Vec3& halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.a = centre;
    s.b = centre;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    return s;
}

SpatialGrid::Shape SpatialGrid::Shape::Sphere(const Vec3& centre, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.a = centre;
    s.b = centre;
    s.radius = radius;
    return s;
}

SpatialGrid::Shape SpatialGrid::Shape::Capsule(const Vec3& end0, const Vec3& end1, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.a = end0;
    s.b = end1;
    s.radius = radius;
    return s;
}

// A cell size that is zero, negative or not finite falls back to the default. The inverse is taken
// from the member, not the argument, so cellSize_ has to be declared before inverseCell_.
SpatialGrid::SpatialGrid(float cellSize)
    : cellSize_(std::isfinite(cellSize) && cellSize > 0.0f ? cellSize : kDefaultCellSize),
      inverseCell_(1.0f / cellSize_) {}

SpatialGrid::CellRange SpatialGrid::RangeOf(const Vec3& min, const Vec3& max) const {
    const auto cell = [this](float v) {
        // Clamping comes before the cast, as converting a float too large for an int is undefined.
        // Floor keeps cells even across zero: with a cell size of 4, -1 gives -0.25 and lands in
        // cell -1, where truncation would give 0.
        return static_cast<int>(std::floor(std::clamp(v * inverseCell_, -kCellLimit, kCellLimit)));
    };
    return {cell(min.x), cell(min.z), cell(max.x), cell(max.z)};
}

namespace {

std::size_t SlotOf(std::uint64_t key, std::size_t tableMask) {
    // The low half of the product depends on z alone; shifting it away leaves bits that x affects
    // too. The mask works only for a table size that is a power of two.
    return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & tableMask;
}

}  // namespace

void SpatialGrid::GrowCellTable() {
    std::vector<CellSlot> old = std::move(cellTable_);
    // Starting at 64 and doubling keeps the size a power of two. Slots hold indices into cells_,
    // so the cells themselves stay where they are.
    cellTable_.assign(std::max<std::size_t>(64, old.size() * 2), CellSlot{});
    const std::size_t mask = cellTable_.size() - 1;
    for (const CellSlot& slot : old) {
        if (slot.cell == kNoCell) continue;
        std::size_t i = SlotOf(slot.key, mask);
        while (cellTable_[i].cell != kNoCell) i = (i + 1) & mask;
        cellTable_[i] = slot;
    }
}

SpatialGrid::Cell& SpatialGrid::CellAt(int x, int z) {
    // Runs before the lookup, so the table is never empty below and a free slot always ends the
    // probing. A table of 64 grows on a call made with 32 cells present, since 33 * 2 exceeds 64.
    if ((cells_.size() + 1) * 2 > cellTable_.size()) GrowCellTable();  // at most half full
    const std::uint64_t key = CellKey(x, z);
    const std::size_t mask = cellTable_.size() - 1;
    std::size_t i = SlotOf(key, mask);
    while (cellTable_[i].cell != kNoCell) {
        if (cellTable_[i].key == key) return cells_[cellTable_[i].cell];
        i = (i + 1) & mask;
    }
    cellTable_[i] = {key, static_cast<std::uint32_t>(cells_.size())};
    return cells_.emplace_back();
}

// Unlike CellAt it adds nothing, so a query over empty ground creates no cells. Stopping at the
// first free slot is sound because slots are never freed one by one, only all together in Clear.
const SpatialGrid::Cell* SpatialGrid::FindCell(int x, int z) const {
    if (cellTable_.empty()) return nullptr;
    const std::uint64_t key = CellKey(x, z);
    const std::size_t mask = cellTable_.size() - 1;
    for (std::size_t i = SlotOf(key, mask); cellTable_[i].cell != kNoCell; i = (i + 1) & mask) {
        if (cellTable_[i].key == key) return &cells_[cellTable_[i].cell];
    }
    return nullptr;
}

void SpatialGrid::Link(std::uint32_t index) {
    Item& item = items_[index];
    const CellRange r = RangeOf(item.boundsMin, item.boundsMax);
    // A span of cells 0 to 7 is still linked, 0 to 8 is oversized, so one item enters at most 8 by
    // 8 cells.
    if (r.x1 - r.x0 >= kMaxCellSpan || r.z1 - r.z0 >= kMaxCellSpan) {
        item.oversized = true;
        oversized_.push_back(index);
        return;
    }
    item.oversized = false;
    item.cellX0 = r.x0;
    item.cellZ0 = r.z0;
    item.cellX1 = r.x1;
    item.cellZ1 = r.z1;
    for (int x = r.x0; x <= r.x1; ++x) {
        for (int z = r.z0; z <= r.z1; ++z) {
            Cell& cell = CellAt(x, z);
            cell.items.push_back(index);
            // Lets Visit skip a whole cell when none of its layers are asked for.
            cell.layers |= item.entry.layers;
        }
    }
}

void SpatialGrid::Unlink(std::uint32_t index) {
    Item& item = items_[index];
    // Filling the gap with the last index changes the list's order, which OverlapSphere's sort
    // makes harmless.
    const auto drop = [index](std::vector<std::uint32_t>& list) {
        const auto found = std::find(list.begin(), list.end(), index);
        if (found == list.end()) return;
        *found = list.back();
        list.pop_back();
    };
    if (item.oversized) {
        drop(oversized_);
        item.oversized = false;
        return;
    }
    // Walks the range stored by Link rather than one worked out from the bounds.
    for (int x = item.cellX0; x <= item.cellX1; ++x) {
        for (int z = item.cellZ0; z <= item.cellZ1; ++z) {
            Cell& cell = CellAt(x, z);
            drop(cell.items);
            // Layer bits are dropped only with the last item, so a cell may claim layers that have
            // left. That costs a needless look, never a missed shape.
            if (cell.items.empty()) cell.layers = 0;
        }
    }
    // Leaves an empty range, so unlinking again would visit no cells.
    item.cellX1 = item.cellX0 - 1;
}

// Adds an entry or replaces the one with the same key. An invalid shape also removes what the key
// held before, so no stale shape stays behind to be found.
bool SpatialGrid::Insert(const Entry& entry) {
    if (!Valid(entry.shape)) {
        Remove(entry.key);
        return false;
    }
    Vec3 min, max;
    BoundsOf(entry.shape, min, max);

    const auto found = index_.find(entry.key);
    if (found != index_.end()) {
        const std::uint32_t index = found->second;
        Item& item = items_[index];
        const CellRange before = RangeOf(item.boundsMin, item.boundsMax);
        const CellRange after = RangeOf(min, max);
        const bool sameLayers = item.entry.layers == entry.layers;  // the cells' layer sets still hold
        item.entry = entry;
        item.toBox = ToBox(entry.shape);
        const bool sameCells =
            before.x0 == after.x0 && before.z0 == after.z0 && before.x1 == after.x1 && before.z1 == after.z1;
        // The common small move: the cell lists are still right, and only the bounds need
        // refreshing. A change of layers must relink, because Link is what adds the new bits to
        // the cells.
        if (sameCells && sameLayers) {
            item.boundsMin = min;
            item.boundsMax = max;
            return true;
        }
        Unlink(index);
        item.boundsMin = min;
        item.boundsMax = max;
        Link(index);
        return true;
    }

    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(items_.size());
        items_.emplace_back();
    }
    Item& item = items_[index];
    item.entry = entry;
    item.toBox = ToBox(entry.shape);
    item.boundsMin = min;
    item.boundsMax = max;
    item.alive = true;
    // A reused slot may still carry an old mark; zero is a number NextVisit never returns.
    item.visited = 0;
    index_.emplace(entry.key, index);
    Link(index);
    return true;
}

void SpatialGrid::Remove(std::uint64_t key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return;
    const std::uint32_t index = found->second;
    // Must come before the slot is freed, or its next owner would be listed in cells it does not
    // cover.
    Unlink(index);
    items_[index].alive = false;
    free_.push_back(index);
    index_.erase(found);
}

void SpatialGrid::Clear() {
    items_.clear();
    free_.clear();
    index_.clear();
    cells_.clear();
    cellTable_.clear();
    oversized_.clear();
    visit_ = 0;
}

std::uint32_t SpatialGrid::NextVisit() const {
    // Starting a query takes one new number instead of clearing every item's mark.
    if (++visit_ == 0) {  // wrapped: forget every old mark once
        for (const Item& item : items_) item.visited = 0;
        visit_ = 1;
    }
    return visit_;
}

template <class Take>
void SpatialGrid::Visit(const Vec3& centre, float radius, std::uint32_t mask, bool hitTriggers, Take take) const {
    // A bad sphere, an empty mask or an empty grid ends here without calling take.
    if (!Finite(centre) || !(radius >= 0.0f) || !std::isfinite(radius) || mask == 0 || index_.empty()) return;
    const Vec3 min = centre - Vec3(radius);
    const Vec3 max = centre + Vec3(radius);
    const std::uint32_t visit = NextVisit();
    // False once `take` asks to stop.
    const auto consider = [&](std::uint32_t index) {
        const Item& item = items_[index];
        // An item sits in several cells but is judged once per query. The mark is set before the
        // filters, so rejected items are not tested again either.
        if (item.visited == visit) return true;
        item.visited = visit;
        const Entry& e = item.entry;
        if ((e.layers & mask) == 0 || (e.isTrigger && !hitTriggers)) return true;
        if (!BoundsMeet(min, max, item.boundsMin, item.boundsMax) || !Touches(e.shape, item.toBox, centre, radius))
            return true;
        return take(item);
    };

    const CellRange r = RangeOf(min, max);
    // The slot count includes freed ones, hence the alive test in the scan. This path reaches
    // oversized items too, so it can return without reading their list.
    if (r.count() > static_cast<long long>(items_.size())) {
        // Reaching over more cells than there are entries: scanning them all is cheaper.
        for (std::uint32_t i = 0; i < items_.size(); ++i) {
            if (items_[i].alive && !consider(i)) return;
        }
        return;
    }
    for (const std::uint32_t index : oversized_) {
        if (!consider(index)) return;
    }
    // Only the cells the sphere's circle on the ground reaches (all of the
    // range out where the cell coordinates are clamped).
    const bool trim = std::abs(centre.x * inverseCell_) + float(r.x1 - r.x0) < kCellLimit - 2.0f &&
                      std::abs(centre.z * inverseCell_) + float(r.z1 - r.z0) < kCellLimit - 2.0f;
    const float radius2 = trim ? radius * radius : kGridFar;
    for (int x = r.x0; x <= r.x1; ++x) {
        const float cellX = float(x) * cellSize_;
        // Gap along X between the centre and the cell, zero when the centre lies within it. With a
        // cell size of 4 and the centre at 5, cell 2 starts at 8 and gives 3, while cell 0 ends at
        // 4 and gives 1.
        const float dx = std::max({cellX - centre.x, centre.x - (cellX + cellSize_), 0.0f});
        for (int z = r.z0; z <= r.z1; ++z) {
            const float cellZ = float(z) * cellSize_;
            const float dz = std::max({cellZ - centre.z, centre.z - (cellZ + cellSize_), 0.0f});
            if (dx * dx + dz * dz > radius2) continue;
            const Cell* cell = FindCell(x, z);
            if (!cell || (cell->layers & mask) == 0) continue;
            for (const std::uint32_t index : cell->items) {
                if (!consider(index)) return;
            }
        }
    }
}

bool SpatialGrid::CheckSphere(const Vec3& centre, float radius, std::uint32_t mask, bool hitTriggers) const {
    bool found = false;
    Visit(centre, radius, mask, hitTriggers, [&found](const Item&) {
        found = true;
        // One match is enough, so returning false ends the visit.
        return false;
    });
    return found;
}

void SpatialGrid::OverlapSphere(const Vec3& centre, float radius, std::uint32_t mask, bool hitTriggers,
                                std::vector<std::uint64_t>& keys) const {
    keys.clear();
    hits_.clear();
    Visit(centre, radius, mask, hitTriggers, [this](const Item& item) {
        hits_.push_back({item.entry.order, item.entry.key});
        return true;
    });
    // Cells yield items in an order that depends on past moves; sorting by order, then key, makes
    // the result repeatable.
    std::sort(hits_.begin(), hits_.end(),
              [](const Hit& a, const Hit& b) { return a.order != b.order ? a.order < b.order : a.key < b.key; });
    for (const Hit& hit : hits_) keys.push_back(hit.key);
}

}  // namespace engine
