/*
 * Feeds a recorder a short made-up run and compares the script it writes, line by line, with the
 * expected JSON. Calls carry rising frame numbers, and a wait is written before the first output
 * of a new frame, so calls of the same frame share one wait.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/bot/ScriptRecorder.h"

namespace {

using engine::Json;

// Parses the JSON lines of a script, skipping blank lines and '#' comments, so the header has to
// be checked on the raw text.
std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') lines.push_back(Json::parse(line));
    }
    return lines;
}

TEST(ScriptRecorder, EachInputWaitsForItsFrameAndTheRoomDisplayOnlyWhenItChanges) {
    std::ostringstream out;
    railguard::ScriptRecorder recorder(out);
    recorder.Header("two\nlines");
    const Json room = {{"name", "Broken Fence"}, {"waveText", "Wave 1/2"}, {"normal", "3"}, {"elite", "0"}, {"boss", "0"}};
    recorder.RoomDisplay(100, room);
    recorder.Stick(100, {1.0f, 0.0f});
    recorder.RoomDisplay(106, room);  // unchanged: nothing
    recorder.Tap(112, "Screens Canvas/Idle Screen/Play");
    Json fewer = room;
    fewer["normal"] = "2";
    recorder.RoomDisplay(118, fewer);
    recorder.RoomDisplay(124, nullptr);  // no room display: nothing
    recorder.End(130, {{"gameState", "Idle"}});

    // Searching backwards from position 0 can match at the start only, so this is a "starts with"
    // test.
    EXPECT_EQ(out.str().rfind("# two\n# lines\n", 0), 0u);
    const std::vector<Json> lines = Lines(out.str());
    // Frame 106 has no wait because its call wrote nothing. The first wait, of 100 frames, gets a
    // limit of 32; the later ones, of 12, 6 and 12 frames, get 30.
    const std::vector<Json> expected = {
        {{"until", {{"frame", 100}}}, {"within", 32}},
        {{"expect", {{"ui/room/waveText", "Wave 1/2"}, {"ui/room/normal", "3"}, {"ui/room/elite", "0"}, {"ui/room/boss", "0"}}}},
        {{"joystick", {1.0, 0.0}}},
        {{"until", {{"frame", 112}}}, {"within", 30}},
        {{"tap", "Screens Canvas/Idle Screen/Play"}},
        {{"until", {{"frame", 118}}}, {"within", 30}},
        {{"expect", {{"ui/room/waveText", "Wave 1/2"}, {"ui/room/normal", "2"}, {"ui/room/elite", "0"}, {"ui/room/boss", "0"}}}},
        {{"until", {{"frame", 130}}}, {"within", 30}},
        {{"expect", {{"gameState", "Idle"}}}},
    };
    ASSERT_EQ(lines.size(), expected.size()) << out.str();
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
}

}  // namespace
