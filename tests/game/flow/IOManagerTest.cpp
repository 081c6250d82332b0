/*
 * Tests how IOManager saves, loads and deletes the fields of an asset, using real files. A save is
 * the asset's JSON wrapped as one string record in a small binary stream, and Stream builds those
 * bytes by hand so that the expected form does not come from the code under test. Probes go
 * through Assign before a call and FieldsOf after it, and starting from kHeld shows whether a
 * refused load touched them. The fixture ties a temporary folder, an engine and the IOManager
 * together, while ErrorsDuring, Names and Tree watch the log and the disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "engine/scene/Media.h"
#include "engine/core/Log.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/ReflectFields.h"
#include "game/flow/IOManager.h"
#include "tests/support/FileSizeLimit.h"

namespace {

// Saved by name: the tests expect "tier":"Gold" and refuse both an unlisted name and the bare
// number 2, so renaming a value breaks saves that hold the old name.
enum class Tier { Bronze, Silver, Gold };
ENGINE_ENUM(Tier, Bronze, Silver, Gold)

class SaveProbe : public engine::DataAsset {
public:
    int count = 1;
    float speed = 1.0f;
    std::string title = "start";
    std::vector<int> items{4, 5};
    Tier tier = Tier::Bronze;
};

// An asset that names a file of the content.
class SoundProbe : public engine::DataAsset {
public:
    engine::AudioClip sound{"sounds/Shot.wav"};
};

// Not registered: its fields cannot be saved.
class UnlistedAsset : public engine::DataAsset {
public:
    int count = 1;
};

ENGINE_ASSET(SaveProbe, count, speed, title, items, tier)
ENGINE_ASSET(SoundProbe, sound)

const bool saveProbesRegistered = (engine::RegisterTypes<SaveProbe, SoundProbe>(), true);

namespace fs = std::filesystem;

// A snapshot of the probe's values that gtest can compare as one. The comparison is exact for
// speed too, so a float has to come back from JSON text unchanged. Case tables fill it by
// position, so member order matters.
struct Fields {
    int count = 0;
    float speed = 0.0f;
    std::string title;
    std::vector<int> items;
    Tier tier = Tier::Bronze;
    bool operator==(const Fields&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, for failed comparisons and for PrintToString
// in the traces.
void PrintTo(const Fields& f, std::ostream* out) {
    *out << "{count " << f.count << ", speed " << f.speed << ", title '" << f.title << "', items [";
    for (const int i : f.items) *out << i << ' ';
    *out << "], tier " << static_cast<int>(f.tier) << '}';
}

Fields FieldsOf(const SaveProbe& a) { return {a.count, a.speed, a.title, a.items, a.tier}; }

void Assign(SaveProbe& a, const Fields& f) {
    a.count = f.count;
    a.speed = f.speed;
    a.title = f.title;
    a.items = f.items;
    a.tier = f.tier;
}

// Values no probe starts with, so any field a load touches shows.
const Fields kHeld{42, 0.75f, "held", {7, 8, 9}, Tier::Silver};

std::string StreamBytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// A save file holding `text`, put together byte by byte.
std::string Stream(std::string_view text) {
    // The header takes 17 bytes: record type at 0, root id at 1, header id at 5, major version at
    // 9, minor version at 13, with the low byte of each number first. The damaged-file cases patch
    // and cut at these offsets.
    std::string out = StreamBytes({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0});
    out += StreamBytes({0x06, 0x01, 0, 0, 0});
    // Seven bits go out at a time, low bits first, with the high bit set while more follow. A
    // length of 200 has 72 in its low seven bits, written as 0xC8, and then 0x01. The loop has no
    // condition, so an empty text still gets its one 0x00 byte.
    for (std::size_t n = text.size();; n >>= 7) {
        if (n < 0x80) {
            out.push_back(static_cast<char>(n));
            break;
        }
        out.push_back(static_cast<char>((n & 0x7F) | 0x80));
    }
    out += text;
    out += StreamBytes({0x0B});
    return out;
}

// A well-formed save that would change every field of a probe.
const std::string kForeignJson = R"({"count":666,"speed":6.5,"title":"foreign","items":[6,6],"tier":"Gold"})";

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Everything below `root` without following links: folders, links with their
// targets, files with their bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string key = entry.path().lexically_relative(root).string();
        // Links have to be tested first, because is_directory follows them: a link to a folder
        // would be noted as a folder, and one to a file as that file's bytes.
        if (entry.is_symlink()) {
            out[key] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            out[key] = "folder";
        } else {
            out[key] = "file " + ReadFile(entry.path());
        }
    }
    return out;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> out;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        out.push_back(entry.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Errors logged while `action` runs.
std::size_t ErrorsDuring(const std::function<void()>& action) {
    engine::LogCapture log;
    action();
    return log.Count(engine::LogLevel::Error);
}

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("railguard-io-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        // Parameterized tests have slashes in their names, which would otherwise turn into nested
        // folders.
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // Reports a failed removal through ec, since an exception leaving a destructor would end
        // the test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

engine::EngineOptions WithDataDir(const fs::path& dataDir) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    return options;
}

// The data folder sits two levels below the test folder, so names climbing out
// of the save folder land on files the test can see.
class IOManagerTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the paths exist before the
    // engine takes them and the engine is gone before TempFolder removes the files.
    TempFolder temp;
    fs::path dataDir = temp.path() / "game" / "data";
    fs::path saves = dataDir / "Scriptables";
    engine::Engine engine{WithDataDir(dataDir)};
    IOManager& io = engine.scene().CreateObject("io").AddComponent<IOManager>();
};

// Compares whole files byte for byte where the length prefix changes. Titles of 0, 63, 64 and 136
// bytes give JSON of 64, 127, 128 and 200 bytes: 127 is the last length to fit one prefix byte,
// 128 the first to need two.
TEST_F(IOManagerTest, SaveWritesTheJsonFieldsAsOneStringRecord) {
    struct Case {
        std::size_t titleSize;
        std::string prefix;  // JSON text is 64 bytes plus the title
    };
    const std::vector<Case> cases = {
        {0, StreamBytes({0x40})},
        {63, StreamBytes({0x7F})},
        {64, StreamBytes({0x80, 0x01})},
        {136, StreamBytes({0xC8, 0x01})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("title of " + std::to_string(c.titleSize) + " bytes");
        std::string title;
        for (std::size_t i = 0; i < c.titleSize; ++i) title.push_back(static_cast<char>('a' + i % 26));
        SaveProbe probe;
        Assign(probe, {3, 2.5f, title, {1, 2, 3}, Tier::Gold});
        ASSERT_TRUE(io.Save("probe.asset", probe));

        const std::string json = R"({"count":3,"speed":2.5,"title":")" + title + R"(","items":[1,2,3],"tier":"Gold"})";
        ASSERT_EQ(json.size(), 64 + c.titleSize);
        std::string expected = StreamBytes({0x00,                      // stream header
                                      0x01, 0x00, 0x00, 0x00,    // root id 1
                                      0xFF, 0xFF, 0xFF, 0xFF,    // header id -1
                                      0x01, 0x00, 0x00, 0x00,    // major version 1
                                      0x00, 0x00, 0x00, 0x00,    // minor version 0
                                      0x06,                      // string record
                                      0x01, 0x00, 0x00, 0x00});  // object id 1
        expected += c.prefix;
        expected += json;
        expected += StreamBytes({0x0B});  // end
        EXPECT_EQ(ReadFile(saves / "probe.asset"), expected);
    }
}

TEST_F(IOManagerTest, LoadRestoresWhatSaveWrote) {
    // These are values that text can easily lose: quotes, a backslash, control characters, both
    // ends of int, empty strings and lists, and 0.1f, which has no exact binary form. The lowest
    // int is spelled -2147483647 - 1 because 2147483648 does not fit an int.
    const std::vector<Fields> cases = {
        {-7, -0.125f, "Zoë – «quoted» \"text\"\n\ttabbed \\ slash", {}, Tier::Gold},
        {2147483647, 1e30f, "", {-2147483647 - 1, 0, 2147483647}, Tier::Bronze},
        {0, 0.1f, std::string(5000, 'x'), std::vector<int>(300, 9), Tier::Silver},
    };
    for (const Fields& fields : cases) {
        SCOPED_TRACE(testing::PrintToString(fields).substr(0, 80));
        SaveProbe saved;
        Assign(saved, fields);
        // A failed ASSERT inside the lambda returns from the lambda only, so the load below still
        // runs.
        EXPECT_EQ(ErrorsDuring([&] { ASSERT_TRUE(io.Save("round.json", saved)); }), 0u);
        SaveProbe loaded;
        Assign(loaded, kHeld);
        EXPECT_EQ(ErrorsDuring([&] { EXPECT_TRUE(io.Load("round.json", loaded)); }), 0u);
        EXPECT_EQ(FieldsOf(loaded), fields);
    }
}

// Fields are merged by name. A key that is present replaces its field, even with an empty list,
// and an absent key leaves the value the probe had before the load, here the one from kHeld.
TEST_F(IOManagerTest, FieldsTheSaveLacksKeepTheirValues) {
    struct Case {
        const char* json;
        Fields expected;
    };
    const std::vector<Case> cases = {
        {R"({})", kHeld},
        {R"({"count":9,"tier":"Gold"})", {9, kHeld.speed, kHeld.title, kHeld.items, Tier::Gold}},
        {R"({"items":[],"title":"only"})", {kHeld.count, kHeld.speed, "only", {}, kHeld.tier}},
        // A field the asset no longer has, from an older save, is passed over.
        {R"({"count":9,"retired":{"x":1}})", {9, kHeld.speed, kHeld.title, kHeld.items, kHeld.tier}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteFile(saves / "part.json", Stream(c.json));
        SaveProbe probe;
        Assign(probe, kHeld);
        EXPECT_TRUE(io.Load("part.json", probe));
        EXPECT_EQ(FieldsOf(probe), c.expected);
    }
}

// A missing save is an ordinary result: Load returns false and logs no error, unlike for a damaged
// file. The second name also shows that looking in a subfolder does not create it.
TEST_F(IOManagerTest, LoadingAMissingSaveChangesNothingAndCreatesNoFile) {
    for (const char* name : {"missing.json", "slot/missing.json"}) {
        SCOPED_TRACE(name);
        SaveProbe probe;
        Assign(probe, kHeld);
        bool loaded = true;
        EXPECT_EQ(ErrorsDuring([&] { loaded = io.Load(name, probe); }), 0u);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(FieldsOf(probe), kHeld);
        ASSERT_TRUE(fs::is_directory(saves)) << "Load makes sure the save folder exists";
        EXPECT_TRUE(Names(saves).empty());
    }
}

TEST_F(IOManagerTest, SaveReplacesTheOldFileAndLeavesNothingElse) {
    SaveProbe first;
    Assign(first, {1, 1.0f, std::string(400, 'o'), std::vector<int>(50, 1), Tier::Gold});
    ASSERT_TRUE(io.Save("hero.json", first));
    SaveProbe second;
    Assign(second, {2, 2.0f, "short", {}, Tier::Bronze});
    ASSERT_TRUE(io.Save("hero.json", second));

    // A longer old file must not leave its tail behind.
    EXPECT_EQ(ReadFile(saves / "hero.json"),
              Stream(R"({"count":2,"speed":2.0,"title":"short","items":[],"tier":"Bronze"})"));
    EXPECT_EQ(Names(saves), std::vector<std::string>{"hero.json"});
    SaveProbe loaded;
    Assign(loaded, kHeld);
    EXPECT_TRUE(io.Load("hero.json", loaded));
    EXPECT_EQ(FieldsOf(loaded), FieldsOf(second));
}

// Save writes to hero.json.saving first, so a write that fails partway does not touch hero.json.
// The partial file has to be gone again when Save returns false.
TEST_F(IOManagerTest, ASaveThatDoesNotFitOnTheDiskKeepsThePreviousOneAndSaysSo) {
    SaveProbe first;
    Assign(first, {1, 1.0f, "first", {1}, Tier::Gold});
    ASSERT_TRUE(io.Save("hero.json", first));
    const std::string previous = ReadFile(saves / "hero.json");

    SaveProbe longer;
    Assign(longer, {2, 2.0f, std::string(2000, 'l'), std::vector<int>(100, 2), Tier::Bronze});
    engine::LogCapture log;
    {
        // The first save takes 89 bytes, 24 of stream around 65 of JSON, so the limit is 105. The
        // old save would still fit, while the new one has 2000 characters of title alone.
        const testsupport::FileSizeLimit full(previous.size() + 16);
        EXPECT_FALSE(io.Save("hero.json", longer));
    }
    EXPECT_EQ(ReadFile(saves / "hero.json"), previous);
    EXPECT_EQ(Names(saves), std::vector<std::string>{"hero.json"});
    EXPECT_TRUE(log.Contains("IOManager: cannot save 'hero.json': cannot write " +
                             (saves / "hero.json.saving").string() + ": File too large"));
    SaveProbe loaded;
    Assign(loaded, kHeld);
    EXPECT_TRUE(io.Load("hero.json", loaded));
    EXPECT_EQ(FieldsOf(loaded), FieldsOf(first));
}

TEST_F(IOManagerTest, SaveCreatesMissingSubfolders) {
    SaveProbe saved;
    Assign(saved, {5, 0.5f, "slot", {1}, Tier::Silver});
    ASSERT_TRUE(io.Save("slot1/deep/hero.json", saved));
    EXPECT_TRUE(fs::is_regular_file(saves / "slot1" / "deep" / "hero.json"));
    SaveProbe loaded;
    EXPECT_TRUE(io.Load("slot1/deep/hero.json", loaded));
    EXPECT_EQ(FieldsOf(loaded), FieldsOf(saved));
    EXPECT_TRUE(io.Delete("slot1/deep/hero.json"));
    EXPECT_FALSE(fs::exists(saves / "slot1" / "deep" / "hero.json"));
}

TEST_F(IOManagerTest, DeleteRemovesOnlyThatSave) {
    SaveProbe probe;
    Assign(probe, kHeld);
    ASSERT_TRUE(io.Save("a.json", probe));
    ASSERT_TRUE(io.Save("b.json", probe));
    EXPECT_TRUE(io.Delete("a.json"));
    EXPECT_EQ(Names(saves), std::vector<std::string>{"b.json"});
    EXPECT_FALSE(io.Delete("a.json"));
    EXPECT_FALSE(io.Delete("never.json"));
    EXPECT_EQ(Names(saves), std::vector<std::string>{"b.json"});
}

TEST_F(IOManagerTest, CheckDirectoryCreatesTheSaveFolderOnce) {
    // Asking must not create the folder, and the name passed in does not change the answer, which
    // is about the save folder as a whole.
    EXPECT_FALSE(io.IsSaveDirectory());
    EXPECT_FALSE(io.IsSaveDirectory("hero.json"));
    EXPECT_TRUE(io.CheckDirectory("ignored"));
    EXPECT_TRUE(fs::is_directory(saves));
    EXPECT_TRUE(io.IsSaveDirectory());
    EXPECT_TRUE(io.IsSaveDirectory("anything/at/all"));

    WriteFile(saves / "kept.json", "kept");
    EXPECT_TRUE(io.CheckDirectory());
    EXPECT_EQ(ReadFile(saves / "kept.json"), "kept");
}

TEST_F(IOManagerTest, SaveMakesTheSaveFolderItself) {
    SaveProbe probe;
    Assign(probe, kHeld);
    ASSERT_FALSE(fs::exists(saves));
    EXPECT_TRUE(io.Save("first.json", probe));
    EXPECT_TRUE(io.IsSaveDirectory());
    EXPECT_TRUE(fs::is_regular_file(saves / "first.json"));
}

TEST_F(IOManagerTest, AFileWhereTheSaveFolderBelongsIsNotUsed) {
    WriteFile(saves, "not a folder");
    SaveProbe probe;
    Assign(probe, kHeld);
    EXPECT_FALSE(io.IsSaveDirectory());
    EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.CheckDirectory()); }), 1u);
    EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.Save("hero.json", probe)); }), 1u);
    EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.Load("hero.json", probe)); }), 1u);
    EXPECT_EQ(FieldsOf(probe), kHeld);
    EXPECT_EQ(ReadFile(saves), "not a folder");
}

TEST_F(IOManagerTest, AnAssetTypeWithoutRegisteredFieldsIsNotSaved) {
    UnlistedAsset asset;
    EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.Save("unlisted.json", asset)); }), 1u);
    EXPECT_FALSE(fs::exists(saves / "unlisted.json"));
}

TEST(IOManagerWithoutDataFolder, RefusesEverything) {
    // An empty data folder joined with the save folder's name would give a relative path, which
    // resolves to the current folder. Comparing before and after allows for a folder of that name
    // already being there.
    const fs::path strayFolder = fs::current_path() / std::string(IOManager::kSaveFolder);
    const bool strayBefore = fs::exists(strayFolder);
    engine::Engine engine;
    IOManager& io = engine.scene().CreateObject("io").AddComponent<IOManager>();
    SaveProbe probe;
    Assign(probe, kHeld);
    EXPECT_FALSE(io.IsSaveDirectory());
    EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.CheckDirectory()); }), 1u);
    EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.Save("hero.json", probe)); }), 1u);
    EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.Load("hero.json", probe)); }), 1u);
    EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.Delete("hero.json")); }), 1u);
    EXPECT_EQ(FieldsOf(probe), kHeld);
    EXPECT_EQ(fs::exists(strayFolder), strayBefore);
}

// Load is all or nothing: a wrong byte, length, text or field value gives false, one error and an
// unchanged probe. The cases go from the stream to the JSON inside it and then to the fields.
TEST_F(IOManagerTest, ADamagedOrForeignFileChangesNothing) {
    const std::string good = R"({"count":77,"title":"damaged"})";
    const std::string valid = Stream(good);
    auto with = [&](std::size_t at, int value) {
        std::string out = valid;
        out[at] = static_cast<char>(value);
        return out;
    };
    const std::string header = valid.substr(0, 17);
    const std::string record = StreamBytes({0x06, 0x01, 0, 0, 0});
    struct Case {
        std::string what;
        std::string bytes;
    };
    // The JSON is 30 bytes long, so 31 bytes follow its prefix, counting the end record. A prefix
    // of 32 runs one past the data, and 29 leaves the closing brace where the end record is due.
    // The bytes 0x80 0x80 0x80 0x80 0x08 mean 2^31, and the case before spends six bytes on a 0.
    std::vector<Case> cases = {
        {"empty file", ""},
        {"other first record", with(0, 0x01)},
        {"root id 2", with(1, 0x02)},
        {"header id 0", valid.substr(0, 5) + StreamBytes({0, 0, 0, 0}) + valid.substr(9)},
        {"major version 2", with(9, 0x02)},
        {"minor version 1", with(13, 0x01)},
        {"other string record type", with(17, 0x07)},
        {"string object id 2", with(18, 0x02)},
        {"other end record", with(valid.size() - 1, 0x0C)},
        {"prefix longer than 5 bytes", header + record + StreamBytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}) + good + "\x0B"},
        {"prefix beyond the longest text", header + record + StreamBytes({0x80, 0x80, 0x80, 0x80, 0x08}) + good + "\x0B"},
        {"length beyond the data", header + record + StreamBytes({static_cast<int>(good.size()) + 2}) + good + "\x0B"},
        {"length short of the text", header + record + StreamBytes({static_cast<int>(good.size()) - 1}) + good + "\x0B"},
        {"trailing end record", valid + "\x0B"},
        {"trailing text", valid + "more"},
        {"plain JSON without the stream", good},
    };
    // The cuts fall inside the header, one byte short of it, right after it, after the record
    // type, on both sides of the length prefix, and seven bytes into the JSON.
    for (const std::size_t size : std::vector<std::size_t>{1, 5, 16, 17, 18, 22, 23, 30}) {
        cases.push_back({"first " + std::to_string(size) + " bytes", valid.substr(0, size)});
    }
    cases.push_back({"without the end record", valid.substr(0, valid.size() - 1)});
    for (const char* text : {"", "not json", R"({"count":77)", R"({"count":77} {})", "{\"title\":\"\xFF\xFE\"}"}) {
        cases.push_back({std::string("not JSON: ") + text, Stream(text)});
    }
    cases.push_back({"not JSON: NUL bytes after it", Stream(good + std::string(2, '\0'))});
    cases.push_back({"not JSON: a number past a double", Stream(R"({"count":77,"speed":1e400})")});
    cases.push_back({"not JSON: nested too deep",
                     Stream(R"({"count":77,"items":)" + std::string(150, '[') + std::string(150, ']') + "}")});
    for (const char* text : {"[1,2]", "\"text\"", "77", "null"}) {
        cases.push_back({std::string("not an object: ") + text, Stream(text)});
    }
    // The good field comes first in each, so a save applied field by field shows.
    for (const char* text : {
             R"({"count":"77"})",
             R"({"count":77,"title":5})",
             R"({"count":77,"speed":"fast"})",
             R"({"count":77,"items":[1,"x",3]})",
             R"({"count":77,"items":{"0":1}})",
             R"({"count":77,"tier":"Platinum"})",
             R"({"count":77,"tier":2})",
             R"({"title":"damaged","count":2.5})",
             R"({"title":"damaged","count":4294967296})",
             R"({"count":77,"speed":1e39})",
         }) {
        // Some of these would pass through a plain cast: 2.5 would become 2, 4294967296 is 2^32
        // and would wrap to 0 in 32 bits, and 1e39 fits a double but not a float, which ends near
        // 3.4e38. One bad list element refuses the whole save.
        cases.push_back({std::string("bad field: ") + text, Stream(text)});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(saves / "hero.json", c.bytes);
        SaveProbe probe;
        Assign(probe, kHeld);
        bool loaded = true;
        EXPECT_EQ(ErrorsDuring([&] { loaded = io.Load("hero.json", probe); }), 1u);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(FieldsOf(probe), kHeld);
    }
    // The same file intact is applied.
    WriteFile(saves / "hero.json", valid);
    SaveProbe probe;
    Assign(probe, kHeld);
    EXPECT_TRUE(io.Load("hero.json", probe));
    EXPECT_EQ(probe.count, 77);
    EXPECT_EQ(probe.title, "damaged");
}

// The stream and the JSON are valid here, and it is the path inside that gets refused: climbing
// above the content folder, absolute, or entering sounds and then going up two levels.
TEST_F(IOManagerTest, ASavedPathOutsideTheContentFolderIsRefused) {
    for (const char* path : {"../../etc/passwd", "/etc/passwd", "sounds/../../secret.wav"}) {
        SCOPED_TRACE(path);
        WriteFile(saves / "sound.json", Stream(engine::Json{{"sound", path}}.dump()));
        SoundProbe probe;
        bool loaded = true;
        EXPECT_EQ(ErrorsDuring([&] { loaded = io.Load("sound.json", probe); }), 1u);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(probe.sound.path(), "sounds/Shot.wav");
    }
}

// Names are refused by their form, wherever they lead: ./inside.json and a/../inside.json point to
// an existing save and still fail. Save, Load and Delete have to agree, each logging one error and
// changing nothing.
TEST_F(IOManagerTest, NamesLeadingOutsideTheSaveFolderAreRefused) {
    ASSERT_TRUE(io.CheckDirectory());
    // Saves where hostile names would land, and one inside under a plain name.
    const fs::path absolute = temp.path() / "absolute.json";
    // From game/data/Scriptables, one step up lands in data, two in game and three in the test
    // folder. Each target holds a loadable save, so following a name would change the probe, the
    // file or the tree.
    for (const fs::path& at : {dataDir / "escape.json", temp.path() / "game" / "escape.json",
                               temp.path() / "escape.json", absolute, saves / "inside.json"}) {
        WriteFile(at, Stream(kForeignJson));
    }
    // The explicit lengths keep the zero bytes, where a plain literal would end: 11 for
    // inside.json, 1 for the zero and 14 for ../escape.json make 26. A name ending in .saving
    // would collide with another save's partial file.
    const std::vector<std::string> names = {
        "",
        "../escape.json",
        "../../escape.json",
        "../../../escape.json",
        "a/../../escape.json",
        "a/b/../../../escape.json",
        absolute.string(),
        "/" + absolute.string(),
        "./inside.json",
        "a/../inside.json",
        "inside.json/.",
        ".",
        "..",
        "a//inside.json",
        "slot/",
        "..\\escape.json",
        "a\\inside.json",
        "inside.json\\",
        std::string("inside.json\0../escape.json", 26),
        std::string("\0inside.json", 12),
        std::string("inside.json\0", 12),
        std::string("fresh.json\0", 11),
        "inside.json.saving",
    };
    const auto before = Tree(temp.path());
    for (const std::string& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        SaveProbe probe;
        Assign(probe, kHeld);
        EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.Save(name, probe)); }), 1u);
        EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.Load(name, probe)); }), 1u);
        EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.Delete(name)); }), 1u);
        EXPECT_EQ(FieldsOf(probe), kHeld);
        EXPECT_EQ(Tree(temp.path()), before);
    }
}

// These names are plain, so the refusal has to come from what is on disk, at the end of the path
// or at a folder on the way. A link without a target is an error for Load, unlike a missing save.
TEST_F(IOManagerTest, LinksInsideTheSaveFolderAreNotFollowed) {
    ASSERT_TRUE(io.CheckDirectory());
    const fs::path outside = temp.path() / "outside";
    WriteFile(outside / "hero.json", Stream(kForeignJson));
    fs::create_symlink(outside / "hero.json", saves / "file-link.json");
    fs::create_symlink(outside / "absent.json", saves / "dangling-link.json");
    fs::create_directory_symlink(outside, saves / "folder-link");
    const auto before = Tree(temp.path());

    for (const char* name : {"file-link.json", "dangling-link.json", "folder-link/hero.json", "folder-link/new.json"}) {
        SCOPED_TRACE(name);
        SaveProbe probe;
        Assign(probe, kHeld);
        EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.Load(name, probe)); }), 1u);
        EXPECT_EQ(FieldsOf(probe), kHeld);
        EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.Save(name, probe)); }), 1u);
        EXPECT_EQ(ErrorsDuring([&] { EXPECT_FALSE(io.Delete(name)); }), 1u);
        EXPECT_EQ(Tree(temp.path()), before);
    }
}

TEST_F(IOManagerTest, SaveDoesNotWriteThroughALeftoverPartialFile) {
    ASSERT_TRUE(io.CheckDirectory());
    const fs::path outside = temp.path() / "outside.json";
    WriteFile(outside, "outside");
    // The partial name of hero.json is taken by a link to a file outside. Opening it for writing
    // would overwrite that file, so Save has to replace the link with a file of its own.
    fs::create_symlink(outside, saves / "hero.json.saving");

    SaveProbe saved;
    Assign(saved, {3, 0.5f, "fresh", {1}, Tier::Gold});
    EXPECT_TRUE(io.Save("hero.json", saved));
    EXPECT_EQ(ReadFile(outside), "outside");
    EXPECT_EQ(Names(saves), std::vector<std::string>{"hero.json"});
    // Moving the old link into place would pass the name check above, so the type is checked too.
    EXPECT_FALSE(fs::is_symlink(saves / "hero.json"));
    SaveProbe loaded;
    EXPECT_TRUE(io.Load("hero.json", loaded));
    EXPECT_EQ(FieldsOf(loaded), FieldsOf(saved));
}

}  // namespace
