/*
 * Checks when the publisher becomes ready and where its reports go. The readiness tests run
 * headless frames against a delay and count how often the event is raised. The report tests read
 * the file back from a folder of their own and compare it with the reports kept in memory,
 * including across two engines, without a data folder, and when the file cannot grow. Reports are
 * JSON objects, one to a line, so the helpers split the file first and then parse each line by
 * itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Publisher.h"
#include "engine/core/Log.h"
#include "engine/scene/ReflectFields.h"
#include "tests/support/FileSizeLimit.h"

namespace fs = std::filesystem;

namespace {

// A missing file gives an empty list. A last piece without a line end still counts as a line, so a
// half-written report would be noticed.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<engine::Json> Parse(const std::vector<std::string>& lines) {
    std::vector<engine::Json> out;
    for (const std::string& line : lines) out.push_back(engine::Json::parse(line));
    return out;
}

// Gives each test a folder named after it, so tests do not meet each other's report files.
class PublisherTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("railguard-publisher-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left. The folder is not created here, so the
        // tests using InFolder() also show that reporting creates it.
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    engine::EngineOptions InFolder() {
        engine::EngineOptions options;
        options.dataDir = folder;
        return options;
    }
    fs::path ReportFile() const { return folder / engine::Publisher::kReportFile; }

    fs::path folder;
};

TEST_F(PublisherTest, WithoutADelayItIsReadyAtOnce) {
    // A negative delay counts as none, just like zero.
    for (const double delay : {0.0, -1.5}) {
        SCOPED_TRACE(delay);
        engine::EngineOptions options;
        options.publisherDelay = delay;
        engine::Engine engine(std::move(options));
        // Ready before any frame has run, while the event itself waits for a frame; that gap is
        // what lets the listener below subscribe in time.
        EXPECT_TRUE(engine.Get<engine::Publisher>().IsReady());
        // Listeners that subscribe before the first frame still hear it, once.
        int heard = 0;
        engine.Get<engine::Publisher>().OnReady += [&heard] { ++heard; };
        engine.RunFrames(5);
        EXPECT_TRUE(engine.Get<engine::Publisher>().IsReady());
        EXPECT_EQ(heard, 1);
    }
}

TEST_F(PublisherTest, WithADelayItTurnsReadyOnceAfterThatMuchRealTime) {
    // framesToReady is the delay divided by the frame time, rounded up: 0.5 s at 0.1 s a frame
    // takes 5 frames, and 0.35 s takes 4. The time scale plays no part in it.
    struct Case {
        double frameTime;
        double delay;
        double timeScale;
        int framesToReady;
    };
    const Case cases[] = {
        {1.0 / 60.0, 0.5, 1.0, 30},  // the default headless frame
        {1.0 / 60.0, 1.0, 0.0, 60},  // a stopped game clock does not hold it back
        {0.1, 0.5, 1.0, 5},
        {0.1, 0.35, 3.0, 4},  // a fast game clock does not hurry it
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << k.frameTime << ", delay " << k.delay << ", scale "
                                        << k.timeScale);
        engine::EngineOptions options;
        options.publisherDelay = k.delay;
        // Comparing doubles exactly works because the table writes the same expression; those
        // cases keep the platform the engine picks by default.
        if (k.frameTime != 1.0 / 60.0) options.platform = std::make_unique<engine::HeadlessPlatform>(k.frameTime);
        engine::Engine engine(std::move(options));
        engine.time().scale = k.timeScale;
        engine::Publisher& publisher = engine.Get<engine::Publisher>();
        int raised = 0;
        publisher.OnReady += [&raised] { ++raised; };
        EXPECT_FALSE(publisher.IsReady());

        // Stops one frame short, so the single Step() below pins down the exact frame on which it
        // turns ready.
        engine.RunFrames(static_cast<std::uint64_t>(k.framesToReady - 1));
        EXPECT_FALSE(publisher.IsReady());
        EXPECT_EQ(raised, 0);
        engine.Step();
        EXPECT_TRUE(publisher.IsReady());
        EXPECT_EQ(raised, 1);
        engine.RunFrames(100);
        EXPECT_EQ(raised, 1);
    }
}

TEST_F(PublisherTest, EachReportAppendsOneJsonLine) {
    engine::Engine engine(InFolder());
    engine::Publisher& publisher = engine.Get<engine::Publisher>();
    publisher.Report("level_started", {{"level", 3}});
    // Read while the engine is still running: a report must be in the file when Report() returns,
    // not just after shutdown.
    EXPECT_EQ(ReadLines(ReportFile()).size(), 1u);
    publisher.Report("level_completed");
    EXPECT_EQ(ReadLines(ReportFile()).size(), 2u);
    publisher.Report("level_failed", {{"reason", "Death"}, {"detail", "fell off the train"}});
    EXPECT_EQ(ReadLines(ReportFile()).size(), 3u);
    publisher.Report("checkpoint", {{"text", "room 2 cleared"}});

    const std::vector<std::string> lines = ReadLines(ReportFile());
    // The strings in memory are the file's lines without their line ends, in the same order.
    EXPECT_EQ(lines, publisher.reports());
    const std::vector<engine::Json> reports = Parse(lines);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0]["event"], "level_started");
    EXPECT_EQ(reports[0]["level"], 3);
    EXPECT_EQ(reports[1]["event"], "level_completed");
    EXPECT_EQ(reports[2]["event"], "level_failed");
    EXPECT_EQ(reports[2]["reason"], "Death");
    EXPECT_EQ(reports[2]["detail"], "fell off the train");
    EXPECT_EQ(reports[3]["event"], "checkpoint");
    EXPECT_EQ(reports[3]["text"], "room 2 cleared");
}

TEST_F(PublisherTest, ALaterRunAddsToTheReportsOfTheEarlierOne) {
    {
        // The block ends this engine before the next one opens the same folder, as two separate
        // runs would.
        engine::Engine engine(InFolder());
        engine.Get<engine::Publisher>().Report("level_started", {{"level", 1}});
        engine.Get<engine::Publisher>().Report("checkpoint", {{"text", "first run"}});
    }
    {
        engine::Engine engine(InFolder());
        engine.Get<engine::Publisher>().Report("level_failed", {{"reason", "Death"}, {"detail", ""}});
    }
    const std::vector<engine::Json> reports = Parse(ReadLines(ReportFile()));
    // Two from the first run and one from the second; a file emptied on opening would hold just
    // one.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0]["event"], "level_started");
    EXPECT_EQ(reports[0]["level"], 1);
    EXPECT_EQ(reports[1]["text"], "first run");
    EXPECT_EQ(reports[2]["event"], "level_failed");
}

TEST_F(PublisherTest, WithoutADataFolderReportsStayInMemory) {
    // Run from an empty folder: a report written anywhere relative would show up in it.
    fs::create_directories(folder);
    // Restores the old working folder on leaving the block, even when an ASSERT returns early. The
    // member initialiser saves the old path before the constructor body changes it.
    struct WorkingFolder {
        fs::path before = fs::current_path();
        explicit WorkingFolder(const fs::path& to) { fs::current_path(to); }
        ~WorkingFolder() { fs::current_path(before); }
    };
    {
        // Declared before the engine and so destroyed after it, which means that files written
        // relative to it during shutdown would be caught too.
        const WorkingFolder inside(folder);
        engine::Engine engine;
        engine.Get<engine::Publisher>().Report("level_started", {{"level", 2}});
        engine.Get<engine::Publisher>().Report("checkpoint", {{"text", "in memory"}});
        const std::vector<engine::Json> reports = Parse(engine.Get<engine::Publisher>().reports());
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[0]["event"], "level_started");
        EXPECT_EQ(reports[0]["level"], 2);
        EXPECT_EQ(reports[1]["event"], "checkpoint");
        EXPECT_EQ(reports[1]["text"], "in memory");
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(PublisherTest, AFullDiskKeepsTheFileToWholeLinesAndSaysSoOnce) {
    engine::Engine engine(InFolder());
    engine::Publisher& publisher = engine.Get<engine::Publisher>();
    publisher.Report("level_started", {{"level", 1}});
    const std::vector<std::string> before = ReadLines(ReportFile());
    // Starts after the first report has been written, so the count below covers the failures
    // alone.
    engine::LogCapture log;
    {
        // Room for a few bytes more: the next line is cut short by the disk.
        const testsupport::FileSizeLimit full(fs::file_size(ReportFile()) + 5);
        publisher.Report("checkpoint", {{"text", "room 2 cleared"}});
        publisher.Report("level_completed");
    }
    // The piece of the line that fitted must be gone again; left in place, it would be read as an
    // extra line.
    EXPECT_EQ(ReadLines(ReportFile()), before);
    EXPECT_EQ(publisher.reports().size(), 3u) << "the reports stay in memory";
    // Two reports failed, but only the first failure is logged.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    // The ending is the system's own error text for a file over its size limit, which stands in
    // here for a full disk.
    EXPECT_TRUE(log.Contains("cannot write the report to " + ReportFile().string() + ": File too large"));

    // With the limit lifted, writing goes on from a whole line. The two failed reports are not
    // written later, so the file ends up with 2 lines out of 4 reports.
    publisher.Report("level_failed", {{"reason", "Death"}, {"detail", ""}});
    const std::vector<engine::Json> reports = Parse(ReadLines(ReportFile()));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1]["event"], "level_failed");
}

}  // namespace
