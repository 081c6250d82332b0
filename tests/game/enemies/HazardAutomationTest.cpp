/*
 * Checks the hazards part of the automation dump by bringing a pool and three props into different
 * states, letting a second pass and reading the entries back, and by dumping a scene that has
 * none.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Content.h"
#include "game/enemies/AcidPool.h"
#include "tests/game/enemies/HazardRig.h"

namespace {

class HazardDump : public HazardRig {};

TEST_F(HazardDump, ListsThePoolsAndThePropsWithTheirState) {
    engine::GameObject* made = engine::Instantiate(pool, engine::Vec3(1.0f, 0.0f, 2.0f), engine::IdentityQuat());
    made->GetComponent<AcidPool>()->duration = 3.0f;
    ExplosiveProps& mine = MakeProp(eExplosiveProps::Mine, engine::Vec3(5.0f, 0.0f, 0.0f), 2.0f);
    ExplosiveProps& barrel = MakeProp(eExplosiveProps::Barrel, engine::Vec3(-5.0f, 0.0f, 0.0f));
    // The bomb arms itself at its first frame, while the mine has to be told. Delays of 9 s and 2
    // s keep both at "triggered" when the dump is taken.
    MakeProp(eExplosiveProps::Bomb, engine::Vec3(0.0f, 0.0f, -20.0f), 9.0f);
    engine_->Step();
    mine.ExplodeDelayed();
    barrel.Explode();
    Wait(1.0f);

    const engine::Json hazards = engine::Automation::Dump()["hazards"];
    ASSERT_EQ(hazards["acidPools"].size(), 1u);
    const engine::Json& acid = hazards["acidPools"][0];
    EXPECT_EQ(acid["position"], engine::Json::array({1.0, 0.0, 2.0}));
    // About 1 s of the pool's 3 s has passed, which leaves 2; likewise the barrel's 30 s are down
    // to 29.
    EXPECT_NEAR(acid["secondsLeft"].get<float>(), 2.0f, 0.05f);

    const engine::Json& props = hazards["explosives"];
    ASSERT_EQ(props.size(), 3u);
    // Entries are read by index, so this also fixes their order as the one in which the props were
    // made.
    EXPECT_EQ(props[0]["type"], "Mine");
    EXPECT_EQ(props[0]["state"], "triggered");
    EXPECT_EQ(props[0]["position"], engine::Json::array({5.0, 0.0, 0.0}));
    EXPECT_EQ(props[1]["type"], "Barrel");
    EXPECT_EQ(props[1]["state"], "destroyed");
    EXPECT_NEAR(props[1]["respawnIn"].get<float>(), 29.0f, 0.05f);
    EXPECT_EQ(props[2]["type"], "Bomb");
    EXPECT_EQ(props[2]["state"], "triggered");
    EXPECT_EQ(props[2]["respawnIn"], 0.0);
}

TEST_F(HazardDump, IsEmptyWithoutHazards) {
    engine_->Step();
    // Both lists must be present and empty, not left out.
    EXPECT_EQ(engine::Automation::Dump()["hazards"],
              (engine::Json{{"acidPools", engine::Json::array()}, {"explosives", engine::Json::array()}}));
}

}  // namespace
