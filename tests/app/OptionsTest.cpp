/*
 * Checks the reading of command lines and the choice of the data folder inside the test process,
 * without starting the game. Good lines are judged by the option values they produce, bad ones by
 * the exact error text, which users see and which therefore counts as behaviour. The data folder
 * test changes environment variables of the whole process, so it has to put HOME back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"

namespace {

// Lets the tests write the arguments as a plain list, without the program's name in front. The
// views point at string literals, which outlive the call.
railguard::ParsedOptions Parse(std::vector<std::string_view> args) { return railguard::ParseOptions(args); }

TEST(Options, GoodCommandLines) {
    // A value may follow as the next argument, as with --seed, or after an equals sign, as with
    // --frames; one line may mix the two.
    const auto parsed = Parse({"--headless", "--seed", "7", "--frames=600", "--data-dir", "/tmp/rg"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.seed, 7u);
    EXPECT_EQ(parsed.options.frames, 600u);
    EXPECT_EQ(parsed.options.dataDir, std::filesystem::path("/tmp/rg"));

    const auto seconds = Parse({"--seconds", "2.5"});
    ASSERT_TRUE(seconds.ok());
    // The value is reached through a dereference, so the assertion before it has to stop the test
    // when parsing failed.
    EXPECT_DOUBLE_EQ(*seconds.options.seconds, 2.5);
    // The lone dash is a legal value of --dump-state although it looks like the start of an
    // option, and it is kept as the path "-".
    const auto scripted = Parse({"--script", "walk.jsonl", "--dump-state=-", "--sdk-delay", "1.5"});
    ASSERT_TRUE(scripted.ok()) << scripted.error;
    EXPECT_EQ(scripted.options.script, std::filesystem::path("walk.jsonl"));
    EXPECT_EQ(scripted.options.dumpState, std::filesystem::path("-"));
    EXPECT_DOUBLE_EQ(scripted.options.sdkDelay, 1.5);
    // An empty command line is valid and shows the defaults: no delay here, and further down no
    // debug view and the bot named "good".
    EXPECT_DOUBLE_EQ(Parse({}).options.sdkDelay, 0.0);
    EXPECT_TRUE(Parse({"-h"}).options.help);
    EXPECT_TRUE(Parse({"--version"}).options.version);
    EXPECT_TRUE(Parse({"--debug-view"}).options.debugView);
    EXPECT_FALSE(Parse({}).options.debugView);

    // --levels is accepted here because --autoplay is present; without it the same option is an
    // error, as the table of bad lines shows.
    const auto bot = Parse({"--autoplay", "--bot", "careless", "--level", "2", "--levels", "3", "--run-report", "r.json"});
    ASSERT_TRUE(bot.ok()) << bot.error;
    EXPECT_TRUE(bot.options.autoplay);
    EXPECT_EQ(bot.options.bot, "careless");
    EXPECT_EQ(bot.options.level, 2);
    EXPECT_EQ(bot.options.levels, 3u);
    // --soak-report depends on --autoplay in the same way, so the two are given together.
    EXPECT_EQ(Parse({"--autoplay", "--soak-report", "s.json"}).options.soakReport, std::filesystem::path("s.json"));
    EXPECT_EQ(Parse({}).options.bot, "good");
}

// A command line with the complete error it must produce. `args` needs at least one entry, because
// the failure message prints the first and the last.
struct BadLine {
    std::vector<std::string_view> args;
    std::string error;
};

// ParsedOptions carries a single error text, so each line is built to have one thing wrong. That
// is why --autoplay stands before an empty --soak-report: without it, the missing --autoplay would
// be a second fault.
TEST(Options, BadCommandLinesNameWhatIsWrong) {
    // Many values sit just beyond a limit: 1001 for a level up to 1000, 1025 for jobs up to 1024,
    // 63 and 16385 for a window side from 64 to 16384. Others do not fit the number type:
    // 18446744073709551616 is 2 to the 64th, one more than 64 unsigned bits hold, and 1e400 is
    // beyond a double. "-3" after --seed is taken as its value and then refused, not read as
    // another option. ".png" has the right ending but no name before it.
    const BadLine cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "abc"}, "--seed expects a whole number from 0 up, got 'abc'"},
        {{"--seed", "-3"}, "--seed expects a whole number from 0 up, got '-3'"},
        {{"--frames", "0"}, "--frames expects a whole number from 1 up, got '0'"},
        {{"--frames", "12x"}, "--frames expects a whole number from 1 up, got '12x'"},
        {{"--seconds", "nan"}, "--seconds expects a number of seconds above 0, got 'nan'"},
        {{"--seconds=-1"}, "--seconds expects a number of seconds above 0, got '-1'"},
        {{"--data-dir="}, "--data-dir expects a folder, got an empty value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--script="}, "--script expects a file, got an empty value"},
        {{"--dump-state", ""}, "--dump-state expects a file or -, got an empty value"},
        {{"--sdk-delay", "-1"}, "--sdk-delay expects a number of seconds from 0 up, got '-1'"},
        {{"--sdk-delay", "soon"}, "--sdk-delay expects a number of seconds from 0 up, got 'soon'"},
        {{"--frames", "5", "--seconds", "1"}, "--frames and --seconds cannot be used together"},
        {{"--level", "0"}, "--level expects a level number from 1 to 1000, got '0'"},
        {{"--levels", "2"}, "--levels counts the bot's levels, so it needs --autoplay"},
        {{"--record-script", "x.jsonl"}, "--record-script writes the bot's inputs, so it needs --autoplay"},
        {{"--soak-report", "s.json"}, "--soak-report follows the bot's levels, so it needs --autoplay"},
        {{"--autoplay", "--soak-report="}, "--soak-report expects a file, got an empty value"},
        {{"--bot="}, "--bot expects a bot name"},
        {{"--balance", "0"}, "--balance expects a number of runs from 1 to 100000, got '0'"},
        {{"--jobs", "0"}, "--jobs expects a number of processes from 1 to 1024, got '0'"},
        {{"--jobs", "4"}, "--jobs sets the worker processes of --balance or the folders of --kill-trials"},
        {{"--kill-trials", "0"}, "--kill-trials expects a number of trials from 1 to 100000, got '0'"},
        {{"--kill-trials", "5", "--data-dir", "d"},
         "--kill-trials runs games of its own on folders of its own; it takes only --jobs, --seed and --assets"},
        {{"--balance", "4", "--script", "x.jsonl"},
         "--balance runs headless bots only; leave out --script, --record, --offscreen, --screenshot, "
         "--record-script, --run-report and --soak-report"},
        {{"--balance", "4", "--soak-report", "s.json"},
         "--balance runs headless bots only; leave out --script, --record, --offscreen, --screenshot, "
         "--record-script, --run-report and --soak-report"},
        {{"--demo", "out", "--headless"}, "--demo plays a run of its own; it takes only --window, --seed and --assets"},
        {{"--demo", "out", "--data-dir", "d"}, "--demo plays a run of its own; it takes only --window, --seed and --assets"},
        {{"--record", "run.mp4", "--headless"}, "--record draws the game, so it cannot be used with --headless"},
        {{"--record", "run.avi"}, "--record expects a .mp4 file, got 'run.avi'"},
        // Out of range, overflowing or malformed numbers.
        {{"--seed", "99999999999999999999"}, "--seed expects a whole number from 0 up, got '99999999999999999999'"},
        {{"--seed", "1.5"}, "--seed expects a whole number from 0 up, got '1.5'"},
        {{"--frames", "-5"}, "--frames expects a whole number from 1 up, got '-5'"},
        {{"--frames", "18446744073709551616"}, "--frames expects a whole number from 1 up, got '18446744073709551616'"},
        {{"--frames", "+5"}, "--frames expects a whole number from 1 up, got '+5'"},
        {{"--frames", " 5"}, "--frames expects a whole number from 1 up, got ' 5'"},
        {{"--seconds", "1e400"}, "--seconds expects a number of seconds above 0, got '1e400'"},
        {{"--seconds", "inf"}, "--seconds expects a number of seconds above 0, got 'inf'"},
        {{"--seconds", "0"}, "--seconds expects a number of seconds above 0, got '0'"},
        {{"--sdk-delay", "1e999"}, "--sdk-delay expects a number of seconds from 0 up, got '1e999'"},
        {{"--level", "1001"}, "--level expects a level number from 1 to 1000, got '1001'"},
        {{"--level", "99999999999999999999"}, "--level expects a level number from 1 to 1000, got '99999999999999999999'"},
        {{"--autoplay", "--levels", "0"}, "--levels expects a whole number from 1 up, got '0'"},
        {{"--balance", "100001"}, "--balance expects a number of runs from 1 to 100000, got '100001'"},
        {{"--jobs", "1025"}, "--jobs expects a number of processes from 1 to 1024, got '1025'"},
        {{"--window", "100000x100000"},
         "--window expects a size WIDTHxHEIGHT from 64x64 to 16384x16384, such as 720x1280, got '100000x100000'"},
        {{"--window", "16385x1280"},
         "--window expects a size WIDTHxHEIGHT from 64x64 to 16384x16384, such as 720x1280, got '16385x1280'"},
        {{"--window", "63x1280"},
         "--window expects a size WIDTHxHEIGHT from 64x64 to 16384x16384, such as 720x1280, got '63x1280'"},
        {{"--window", "0x0"}, "--window expects a size WIDTHxHEIGHT from 64x64 to 16384x16384, such as 720x1280, got '0x0'"},
        {{"--window", "-720x1280"},
         "--window expects a size WIDTHxHEIGHT from 64x64 to 16384x16384, such as 720x1280, got '-720x1280'"},
        {{"--window", "720x1280x2"},
         "--window expects a size WIDTHxHEIGHT from 64x64 to 16384x16384, such as 720x1280, got '720x1280x2'"},
        {{"--window", "720"}, "--window expects a size WIDTHxHEIGHT from 64x64 to 16384x16384, such as 720x1280, got '720'"},
        {{"--window", "99999999999999999999x720"},
         "--window expects a size WIDTHxHEIGHT from 64x64 to 16384x16384, such as 720x1280, got '99999999999999999999x720'"},
        {{"--screenshot", ".png"}, "--screenshot expects a .png file, got '.png'"},
        {{"--screenshot", "shot.jpg"}, "--screenshot expects a .png file, got 'shot.jpg'"},
        {{"--record", ".mp4"}, "--record expects a .mp4 file, got '.mp4'"},
        {{"--assets="}, "--assets expects a folder, got an empty value"},
        {{"--run-report="}, "--run-report expects a file, got an empty value"},
        {{"--balance-dir="}, "--balance-dir expects a folder, got an empty value"},
        {{"--demo="}, "--demo expects a folder, got an empty value"},
        {{"--plot-curves="}, "--plot-curves expects a folder"},
    };
    for (const BadLine& c : cases) {
        const auto parsed = Parse(c.args);
        // Compared as a whole, so a changed word in a message needs the same change in the table.
        // A mismatch does not end the loop, and the arguments printed with it tell which line
        // failed.
        EXPECT_EQ(parsed.error, c.error) << c.args.front() << " " << c.args.back();
    }
}

// Goes down the order of precedence one step at a time, taking away the stronger source before
// looking at the next. The checks do not stop the test when they fail, so the lines that restore
// the environment are reached either way.
TEST(DataDir, ComesFromTheOptionThenXdgThenHome) {
    railguard::Options explicitDir;
    explicitDir.dataDir = "/somewhere";
    // A folder given by option is used as it stands, with no "railguard" added, unlike the two
    // taken from the environment.
    EXPECT_EQ(railguard::ResolveDataDir(explicitDir), std::filesystem::path("/somewhere"));

    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    // The test for null comes first, since a string cannot be built from a null pointer.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // HOME and XDG_DATA_HOME are both set at this point, so the result below shows which of them
    // wins. The 1 makes setenv replace a value that is already there.
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(railguard::ResolveDataDir({}), std::filesystem::path("/xdg/railguard"));
    // The XDG rules accept absolute paths only, so a relative value counts as not set and the
    // folder falls back to .local/share under HOME: /home/player/.local/share/railguard.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(railguard::ResolveDataDir({}), std::filesystem::path("/home/player/.local/share/railguard"));
    unsetenv("XDG_DATA_HOME");
    // Environment variables belong to the process, so tests that run later in it would otherwise
    // see /home/player as the home folder.
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
