/*
 * Checks that leaving the app saves the settings, tells the listeners, and keeps count of the
 * saves that worked. The fixture gives each test an engine that stores its settings in a fresh
 * folder. Tests change values through the store, send the app away, back or to its end, and
 * compare the file on the disk with what they expect, so a value held only in memory does not pass
 * for a saved one. The final test runs without a folder, where there is nothing to write.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/AppLifecycle.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/StoredOnDisk.h"

namespace fs = std::filesystem;
using engine::AppLifecycle;
using engine::SettingsStore;

namespace {

// An engine whose stored settings live in a folder of the test's own.
class AppLifecycleTest : public ::testing::Test {
protected:
    AppLifecycleTest() : folder(testsupport::FreshFolder()), engine(Options(folder)) {}

    static engine::EngineOptions Options(const fs::path& dataDir) {
        engine::EngineOptions options;
        options.dataDir = dataDir;
        return options;
    }

    AppLifecycle& app() { return engine.Get<AppLifecycle>(); }
    SettingsStore& store() { return engine.Get<SettingsStore>(); }

    // Has to stay above the engine: members are built in declaration order, and the engine's
    // options are made from this path.
    fs::path folder;
    engine::Engine engine;
};

TEST_F(AppLifecycleTest, LeavingTwiceOrComingBackWithoutLeavingDoesNothing) {
    std::string heard;
    // Each event adds its own letter, so the string shows how often the events fired and in which
    // order.
    AppLifecycle::OnEnterBackground += [&heard] { heard += 'B'; };
    AppLifecycle::OnEnterForeground += [&heard] { heard += 'F'; };
    struct Step {
        void (AppLifecycle::*change)();
        bool background;
        const char* heard;
        int flushes;
    };
    // The expected values are running totals. Coming back first changes nothing, leaving gives
    // \"B\" and one flush, leaving again adds neither, and only a return followed by another
    // leaving brings the second flush.
    const Step steps[] = {
        {&AppLifecycle::EnterForeground, false, "", 0},   {&AppLifecycle::EnterBackground, true, "B", 1},
        {&AppLifecycle::EnterBackground, true, "B", 1},   {&AppLifecycle::EnterForeground, false, "BF", 1},
        {&AppLifecycle::EnterForeground, false, "BF", 1}, {&AppLifecycle::EnterBackground, true, "BFB", 2},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        (app().*steps[i].change)();
        EXPECT_EQ(app().inBackground(), steps[i].background) << "step " << i;
        EXPECT_EQ(AppLifecycle::InBackground(), steps[i].background) << "step " << i;
        EXPECT_EQ(heard, steps[i].heard) << "step " << i;
        EXPECT_EQ(app().flushes(), std::uint64_t(steps[i].flushes)) << "step " << i;
    }
}

TEST_F(AppLifecycleTest, LeavingPutsTheSettingsOnTheDiskWithWhatTheGameSavesOnTheWayOut) {
    ASSERT_TRUE(store().openError().empty()) << store().openError();
    store().SetInt("Coins", 40);  // not flushed yet
    // This listener writes while the app is leaving. Finding its value on the disk shows that the
    // event is raised before the flush, so a game can still save from its handler.
    AppLifecycle::OnEnterBackground += [this] { store().SetInt("Paused", 1); };
    EXPECT_EQ(testsupport::OnDisk(folder), testsupport::StoredValues{});

    app().EnterBackground();
    EXPECT_EQ(testsupport::OnDisk(folder), (testsupport::StoredValues{{"Coins", 40}, {"Paused", 1}}));
    EXPECT_EQ(store().syncs(), 1u) << "durable: it waited for the disk";
    EXPECT_EQ(app().flushes(), 1u);
    EXPECT_TRUE(app().flushError().empty()) << app().flushError();
}

TEST_F(AppLifecycleTest, AFlushTheDiskRefusesIsSaidOnceAndTheNextLeavingSavesIt) {
    ASSERT_TRUE(store().openError().empty()) << store().openError();
    store().SetInt("CurrentGameLevel", 2);
    // Puts a file with known content on the disk, so that there is a size to measure and an old
    // state to compare with.
    store().Flush();
    {
        const engine::LogCapture log;
        // The limit is the file's present size, so a version with one more entry does not fit. It
        // ends with this block, as does the log capture, and later writes go through again.
        const testsupport::FileSizeLimit full(fs::file_size(folder / SettingsStore::kFileName));
        store().SetInt("Coins", 7);
        app().EnterBackground();
        // The app counts as being in the background even when the save fails. Only the flush count
        // and the error text tell the difference.
        EXPECT_TRUE(app().inBackground());
        EXPECT_EQ(app().flushes(), 0u);
        EXPECT_NE(app().flushError().find("settings.dat"), std::string::npos) << app().flushError();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(testsupport::OnDisk(folder), (testsupport::StoredValues{{"CurrentGameLevel", 2}}));
    }
    // Coming back first is needed, since leaving while already in the background does nothing and
    // would not try the save again.
    app().EnterForeground();
    app().EnterBackground();
    EXPECT_EQ(app().flushes(), 1u);
    EXPECT_TRUE(app().flushError().empty()) << app().flushError();
    EXPECT_EQ(testsupport::OnDisk(folder), (testsupport::StoredValues{{"CurrentGameLevel", 2}, {"Coins", 7}}))
        << "the change that failed stayed pending";
}

TEST_F(AppLifecycleTest, TheSystemEndingTheAppSavesAndStopsTheFrameLoop) {
    store().SetInt("Coins", 3);
    // No EnterBackground comes before this, so ending the app has to do the save by itself.
    app().Terminate(engine);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(testsupport::OnDisk(folder), (testsupport::StoredValues{{"Coins", 3}}));
    EXPECT_EQ(app().flushes(), 1u);
}

TEST_F(AppLifecycleTest, ScriptsSendTheAppAwayAndBackAndTheDumpShowsIt) {
    const engine::Automation::CallInfo* away = engine::Automation::FindCall("App.EnterBackground");
    const engine::Automation::CallInfo* back = engine::Automation::FindCall("App.EnterForeground");
    // Stops the test here if either call is not registered, because both pointers are used below.
    ASSERT_TRUE(away && back);
    EXPECT_EQ(engine::Automation::Dump({"app"})["app"],
              (engine::Json{{"background", false}, {"flushes", 0}, {"flushError", ""}}));
    EXPECT_EQ(away->Run(engine::Json::array()), "");
    EXPECT_EQ(engine::Automation::Dump({"app"})["app"],
              (engine::Json{{"background", true}, {"flushes", 1}, {"flushError", ""}}));
    EXPECT_EQ(back->Run(engine::Json::array()), "");
    EXPECT_EQ(engine::Automation::Dump({"app"})["app"]["background"], false);
}

TEST(AppLifecycle, SettingsInMemoryHaveNothingToFlushAndSayNoError) {
    engine::Engine engine;
    AppLifecycle& app = engine.Get<AppLifecycle>();
    // With default options the settings live in memory only. The flush count stays at zero because
    // nothing reached a disk, and that is not treated as an error.
    engine.Get<SettingsStore>().SetInt("Coins", 1);
    app.EnterBackground();
    EXPECT_TRUE(app.inBackground());
    EXPECT_EQ(app.flushes(), 0u);
    EXPECT_TRUE(app.flushError().empty()) << app.flushError();
}

}  // namespace
