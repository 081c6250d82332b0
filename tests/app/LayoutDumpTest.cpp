// The layout of the open screens in the state dump.
#include <nlohmann/json.hpp>

#include <string>

#include "tests/app/ExecutableFixture.h"

namespace {

using LayoutDump = Executable;

// Finds an item by its full path, or gives null when it is not listed. The pointer leads into
// `items`, so the parsed dump must outlive it.
const nlohmann::json* LayoutDumpItem(const nlohmann::json& items, const std::string& path) {
    for (const nlohmann::json& item : items) {
        if (item.at("path") == path) return &item;
    }
    return nullptr;
}

TEST_F(LayoutDump, ListsTheHomeScreensButtonAndItsLabelWhereTheyLieAndLeavesHiddenScreensOut) {
    // An upright and a wide window: the same placement has to hold in both shapes.
    for (const char* size : {"720x1280", "1280x720"}) {
        SCOPED_TRACE(size);
        const std::string dumped = (dir / (std::string(size) + ".json")).string();
        // The script lets 120 frames pass before the dump, and the dump goes to a file named after
        // the window size so the two rounds stay apart.
        const Result r = Play("{\"frames\": 120}\n{\"dump\": \"" + dumped + "\"}\n", std::string("--window ") + size);
        ASSERT_EQ(r.code, 0) << r.err;
        const nlohmann::json layout = nlohmann::json::parse(ReadFile(dumped)).at("layout");
        ASSERT_TRUE(layout.at("problems").is_array());
        const nlohmann::json& items = layout.at("items");
        const nlohmann::json* play = LayoutDumpItem(items, "Screens Canvas/Idle Screen/Play");
        const nlohmann::json* label = LayoutDumpItem(items, "Screens Canvas/Idle Screen/Play/Label");
        ASSERT_NE(play, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(play->at("kind"), "button");
        EXPECT_EQ(label->at("kind"), "text");
        EXPECT_EQ(label->at("panel"), "Screens Canvas/Idle Screen/Play");
        // The play button: centred across the bottom half of the window, in shares of it.
        const nlohmann::json& rect = play->at("rect");
        // Left and right shares add up to 1 when the button is centred: 0.3 and 0.7 do, 0.3 and
        // 0.8 do not.
        EXPECT_NEAR(rect.at(0).get<double>() + rect.at(2).get<double>(), 1.0, 0.01);
        EXPECT_GT(rect.at(1).get<double>(), 0.5);
        EXPECT_LT(rect.at(3).get<double>(), 1.0);
        EXPECT_GT(rect.at(3).get<double>(), rect.at(1).get<double>());
        // The label's textRect is compared with the button's rect, both as shares of the window,
        // so the numbers can be set against each other directly.
        const nlohmann::json& lines = label->at("textRect");
        ASSERT_TRUE(lines.is_array());
        EXPECT_GT(lines.at(0).get<double>(), rect.at(0).get<double>()) << "the word is narrower than its button";
        EXPECT_LT(lines.at(2).get<double>(), rect.at(2).get<double>());
        // The lookup gives null for a path that is not listed, which is what a closed screen's
        // button must be.
        EXPECT_EQ(LayoutDumpItem(items, "Screens Canvas/Path Selection Screen/Go"), nullptr) << "a closed screen";
    }
}

}  // namespace
