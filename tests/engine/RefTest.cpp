#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/core/Ref.h"

namespace {

struct Marker : engine::Component {};

TEST(Ref, ReadsAsEmptyOnceItsTargetIsDestroyedEvenWhenTheSlotIsReused) {
    engine::Engine engine;
    engine::GameObject& object = engine.scene().CreateObject("o");
    Marker& marker = object.AddComponent<Marker>();
    engine::Ref<engine::GameObject> objectRef = object;
    engine::Ref<Marker> markerRef = marker;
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

}  // namespace
