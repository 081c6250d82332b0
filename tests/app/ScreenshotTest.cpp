// stb_image itself is built into the engine.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "tests/app/ExecutableFixture.h"
#include "tests/app/PngPicture.h"

namespace {

// Adds colour statistics to a decoded picture, so a test can say what a region should mostly look
// like instead of comparing exact pixels. It reads `rgba` as four bytes a pixel, row after row
// from the top, so y = 0 is the upper edge.
struct Picture : PngPicture {
    // The share of pixels in the box (fractions of the picture) that pass `test`.
    double Share(double x0, double y0, double x1, double y1,
                 const std::function<bool(int r, int g, int b)>& test) const {
        // Bounds are cut to whole pixels and the far ones are left out. On a 720x1280 picture the
        // box 0, 0, 0.15, 0.02 covers columns 0 to 107 and rows 0 to 24: 2700 pixels, of which a
        // share above 0.9 needs more than 2430.
        int passed = 0, total = 0;
        for (int y = int(y0 * height); y < int(y1 * height); ++y) {
            for (int x = int(x0 * width); x < int(x1 * width); ++x) {
                // The casts widen before the multiplication, so the offset is not computed in int.
                // The index is not checked: callers keep the fractions between 0 and 1.
                const unsigned char* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
                passed += test(p[0], p[1], p[2]) ? 1 : 0;
                ++total;
            }
        }
        // A box too small to hold a pixel gives 0 instead of a division by zero, so on such a box
        // a lower bound fails while an upper bound passes.
        return total ? double(passed) / total : 0.0;
    }
};

// Judges by the lead of blue over red, not by brightness, and leaves green out of it.
bool Sky(int r, int, int b) { return b > r + 40; }
// Overlaps with Glowing: (200, 170, 120) passes both, while (200, 170, 130) is sand only, because
// Glowing wants blue below 125.
bool Sand(int r, int g, int b) { return r > 170 && g > 140 && r > b + 40; }
// The upper limit on red keeps brighter reds out of the count, so (180, 50, 40) passes and (230,
// 50, 40) does not.
bool TrainRed(int r, int g, int b) { return r > g + 40 && r > b + 40 && r < 200; }
bool Glowing(int r, int g, int b) { return r > 190 && g > 160 && b < 125; }

class Screenshot : public DrawingExecutable {
protected:
    // The leak checker cannot stop the drivers' rendering threads at exit, so drawing runs go without it.
    Result Draw(const std::string& args, const std::string& environment = "") {
        // The space after the option separates it from the caller's text, which may hold further
        // variables or a wrapper command and has to end with a space of its own.
        return Run(args, "ASAN_OPTIONS=detect_leaks=0 " + environment);
    }
};

TEST_F(Screenshot, TheGameSceneIsDrawnWithTheSkyAndTheGroundUnderTheTitle) {
    const std::string file = (dir / "shot.png").string();
    // No window size is passed, so the 720x1280 checked below is the size the program picks by
    // itself.
    const Result r = Draw("--screenshot " + file + " --frames 30 --data-dir " + Data());
    ASSERT_EQ(r.code, 0) << r.err;
    Picture picture;
    ASSERT_TRUE(picture.Load(file));
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 1280);
    EXPECT_GT(picture.Share(0.0, 0.0, 0.15, 0.02, Sky), 0.9) << "the sky above";
    EXPECT_GT(picture.Share(0.18, 0.72, 0.45, 0.82, Sand), 0.8) << "the ground below, above the play button";
    // The title card: a dark panel under the top row with the yellow title on it.
    EXPECT_GT(
        picture.Share(0.14, 0.2, 0.17, 0.28, [](int red, int green, int blue) { return red + green + blue < 300; }),
        0.9);
    EXPECT_GT(picture.Share(0.3, 0.2, 0.7, 0.24,
                            [](int red, int green, int blue) { return red > 200 && green > 150 && blue < 120; }),
              0.1);
    // An upper bound on the left margin: red there beyond 5 percent would mean the train is
    // already in view on the home screen.
    EXPECT_LT(picture.Share(0.0, 0.45, 0.08, 0.7, TrainRed), 0.05) << "the train waits in the arena";
    // Counts nearly black pixels over the whole picture. One percent of 720x1280 is 9216 pixels,
    // which leaves room for thin dark details but not for a missing surface.
    EXPECT_LT(picture.Share(0.0, 0.0, 1.0, 1.0, [](int red, int green, int blue) { return red + green + blue < 30; }),
              0.01)
        << "no black holes";
}

// Into Level1's first room, where the arena shows, then a picture.
std::string IntoTheFirstRoom(const std::string& picture) {
    // The `expect` stands before the screenshot so that a run which has not reached the room fails
    // there instead of leaving a picture of another screen. The path goes into the JSON unescaped,
    // so it must hold no quotes or backslashes.
    return "{\"key\": \"Space\"}\n{\"wait\": 4}\n{\"key\": \"2\"}\n{\"frames\": 2}\n{\"key\": \"Space\"}\n"
           "{\"wait\": 8}\n{\"expect\": {\"gameState\": \"Playing\"}}\n{\"screenshot\": \"" +
           picture + "\"}\n";
}

// Plays the same script twice, with and without the debug view, and looks for the overlay's two
// line colours in both pictures. The plain run proves that the scene itself has neither colour in
// that box, so finding them in the other picture can be put down to the view.
TEST_F(Screenshot, TheArenaHoldsTheTrainAndTheDebugViewOutlinesItAndTheNavigationMesh) {
    const auto meshWall = [](int red, int green, int blue) { return red < 90 && green > 180 && blue > 200; };
    const auto colliderGreen = [](int red, int green, int blue) { return green > 200 && red < 150 && blue < 150; };
    const std::string plainFile = (dir / "plain.png").string(), viewFile = (dir / "view.png").string();
    const Result plainRun =
        Draw("--offscreen --data-dir " + Data() + " --script " + Write("plain.jsonl", IntoTheFirstRoom(plainFile)));
    ASSERT_EQ(plainRun.code, 0) << plainRun.err;
    // Clears what the first run left in the data directory, so the second starts from the same
    // state and the same keys lead to the same room. It has to come after the first run and before
    // the second.
    std::filesystem::remove_all(Data());
    const Result r = Draw("--offscreen --debug-view --data-dir " + Data() + " --script " +
                          Write("view.jsonl", IntoTheFirstRoom(viewFile)));
    ASSERT_EQ(r.code, 0) << r.err;
    Picture plain, view;
    ASSERT_TRUE(plain.Load(plainFile));
    ASSERT_TRUE(view.Load(viewFile));
    // The train runs up the middle of the arena's picture.
    EXPECT_GT(plain.Share(0.42, 0.38, 0.58, 0.55, TrainRed), 0.3) << "the locomotive in the middle";
    // Exactly zero: a single matching pixel in the plain picture fails the test, since the checks
    // on the other picture ask for very little.
    EXPECT_EQ(plain.Share(0.2, 0.2, 0.8, 0.95, meshWall), 0.0);
    EXPECT_EQ(plain.Share(0.2, 0.2, 0.8, 0.95, colliderGreen), 0.0);
    // Outlines are thin, hence the small share. In a 720x1280 picture this box has 432 x 960 =
    // 414,720 pixels, so 415 matching ones are enough.
    EXPECT_GT(view.Share(0.2, 0.2, 0.8, 0.95, meshWall), 0.001) << "the mesh's walls around the train";
    EXPECT_GT(view.Share(0.2, 0.2, 0.8, 0.95, colliderGreen), 0.001) << "the train's and the zombies' colliders";
}

TEST_F(Screenshot, TheLoaderShowsUntilThePublishersServicesAreReady) {
    const std::string file = (dir / "loader.png").string();
    // The picture is taken after ten frames, which must end while the delay still holds the
    // services back; raising the frame count or lowering the delay could let the game's own screen
    // into the shot.
    const Result r = Draw("--screenshot " + file + " --frames 10 --sdk-delay 5 --data-dir " + Data());
    ASSERT_EQ(r.code, 0) << r.err;
    Picture picture;
    ASSERT_TRUE(picture.Load(file));
    const auto dark = [](int red, int green, int blue) { return red + green + blue < 90; };
    EXPECT_GT(picture.Share(0.0, 0.0, 1.0, 0.3, dark), 0.99) << "the loader's backdrop, not the sky";
    EXPECT_GT(picture.Share(0.1, 0.44, 0.9, 0.5,
                            [](int red, int green, int blue) { return red > 200 && green > 150 && blue < 120; }),
              0.05)
        << "the title";
}

TEST_F(Screenshot, TheSelectedPathGlowsInScriptedShots) {
    const std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
    // Both pictures come from one run, so the selection is the only command between them. The two
    // frames after the call let the change be drawn before the second screenshot.
    const Result r = Draw("--offscreen --data-dir " + Data() + " --script " +
                          Write("shots.jsonl", "{\"frames\": 30}\n{\"screenshot\": \"" + before +
                                                   "\"}\n{\"call\": \"LevelManager.SelectPath\", \"args\": [0]}\n"
                                                   "{\"frames\": 2}\n{\"screenshot\": \"" +
                                                   after + "\"}\n"));
    ASSERT_EQ(r.code, 0) << r.err;
    Picture plain, lit;
    ASSERT_TRUE(plain.Load(before));
    ASSERT_TRUE(lit.Load(after));
    // Below the title card, whose title is yellow too.
    const double glowBefore = plain.Share(0.0, 0.3, 1.0, 1.0, Glowing);
    const double glowAfter = lit.Share(0.0, 0.3, 1.0, 1.0, Glowing);
    // The two limits stand a factor of five apart, so a few stray yellow pixels in the first
    // picture cannot be taken for the glow.
    EXPECT_LT(glowBefore, 0.002);
    EXPECT_GT(glowAfter, 0.01) << "the track pieces of the chosen path glow";
}

// The mean brightness of the box, 0 to 765.
double Brightness(const Picture& p, double x0, double y0, double x1, double y1) {
    // Adds the three channels without weighting them, so white gives 3 x 255 = 765 and a
    // difference of 15 between two boxes means 5 per channel.
    double sum = 0.0;
    int count = 0;
    for (int y = int(y0 * p.height); y < int(y1 * p.height); ++y) {
        for (int x = int(x0 * p.width); x < int(x1 * p.width); ++x) {
            const unsigned char* c = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
            sum += c[0] + c[1] + c[2];
            ++count;
        }
    }
    return count ? sum / count : 0.0;
}

// The share of pixels whose red and blue moved apart between the two pictures:
// the colour split samples red and blue from either side of each point.
double SplitBetween(const Picture& a, const Picture& b) {
    int split = 0;
    // Stops at the end of the shorter buffer. Pixels are paired by their position in the buffer,
    // so the result has a meaning only for pictures of the same size.
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        const int red = int(b.rgba[i]) - int(a.rgba[i]);
        const int blue = int(b.rgba[i + 2]) - int(a.rgba[i + 2]);
        // Compares the two changes with each other, so a flash that lifts red and blue alike by 50
        // gives 0 and is not counted. Red up 30 and blue down 20 gives 50, which is.
        split += std::abs(red - blue) > 40 ? 1 : 0;
    }
    return a.rgba.empty() ? 0.0 : double(split) / double(a.rgba.size() / 4);
}

// Takes three pictures in one run: at rest, 5 frames after the effect is called and 90 frames
// after that. The middle one must differ from the first in brightness and in colour split, and the
// last must have come back close to it.
TEST_F(Screenshot, AKillBurstLightsTheScreenEdgesAndSplitsTheColoursUntilItFades) {
    const std::string rest = (dir / "rest.png").string(), burst = (dir / "burst.png").string(),
                      after = (dir / "after.png").string();
    const Result r = Draw("--offscreen --data-dir " + Data() + " --script " +
                          Write("burst.jsonl", "{\"frames\": 30}\n{\"screenshot\": \"" + rest +
                                                   "\"}\n{\"call\": \"VisualsEffectsManager.ApplyEnemyDeathEffects\"}\n"
                                                   "{\"frames\": 5}\n{\"screenshot\": \"" + burst +
                                                   "\"}\n{\"frames\": 90}\n{\"screenshot\": \"" + after + "\"}\n"));
    ASSERT_EQ(r.code, 0) << r.err;
    Picture calm, lit, later;
    ASSERT_TRUE(calm.Load(rest));
    ASSERT_TRUE(lit.Load(burst));
    ASSERT_TRUE(later.Load(after));
    EXPECT_GT(Brightness(lit, 0.0, 0.0, 0.1, 0.03), Brightness(calm, 0.0, 0.0, 0.1, 0.03) + 15.0)
        << "the white vignette over the sky in the corner";
    // A tolerance of 3 on the 0 to 765 scale is one step per channel, against the rise of more
    // than 15 asked of the burst.
    EXPECT_NEAR(Brightness(later, 0.0, 0.0, 0.1, 0.03), Brightness(calm, 0.0, 0.0, 0.1, 0.03), 3.0);
    const double split = SplitBetween(calm, lit), calmAgain = SplitBetween(calm, later);
    EXPECT_GT(split, 0.002) << "red and blue shifted apart along the edges";
    // The limit is relative because whatever else moved in the 95 frames between the pictures can
    // count as split too. With a burst share of 0.01, the later picture has to stay below 0.002.
    EXPECT_LT(calmAgain, split / 5.0) << "gone once the burst is over";
}

TEST_F(Screenshot, TheGameWindowDrawsTheSameGameOnAVirtualDisplay) {
    // A machine without the virtual display skips the test rather than failing it; the shell's
    // exit status tells whether the command was found.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string file = (dir / "window.png").string();
    const Result r = Draw("--window 360x640 --data-dir " + Data() + " --script " +
                              Write("window.jsonl", "{\"frames\": 20}\n{\"screenshot\": \"" + file + "\"}\n"),
                          "xvfb-run -a -s '-screen 0 800x1400x24' ");
    ASSERT_EQ(r.code, 0) << r.err;
    Picture picture;
    ASSERT_TRUE(picture.Load(file));
    EXPECT_EQ(picture.width, 360);
    EXPECT_EQ(picture.height, 640);
    // The same fractions as in the 720x1280 test fit here because this window has the same
    // proportions at half the size.
    EXPECT_GT(picture.Share(0.0, 0.0, 0.15, 0.02, Sky), 0.9);
    EXPECT_GT(picture.Share(0.18, 0.72, 0.45, 0.82, Sand), 0.8);
}

// A box of the dump, [left, top, right, bottom] as shares of the screen.
struct Box {
    double x0, y0, x1, y1;
    // The slack forgives rounding in the dump: 0.001 of a 720 pixel width is less than one pixel.
    bool Inside(const Box& outer, double slack = 1e-3) const {
        return x0 >= outer.x0 - slack && y0 >= outer.y0 - slack && x1 <= outer.x1 + slack && y1 <= outer.y1 + slack;
    }
    // More than touching.
    bool Overlaps(const Box& other, double slack = 1e-4) const {
        // Here the slack works the other way and shrinks the overlap. Boxes that share an edge at
        // 0.5 compare 0.5 < 0.4999, which is false, so they count as apart.
        return x0 < other.x1 - slack && other.x0 < x1 - slack && y0 < other.y1 - slack && other.y0 < y1 - slack;
    }
};
Box BoxOf(const nlohmann::json& rect) {
    return {rect.at(0).get<double>(), rect.at(1).get<double>(), rect.at(2).get<double>(), rect.at(3).get<double>()};
}

// The rarity's colour on the card, within a margin of the antialiased glyphs' cores.
std::function<bool(int, int, int)> RarityInk(const std::string& rarity) {
    struct Ink {
        int r, g, b;
    };
    // A rarity outside the four named ones falls through to white.
    const Ink ink = rarity == "Fine"        ? Ink{51, 204, 51}
                    : rarity == "Rare"      ? Ink{51, 128, 255}
                    : rarity == "Epic"      ? Ink{204, 51, 204}
                    : rarity == "Legendary" ? Ink{255, 204, 51}
                                            : Ink{255, 255, 255};
    // Sums the distances over the channels. For Rare, (70, 140, 240) is 19 + 12 + 15 = 46 away and
    // passes, while (90, 140, 240) is 66 away and does not. `ink` is captured by value because the
    // returned function outlives this call.
    return [ink](int r, int g, int b) { return std::abs(r - ink.r) + std::abs(g - ink.g) + std::abs(b - ink.b) < 60; };
}

// Picks out near-white lettering. The four named rarity colours fail it, as each has at least one
// channel far below these limits.
bool Light(int r, int g, int b) { return r > 185 && g > 185 && b > 175; }

TEST_F(Screenshot, ThePerkChoiceKeepsItsCardsAndTextsApartAndOnScreenInBothOrientations) {
    for (const std::string size : {"720x1280", "1280x720"}) {
        SCOPED_TRACE(size);
        // Both sizes share the data directory, so it is emptied to give the second run the same
        // fresh start.
        std::filesystem::remove_all(Data());
        const std::string picture = (dir / ("choice-" + size + ".png")).string();
        const std::string dumped = (dir / ("choice-" + size + ".json")).string();
        const Result r = Draw("--offscreen --window " + size + " --data-dir " + Data() + " --script " +
                              Write("choice.jsonl", "{\"frames\": 10}\n{\"call\": \"Perks.OpenChoice\"}\n"
                                                    "{\"wait\": 1}\n{\"dump\": \"" + dumped + "\"}\n"
                                                    "{\"screenshot\": \"" + picture + "\"}\n"));
        ASSERT_EQ(r.code, 0) << r.err;
        // Setting the variable to an existing directory keeps a copy of each picture for looking
        // at; the checks do not depend on it.
        if (const char* keep = std::getenv("RAILGUARD_KEEP_SHOTS")) {
            std::filesystem::copy_file(picture, std::string(keep) + "/perk-choice-" + size + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        Picture shot;
        ASSERT_TRUE(shot.Load(picture));
        std::ifstream in(dumped);
        const nlohmann::json cards = nlohmann::json::parse(in).at("perkChoice").at("cards");
        ASSERT_EQ(cards.size(), 3u);
        const Box screen{0.0, 0.0, 1.0, 1.0};
        std::vector<Box> placed;
        for (const nlohmann::json& card : cards) {
            SCOPED_TRACE(card.at("perk").get<std::string>());
            const Box box = BoxOf(card.at("rect"));
            EXPECT_TRUE(box.Inside(screen));
            // Comparing each card with those before it covers every pair once: none, then one,
            // then two comparisons.
            for (const Box& other : placed) EXPECT_FALSE(box.Overlaps(other)) << "cards apart";
            placed.push_back(box);
            const Box title = BoxOf(card.at("titleRect")), rarity = BoxOf(card.at("rarityRect")),
                      description = BoxOf(card.at("descriptionRect"));
            for (const Box& text : {title, rarity, description}) EXPECT_TRUE(text.Inside(box)) << "texts on their card";
            EXPECT_FALSE(title.Overlaps(rarity));
            EXPECT_FALSE(rarity.Overlaps(description));
            EXPECT_GT(shot.Share(title.x0, title.y0, title.x1, title.y1, Light), 0.02) << "the title is drawn";
            EXPECT_GT(shot.Share(description.x0, description.y0, description.x1, description.y1, Light), 0.02)
                << "the description is drawn";
            EXPECT_GT(shot.Share(rarity.x0, rarity.y0, rarity.x1, rarity.y1,
                                 RarityInk(card.at("rarity").get<std::string>())),
                      0.01)
                << "the rarity in its colour";
            // Nothing written past the card's right edge: long texts stay inside it.
            EXPECT_LT(shot.Share(box.x1 + 0.002, box.y0, 1.0, box.y1, Light), 0.002) << "no text beyond the card";
        }
    }
}

TEST_F(Screenshot, HeadlessRunsNeverNeedOpenGL) {
    // With no OpenGL vendor at all, drawing fails with a clear message and headless runs still work.
    const std::string noGl = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json ";
    // These runs call Run directly, so they go without the leak checker option that Draw adds.
    const Result headless = Run("--headless --frames 30 --data-dir " + Data(), noGl);
    EXPECT_EQ(headless.code, 0) << headless.err;
    const Result drawing = Run("--screenshot " + (dir / "x.png").string() + " --frames 3 --data-dir " + Data(), noGl);
    EXPECT_EQ(drawing.code, 1);
    EXPECT_NE(drawing.err.find("railguard: cannot draw the game: "), std::string::npos) << drawing.err;

    // This run keeps the normal OpenGL setup, so the refusal comes from asking a headless run for
    // a picture.
    const Result headlessShot = Run("--headless --data-dir " + Data() + " --script " +
                                    Write("shot.jsonl", "{\"screenshot\": \"" + (dir / "y.png").string() + "\"}\n"));
    EXPECT_EQ(headlessShot.code, 1);
    EXPECT_NE(headlessShot.err.find("cannot take the screenshot"), std::string::npos) << headlessShot.err;
}

// Each shipped level at its home screen, the second reached by completing the
// first: the dump names a preset the level offers, and the pictures differ.
TEST_F(Screenshot, EachLevelTakesAnEnvironmentItOffersAndLooksItsOwn) {
    const std::vector<std::string> levels = {"Level1", "Level2"};
    std::string script;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The steps to the next level go in front of every level but the first, so a single run
        // visits them in order and `pictures[i]` belongs to `levels[i]`.
        if (i > 0) script += "{\"call\": \"GameManager.LevelCompleted\"}\n{\"call\": \"GameManager.MoveToNextLevel\"}\n";
        const std::string name = (dir / levels[i]).string();
        script += "{\"frames\": 20}\n{\"screenshot\": \"" + name + ".png\"}\n{\"dump\": \"" + name + ".json\"}\n";
    }
    const Result r = Draw("--offscreen --data-dir " + Data() + " --script " + Write("levels.jsonl", script));
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<Picture> pictures(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto dump = nlohmann::json::parse(ReadFile(dir / (levels[i] + ".json")));
        const auto level = nlohmann::json::parse(
            ReadFile(std::string(RAILGUARD_SOURCE_ASSETS) + "/data/levels/" + levels[i] + ".json"));
        EXPECT_EQ(dump["level"]["levelType"], levels[i]);
        const auto& offered = level["fields"]["environmentPresets"];
        ASSERT_FALSE(offered.empty()) << levels[i] << " offers no environment";
        EXPECT_NE(std::find(offered.begin(), offered.end(), dump["environment"]["preset"]), offered.end())
            << levels[i] << " took " << dump["environment"]["preset"];
        ASSERT_TRUE(pictures[i].Load((dir / (levels[i] + ".png")).string()));
    }
    // The ground under the path markers: the two looks differ by far more than noise.
    const auto mean = [](const Picture& p) {
        double sum[3] = {0, 0, 0};
        int count = 0;
        // Share serves as a pixel loop here: the callback gathers the sums, and its answer and the
        // share are not used.
        p.Share(0.0, 0.3, 1.0, 0.8, [&](int red, int green, int blue) {
            sum[0] += red, sum[1] += green, sum[2] += blue, ++count;
            return true;
        });
        return std::array<double, 3>{sum[0] / count, sum[1] / count, sum[2] / count};
    };
    const auto first = mean(pictures[0]), second = mean(pictures[1]);
    // Adds up the channel differences of the two means: (200, 170, 120) against (180, 160, 80)
    // gives 20 + 10 + 40 = 70 and passes.
    EXPECT_GT(std::abs(first[0] - second[0]) + std::abs(first[1] - second[1]) + std::abs(first[2] - second[2]), 60.0);
}


TEST_F(Screenshot, TheTrapsSwitchedOnInTheFirstRoomAttackWithFlamesShotsAndLobs) {
    const std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
    // Walks through the menus by object path, so renaming one of these objects breaks the script
    // at its tap. The two pictures are taken a second apart with the traps switched on in between.
    const std::string script = "{\"tap\": \"Screens Canvas/Idle Screen/Play\"}\n{\"frames\": 2}\n{\"wait\": 5}\n"
                               "{\"tap\": \"Screens Canvas/Path Selection Screen/Paths/Centre\"}\n{\"frames\": 2}\n"
                               "{\"tap\": \"Screens Canvas/Path Selection Screen/Go\"}\n{\"wait\": 3.5}\n"
                               "{\"screenshot\": \"" + before + "\"}\n"
                               "{\"call\": \"TrapManager.DebugActivateAllTraps\"}\n{\"wait\": 1}\n"
                               "{\"screenshot\": \"" + after + "\"}\n";
    const Result r = Draw("--offscreen --data-dir " + Data() + " --script " + Write("traps.jsonl", script));
    ASSERT_EQ(r.code, 0) << r.err;
    Picture off, on;
    ASSERT_TRUE(off.Load(before));
    ASSERT_TRUE(on.Load(after));
    // The upper limit on green parts fire from yellow: (230, 130, 60) passes and (230, 200, 60)
    // does not.
    const auto flame = [](int red, int green, int blue) { return red > 200 && green > 90 && green < 175 && blue < 120; };
    const auto steel = [](int red, int green, int blue) { return red < 75 && green < 75 && blue < 85; };
    // The zombies come from the left, where most traps stand.
    const double flameOff = off.Share(0.0, 0.15, 0.5, 0.85, flame), flameOn = on.Share(0.0, 0.15, 0.5, 0.85, flame);
    const double steelOff = off.Share(0.0, 0.15, 0.45, 0.85, steel), steelOn = on.Share(0.0, 0.15, 0.45, 0.85, steel);
    // Measured against the picture before, since the room may already hold such colours. In a
    // 720x1280 picture this box has 324 x 896 pixels, so the traps must add over 2300 dark ones.
    EXPECT_GT(steelOn, steelOff + 0.008) << "the traps' dark metal shows once they are switched on";
    EXPECT_GT(flameOn, flameOff + 0.006) << "the flamethrowers' fire";
}

}  // namespace
