// Every screen of the game at each window size it must look right at: no text
// beyond its panel or its box, no buttons on top of each other, nothing off
// the window.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/ExecutableFixture.h"

namespace {

// The screens EveryScreen.jsonl visits, by the names of its pictures and dumps.
const char* const kLayoutScreens[] = {"Idle",       "PathSelection", "Transitioning", "Playing",  "PerkChoice",
                                      "Paused",     "GameOver",      "GameComplete",  "Reward"};

// The script stops at the first screen with a problem; without its layout
// expectations it visits every screen, so the test can list them all.
std::string EveryScreenWithoutLayoutExpectations() {
    std::ifstream in(std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/EveryScreen.jsonl");
    std::string kept, line;
    int dropped = 0;
    while (std::getline(in, line)) {
        if (line.find("\"layout/problems\"") != std::string::npos) {
            ++dropped;
            continue;
        }
        kept += line + "\n";
    }
    EXPECT_EQ(dropped, int(std::size(kLayoutScreens))) << "one layout expectation a screen";
    return kept;
}

class ScreenLayout : public DrawingExecutable, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenLayout, EveryScreenHasNoLayoutProblem) {
    const std::string size = GetParam();
    const std::filesystem::path shots = dir / "shots";
    std::filesystem::create_directories(shots);
    const std::string script = Write("EveryScreen.jsonl", EveryScreenWithoutLayoutExpectations());
    // Pictures and dumps land in the working folder; the leak checker cannot stop the drivers' threads at exit.
    const Result r = Run("--offscreen --window " + size + " --data-dir " + Data() + " --script " + script,
                         "cd '" + shots.string() + "' && ASAN_OPTIONS=detect_leaks=0 ");
    ASSERT_EQ(r.code, 0) << r.err;
    const char* keep = std::getenv("RAILGUARD_KEEP_SHOTS");
    for (const char* screen : kLayoutScreens) {
        SCOPED_TRACE(screen);
        const std::filesystem::path picture = shots / (std::string(screen) + ".png");
        EXPECT_TRUE(std::filesystem::exists(picture));
        if (keep && std::filesystem::exists(picture)) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(picture, std::filesystem::path(keep) / (std::string(screen) + "-" + size + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        const nlohmann::json dump = nlohmann::json::parse(ReadFile(shots / (std::string(screen) + ".json")));
        const nlohmann::json& layout = dump.at("layout");
        EXPECT_FALSE(layout.at("items").empty()) << "the screen shows something";
        std::ostringstream listed;
        for (const nlohmann::json& problem : layout.at("problems")) listed << "\n  " << problem.get<std::string>();
        EXPECT_TRUE(layout.at("problems").empty()) << screen << " at " << size << ":" << listed.str();
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ScreenLayout, ::testing::Values("720x1280", "1080x1920", "1280x720", "480x1040"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             return "Window" + name;
                         });

}  // namespace
