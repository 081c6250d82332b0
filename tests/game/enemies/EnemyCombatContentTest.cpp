/*
 * Checks enemy content as the engine loads it, not objects built in code. Two tests run the
 * content check over the combatrules fixture folder and look for particular errors by their path
 * in the report, and the third loads the game's own assets and inspects the attack clips. Since
 * the first two share one fixture, each skips errors that belong to other rules and then counts
 * its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationClipLibrary.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ContentRules.h"
#include "game/enemies/EnemiesData.h"

namespace {

// Joins the errors for a failure message, each on a line of its own. The line break comes first,
// so the list starts below the message it is appended to; with no errors the text is empty.
std::string CombatReportText(const engine::ContentReport& report) {
    std::string text;
    for (const engine::ContentError& error : report.errors) text += "\n  " + error.ToString();
    return text;
}

TEST(EnemyCombatContent, ABossBehaviourItCannotFightWithIsReportedWhereItStands) {
    engine::EngineOptions options;
    // The root has to be set before the options are moved into the engine, which takes its content
    // from there.
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/combatrules";
    engine::Engine engine(std::move(options));
    const engine::ContentReport report = engine.Find<engine::Content>()->CheckAll();
    int bossErrors = 0;
    for (const engine::ContentError& error : report.errors) {
        // The fixture holds faults of other kinds as well, and those must not count here.
        if (error.path.find("/bossBehaviors/") == std::string::npos) continue;
        ++bossErrors;
        // Each error must point at the offending element of the list, here index 1 or 3, and not
        // at the list as a whole.
        EXPECT_TRUE(error.path == "/Enemies/0/enemyProperties/bossBehaviors/1" ||
                    error.path == "/Enemies/0/enemyProperties/bossBehaviors/3")
            << error.ToString();
    }
    // Needed besides the loop, which would pass without checking anything if no error were
    // reported.
    EXPECT_EQ(bossErrors, 2) << "Leaper and Normal" << CombatReportText(report);
}

TEST(EnemyCombatContent, AnAcidSpitterWhoseShotIsNoAcidBlobIsReported) {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/combatrules";
    engine::Engine engine(std::move(options));
    const engine::ContentReport report = engine.Find<engine::Content>()->CheckAll();
    int spitErrors = 0;
    for (const engine::ContentError& error : report.errors) {
        if (error.path.find("/projectileTemplate") == std::string::npos) continue;
        ++spitErrors;
        EXPECT_EQ(error.path, "/Enemies/1/enemyProperties/projectileTemplate") << error.ToString();
        // The message must also name the template referred to, since the path alone says only
        // where the reference stands.
        EXPECT_NE(error.ToString().find("templates/Shot.json"), std::string::npos) << error.ToString();
    }
    EXPECT_EQ(spitErrors, 1) << "the plain shot only" << CombatReportText(report);
}

// Melee damage lands only on the attack clip's hit event, so every close
// fighter's attack clip in the game must carry it.
TEST(EnemyCombatContent, EveryCloseFightersAttackClipRaisesTheHitEvent) {
    engine::EngineOptions options;
    // Two levels up from the fixtures lies the folder with the game's own assets.
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/../../assets";
    engine::Engine engine(std::move(options));
    engine::Content& content = *engine.Find<engine::Content>();
    const std::vector<EnemiesData*> catalogues = content.LoadAll<EnemiesData>();
    // Only the first catalogue is walked below, so a second one would go unchecked without this
    // line.
    ASSERT_EQ(catalogues.size(), 1u);
    int checked = 0;
    for (const EnemyData& entry : catalogues.front()->Enemies) {
        // A break leaves the switch and goes on to the check, while continue moves on to the next
        // entry. Boss is listed although IsCombatBehavior is false for it, so that predicate could
        // not replace this list.
        switch (entry.enemyProperties.behavior) {
            case EnemyBehavior::Running:
            case EnemyBehavior::Melee:
            case EnemyBehavior::Leaper:
            case EnemyBehavior::Screamer:
            case EnemyBehavior::Brute:
            case EnemyBehavior::Boss: break;
            default: continue;
        }
        ++checked;
        const std::string clip = entry.animationSet.attackAnimation.path();
        const engine::AnimationClipData* data = engine.Get<engine::AnimationClipLibrary>().Find(clip);
        ASSERT_NE(data, nullptr) << entry.name << ": no clip '" << clip << "'";
        bool hit = false;
        for (const engine::AnimationEvent& event : data->events) {
            // The event must lie within the clip to count: one at 1.3 s on a clip of 1.2 s is
            // treated as missing.
            hit = hit || (event.name == "OnAttackAnimationHit" && event.time >= 0.0f && event.time <= data->length);
        }
        EXPECT_TRUE(hit) << entry.name << "'s " << clip;
    }
    // Guards against passing without having checked anything, for instance if the behaviours were
    // no longer read from the content.
    EXPECT_GE(checked, 6);
}

}  // namespace
