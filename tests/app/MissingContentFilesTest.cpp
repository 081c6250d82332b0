// Content naming a file that is not there: the game's own content, copied,
// with one file taken away. Each name of the missing file is reported once,
// with the file and field that name it, by --check-assets and at load.
#include <algorithm>
#include <set>
#include <vector>

#include "tests/app/ExecutableFixture.h"

namespace {

namespace fs = std::filesystem;

using MissingContentFiles = Executable;

struct Missing {
    std::string file;                   // taken away from the content
    std::vector<std::string> expected;  // parts of the lines that report it
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(MissingContentFiles, AreReportedOnceWithTheFileThatNamesThem) {
    const Missing cases[] = {
        {"sounds/Shoot.wav",
         {"data/weapons/Gun.json: /fields/weaponData/", "no sound file 'sounds/Shoot.wav'"}},
        {"textures/ground.png", {"data/materials/Ground.json: /fields/", "no picture 'textures/ground.png'"}},
        {"data/materials/Ground.json",
         {"data/environment/DustyPlains.json: /fields/RoadMat1: data asset 'data/materials/Ground.json' could not be loaded"}},
        {"templates/ui/FloatingText.json",
         {"templates/enemies/Zombie_Minion.json: /root/components/0/fields/FloatingText: template "
          "'templates/ui/FloatingText.json' could not be loaded"}},
        {"data/rooms/L1_DepotYard.json", {"data asset 'data/rooms/L1_DepotYard.json' could not be loaded"}},
    };
    const fs::path content = dir / "assets";
    for (const Missing& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(content);
        fs::copy(RAILGUARD_SOURCE_ASSETS, content, fs::copy_options::recursive);
        ASSERT_TRUE(fs::remove(content / c.file));

        const Result r = Run("--check-assets --assets " + content.string());
        EXPECT_EQ(r.code, 3) << r.err;
        for (const std::string& part : c.expected) EXPECT_NE(r.err.find(part), std::string::npos) << part << "\n" << r.err;
        const std::vector<std::string> lines = Lines(r.err);
        EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size()) << "each said once\n" << r.err;
    }

    // At load: a run on that content stops before it plays, with the same line.
    const Result run = Run("--headless --frames 5 --data-dir " + Data() + " --assets " + content.string());
    EXPECT_EQ(run.code, 3) << run.err;
    EXPECT_NE(run.err.find(cases[std::size(cases) - 1].expected.front()), std::string::npos) << run.err;
}

}  // namespace
