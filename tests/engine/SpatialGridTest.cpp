/*
 * Puts shapes into a SpatialGrid and checks which of them sphere queries find, and in what order.
 * GridEntry builds what goes in, and GridOverlap runs the listing query, which some tests set
 * against CheckSphere's plain yes or no. The last test keeps a plain list beside the grid, changes
 * both in step and judges each query by GridBruteDistance run over that list. A key is an entry's
 * identity: inserting a known key replaces the old entry, and results come sorted by order, then
 * by key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "engine/physics/SpatialGrid.h"
#include "engine/runtime/Random.h"

namespace {

using engine::Quat;
using engine::SpatialGrid;
using engine::Vec3;
using GridShape = SpatialGrid::Shape;
using GridKeys = std::vector<std::uint64_t>;

constexpr float kGridNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kGridInf = std::numeric_limits<float>::infinity();
constexpr std::uint32_t kGridEveryLayer = 0xFFFFFFFFu;

SpatialGrid::Entry GridEntry(std::uint64_t key, const GridShape& shape, std::uint32_t layers = 1u, bool trigger = false,
                             std::uint64_t order = 0) {
    SpatialGrid::Entry e;
    e.key = key;
    e.layers = layers;
    e.isTrigger = trigger;
    // Zero stands for "no order given" and falls back to the key, so entries made without an order
    // come out in key order. An order of exactly zero can't be asked for through this helper.
    e.order = order == 0 ? key : order;
    e.shape = shape;
    return e;
}

GridKeys GridOverlap(const SpatialGrid& grid, const Vec3& centre, float radius, std::uint32_t mask = kGridEveryLayer,
                     bool triggers = false) {
    // Were the query to append rather than replace, 999 would stay in front and every comparison
    // with an exact list would fail.
    GridKeys keys{999};  // stale content must go
    grid.OverlapSphere(centre, radius, mask, triggers, keys);
    return keys;
}

Quat GridAxisTurn(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// Touching counts as overlapping: a sphere of radius 1 and a query of radius 2 meet at a distance
// of 3, while 1.99 misses. Where the exact distance is irrational, the radii lie slightly to
// either side of it.
TEST(SpatialGrid, EachShapeKindMeetsTheSphereExactlyAtItsBoundary) {
    const float root2 = std::sqrt(2.0f);
    struct Case {
        const char* name;
        GridShape shape;
        Vec3 centre;
        float radius;
        bool touches;
    };
    // A box is measured to its nearest point, not to its bounds: from (2, 2, 0) to the edge at (1,
    // 1, 0) it is sqrt(2), about 1.41421, so 1.4 misses and 1.4143 touches. The capsule's diagonal
    // cases take its radius off the same length: from (5, 0, 1) to the end at (4, 0, 0) is
    // 1.41421, less 1 leaves 0.41421, between 0.41 and 0.4143.
    const Case cases[] = {
        {"spheres just touching", GridShape::Sphere({0, 0, 0}, 1.0f), {3, 0, 0}, 2.0f, true},
        {"spheres just apart", GridShape::Sphere({0, 0, 0}, 1.0f), {3, 0, 0}, 1.99f, false},
        {"sphere of radius zero", GridShape::Sphere({5, 0, 5}, 0.0f), {5, 0, 6}, 1.0f, true},
        {"probe of radius zero inside", GridShape::Sphere({0, 0, 0}, 1.0f), {0.5f, 0, 0}, 0.0f, true},
        {"box face just touching",
         GridShape::Box({0, 0, 0}, engine::IdentityQuat(), {1, 1, 1}),
         {2.5f, 0, 0},
         1.5f,
         true},
        {"box face just apart",
         GridShape::Box({0, 0, 0}, engine::IdentityQuat(), {1, 1, 1}),
         {2.5f, 0, 0},
         1.49f,
         false},
        {"box edge: near its bounds, apart",
         GridShape::Box({0, 0, 0}, engine::IdentityQuat(), {1, 1, 1}),
         {2, 2, 0},
         1.4f,
         false},
        {"box edge touching", GridShape::Box({0, 0, 0}, engine::IdentityQuat(), {1, 1, 1}), {2, 2, 0}, 1.4143f, true},
        {"probe inside the box",
         GridShape::Box({10, 0, 10}, engine::IdentityQuat(), {3, 1, 3}),
         {11, 0, 9},
         0.1f,
         true},
        // Turned 45 degrees about up: corners on the axes at sqrt(2).
        {"turned box corner touching",
         GridShape::Box({0, 0, 0}, GridAxisTurn(45, {0, 1, 0}), {1, 1, 1}),
         {root2 + 1.0f, 0, 0},
         1.001f,
         true},
        {"turned box corner apart",
         GridShape::Box({0, 0, 0}, GridAxisTurn(45, {0, 1, 0}), {1, 1, 1}),
         {root2 + 1.0f, 0, 0},
         0.999f,
         false},
        // Inside the turned box's bounds but off its slanted face (0.697 away).
        {"turned box, inside its bounds, apart",
         GridShape::Box({0, 0, 0}, GridAxisTurn(45, {0, 1, 0}), {1, 1, 1}),
         {1.2f, 0, 1.2f},
         0.69f,
         false},
        {"turned box slanted face touching",
         GridShape::Box({0, 0, 0}, GridAxisTurn(45, {0, 1, 0}), {1, 1, 1}),
         {1.2f, 0, 1.2f},
         0.70f,
         true},
        // Tipped onto its side: the long axis now points up.
        {"tipped box top touching",
         GridShape::Box({0, 0, 0}, GridAxisTurn(90, {0, 0, 1}), {2, 0.5f, 0.5f}),
         {0, 3, 0},
         1.001f,
         true},
        {"tipped box side apart",
         GridShape::Box({0, 0, 0}, GridAxisTurn(90, {0, 0, 1}), {2, 0.5f, 0.5f}),
         {1.5f, 0, 0},
         0.999f,
         false},
        {"tipped box side touching",
         GridShape::Box({0, 0, 0}, GridAxisTurn(90, {0, 0, 1}), {2, 0.5f, 0.5f}),
         {1.5f, 0, 0},
         1.001f,
         true},
        {"capsule side just touching", GridShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), {1.5f, 1, 0}, 1.0f, true},
        {"capsule side just apart", GridShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), {1.5f, 1, 0}, 0.99f, false},
        {"capsule cap just touching", GridShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), {0, 3.5f, 0}, 1.0f, true},
        {"capsule cap just apart", GridShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), {0, 3.5f, 0}, 0.99f, false},
        {"capsule beyond its end, diagonal, apart",
         GridShape::Capsule({0, 0, 0}, {4, 0, 0}, 1.0f),
         {5, 0, 1},
         0.41f,
         false},
        {"capsule beyond its end, diagonal, touching",
         GridShape::Capsule({0, 0, 0}, {4, 0, 0}, 1.0f),
         {5, 0, 1},
         0.4143f,
         true},
        {"capsule of one point", GridShape::Capsule({2, 0, 2}, {2, 0, 2}, 1.0f), {2, 0, 4}, 1.0f, true},
    };
    // The cell size may change how a query searches but not what it answers, so the whole table
    // runs with small, middling and very large cells.
    for (const float cell : {0.5f, 4.0f, 50.0f}) {
        for (const Case& c : cases) {
            SpatialGrid grid(cell);
            ASSERT_TRUE(grid.Insert(GridEntry(7, c.shape))) << c.name;
            EXPECT_EQ(grid.CheckSphere(c.centre, c.radius, kGridEveryLayer), c.touches) << c.name << ", cell " << cell;
            EXPECT_EQ(GridOverlap(grid, c.centre, c.radius), c.touches ? GridKeys{7} : GridKeys{})
                << c.name << ", cell " << cell;
        }
    }
}

// All five spheres are in reach of the query, since even those centred 1 away have radius 1 and so
// touch the origin. Distance therefore never decides here, only the layers and the trigger flag.
TEST(SpatialGrid, LayerMaskAndTriggerFlagFilterWhatIsFound) {
    SpatialGrid grid;
    grid.Insert(GridEntry(1, GridShape::Sphere({0, 0, 0}, 1), 1u << 0));
    grid.Insert(GridEntry(2, GridShape::Sphere({1, 0, 0}, 1), 1u << 1));
    grid.Insert(GridEntry(3, GridShape::Sphere({0, 0, 1}, 1), 1u << 1, true));
    // One bit shared with the mask is enough, so this entry answers to bit 2 as well as to bit 5.
    grid.Insert(GridEntry(4, GridShape::Sphere({0, 1, 0}, 1), (1u << 2) | (1u << 5)));
    grid.Insert(GridEntry(5, GridShape::Sphere({0, 0, 0}, 1), 0u));  // on no layer: never found
    struct Case {
        std::uint32_t mask;
        bool triggers;
        GridKeys expected;
    };
    const Case cases[] = {
        {kGridEveryLayer, false, {1, 2, 4}},
        {kGridEveryLayer, true, {1, 2, 3, 4}},
        {1u << 1, false, {2}},
        {1u << 1, true, {2, 3}},
        {1u << 5, false, {4}},
        {(1u << 0) | (1u << 2), true, {1, 4}},
        {1u << 9, true, {}},
        {0u, true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridOverlap(grid, {0, 0, 0}, 0.5f, c.mask, c.triggers), c.expected) << "mask " << c.mask;
        EXPECT_EQ(grid.CheckSphere({0, 0, 0}, 0.5f, c.mask, c.triggers), !c.expected.empty()) << "mask " << c.mask;
    }
}

TEST(SpatialGrid, OverlapsComeOutByOrderKeyWhateverTheInsertionOrderAndCells) {
    engine::RandomSource random(11);
    for (const float cell : {0.25f, 1.0f, 4.0f, 100.0f}) {
        std::vector<std::uint64_t> orders(40);
        std::iota(orders.begin(), orders.end(), 100);
        // A shuffle from the back: each slot swaps with itself or an earlier one. The index relies
        // on the integer Range leaving out its upper end; at i = 40 it has to stay within 0 to 39.
        for (std::size_t i = orders.size(); i > 1; --i)
            std::swap(orders[i - 1], orders[std::size_t(random.Range(0, int(i)))]);
        SpatialGrid grid(cell);
        std::vector<std::pair<std::uint64_t, std::uint64_t>> byOrder;  // order, key
        for (std::size_t i = 0; i < orders.size(); ++i) {
            // The first entry gets 1000 + 40 * 3 = 1120 and the last 1003, so keys fall as
            // insertion goes on while the orders are shuffled.
            const std::uint64_t key = 1000 + (orders.size() - i) * 3;  // keys run against the orders
            const Vec3 at{random.Range(-5.0f, 5.0f), random.Range(-1.0f, 1.0f), random.Range(-5.0f, 5.0f)};
            grid.Insert(GridEntry(key, GridShape::Sphere(at, 0.3f), 1u, false, orders[i]));
            byOrder.push_back({orders[i], key});
        }
        std::sort(byOrder.begin(), byOrder.end());
        GridKeys expected;
        for (const auto& [order, key] : byOrder) expected.push_back(key);
        // Radius 10 takes in all 40 spheres, as a centre lies at most sqrt(25 + 1 + 25), about
        // 7.14, away.
        EXPECT_EQ(GridOverlap(grid, {0, 0, 0}, 10.0f), expected) << "cell " << cell;
    }
}

// Entries 9 and 3 share order 5, so the smaller key goes first although it was inserted later; 6
// leads both because its order is 1.
TEST(SpatialGrid, EqualOrderKeysFallBackToTheKey) {
    SpatialGrid grid;
    grid.Insert(GridEntry(9, GridShape::Sphere({0, 0, 0}, 1), 1u, false, 5));
    grid.Insert(GridEntry(3, GridShape::Sphere({20, 0, 0}, 1), 1u, false, 5));
    grid.Insert(GridEntry(6, GridShape::Sphere({-20, 0, 0}, 1), 1u, false, 1));
    EXPECT_EQ(GridOverlap(grid, {0, 0, 0}, 25.0f), (GridKeys{6, 3, 9}));
}

// Changes entry 1 again and again by inserting its key anew, and asks at old and new places. Entry
// 2 stays put, to show that nothing else is touched.
TEST(SpatialGrid, MovingAnEntryMovesWhereItIsFound) {
    SpatialGrid grid(4.0f);
    grid.Insert(GridEntry(1, GridShape::Sphere({0, 0, 0}, 0.5f)));
    grid.Insert(GridEntry(2, GridShape::Sphere({1, 0, 0}, 0.5f)));
    EXPECT_EQ(GridOverlap(grid, {0, 0, 0}, 0.1f), GridKeys{1});

    // Far away, into other cells.
    grid.Insert(GridEntry(1, GridShape::Sphere({60, 0, -30}, 0.5f)));
    EXPECT_EQ(grid.size(), 2u);
    EXPECT_EQ(GridOverlap(grid, {0, 0, 0}, 0.1f), GridKeys{});
    EXPECT_EQ(GridOverlap(grid, {60, 0, -30}, 0.1f), GridKeys{1});
    // A little, within its cell: the exact shape still follows.
    grid.Insert(GridEntry(1, GridShape::Sphere({61, 0, -30}, 0.5f)));
    // The sphere now spans 60.5 to 61.5, and a query at 60 reaches only 60.1. This catches an
    // update that keeps the old shape because the cells stayed the same.
    EXPECT_FALSE(grid.CheckSphere({60, 0, -30}, 0.1f, kGridEveryLayer));
    EXPECT_TRUE(grid.CheckSphere({61.5f, 0, -30}, 0.1f, kGridEveryLayer));
    // Put on another layer where it stands.
    grid.Insert(GridEntry(1, GridShape::Sphere({61, 0, -30}, 0.5f), 1u << 6));
    EXPECT_EQ(GridOverlap(grid, {61, 0, -30}, 0.1f, 1u << 6), GridKeys{1});
    EXPECT_EQ(GridOverlap(grid, {61, 0, -30}, 0.1f, 1u), GridKeys{});
    // Reshaped into another kind, layer and trigger flag.
    grid.Insert(GridEntry(1, GridShape::Box({61, 0, -30}, engine::IdentityQuat(), {3, 1, 3}), 1u << 3, true));
    EXPECT_EQ(GridOverlap(grid, {63.5f, 0, -32.5f}, 0.1f, 1u << 3, true), GridKeys{1});
    EXPECT_EQ(GridOverlap(grid, {63.5f, 0, -32.5f}, 0.1f, 1u << 3, false), GridKeys{});
    EXPECT_EQ(GridOverlap(grid, {63.5f, 0, -32.5f}, 0.1f, 1u, true), GridKeys{});
    // Grown to oversized and back.
    grid.Insert(GridEntry(1, GridShape::Sphere({0, 0, 0}, 200.0f)));
    EXPECT_EQ(GridOverlap(grid, {150, 0, 0}, 0.1f), GridKeys{1});
    grid.Insert(GridEntry(1, GridShape::Sphere({-40, 0, 0}, 1.0f)));
    EXPECT_EQ(GridOverlap(grid, {150, 0, 0}, 0.1f), GridKeys{});
    EXPECT_EQ(GridOverlap(grid, {-40, 0, 0}, 0.1f), GridKeys{1});
    EXPECT_EQ(GridOverlap(grid, {0, 0, 0}, 100.0f), (GridKeys{1, 2}));
}

// Reuse of slots can't be seen from here. What is checked is that later entries come out under
// their own keys and at their own places, with nothing left of the removed ones.
TEST(SpatialGrid, RemovedEntriesAreNoLongerFoundAndTheirSlotsAreReused) {
    SpatialGrid grid(2.0f);
    grid.Insert(GridEntry(1, GridShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f)));
    grid.Insert(GridEntry(2, GridShape::Box({0, 0, 0}, engine::IdentityQuat(), {0.5f, 0.5f, 0.5f})));
    grid.Insert(GridEntry(3, GridShape::Sphere({0, 0, 0}, 500.0f)));  // oversized
    grid.Remove(1);
    grid.Remove(3);
    grid.Remove(42);  // unknown: nothing happens
    EXPECT_EQ(grid.size(), 1u);
    EXPECT_EQ(GridOverlap(grid, {0, 0, 0}, 1.0f), GridKeys{2});
    EXPECT_EQ(GridOverlap(grid, {300, 0, 0}, 1.0f), GridKeys{});
    grid.Insert(GridEntry(4, GridShape::Sphere({30, 0, 0}, 1.0f)));
    grid.Insert(GridEntry(1, GridShape::Sphere({0, 0, 0}, 1.0f)));
    EXPECT_EQ(grid.size(), 3u);
    EXPECT_EQ(GridOverlap(grid, {0, 0, 0}, 1.0f), (GridKeys{1, 2}));
    EXPECT_EQ(GridOverlap(grid, {30, 0, 0}, 0.5f), GridKeys{4});
    grid.Clear();
    EXPECT_EQ(grid.size(), 0u);
    EXPECT_EQ(GridOverlap(grid, {0, 0, 0}, 100.0f), GridKeys{});
    grid.Insert(GridEntry(5, GridShape::Sphere({0, 0, 0}, 1.0f)));
    EXPECT_EQ(GridOverlap(grid, {0, 0, 0}, 100.0f), GridKeys{5});
}

TEST(SpatialGrid, AnEntryOverManyCellsIsReportedOnce) {
    SpatialGrid grid(1.0f);
    // Turned by 30 degrees, the box reaches 3 * (cos 30 + sin 30), about 4.1, from its centre
    // along x and z, so it lies over many cells of size 1.
    grid.Insert(GridEntry(1, GridShape::Box({0, 0, 0}, GridAxisTurn(30, {0, 1, 0}), {3, 1, 3})));  // some cells
    grid.Insert(GridEntry(2, GridShape::Capsule({-50, 0, 0}, {50, 0, 0}, 0.5f)));                  // oversized
    grid.Insert(GridEntry(3, GridShape::Sphere({0, 0, 0}, 3.5f)));
    for (const float radius : {1.0f, 5.0f, 40.0f, 400.0f})
        EXPECT_EQ(GridOverlap(grid, {0.5f, 0, 0.5f}, radius), (GridKeys{1, 2, 3})) << radius;
}

TEST(SpatialGrid, BadQueriesFindNothing) {
    SpatialGrid grid;
    grid.Insert(GridEntry(1, GridShape::Sphere({0, 0, 0}, 1.0f)));
    struct Case {
        Vec3 centre;
        float radius;
    };
    // An infinite radius would cover everything, yet it counts as bad and finds nothing. NaN
    // compares false with any number, so a plain "radius < 0" test would let it through.
    const Case cases[] = {
        {{0, 0, 0}, -0.5f},       {{0, 0, 0}, kGridNaN},    {{0, 0, 0}, kGridInf},
        {{kGridNaN, 0, 0}, 1.0f}, {{0, kGridInf, 0}, 1.0f}, {{0, 0, -kGridInf}, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(grid.CheckSphere(c.centre, c.radius, kGridEveryLayer, true));
        EXPECT_EQ(GridOverlap(grid, c.centre, c.radius, kGridEveryLayer, true), GridKeys{});
    }
    // Far beyond any level, still no crash and the right answer.
    grid.Insert(GridEntry(2, GridShape::Sphere({1e30f, 0, -1e30f}, 1.0f)));
    // At 1e30 neighbouring floats are far more than 1 apart, so adding the radius to the centre
    // changes nothing. The sphere is still found because both centres are equal and their distance
    // is zero.
    EXPECT_EQ(GridOverlap(grid, {1e30f, 0, -1e30f}, 1.0f), GridKeys{2});
    EXPECT_EQ(GridOverlap(grid, {0, 0, 0}, 1.0f), GridKeys{1});
}

// A refused insert isn't neutral: Insert returns false, and if the key was known its old entry
// goes too, so it can't be found at its former place.
TEST(SpatialGrid, BadShapesAreRefusedAndTakeTheOldEntryOut) {
    const GridShape bad[] = {
        GridShape::Sphere({0, 0, 0}, -1.0f),
        GridShape::Sphere({kGridNaN, 0, 0}, 1.0f),
        GridShape::Sphere({0, 0, 0}, kGridInf),
        GridShape::Capsule({0, 0, 0}, {0, kGridNaN, 0}, 1.0f),
        GridShape::Box({0, 0, 0}, engine::IdentityQuat(), {1, -1, 1}),
        GridShape::Box({0, 0, 0}, Quat(0, 0, 0, 0), {1, 1, 1}),
        GridShape::Box({0, 0, 0}, Quat(kGridNaN, 0, 0, 0), {1, 1, 1}),
    };
    for (const GridShape& shape : bad) {
        SpatialGrid grid;
        grid.Insert(GridEntry(1, GridShape::Sphere({0, 0, 0}, 1.0f)));
        grid.Insert(GridEntry(2, GridShape::Sphere({0, 0, 0}, 1.0f)));
        // Key 1 is known and must lose its entry; key 3 is new and must not gain one. Only entry 2
        // is left, which stood in the very same place as entry 1.
        EXPECT_FALSE(grid.Insert(GridEntry(1, shape)));
        EXPECT_FALSE(grid.Insert(GridEntry(3, shape)));
        EXPECT_EQ(grid.size(), 1u);
        EXPECT_EQ(GridOverlap(grid, {0, 0, 0}, 5.0f), GridKeys{2});
    }
}

// An independent exact test: signed distances along the box's world axes.
float GridBruteDistance(const GridShape& s, const Vec3& p) {
    switch (s.kind) {
        case GridShape::Kind::Sphere: return std::max(0.0f, glm::distance(p, s.a) - s.radius);
        case GridShape::Kind::Capsule: {
            const Vec3 ab = s.b - s.a;
            // Finds the nearest point on the segment as a share t of its length. For a segment
            // from 0 to 4 along x and a point at x = 5, that is 20 / 16 = 1.25, clamped to 1, the
            // far end. Equal ends would divide by zero, so t is 0 there and the capsule acts as a
            // sphere.
            const float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - s.a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
            return std::max(0.0f, glm::distance(p, s.a + ab * t) - s.radius);
        }
        case GridShape::Kind::Box: {
            const glm::mat3 axes = glm::mat3_cast(glm::normalize(s.rotation));
            float sum = 0.0f;
            for (int i = 0; i < 3; ++i) {
                // How far the point sticks out past the face on this axis; the absolute value
                // covers both faces. Negative means it lies between them and adds nothing. For
                // half extents of 1 and the point (2, 2, 0) the sum is 1 + 1 + 0, which gives
                // sqrt(2).
                const float along = std::abs(glm::dot(p - s.a, axes[i])) - s.halfExtents[i];
                if (along > 0) sum += along * along;
            }
            return std::sqrt(sum);
        }
    }
    return 0.0f;
}

TEST(SpatialGrid, OverlapsAgreeWithAScanOfEveryShape) {
    engine::RandomSource random(2024);
    SpatialGrid grid(4.0f);
    std::vector<SpatialGrid::Entry> live;
    const auto randomEntry = [&random](std::uint64_t key) {
        const Vec3 at{random.Range(-100.0f, 100.0f), random.Range(-2.0f, 4.0f), random.Range(-100.0f, 100.0f)};
        GridShape shape;
        switch (random.Range(0, 3)) {
            case 0: {
                const Quat turn = glm::normalize(Quat(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                                      random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f) + 0.01f));
                const float big = random.Value() < 0.02f ? 40.0f : 3.0f;  // a few oversized walls
                shape = GridShape::Box(at, turn,
                                       {random.Range(0.1f, big), random.Range(0.1f, 3.0f), random.Range(0.1f, 3.0f)});
                break;
            }
            case 1: shape = GridShape::Sphere(at, random.Range(0.0f, 4.0f)); break;
            default:
                shape = GridShape::Capsule(at, at + random.InsideUnitSphere() * 5.0f, random.Range(0.1f, 1.5f));
                break;
        }
        // One of the layer bits 0 to 3, and a trigger about one time in five. Orders start at 1
        // because GridEntry would swap a 0 for the key.
        return GridEntry(key, shape, 1u << random.Range(0, 4), random.Value() < 0.2f,
                         std::uint64_t(random.Range(1, 1 << 30)));
    };
    for (std::uint64_t key = 1; key <= 1000; ++key) {
        live.push_back(randomEntry(key));
        ASSERT_TRUE(grid.Insert(live.back()));
    }

    GridKeys found;
    int compared = 0;
    for (int query = 0; query < 3000; ++query) {
        if (query % 100 == 99) {  // the world changes between queries: moves, removals, new entries
            for (int i = 0; i < 50; ++i) {
                const std::size_t pick = std::size_t(random.Range(0, int(live.size())));
                live[pick] = randomEntry(live[pick].key);
                grid.Insert(live[pick]);
            }
            // From the second round on, this last entry is the one added in the round before. New
            // keys run from 5099 to 7999, clear of the first 1000, and the number of entries stays
            // at 1000.
            grid.Remove(live.back().key);
            live.pop_back();
            live.push_back(randomEntry(5000 + std::uint64_t(query)));
            grid.Insert(live.back());
        }
        const Vec3 centre{random.Range(-110.0f, 110.0f), random.Range(-3.0f, 5.0f), random.Range(-110.0f, 110.0f)};
        const float radius = random.Value() < 0.05f ? random.Range(20.0f, 80.0f) : random.Range(0.0f, 12.0f);
        // About half the masks are drawn from 1 to 15, the non-empty mixes of the four layer bits
        // in use.
        const std::uint32_t mask = random.Value() < 0.5f ? kGridEveryLayer : std::uint32_t(random.Range(1, 16));
        const bool triggers = random.Value() < 0.5f;
        grid.OverlapSphere(centre, radius, mask, triggers, found);
        ASSERT_EQ(grid.CheckSphere(centre, radius, mask, triggers), !found.empty()) << "query " << query;

        // Within a millimetre of the boundary either answer is right.
        std::vector<std::pair<std::uint64_t, std::uint64_t>> sure, maybe;
        for (const SpatialGrid::Entry& e : live) {
            if ((e.layers & mask) == 0 || (e.isTrigger && !triggers)) continue;
            const float distance = GridBruteDistance(e.shape, centre);
            // With a radius of 5, a shape up to 4.999 away must be reported, one up to 5.001 may
            // be, and one farther off must not.
            if (distance <= radius - 1e-3f)
                sure.push_back({e.order, e.key});
            else if (distance <= radius + 1e-3f)
                maybe.push_back({e.order, e.key});
        }
        GridKeys reported = found;
        // Doubtful entries are struck from the answer. What remains has to equal the sure ones
        // exactly, so a shape too far away, or a sure one listed twice, fails as well.
        for (const auto& [order, key] : maybe) std::erase(reported, key);
        std::sort(sure.begin(), sure.end());
        GridKeys expected;
        for (const auto& [order, key] : sure) expected.push_back(key);
        ASSERT_EQ(reported, expected) << "query " << query;
        // Sorted by order key across everything reported.
        std::vector<std::uint64_t> orders;
        for (const std::uint64_t key : found) {
            const auto e = std::find_if(live.begin(), live.end(), [key](const auto& x) { return x.key == key; });
            ASSERT_NE(e, live.end());
            orders.push_back(e->order);
        }
        ASSERT_TRUE(std::is_sorted(orders.begin(), orders.end())) << "query " << query;
        compared += int(expected.size());
    }
    EXPECT_GT(compared, 3000);  // the queries found plenty, so the comparison means something
}

}  // namespace
