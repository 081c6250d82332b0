/*
 * Checks the output side of a demo run: a sheet of shrunken pictures saved as PNG, a one-line text
 * about a room, and a data folder that lives as long as the object holding it. The sheet goes
 * through a real file, which is loaded back so that single pixels can be compared. The folder test
 * lets its object go out of scope and then looks at the disk. Both work under fixed names in the
 * system's temp directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/bot/ContactSheet.h"
#include "app/bot/DemoFolder.h"
#include "app/bot/DemoReporter.h"
#include "tests/app/PngPicture.h"

namespace {

using railguard::ContactSheet;

std::vector<std::uint8_t> Plain(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return rgba;
}

TEST(ContactSheet, LaysThePicturesOutShrunkInOrder) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "railguard-sheet-test.png";
    ContactSheet sheet(8, 4, 2, 2);
    sheet.Add(Plain(8, 4, 255, 0, 0));
    sheet.Add(Plain(8, 4, 0, 255, 0));
    sheet.Add(Plain(8, 4, 0, 0, 255));
    sheet.Add(Plain(3, 3, 9, 9, 9));  // another size: left out
    EXPECT_EQ(sheet.size(), 3u);
    ASSERT_EQ(sheet.Write(file), "");

    PngPicture picture;
    ASSERT_TRUE(picture.Load(file));
    const int width = picture.width, height = picture.height;
    const std::vector<unsigned char>& pixels = picture.rgba;
    // Two columns of 4x2 pictures and a gap of 4 around each: 2*4 + 3*4 by 2*2 + 3*4.
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 16);
    // Pixels lie row by row with four bytes each, so (12, 4) on a sheet 20 wide starts at byte (4
    // * 20 + 12) * 4 = 368. Alpha is not compared.
    const auto pixel = [&](int x, int y) {
        const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return std::vector<int>{pixels[at], pixels[at + 1], pixels[at + 2]};
    };
    EXPECT_EQ(pixel(4, 4), (std::vector<int>{255, 0, 0}));
    // The second column starts after gap, picture and gap: 4 + 4 + 4 = 12. The second row starts
    // at 4 + 2 + 4 = 10.
    EXPECT_EQ(pixel(12, 4), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(pixel(4, 10), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{24, 24, 24}));
    std::filesystem::remove(file);

    sheet.Thin();
    EXPECT_EQ(sheet.size(), 2u);
    // A sheet with no pictures reports a problem instead of writing; an empty string means
    // success.
    EXPECT_NE(ContactSheet(8, 4, 2, 2).Write(file), "");
}

TEST(DemoReporter, TellsARoomInOneLine) {
    const engine::Json room = {{"name", "Water Tower"}, {"won", true},       {"seconds", 43.2},
                               {"kills", 20.0},         {"trainHealth", 0.82}, {"playerHealth", 1.0}};
    EXPECT_EQ(railguard::DemoReporter::RoomLine(3, room),
              "room 3, Water Tower: won in 0:43, 20 kills; train 82%, you 100%");
}

TEST(DemoFolder, PlaysOnADataFolderOfItsOwnAndRemovesIt) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "railguard-demo-test";
    std::filesystem::remove_all(out);
    std::string problem;
    railguard::Options options;
    std::filesystem::path data;
    {
        auto folder = railguard::DemoFolder::Make(out, problem);
        ASSERT_TRUE(folder) << problem;
        folder->Apply(options, true);
        ASSERT_TRUE(options.dataDir);
        // Copied out because the path is needed after the folder object is gone.
        data = *options.dataDir;
        EXPECT_TRUE(std::filesystem::is_directory(data));
        EXPECT_TRUE(options.autoplay && options.offscreen);
        EXPECT_EQ(options.levels, 1u);
        EXPECT_EQ(options.runReport, out / "railguard-demo.json");
    }
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_TRUE(std::filesystem::is_directory(out));
    std::filesystem::remove_all(out);

    // A file where the folder should be.
    std::ofstream(out) << "x";
    // The stream above was a temporary, so the file is already closed and on disk here.
    EXPECT_FALSE(railguard::DemoFolder::Make(out, problem));
    EXPECT_NE(problem.find("cannot use the demo folder"), std::string::npos) << problem;
    std::filesystem::remove(out);
}

}  // namespace
