/*
 * Checks that weak references go empty when their target is destroyed, and that the count of live
 * objects follows creation and destruction. Destroying a scene object takes effect at the end of a
 * frame, so those tests step the engine before looking. Both parts then fill freed slots again,
 * where a stale handle or a wrong count would show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace {

struct Marker : engine::Component {};

TEST(Ref, ReadsAsEmptyOnceItsTargetIsDestroyedEvenWhenTheSlotIsReused) {
    engine::Engine engine;
    engine::GameObject& object = engine.scene().CreateObject("o");
    Marker& marker = object.AddComponent<Marker>();
    engine::Ref<engine::GameObject> objectRef = object;
    engine::Ref<Marker> markerRef = marker;
    // Converting to a reference of the base type keeps track of the same target, so this one must
    // go empty as well.
    engine::Ref<engine::Component> asBase = markerRef;

    EXPECT_EQ(objectRef.get(), &object);
    EXPECT_EQ(asBase.get(), &marker);
    engine::Destroy(object);
    EXPECT_TRUE(markerRef) << "destruction waits for the end of the frame";
    engine.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(markerRef);
    EXPECT_TRUE(asBase == nullptr);

    // New objects take the freed slots; old handles must stay empty.
    engine::GameObject& next = engine.scene().CreateObject("next");
    next.AddComponent<Marker>();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(markerRef);
}

TEST(Ref, DefaultAndNullAreEmpty) {
    engine::Ref<engine::GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_TRUE(none == engine::Ref<engine::GameObject>(nullptr));
}

// Lives outside any scene and is owned by a unique_ptr, so it dies at the erase or clear itself,
// without waiting for a frame.
struct Plain : engine::Object {};

TEST(ObjectLiveCount, FollowsCreationAndDestructionThroughReusedSlots) {
    // The count is shared by the whole process, so the tests compare it with a starting value
    // instead of with zero.
    const std::size_t before = engine::Object::LiveCount();
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < 3; ++i) objects.push_back(std::make_unique<Plain>());
    EXPECT_EQ(engine::Object::LiveCount(), before + 3);

    objects.erase(objects.begin() + 1);
    EXPECT_EQ(engine::Object::LiveCount(), before + 2);
    // The freed slot is taken again: still one object per slot in use.
    objects.push_back(std::make_unique<Plain>());
    objects.push_back(std::make_unique<Plain>());
    // Two were left and two were added: the first can take the freed slot, the second needs
    // another.
    EXPECT_EQ(engine::Object::LiveCount(), before + 4);

    objects.clear();
    EXPECT_EQ(engine::Object::LiveCount(), before);
}

TEST(ObjectLiveCount, CountsSceneObjectsAndTheirComponentsUntilTheyAreDestroyed) {
    engine::Engine engine;
    // Runs a frame first, so that objects made during it are already part of the starting count.
    engine.Step();
    const std::size_t before = engine::Object::LiveCount();
    engine::GameObject& object = engine.scene().CreateObject("o");
    const std::size_t withObject = engine::Object::LiveCount();
    // Only "more" is required, since a new object may bring further counted objects with it; the
    // component below must add exactly one.
    EXPECT_GT(withObject, before);
    object.AddComponent<Marker>();
    EXPECT_EQ(engine::Object::LiveCount(), withObject + 1);

    engine::Destroy(object);
    engine.Step();
    EXPECT_EQ(engine::Object::LiveCount(), before);
}

}  // namespace
