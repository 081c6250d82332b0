/*
 * Starts the built game as a separate process and judges it by its exit code, its two output
 * streams and the files it leaves. The tests pin down the meaning of the codes: 0 for success, 1
 * when the surroundings fail the run (no display, an unusable data folder), 2 for a bad option and
 * 3 for broken content. Each test works in its own scratch folder, so none depends on another
 * having run.
 */
#include "tests/app/ExecutableFixture.h"

namespace {

namespace fs = std::filesystem;

TEST_F(Executable, BadOptionsPrintOneLineAndExitWithTwo) {
    // In turn: an unknown option, a missing value, a value that is no number, a number out of
    // range and an argument that belongs to no option.
    for (const char* args : {"--bogus", "--seed", "--frames abc", "--seconds 0", "extra"}) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the line begins with the prefix.
        EXPECT_EQ(r.err.rfind("railguard: ", 0), 0u) << r.err;
    }
}

TEST_F(Executable, HelpAndVersion) {
    const Result help = Run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Usage: railguard"), std::string::npos);
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos);

    const Result version = Run("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("railguard ", 0), 0u);
}

TEST_F(Executable, HeadlessRunMakesTheDataFolderAndExitsCleanly) {
    // Two levels that do not exist yet, so the run has to make the parent folder as well.
    const fs::path data = dir / "nested" / "data";
    const Result r = Run("--headless --frames 30 --seed 3 --data-dir " + data.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(r.err.empty()) << r.err;

    // The second run covers --seconds and also starts on a data folder that is already there.
    const Result timed = Run("--headless --seconds 0.5 --data-dir " + data.string());
    EXPECT_EQ(timed.code, 0) << timed.err;
}

TEST_F(Executable, WithoutADisplayItSaysHowToRunInstead) {
    // The setting ends in a space because it is put directly before the executable's path in the
    // shell command. SDL's dummy driver provides no real display.
    const Result r = Run("--frames 2 --data-dir " + (dir / "data").string(), "SDL_VIDEODRIVER=dummy ");
    EXPECT_EQ(r.code, 1);
    // A build without drawing has a message of its own, and the advice about screenshots is not
    // expected from it.
    if (!RAILGUARD_DRAWS) {
        EXPECT_NE(r.err.find("railguard: this build draws no picture; run with --headless"), std::string::npos)
            << r.err;
        return;
    }
    EXPECT_NE(r.err.find("railguard: no display to open a window on; run with --headless"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("--screenshot FILE.png --frames N"), std::string::npos) << r.err;
}

const std::string kBroken = std::string(RAILGUARD_TEST_FIXTURES) + "/broken";

TEST_F(Executable, CheckAssetsPassesOnTheGamesOwnContent) {
    const Result r = Run("--check-assets");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("has no problems"), std::string::npos) << r.out;
}

TEST_F(Executable, CheckAssetsReportsEveryProblemWithFileAndPath) {
    // The broken content holds five faults, one for each of the first five lines below. The last
    // line checks that the total agrees and stops before the folder's path.
    const Result r = Run("--check-assets --assets " + kBroken);
    EXPECT_EQ(r.code, 3);
    for (const char* expected : {
             "project.json: /scenes/1: no scene file 'scenes/Gone.json'",
             "data/Truncated.json: /: not valid JSON",
             "templates/Loose.json: /root/position: expected a list of 3 numbers, got the text \"here\"",
             "scenes/Start.json: /objects/0/components/0/fields/speed: RoutineHost has no field 'speed'",
             "scenes/Start.json: /objects/1/components/0/type: unknown component type 'NoSuchComponent'",
             "railguard: 5 problems in the content in",
         }) {
        EXPECT_NE(r.err.find(expected), std::string::npos) << expected << "\n" << r.err;
    }
}

// The same content without --check-assets: an ordinary run must refuse it too, with the same code.
TEST_F(Executable, BrokenContentStopsTheGameWithCodeThree) {
    const Result r = Run("--headless --frames 5 --data-dir " + (dir / "data").string() + " --assets " + kBroken);
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("no scene file 'scenes/Gone.json'"), std::string::npos) << r.err;
}

TEST_F(Executable, AnAssetsOptionThatIsNoFolderIsABadValue) {
    // The scratch folder starts empty, so this path is sure not to exist.
    const Result r = Run("--check-assets --assets " + (dir / "missing").string());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(Executable, ADataFolderThatIsAFileIsAClearFailure) {
    const fs::path file = dir / "not-a-folder";
    std::ofstream(file) << "x";
    const Result r = Run("--headless --frames 1 --data-dir " + file.string());
    // Code 1, not the 2 of a bad --assets folder: here the option reads well but its folder cannot
    // be used.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
}

}  // namespace
