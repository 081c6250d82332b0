/*
 * Places objects around a Magnet and runs frames to see what it lists, pulls and destroys. The
 * magnet gathers its items at the start, by layer mask, and while enabled it moves the near ones
 * closer and destroys those that have arrived; far ones stay listed but still. Tests hold an
 * engine::Ref to an object they expect the magnet to destroy, because the Ref turns false, while a
 * plain reference must not be used after that.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/core/Ref.h"
#include "game/core/Magnet.h"
#include "game/core/RoutineHost.h"
#include "tests/support/VectorExpect.h"

namespace {

using TolvarLibrary::Tools::Physics::Magnet;

// A magnet at (10, 0, 0); objects are placed along x from it.
class MagnetTest : public testing::Test {
protected:
    MagnetTest() {
        magnetObject.transform().SetPosition(kMagnetAt);
        magnet.enableMagnet = true;
    }

    engine::GameObject& Place(const char* name, float distance, int layer = 0) {
        engine::GameObject& object = engine.scene().CreateObject(name);
        object.transform().SetPosition(kMagnetAt + engine::Vec3(distance, 0.0f, 0.0f));
        object.SetLayer(layer);
        return object;
    }

    bool Collected(const engine::GameObject& object) const {
        for (const auto& item : magnet.items) {
            if (item.gameObject == &object) return true;
        }
        return false;
    }

    static constexpr engine::Vec3 kMagnetAt{10.0f, 0.0f, 0.0f};
    engine::Engine engine;
    engine::GameObject& magnetObject = engine.scene().CreateObject("Magnet");
    Magnet& magnet = magnetObject.AddComponent<Magnet>();
};

TEST_F(MagnetTest, AnArrivedObjectIsDestroyedAndAFarOneNeverMoves) {
    engine::Ref<engine::GameObject> arrived = Place("arrived", 0.05f);
    engine::GameObject& far = Place("far", 6.0f);
    engine.Step();
    EXPECT_FALSE(arrived);
    EXPECT_TRUE(Collected(far));
    engine.RunFrames(60);
    // Exact equality is meant: 6 units is out of reach, while the next test shows 3 units being
    // pulled, so the object must not have moved at all.
    EXPECT_EQ(far.transform().position(), kMagnetAt + engine::Vec3(6.0f, 0.0f, 0.0f));
    EXPECT_EQ(magnet.items.size(), 1u) << "the far one stays listed";
}

TEST_F(MagnetTest, ANearObjectIsPulledFasterEachFrameUntilItArrives) {
    engine::Ref<engine::GameObject> pulled = Place("pulled", 3.0f);
    engine.Step();
    ASSERT_EQ(magnet.items.size(), 1u);
    // Each frame it covers (1/60 s x speed) of what is left; speed starts at 3.
    testsupport::ExpectNear(pulled->transform().position(), kMagnetAt + engine::Vec3(3.0f * 0.95f, 0.0f, 0.0f), 1e-4f);
    EXPECT_NEAR(magnet.items[0].speed, 3.1f, 1e-5f);
    engine.Step();
    // The first frame leaves 3 x (1 - 3/60) = 2.85. The second uses the raised speed: 2.85 x (1 -
    // 3.1/60), about 2.703.
    const float left = 3.0f * 0.95f * (1.0f - 3.1f / 60.0f);
    testsupport::ExpectNear(pulled->transform().position(), kMagnetAt + engine::Vec3(left, 0.0f, 0.0f), 1e-4f);
    EXPECT_NEAR(magnet.items[0].speed, 3.2f, 1e-5f);

    // Covering a fraction of the rest each frame only approaches zero, so the pull has to end at a
    // small arrival distance. What is left falls below 0.05 well within 60 frames, which makes 200
    // ample.
    engine.RunFrames(200);
    EXPECT_FALSE(pulled);
    EXPECT_TRUE(magnet.items.empty());
}

TEST_F(MagnetTest, ADisabledMagnetLeavesEverythingAlone) {
    magnet.enableMagnet = false;
    engine::Ref<engine::GameObject> arrived = Place("arrived", 0.05f);
    engine::GameObject& near = Place("near", 2.0f);
    engine.RunFrames(10);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(near.transform().position().x, kMagnetAt.x + 2.0f);
    magnet.enableMagnet = true;
    // One enabled frame is enough for both effects on objects placed while the magnet was off.
    engine.Step();
    EXPECT_FALSE(arrived);
    EXPECT_LT(near.transform().position().x, kMagnetAt.x + 2.0f);
}

TEST_F(MagnetTest, OnlyObjectsOfTheMaskPresentAtStartArePulled) {
    // The mask has one bit per layer: 1 << 4 is 16, which matches layer 4 but not layer 5, whose
    // bit is 32.
    magnet.layerMask = 1 << 4;
    engine::GameObject& wanted = Place("wanted", 2.0f, 4);
    engine::GameObject& otherLayer = Place("otherLayer", 2.0f, 5);
    engine.Step();
    // On the right layer and in reach, so only its creation after the first step keeps it out of
    // the list.
    engine::GameObject& late = Place("late", 2.0f, 4);
    engine.RunFrames(3);

    EXPECT_LT(wanted.transform().position().x, kMagnetAt.x + 2.0f);
    EXPECT_EQ(otherLayer.transform().position().x, kMagnetAt.x + 2.0f);
    EXPECT_EQ(late.transform().position().x, kMagnetAt.x + 2.0f);
    EXPECT_TRUE(Collected(wanted));
    EXPECT_FALSE(Collected(otherLayer));
    EXPECT_FALSE(Collected(late));
}

TEST_F(MagnetTest, NeitherItsOwnObjectsNorHiddenOnesAreCollected) {
    engine::GameObject& carrier = engine.scene().CreateObject("carrier");
    // At distance zero the carrier would count as arrived and be destroyed if it were collected;
    // the same goes for the routine host moved here below.
    carrier.transform().SetPosition(kMagnetAt);
    magnetObject.transform().SetParent(&carrier.transform());
    engine::GameObject& model = engine.scene().CreateObject("model", &magnetObject.transform());
    TolvarLibrary::Core::RoutineHost::Instance()->gameObject().transform().SetPosition(kMagnetAt);
    engine::GameObject& loose = Place("loose", 1.0f);
    engine.RunFrames(3);

    ASSERT_EQ(magnet.items.size(), 1u);
    EXPECT_TRUE(Collected(loose));
    EXPECT_FALSE(Collected(carrier));
    EXPECT_FALSE(Collected(model));
    EXPECT_NE(TolvarLibrary::Core::RoutineHost::Instance(), nullptr);
}

TEST_F(MagnetTest, AnObjectDestroyedElsewhereIsDropped) {
    engine::GameObject& doomed = Place("doomed", 2.0f);
    engine::GameObject& kept = Place("kept", 2.0f);
    engine.Step();
    ASSERT_EQ(magnet.items.size(), 2u);
    // The object goes without the magnet's doing; its item must be dropped while the other, still
    // on its way, stays.
    engine::Destroy(doomed);
    engine.RunFrames(2);
    ASSERT_EQ(magnet.items.size(), 1u);
    EXPECT_TRUE(Collected(kept));
}

}  // namespace
