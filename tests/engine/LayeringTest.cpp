// The module layering as code: which folders each part of the tree may include.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Goes up two folders, so `/x/tests/fixtures` gives `/x`. The macro must not end in a slash,
// because `parent_path` would then remove only the slash and the root would be one folder too
// deep.
const fs::path kRoot = fs::path(RAILGUARD_TEST_FIXTURES).parent_path().parent_path();

// What each engine module may include, itself included (docs/architecture.md).
const std::map<std::string, std::set<std::string>> kModuleUses = {
    {"core", {"core"}},
    {"scene", {"core", "scene"}},
    {"runtime", {"core", "scene", "runtime"}},
    {"physics", {"core", "scene", "runtime", "physics"}},
    {"anim", {"core", "scene", "runtime", "anim"}},
    {"ui", {"core", "scene", "runtime", "anim", "ui"}},
    {"render", {"core", "scene", "runtime", "anim", "ui", "render"}},
    {"audio", {"core", "scene", "runtime", "audio"}},
    {"spline", {"core", "scene", "runtime", "spline"}},
    {"nav", {"core", "scene", "runtime", "physics", "nav"}},
    {"backend", {"core", "scene", "runtime", "anim", "ui", "render", "audio", "nav", "backend"}},
};

// One quoted include: the file relative to `kRoot`, its line counted from 1, and the path just as
// written between the quotes.
struct Include {
    fs::path file;
    int line;
    std::string target;
};

// The quoted path of an #include line, or "".
std::string QuotedInclude(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    // Blanks are allowed before and after the hash, so an indented `#  include` is found too. A
    // line that starts with `//` has already been turned away.
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    const std::size_t open = line.find_first_not_of(" \t", at + 7);
    // Angle-bracket includes end here, which leaves system and library headers written that way
    // out of the check.
    if (open == std::string::npos || line[open] != '"') return {};
    const std::size_t close = line.find('"', open + 1);
    // For `#include "a/b.h"` the quotes are at 9 and 15, so five characters from 10 on are taken.
    // A missing closing quote gives an empty string.
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

// Reads the text line by line without preprocessing, so an include counts whichever `#if` branch
// it is in. A folder that does not exist makes the iterator throw, so it cannot pass as one
// without includes.
std::vector<Include> ProjectIncludes(const fs::path& folder) {
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::string target = QuotedInclude(text);
            if (!target.empty()) out.push_back({fs::relative(entry.path(), kRoot), line, std::move(target)});
        }
    }
    return out;
}

std::string Where(const Include& i) { return i.file.string() + ":" + std::to_string(i.line) + " includes " + i.target; }

// "engine/ui/Button.h" -> "ui"; "" when it is not an engine module's file.
std::string ModuleOf(const std::string& path) {
    // `rfind` with position 0 can match only at the start, which makes it a prefix test. The 7
    // below is the length of `engine/`.
    if (path.rfind("engine/", 0) != 0) return {};
    const std::size_t slash = path.find('/', 7);
    return slash == std::string::npos ? std::string() : path.substr(7, slash - 7);
}

TEST(Layering, EachEngineModuleIncludesOnlyTheModulesItUsesAndNeverTheGame) {
    const std::vector<Include> includes = ProjectIncludes("engine");
    // Without this, a wrong root that holds no sources would let the loop run zero times and the
    // test pass.
    ASSERT_FALSE(includes.empty());
    for (const Include& i : includes) {
        EXPECT_NE(i.target.rfind("game/", 0), 0u) << Where(i);
        EXPECT_NE(i.target.rfind("app/", 0), 0u) << Where(i);
        const std::string from = ModuleOf(i.file.generic_string());
        const std::string to = ModuleOf(i.target);
        // The target belongs to no engine module, so the table has nothing to say about it.
        if (to.empty()) continue;
        if (from.empty()) {  // the registration of the standard modules: everything but the backend
            EXPECT_NE(to, "backend") << Where(i);
            continue;
        }
        const auto uses = kModuleUses.find(from);
        // Has to be an ASSERT: the next line dereferences `uses`, which must not be the end
        // iterator. A new module folder therefore fails here until it gets a row in the table.
        ASSERT_NE(uses, kModuleUses.end()) << "engine/" << from << " is missing from the layering table";
        EXPECT_TRUE(uses->second.contains(to)) << Where(i) << ", but " << from << " may not use " << to;
    }
}

TEST(Layering, GameAndDriverCodeSeeNeitherTheBackendNorPrivateSources) {
    for (const char* folder : {"game", "app"}) {
        for (const Include& i : ProjectIncludes(folder)) {
            // The generic form has forward slashes on every platform, so the comparisons below
            // also hold on Windows.
            const std::string file = i.file.generic_string();
            // These two files may include the backend. The ban on including a `.cpp` file still
            // applies to them.
            const bool desktopEntry = file == "app/main.cpp" || file == "app/DesktopBackend.cpp";
            if (!desktopEntry) {
                EXPECT_NE(ModuleOf(i.target), "backend") << Where(i);
            }
            EXPECT_FALSE(i.target.ends_with(".cpp")) << Where(i);
        }
    }
}

}  // namespace
