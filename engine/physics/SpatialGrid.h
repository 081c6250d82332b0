#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// World-space shapes in hashed columns of the ground plane (X and Z; a level
// is far wider than it is tall), for the many radius questions of a frame.
// Moving an entry only touches the cells it leaves and enters; shapes wider
// than a few cells sit in a list every query checks. Queries reuse their
// scratch buffers, so they allocate nothing once warmed up; they are not safe
// to run from two threads at once.
class SpatialGrid {
public:
    struct Shape {
        enum class Kind : std::uint8_t { Box, Sphere, Capsule };
        Kind kind = Kind::Sphere;
        Vec3 a{0.0f};                    // centre; a capsule's first segment end
        Vec3 b{0.0f};                    // a capsule's second segment end
        Quat rotation = IdentityQuat();  // a box's
        Vec3 halfExtents{0.0f};          // a box's
        float radius = 0.0f;             // a sphere's or capsule's

        static Shape Box(const Vec3& centre, const Quat& rotation, const Vec3& halfExtents);
        static Shape Sphere(const Vec3& centre, float radius);
        static Shape Capsule(const Vec3& end0, const Vec3& end1, float radius);
    };

    struct Entry {
        std::uint64_t key = 0;
        std::uint32_t layers = 0;  // bit n for layer n
        bool isTrigger = false;
        std::uint64_t order = 0;  // overlaps come out sorted by it
        Shape shape;
    };

    static constexpr float kDefaultCellSize = 8.0f;  // about the radius of the common questions

    explicit SpatialGrid(float cellSize = kDefaultCellSize);

    // Adds the entry, or moves and reshapes the one of the same key. A shape
    // with a value that is not finite, or a negative size, is refused: false,
    // and any entry of that key is removed (its old place no longer holds).
    bool Insert(const Entry& entry);
    void Remove(std::uint64_t key);
    void Clear();
    std::size_t size() const { return index_.size(); }
    float cellSize() const { return cellSize_; }

    // Whether a sphere touches any entry of the mask's layers (triggers only
    // when asked for). A negative or non-finite radius or centre finds nothing.
    bool CheckSphere(const Vec3& centre, float radius, std::uint32_t mask, bool hitTriggers = false) const;
    // The keys of the entries the sphere touches, each once, by order key
    // (then key). `keys` is cleared first.
    void OverlapSphere(const Vec3& centre, float radius, std::uint32_t mask, bool hitTriggers,
                       std::vector<std::uint64_t>& keys) const;

private:
    struct Item {
        Entry entry;
        Quat toBox = IdentityQuat();  // world to a box's own axes
        Vec3 boundsMin{0.0f};
        Vec3 boundsMax{0.0f};
        int cellX0 = 0, cellZ0 = 0, cellX1 = -1, cellZ1 = -1;  // empty range: not in cells
        bool oversized = false;
        bool alive = false;
        mutable std::uint32_t visited = 0;
    };
    struct CellRange {
        int x0, z0, x1, z1;
        long long count() const { return (long long)(x1 - x0 + 1) * (z1 - z0 + 1); }
    };
    struct Cell {
        std::vector<std::uint32_t> items;
        std::uint32_t layers = 0;  // every layer of its items, or more (cleared when it empties)
    };
    struct CellSlot {
        std::uint64_t key = 0;
        std::uint32_t cell = kNoCell;
    };
    static constexpr std::uint32_t kNoCell = 0xFFFFFFFFu;
    struct Hit {
        std::uint64_t order;
        std::uint64_t key;
    };

    CellRange RangeOf(const Vec3& min, const Vec3& max) const;
    void Link(std::uint32_t index);
    void Unlink(std::uint32_t index);
    Cell& CellAt(int x, int z);  // made when missing
    const Cell* FindCell(int x, int z) const;
    void GrowCellTable();
    std::uint32_t NextVisit() const;
    // Calls `take(item)` for each wanted entry the sphere touches, once,
    // until it returns false.
    template <class Take>
    void Visit(const Vec3& centre, float radius, std::uint32_t mask, bool hitTriggers, Take take) const;

    float cellSize_;
    float inverseCell_;
    std::vector<Item> items_;
    std::vector<std::uint32_t> free_;
    std::unordered_map<std::uint64_t, std::uint32_t> index_;  // key -> item
    // Cells by coordinates: open addressing over a power-of-two table. Cells
    // stay once made, so moving back and forth allocates nothing.
    std::vector<Cell> cells_;
    std::vector<CellSlot> cellTable_;
    std::vector<std::uint32_t> oversized_;
    mutable std::uint32_t visit_ = 0;
    mutable std::vector<Hit> hits_;
};

}  // namespace engine
