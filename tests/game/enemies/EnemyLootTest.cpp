/*
 * Covers what a killed enemy leaves behind: the resources and experience paid, the items thrown,
 * the floating reward, the trail to the player and the panel listing its loot. The rig makes an
 * enemy with given amounts and Kill ends it. The tests then read the account in ResourcesManager,
 * the JSON state from Loot(), or the live objects by name through Out(). Payment and show are
 * separate: the kill pays, and the items only play their animation. Many waits are chosen to land
 * inside one stage of an animation, so changing a duration in the rig's settings shifts what they
 * see.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/Automation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Ui.h"
#include "game/actors/PlayerStates.h"
#include "game/core/EffectPool.h"
#include "game/economy/ResourcesManager.h"
#include "tests/game/enemies/LootRig.h"

namespace {

class EnemyLoot : public LootRig {};

TEST_F(EnemyLoot, EachKillPaysEveryResourceAndTheExperienceOnceAlsoTwoKillsInOneFrame) {
    EnemyAIController& first = MakeEnemy({{ResourceType::Coins, 2.5f}, {ResourceType::Gems, 1.0f}}, 5.0f);
    EnemyAIController& second = MakeEnemy({{ResourceType::Coins, 2.5f}, {ResourceType::Gems, 1.0f}}, 5.0f);
    // Both enemies die before the next Step, so their payments fall into one frame and must add
    // up: 2 x 2.5 coins, 2 x 1 gems and 2 x 5 experience.
    Kill(first);
    Kill(second);
    Kill(first);  // already dead: nothing more
    engine_->Step();
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Coins), 5.0f);
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Gems), 2.0f);
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::XP), 10.0f);
    // Four seconds outlast an item's whole life of at most 0.96 + 0.7 + 1 + 0.3 = 2.96 s. A
    // payment on vanishing would show up by then.
    Wait(4.0f);
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Coins), 5.0f) << "the loot items pay nothing";
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::XP), 10.0f);
}

TEST_F(EnemyLoot, ThrowsTheRoundedUpAmountOfItemsWithinOneAndTheLimit) {
    struct Case {
        float amount;
        int limit;
        int items;
    };
    // The count is the amount rounded up, then cut at the limit. So 2.3 gives 3 and 0.2 still
    // gives 1, while 40 stops at 15 and 5 with a limit of 2 gives 2. Zero gives none.
    const Case cases[] = {{2.3f, 15, 3}, {40.0f, 15, 15}, {0.2f, 15, 1}, {3.0f, 15, 3}, {5.0f, 2, 2}, {0.0f, 15, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " limit " + std::to_string(c.limit));
        EnemyAIController& enemy = MakeEnemy({{ResourceType::Gems, c.amount}}, 0.0f);
        // The limit has to be set before the kill, because the items are thrown as the enemy dies.
        LootOf(enemy).maxResourceItemsPerType = c.limit;
        Kill(enemy);
        const engine::Json loot = Loot();
        EXPECT_EQ(ItemsOf(loot, "Gems"), c.items);
        EXPECT_EQ(loot["items"].size(), static_cast<std::size_t>(c.items));
        Wait(4.0f);
        // The items of one case must be gone before the next begins, or they would be counted with
        // it.
        ASSERT_TRUE(Loot()["items"].empty());
    }
}

TEST_F(EnemyLoot, ThrowsEachResourceItsOwnItems) {
    // Rounding and limit apply to each resource by itself: 2.3 coins give 3 items although the
    // gems already fill their own 15. Experience is paid but has no items.
    Kill(MakeEnemy({{ResourceType::Coins, 2.3f}, {ResourceType::Gems, 40.0f}}, 3.0f));
    const engine::Json loot = Loot();
    EXPECT_EQ(ItemsOf(loot, "Coins"), 3);
    EXPECT_EQ(ItemsOf(loot, "Gems"), 15);
    EXPECT_EQ(ItemsOf(loot, "XP"), 0) << "experience throws no items";
}

TEST_F(EnemyLoot, ItemsLandWithinTheRadiusBounceSettleAndVanishLeavingASparkle) {
    // The enemy stands away from the origin and above the ground, so an item landing around the
    // origin or at height zero would be noticed.
    EnemyAIController& enemy = MakeEnemy({{ResourceType::Coins, 15.0f}}, 0.0f, 2, engine::Vec3(4.0f, 1.0f, -2.0f));
    Kill(enemy);
    std::vector<ResourceItemAnimation*> items;
    for (engine::GameObject* o : Out("Item")) items.push_back(o->GetComponent<ResourceItemAnimation>());
    ASSERT_EQ(items.size(), 15u);
    // The configured fall is 0.8 s, so 0.4 s is near the top of each arc, whatever spread the
    // throw has drawn.
    Wait(0.4f);
    for (ResourceItemAnimation* a : items) {
        EXPECT_EQ(a->stage(), ResourceItemAnimation::Stage::Flying);
        EXPECT_GT(a->transform().position().y, 1.5f) << "in the air halfway through its arc";
    }
    // The longest arc (0.96 s) and both bounces (0.7 s) are over.
    Wait(1.75f);
    // By now 0.4 + 1.75 = 2.15 s have passed, more than the 1.66 s the slowest item needs, while
    // even the quickest one has not finished its wait.
    for (ResourceItemAnimation* a : items) {
        ASSERT_EQ(a->stage(), ResourceItemAnimation::Stage::Waiting);
        const engine::Vec3 p = a->transform().position();
        EXPECT_EQ(p, a->targetPosition()) << "settled exactly on its spot";
        EXPECT_FLOAT_EQ(p.y, 1.0f) << "at the height it was thrown from";
        // Adding 2 to z undoes the enemy's z of -2, which leaves the flat distance from the body.
        // The items land in a ring between 0.5 and 3 units.
        const float d = std::hypot(p.x - 4.0f, p.z + 2.0f);
        EXPECT_GE(d, 0.5f - 1e-4f);
        EXPECT_LE(d, 3.0f + 1e-4f);
        EXPECT_EQ(a->gameObject().GetComponentInChildren<engine::UiImage>()->sprite.path(), "Coins.png");
    }
    EXPECT_TRUE(Out("Sparkle").empty());
    Wait(1.4f);  // the wait (1 s) and the pulse (0.3 s)
    EXPECT_TRUE(Out("Item").empty());
    EXPECT_EQ(Out("Sparkle").size(), 15u);
    EXPECT_TRUE(Loot()["items"].empty());
}

TEST_F(EnemyLoot, AnItemLentAgainFliesItsOwnArcFromItsNewSpot) {
    Kill(MakeEnemy({{ResourceType::Coins, 1.0f}}, 0.0f));
    // The first item must finish and go back to the pool before the second kill. Otherwise the
    // pool would have to make a second copy and the test would prove nothing about reuse.
    Wait(4.0f);
    ASSERT_EQ(EffectPool::Instance()->CopiesOf(item), 1u);
    Kill(MakeEnemy({{ResourceType::Gems, 1.0f}}, 0.0f, 2, engine::Vec3(10.0f, 2.0f, 0.0f)));
    ASSERT_EQ(EffectPool::Instance()->CopiesOf(item), 1u) << "the same copy";
    ResourceItemAnimation* again = Out("Item").at(0)->GetComponent<ResourceItemAnimation>();
    EXPECT_EQ(again->resourceType(), ResourceType::Gems);
    // The copy ended its last use with the vanishing pulse, so its scale has to be put back before
    // it flies again.
    EXPECT_EQ(again->transform().localScale(), engine::Vec3(1.0f));
    // The settings must keep their base values after a throw. If the drawn value were written
    // back, a second draw could stretch 0.96 s by a further fifth to about 1.15 s.
    EXPECT_FLOAT_EQ(again->settings.fallDuration, 0.8f) << "each throw draws its spread from the settings";
    EXPECT_FLOAT_EQ(again->settings.jumpHeight, 4.0f);
    Wait(0.05f);
    EXPECT_EQ(again->stage(), ResourceItemAnimation::Stage::Flying);
    // Its fall lasts at most 0.96 s again, not a spread of a spread.
    Wait(1.65f);
    // 1.7 s after the kill, the longest proper flight (0.96 + 0.7 = 1.66 s) is over. A spread of a
    // spread could last 1.85 s and would still be moving here.
    EXPECT_EQ(again->stage(), ResourceItemAnimation::Stage::Waiting);
    EXPECT_FLOAT_EQ(again->transform().position().y, 2.0f);
}

TEST_F(EnemyLoot, TheFloatingRewardShowsTheExperienceOnlyWhenThereIsSome) {
    EnemyAIController& worthless = MakeEnemy({{ResourceType::Coins, 1.0f}}, 0.0f);
    Kill(worthless);
    ASSERT_EQ(Out("Holder").size(), 1u);
    // The holder's first child carries the reward lines, one child for each line.
    EXPECT_EQ(Out("Holder")[0]->transform().GetChild(0)->childCount(), 0) << "no experience line";
    Wait(2.5f);
    EXPECT_TRUE(Out("Holder").empty()) << "gone after 2 s and its fade";

    // This enemy has experience but no resources, and it stands elsewhere. The holder lent out
    // again must take over the new spot and get a line it did not have before.
    EnemyAIController& worth = MakeEnemy({}, 2.5f, 2, engine::Vec3(3.0f, 0.0f, 0.0f));
    Kill(worth);
    ASSERT_EQ(Out("Holder").size(), 1u);
    engine::GameObject& reward = *Out("Holder")[0];
    engine::Transform& rewards = *reward.transform().GetChild(0);
    EXPECT_EQ(rewards.position(), engine::Vec3(3.0f, 1.0f, 0.0f)) << "risen by 1 over the body, also when lent again";
    ASSERT_EQ(rewards.childCount(), 1);
    engine::Transform& xp = *rewards.GetChild(0);
    EXPECT_EQ(xp.GetChild(0)->gameObject().GetComponent<engine::UiImage>()->sprite.path(), "XP.png");
    const engine::UiText& text = *xp.GetChild(1)->gameObject().GetComponent<engine::UiText>();
    EXPECT_EQ(text.text, "+2.5");
    EXPECT_EQ(text.color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_LT(xp.localScale().x, 0.5f) << "popping in from nothing";
    Wait(0.6f);
    EXPECT_FLOAT_EQ(xp.localScale().x, 1.3f);
    // Together with the 0.6 s before, this is 2.15 s after the kill, just into the fade that
    // starts at 2 s. The next 0.3 s carry it past the end.
    Wait(1.55f);
    engine::CanvasGroup* group = reward.GetComponent<engine::CanvasGroup>();
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f) << "fading out after 2 s";
    Wait(0.3f);
    EXPECT_TRUE(Out("Holder").empty());
    EXPECT_TRUE(Out("Line").empty()) << "the reward line went with its holder";
}

TEST_F(EnemyLoot, TheDisplayShowsThePositiveAmountsInOrderAsFarAsItsLinesGo) {
    // The zero amount is skipped without using up a line, so the gems come first and the
    // experience second. Only two lines are set up, which leaves the 7 coins without one.
    EnemyAIController& enemy = MakeEnemy(
        {{ResourceType::Coins, 0.0f}, {ResourceType::Gems, 2.5f}, {ResourceType::XP, 3.0f}, {ResourceType::Coins, 7.0f}},
        0.0f);
    EnemyResourcesManager& loot = LootOf(enemy);
    // Reduces one line to a string such as "Gems.png 2.5", or "off" when its object is switched
    // off. The icon must be the line's first child and the text its second.
    const auto shown = [&](std::size_t i) -> std::string {
        engine::GameObject& l = *loot.resourcesUIObjects[i].get();
        if (!l.activeSelf()) return "off";
        return l.transform().GetChild(0)->gameObject().GetComponent<engine::UiImage>()->sprite.path() + " " +
               l.transform().GetChild(1)->gameObject().GetComponent<engine::UiText>()->text;
    };
    EXPECT_EQ(shown(0), "Gems.png 2.5");
    EXPECT_EQ(shown(1), "XP.png 3") << "the third positive amount has no line";

    loot.ResourcesToGive = {{ResourceType::Coins, 4.0f}};
    // Writing the amounts does not redraw the panel by itself. The stat change makes the manager
    // calculate and show them again.
    PlayerStates::TriggerStatChange(eStat::ResourcesGain);
    EXPECT_EQ(shown(0), "Coins.png 4");
    EXPECT_EQ(shown(1), "off") << "a line left over is switched off";
    EXPECT_FLOAT_EQ(loot.CalculatedResources().at(0).amount, 4.0f);
}

TEST_F(EnemyLoot, StartsHiddenAndIsShownAndHiddenByItsCanvasGroup) {
    EnemyResourcesManager& loot = LootOf(MakeEnemy({{ResourceType::Coins, 1.0f}}, 1.0f));
    engine::CanvasGroup& group = *loot._canvas->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    // Showing and hiding go through the group's alpha, which is what the test reads before,
    // between and after the two calls.
    loot.ShowUI();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    loot.HideUI();
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

TEST_F(EnemyLoot, AnExperienceChangeBringsBackTheExperienceItStartedWith) {
    EnemyResourcesManager& loot = LootOf(MakeEnemy({}, 6.0f));
    // Overwrites the amount after the start. A change of another stat leaves this 1 alone, and the
    // XP change returns to the 6 the enemy started with.
    loot.XPToGive = 1.0f;
    PlayerStates::TriggerStatChange(eStat::Damage);
    EXPECT_FLOAT_EQ(loot.XPToGive, 1.0f);
    PlayerStates::TriggerStatChange(eStat::XP);
    EXPECT_FLOAT_EQ(loot.XPToGive, 6.0f);
}

TEST_F(EnemyLoot, TheTrailFollowsTheMovingPlayerAlongAnArcReachesItAndGoes) {
    player->transform().SetPosition(engine::Vec3(10.0f, 0.0f, 0.0f));
    Kill(MakeEnemy({}, 1.0f));
    ASSERT_EQ(Out("Trail").size(), 1u);
    FXController& fx = *Out("Trail")[0]->GetComponent<FXController>();
    EXPECT_EQ(fx.playerTransform.get(), player);
    // Moves the player before each Step, so the trail chases a target that is somewhere else every
    // frame.
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            player->transform().Translate(engine::Vec3(0.0f, 0.0f, 0.05f));  // 3 units a second
            engine_->Step();
        }
    };
    run(30);
    const engine::Vec3 halfway = fx.transform().position();
    EXPECT_GT(halfway.y, 0.5f) << "lifted on its arc";
    // After 30 frames the player is at z = 1.5. A trail aimed at the spot where the player stood
    // at the kill would still have z = 0.
    EXPECT_GT(halfway.z, 0.1f) << "pulled towards where the player is now";
    ASSERT_EQ(Loot()["trails"].size(), 1u);
    // The tolerance of 0.03 is a little under two frames of 1/60 s, which leaves room for the
    // frame in which the trail sets off.
    EXPECT_NEAR(Loot()["trails"][0]["progress"].get<float>(), 0.5f, 0.03f);
    int frames = 30;
    // The cap of 70 frames ends the loop if the trail does not arrive. The exact count is checked
    // afterwards.
    while (fx.travelling() && frames < 70) {
        run(1);
        ++frames;
    }
    EXPECT_EQ(frames, 61) << "a second on its way, after the frame it set off in";
    const engine::Vec3 at = fx.transform().position();
    const engine::Vec3 p = player->transform().position();
    EXPECT_NEAR(at.x, p.x, 1e-3f);
    EXPECT_NEAR(at.y, p.y, 1e-3f);
    EXPECT_NEAR(at.z, p.z, 1e-3f) << "on the player where it is now";
    run(2);
    EXPECT_TRUE(Out("Trail").empty());
    EXPECT_TRUE(Loot()["trails"].empty());
}

TEST_F(EnemyLoot, ATrailWithNoPlayerGoesAtOnce) {
    // Created directly and not through a kill, so nothing here gives the trail a player to fly to.
    // It must remove itself instead of waiting for one.
    ASSERT_NE(engine::Instantiate(trail, engine::Vec3(0.0f), engine::IdentityQuat()), nullptr);
    engine_->Step();
    engine_->Step();
    EXPECT_TRUE(Out("Trail").empty());
}

TEST_F(EnemyLoot, TheDumpListsTheItemsByStateAndTheTrail) {
    Kill(MakeEnemy({{ResourceType::Coins, 2.0f}}, 1.0f));
    engine_->Step();
    engine::Json loot = Loot();
    ASSERT_EQ(loot["items"].size(), 2u);
    EXPECT_EQ(loot["items"][0]["resource"], "Coins");
    EXPECT_EQ(loot["items"][0]["state"], "flying");
    EXPECT_EQ(loot["items"][0]["object"], "Item");
    EXPECT_EQ(loot["items"][0]["position"].size(), 3u);
    EXPECT_EQ(loot["trails"].size(), 1u);
    // The states the items show, in the order they first come, until both are gone.
    std::vector<std::string> states{"flying"};
    // 240 frames are four seconds, longer than an item lives. Dumping after every Step makes it
    // possible to catch the short stages too.
    for (int frame = 0; frame < 240; ++frame) {
        engine_->Step();
        loot = Loot();
        // 72 frames have run since the kill, counting the Step before the loop. The trail needs 61
        // to arrive and a couple more to be removed.
        if (frame == 70) {
            EXPECT_TRUE(loot["trails"].empty()) << "the trail has arrived";
        }
        for (const engine::Json& entry : loot["items"]) {
            const std::string now = entry["state"].get<std::string>();
            // A state is recorded on its first appearance. The two items may change stage at
            // different times, and the list still shows the order in which the stages are reached.
            if (std::find(states.begin(), states.end(), now) == states.end()) states.push_back(now);
        }
    }
    EXPECT_EQ(states, (std::vector<std::string>{"flying", "bouncing", "waiting", "fading"}));
    EXPECT_TRUE(loot["items"].empty());
}

}  // namespace
