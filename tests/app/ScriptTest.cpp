// Reading script files: what outside bytes a line may and may not hold.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/Script.h"

namespace {

using namespace std::string_literals;

// Runs a table of script texts through Script::Parse in memory. A case with an empty problem must
// give exactly one command and no bad lines. The others must give exactly one bad line whose whole
// text matches, so rewording a message means changing it here too.
TEST(Script, LinesReadOrAreRefusedWithWhatIsWrong) {
    struct Case {
        const char* name;
        // A std::string, not a char pointer, so that the NUL inside the trailing NUL case counts
        // as part of the text.
        std::string text;
        std::string problem;  // empty: the script reads with one command
    };
    // Two objects around 120 lists make 122 levels, past the limit of 100, although the JSON is
    // well formed.
    const std::string deep = R"({"expect": {"a": )" + std::string(120, '[') + std::string(120, ']') + "}}";
    const Case cases[] = {
        {"mark at the start", "\xEF\xBB\xBF{\"frames\": 1}\n", ""},
        {"mark on a later line", "{\"frames\": 1}\n\xEF\xBB\xBF{\"frames\": 1}\n",
         "test.jsonl:2: a byte-order mark inside the script"},
        {"trailing NUL", "{\"frames\": 1}\0\n"s, "test.jsonl:1: not a JSON value: a NUL byte at offset 13"},
        {"number past 64 bits", R"({"call": "LevelManager.SelectPath", "args": [18446744073709551615]})",
         "test.jsonl:1: call: LevelManager.SelectPath takes one whole number"},
        {"number past a double", R"({"wait": 1e400})",
         "test.jsonl:1: not a JSON value: number overflow parsing '1e400'"},
        {"nested too deep", deep, "test.jsonl:1: not a JSON value: lists and objects nest more than 100 deep"},
        {"until with its limit", R"({"until": {"room/completed": true}, "within": 60})", ""},
        {"until without a limit", R"({"until": {"room/completed": true}})",
         "test.jsonl:1: until: needs \"within\": the most game seconds to wait"},
        {"until with no time", R"({"until": {"room/completed": true}, "within": 0})",
         "test.jsonl:1: until: takes \"within\" as a number of game seconds above 0, got a number"},
        {"within on another command", R"({"wait": 1, "within": 2})",
         "test.jsonl:1: unknown command 'within' (commands: wait, frames, tap, pointer, joystick, key, dump, "
         "echo, screenshot, expect, until, call)"},
        {"echo of nothing", R"({"echo": ""})", "test.jsonl:1: echo: expects a text to print, got an empty text"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const railguard::Script script = railguard::Script::Parse(k.text, "test.jsonl");
        if (k.problem.empty()) {
            // The streamed message is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(script.badLines().empty()) << script.badLines().front();
            EXPECT_EQ(script.commands().size(), 1u);
        } else {
            // ASSERT leaves the test here when the count is wrong, which keeps front() below off
            // an empty list.
            ASSERT_EQ(script.badLines().size(), 1u);
            EXPECT_EQ(script.badLines().front(), k.problem);
        }
    }
}

}  // namespace
