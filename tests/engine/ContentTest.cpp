/*
 * Loads scenes, templates and data assets from a folder of JSON files and checks both the objects
 * they produce and the messages that bad files give. The tests with good content share a fixture
 * whose engine reads a prepared folder, and a static journal in which component hooks record their
 * calls. Field reading and writing is tested without files, through a helper that supplies its own
 * lookups. The tests with bad content write a small folder to the temporary directory, run an
 * engine over it, gather the errors as text and delete the folder again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <sys/stat.h>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/core/Log.h"
#include "engine/scene/ReflectFields.h"
#include "tests/engine/ContentTestTypes.h"

using namespace content_test;
using ::testing::ElementsAre;

namespace {

// The comma expression turns the registration call into an initialiser, so the types are
// registered during static initialisation, before any test starts an engine that looks them up by
// name.
const bool contentTypesRegistered = (engine::RegisterTypes<TestConfig, Marker, Everything, HookEarly, HookLate>(), true);

engine::EngineOptions WithContent(const std::filesystem::path& root) {
    engine::EngineOptions options;
    options.assetsRoot = root;
    return options;
}

const std::filesystem::path kFixture = std::filesystem::path(RAILGUARD_TEST_FIXTURES) / "content";

// The journal is static and outlives each test, so it is cleared before every one. The engine must
// be declared before the reference to its content, because members are initialised in the order
// they are declared.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override { HookLog::journal.clear(); }
    engine::Engine engine{WithContent(kFixture)};
    engine::Content& content = *engine.Find<engine::Content>();
};

TEST_F(ContentTest, TheFixtureIsClean) {
    const engine::ContentReport report = content.CheckAll();
    // Each error becomes a failure of its own, so a broken fixture shows every message and not
    // just a count.
    for (const auto& e : report.errors) ADD_FAILURE() << e.ToString();
    EXPECT_TRUE(HookLog::journal.empty()) << "checking content runs no hooks";
    EXPECT_TRUE(engine.scene().objects().empty());
}

TEST_F(ContentTest, ASceneLoadsItsObjectsAndWakesThemInExecutionOrder) {
    ASSERT_TRUE(content.LoadSceneNow(0));
    // Loading alone wakes the objects, before any frame is run. Each component gets OnEnable right
    // after its own Awake, not after everyone's Awake, and the one logged as off is woken but
    // never enabled.
    EXPECT_THAT(HookLog::journal,
                ElementsAre("early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable", "off.Awake"));
    engine.Step();
    // Start waits for the first frame. The journal still holds the five entries from loading, so
    // only the last two are compared.
    EXPECT_THAT(std::vector(HookLog::journal.end() - 2, HookLog::journal.end()),
                ElementsAre("early.Start", "late.Start"));

    engine::GameObject* spawner = engine.scene().Find("Spawner");
    ASSERT_NE(spawner, nullptr);
    // A forward axis along +x means that the turn in the file was applied, since an unturned
    // object looks along +z.
    EXPECT_NEAR(spawner->transform().forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(spawner->transform().position(), engine::Vec3(1, 0, 0));
    auto* everything = spawner->GetComponent<Everything>();
    ASSERT_NE(everything, nullptr);
    EXPECT_EQ(everything->target.get(), engine.scene().Find("Early")) << "#early names the object with that id";
    ASSERT_TRUE(everything->marker);
    EXPECT_EQ(everything->marker->value, 3);
    EXPECT_EQ(everything->shade, Shade::Green);
    EXPECT_EQ(everything->spawnTemplate.path(), "templates/Zombie.json");

    // Walks the object list itself, so the check does not depend on whether a lookup by name
    // returns inactive objects.
    const engine::GameObject* sleeping = nullptr;
    for (const auto& o : engine.scene().objects()) {
        if (o->name() == "Sleeping") sleeping = o.get();
    }
    ASSERT_NE(sleeping, nullptr);
    EXPECT_FALSE(sleeping->activeSelf());
}

// References inside a template must be resolved anew for each copy. If both copies pointed at the
// same child, the value 99 written through the first would show up in the second, which has to
// keep its 7.
TEST_F(ContentTest, TwoCopiesOfATemplateAreIndependentAndPointIntoTheirOwnCopy) {
    const engine::TemplateRef zombie = content.LoadTemplate("templates/Zombie.json");
    ASSERT_TRUE(zombie);
    engine::GameObject* a = engine::Instantiate(zombie, {5, 0, 0}, engine::FromEuler({0, 180, 0}));
    engine::GameObject* b = engine::Instantiate(zombie, {-5, 0, 0}, engine::IdentityQuat());
    ASSERT_TRUE(a && b);
    // Each copy is woken and enabled within its own Instantiate call, so the two sequences follow
    // one another and do not mix.
    EXPECT_THAT(HookLog::journal, ElementsAre("zombie.Awake", "zombie.OnEnable", "zombie.Awake", "zombie.OnEnable"));

    auto* ea = a->GetComponent<Everything>();
    auto* eb = b->GetComponent<Everything>();
    EXPECT_EQ(ea->target.get(), &a->transform().GetChild(0)->gameObject());
    EXPECT_EQ(eb->target.get(), &b->transform().GetChild(0)->gameObject());
    EXPECT_EQ(ea->marker.get(), a->transform().GetChild(0)->gameObject().GetComponent<Marker>());
    ea->marker->value = 99;
    EXPECT_EQ(eb->marker->value, 7);

    EXPECT_EQ(a->tag(), "Enemy");
    EXPECT_EQ(a->layer(), engine::Layers::NameToLayer("Enemy"));
    // A half turn about y flips the sign of z. The copy itself stands at z = 0, so a child 0.25
    // ahead of it ends up at -0.25.
    EXPECT_NEAR(a->transform().GetChild(0)->position().z, -0.25f, 1e-5f) << "the child follows the copy's turn";
    EXPECT_EQ(ea->config.get(), eb->config.get()) << "data assets are shared, not copied";
    EXPECT_EQ(ea->config->title, "Easy");
}

TEST_F(ContentTest, LoadingASceneReplacesTheCurrentOneButKeepsPersistentObjects) {
    ASSERT_TRUE(content.LoadSceneNow(0));
    engine::GameObject& kept = engine.scene().CreateObject("Kept");
    engine.scene().DontDestroyOnLoad(kept);

    // An unknown scene name is refused at the call and leaves nothing waiting. A known one is only
    // noted down, unlike with LoadSceneNow(), and the swap happens in the next Step().
    EXPECT_FALSE(engine::LoadScene("Nowhere"));
    ASSERT_TRUE(engine::LoadScene("Other"));
    EXPECT_NE(engine.scene().Find("Spawner"), nullptr) << "the load waits for the end of the frame";
    engine.Step();
    std::vector<std::string> names;
    for (const auto& o : engine.scene().objects()) names.push_back(o->name());
    // Exact and in order: the persistent object stays at the front, the new scene's object
    // follows, and nothing of the first scene remains.
    EXPECT_THAT(names, ElementsAre("Kept", "OtherRoot"));
    EXPECT_EQ(content.activeSceneIndex(), 1);
    EXPECT_EQ(content.SceneIndex("scenes/Main.json"), 0);
}

TEST_F(ContentTest, DataAssetsLoadByPathAndByTypeAndMayReferToEachOther) {
    auto* easy = content.Load<TestConfig>("data/Easy.json");
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(easy->name(), "Easy");
    EXPECT_EQ(easy->lives, 5);
    ASSERT_TRUE(easy->next);
    EXPECT_EQ(easy->next->title, "Hard");
    // The two assets refer to each other, so loading must find an asset that is already being
    // loaded instead of starting it again. Otherwise the cycle would never end.
    EXPECT_EQ(easy->next->next.get(), easy);
    // Different spellings of a path lead to the same object, because the path is normalised before
    // the lookup. A second copy would break the sharing of data assets.
    EXPECT_EQ(content.Load<TestConfig>("data/./Easy.json"), easy);

    // Only Easy was asked for by path. Hard is counted too because loading Easy brought it in
    // through its next field.
    EXPECT_EQ(content.Loaded<TestConfig>().size(), 2u);
    const auto all = content.LoadAll<TestConfig>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "Easy");
    EXPECT_EQ(all[1]->name(), "Hard");
    EXPECT_TRUE(content.ok());
}

TEST_F(ContentTest, AnAssetWritesBackToTheFormOfItsFile) {
    auto* hard = content.Load<TestConfig>("data/Hard.json");
    ASSERT_NE(hard, nullptr);
    // The reference to the other asset has to come out as its path again, not as a nested copy,
    // which would never end for two assets that refer to each other.
    const engine::Json written = content.WriteAsset(*hard);
    EXPECT_EQ(written, engine::Json::parse(R"({"type": "TestConfig",
        "fields": {"lives": 1, "title": "Hard", "next": "data/Easy.json"}})"));
}

// Reads `fields` into a fresh Everything on `holder`, resolving object paths by name.
struct RoundTrip {
    engine::Scene& scene;
    engine::Content& content;
    engine::ContentReport report;

    // Each call adds another component to the holder, which owns it, so a second read does not
    // overwrite the first result. Errors gather in the shared report, and "inline.json" only
    // stands in as the file name in their messages.
    Everything& Read(engine::GameObject& holder, const engine::Json& fields) {
        Everything& e = holder.AddComponent<Everything>();
        engine::ReadContext c("inline.json", report);
        // Objects are found by plain name across the scene, and Write() gives the name back in the
        // same way. A round trip therefore needs object names that are unique in the scene.
        c.resolveObject = [this](std::string_view name) { return scene.Find(name); };
        c.resolveAsset = [this](std::string_view path) { return content.LoadAsset(path); };
        c.resolveTemplate = [this](std::string_view path) { return content.LoadTemplate(path); };
        // The registry entry is dereferenced without a check, which relies on the registration at
        // the top of the file.
        engine::ReadFields(*engine::TypeRegistry::Of(typeid(Everything)), &e, fields, c);
        return e;
    }
    engine::Json Write(const Everything& e) {
        engine::WriteContext w;
        w.objectPath = [](const engine::GameObject& o) { return std::optional<std::string>(o.name()); };
        return engine::WriteFields(*engine::TypeRegistry::Of(typeid(Everything)), &e, w);
    }
};

TEST_F(ContentTest, EveryFieldKindSurvivesARoundTrip) {
    engine::GameObject& holder = engine.scene().CreateObject("Holder");
    // A component reference is written as the name of its object, so the Marker needs an object of
    // its own with a name the input can use.
    engine.scene().CreateObject("Badge").AddComponent<Marker>().value = 4;
    // The numbers are picked to show loss: 9000000000 does not fit in 32 bits, while 2.5 and 0.125
    // are exact in binary, so they can be compared for equality after passing through a float.
    const engine::Json input = engine::Json::parse(R"({
        "count": -12, "big": 9000000000, "speed": 2.5, "precise": 0.125, "flag": true, "label": "zed",
        "shade": "Blue", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
        "turn": [0, 0.70710677, 0, 0.70710677], "tint": "#FF800040",
        "numbers": [3, 1, 2], "switches": [true, false],
        "wave": {"delay": 1.5, "spawns": [{"variant": "Runner", "count": 4, "elite": false}]},
        "waves": [{"delay": 0, "spawns": []}, {"delay": 2, "spawns": [{"variant": "Brute", "count": 1, "elite": true}]}],
        "target": "Holder", "marker": "Badge", "spawnTemplate": "templates/Zombie.json", "config": "data/Hard.json"
    })");
    RoundTrip trip{engine.scene(), content, {}};
    Everything& first = trip.Read(holder, input);
    for (const auto& e : trip.report.errors) ADD_FAILURE() << e.ToString();

    EXPECT_EQ(first.big, 9000000000);
    EXPECT_EQ(first.shade, Shade::Blue);
    // The second pair of hex digits is 80, which is 128 of 255.
    EXPECT_NEAR(first.tint.g, 128.0f / 255.0f, 1e-6f);
    // The four numbers are x, y, z and w. Half of 90 degrees has a sine and cosine of 0.7071, so
    // this is a quarter turn about y.
    EXPECT_TRUE(engine::SameRotation(first.turn, engine::FromEuler({0, 90, 0})));
    ASSERT_EQ(first.waves.size(), 2u);
    EXPECT_TRUE(first.waves[1].spawns[0].elite);
    EXPECT_EQ(first.marker->value, 4);

    const engine::Json written = trip.Write(first);
    // Compares only the keys present in the input. The second read and write below compares the
    // whole output, including any field the input did not set.
    for (const auto& [key, value] : input.items()) {
        if (key == "turn") continue;  // compared as a rotation above
        EXPECT_EQ(written[key], value) << key;
    }
    Everything& second = trip.Read(holder, written);
    EXPECT_EQ(trip.Write(second), written) << "writing what was read gives the same file";
}

// The length of the list decides its meaning: three numbers for a turn are Euler angles in
// degrees, four are a quaternion. A colour of three numbers gets an alpha of 1. 3.0 is accepted as
// a whole number since it has no fraction, while the bad cases below show 1.5 refused.
TEST_F(ContentTest, EulerAnglesAndColourListsAreAcceptedToo) {
    engine::GameObject& holder = engine.scene().CreateObject("Holder");
    RoundTrip trip{engine.scene(), content, {}};
    Everything& e = trip.Read(holder, engine::Json::parse(R"({"turn": [0, 90, 0], "tint": [1, 0, 0], "count": 3.0})"));
    EXPECT_TRUE(trip.report.ok());
    EXPECT_TRUE(engine::SameRotation(e.turn, engine::FromEuler({0, 90, 0})));
    EXPECT_EQ(e.tint, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(e.count, 3);
}

// ---- bad content ----------------------------------------------------------------

struct BadCase {
    const char* name;
    const char* file;
    std::string_view text;
    const char* expected;  // the whole message: file, JSON path and problem
};

// GoogleTest finds this by argument lookup in the type's namespace. It then prints the short name
// in its output instead of the raw contents of the struct.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadContent : public ::testing::TestWithParam<BadCase> {};

// Writes one bad file into an otherwise valid folder and looks for the expected message among all
// those reported. The scene list in project.json is empty, yet cases with a bad scene still expect
// a message, so checking must go through the files of the folder and not only the listed scenes.
TEST_P(BadContent, IsReportedWithItsFilePathAndProblem) {
    const BadCase& c = GetParam();
    const auto root = std::filesystem::temp_directory_path() / ("railguard-bad-" + std::string(c.name));
    // An interrupted run may have left the folder behind, and its old files would add messages of
    // their own.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "templates");
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "project.json") << R"({"layers": {"Enemy": 8}, "tags": ["Enemy"], "scenes": []})";
    std::ofstream(root / "data" / "Good.json") << R"({"type": "TestConfig", "fields": {"lives": 2}})";
    // Written by length and in binary mode, since streaming the text as a C string would stop at
    // the first NUL byte. The temporary stream closes at the end of the statement, so the file is
    // complete before the engine starts.
    std::ofstream(root / c.file, std::ios::binary).write(c.text.data(), static_cast<std::streamsize>(c.text.size()));

    std::vector<std::string> messages;
    {
        // Declared before the engine and so destroyed after it, which captures the log from start
        // to shutdown. The block ends both before the folder is deleted.
        engine::LogCapture quiet;
        engine::Engine engine(WithContent(root));
        for (const auto& e : engine.Find<engine::Content>()->CheckAll().errors) messages.push_back(e.ToString());
    }
    EXPECT_THAT(messages, ::testing::Contains(std::string(c.expected)));
    std::filesystem::remove_all(root);
}

constexpr const char* kScene = "scenes/S.json";

// A list nested deeper than any reader of outside data goes.
const std::string kDeepList = R"({"type": "TestConfig", "fields": {"lives": )" + std::string(150, '[') +
                              std::string(150, ']') + "}}";

// The columns and offsets in the messages count the characters of the text. {"type": "TestConfig"}
// is 22 long, so the first NUL after it is at offset 22 and, in the other case, the stray letter
// after a space is at column 24. 1e400 is too large for a double and fails in the parser, while
// 1e39 fits a double but not a float and fails at its field. The deep list has 150 levels inside
// two objects, well past the limit of 100.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadContent,
    ::testing::Values(
        BadCase{"malformed", "data/Broken.json", R"({"type": "TestConfig", )",
                "data/Broken.json: /: not valid JSON: parse error at line 1, column 24: syntax error while parsing "
                "object key - unexpected end of input; expected string literal"},
        BadCase{"unknown_component", kScene, R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "scenes/S.json: /objects/0/components/0/type: unknown component type 'Nope'"},
        BadCase{"unknown_asset_type", "data/X.json", R"({"type": "Nope"})",
                "data/X.json: /type: unknown data asset type 'Nope'"},
        BadCase{"unknown_field", kScene,
                R"({"objects": [{"name": "A", "components": [{"type": "Marker", "fields": {"valu": 1}}]}]})",
                "scenes/S.json: /objects/0/components/0/fields/valu: Marker has no field 'valu'"},
        BadCase{"wrong_value_type", "data/X.json", R"({"type": "TestConfig", "fields": {"lives": "three"}})",
                "data/X.json: /fields/lives: expected a whole number, got the text \"three\""},
        BadCase{"wrong_nested_type", kScene,
                R"({"objects": [{"name": "A", "components": [{"type": "Everything",
                    "fields": {"waves": [{"spawns": [{"count": 1.5}]}]}}]}]})",
                "scenes/S.json: /objects/0/components/0/fields/waves/0/spawns/0/count: expected a whole number, got "
                "the number 1.5"},
        BadCase{"bad_enum", kScene,
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"shade": "Pink"}}]}]})",
                "scenes/S.json: /objects/0/components/0/fields/shade: 'Pink' is not a Shade (Red, Green, Blue)"},
        BadCase{"missing_type", kScene, R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})",
                "scenes/S.json: /objects/0/components/0: missing required field 'type'"},
        BadCase{"missing_name", kScene, R"({"objects": [{"tag": "Enemy"}]})",
                "scenes/S.json: /objects/0: missing required field 'name'"},
        BadCase{"dangling_object", kScene,
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"target": "B"}}]}]})",
                "scenes/S.json: /objects/0/components/0/fields/target: no object 'B' in this file"},
        BadCase{"wrong_component", kScene,
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"marker": "A"}}]}]})",
                "scenes/S.json: /objects/0/components/0/fields/marker: object 'A' has no Marker"},
        BadCase{"dangling_asset", "data/X.json", R"({"type": "TestConfig", "fields": {"next": "data/None.json"}})",
                "data/X.json: /fields/next: data asset 'data/None.json' could not be loaded"},
        BadCase{"dangling_template", kScene,
                R"({"objects": [{"name": "A", "components": [{"type": "Everything",
                    "fields": {"spawnTemplate": "templates/None.json"}}]}]})",
                "scenes/S.json: /objects/0/components/0/fields/spawnTemplate: template 'templates/None.json' could "
                "not be loaded"},
        BadCase{"escaping_path", "data/X.json", R"({"type": "TestConfig", "fields": {"next": "../secret.json"}})",
                "../secret.json: /: '../secret.json' leaves the content folder"},
        BadCase{"unknown_layer", kScene, R"({"objects": [{"name": "A", "layer": "Water"}]})",
                "scenes/S.json: /objects/0/layer: unknown layer 'Water'"},
        BadCase{"unknown_tag", kScene, R"({"objects": [{"name": "A", "tag": "Boss"}]})",
                "scenes/S.json: /objects/0/tag: unknown tag 'Boss' (tags are listed in project.json)"},
        BadCase{"bad_vector", "templates/T.json", R"({"root": {"name": "T", "position": [1, 2]}})",
                "templates/T.json: /root/position: expected a list of 3 numbers, got a list of 2"},
        BadCase{"number_past_a_double", "data/X.json", R"({"type": "TestConfig", "fields": {"lives": 1e400}})",
                "data/X.json: /: not valid JSON: number overflow parsing '1e400'"},
        BadCase{"number_past_a_float", kScene,
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"speed": 1e39}}]}]})",
                "scenes/S.json: /objects/0/components/0/fields/speed: the number 1e+39 is out of range"},
        BadCase{"nested_too_deep", "data/X.json", kDeepList,
                "data/X.json: /: not valid JSON: lists and objects nest more than 100 deep"},
        BadCase{"trailing_nul_bytes", "data/X.json", std::string_view("{\"type\": \"TestConfig\"}\0\0", 24),
                "data/X.json: /: not valid JSON: a NUL byte at offset 22"},
        BadCase{"text_after_the_json", "data/X.json", R"({"type": "TestConfig"} and more)",
                "data/X.json: /: not valid JSON: parse error at line 1, column 24: syntax error while parsing value "
                "- invalid literal; last read: '\"TestConfig\"} a'; expected end of input"},
        BadCase{"media_outside_the_content", kScene,
                R"({"objects": [{"name": "A", "components": [{"type": "Everything",
                    "fields": {"sound": "../../etc/passwd"}}]}]})",
                "scenes/S.json: /objects/0/components/0/fields/sound: '../../etc/passwd' leaves the content folder"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

TEST(BadContentReport, APipeOrAFolderWhereAFileShouldBeIsRefusedWithoutWaiting) {
    const auto root = std::filesystem::temp_directory_path() / "railguard-bad-not-files";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    // A folder with the name of a JSON file, so only a look at the kind of the entry can tell it
    // apart from a template.
    std::filesystem::create_directories(root / "templates" / "Folder.json");
    std::ofstream(root / "project.json") << R"({"scenes": ["scenes/S.json"]})";
    // Reading a pipe would wait for a writer that never comes.
    ASSERT_EQ(::mkfifo((root / "templates" / "Pipe.json").c_str(), 0644), 0);
    // Both entries are also named by a scene, so they are met through references as well as in the
    // templates folder. The check has to come back with a message for each and not hang on the
    // first.
    std::ofstream(root / "scenes" / "S.json") << R"({"objects": [{"name": "A", "components": [
        {"type": "Everything", "fields": {"spawnTemplate": "templates/Pipe.json"}},
        {"type": "Everything", "fields": {"spawnTemplate": "templates/Folder.json"}}]}]})";
    std::vector<std::string> messages;
    {
        engine::LogCapture quiet;
        engine::Engine engine(WithContent(root));
        for (const auto& e : engine.Find<engine::Content>()->CheckAll().errors) messages.push_back(e.ToString());
    }
    EXPECT_THAT(messages, ::testing::Contains("templates/Pipe.json: /: cannot read the file: it is a FIFO"));
    EXPECT_THAT(messages, ::testing::Contains("templates/Folder.json: /: cannot read the file: it is a folder"));
    std::filesystem::remove_all(root);
}

TEST(BadContentReport, CheckingReportsEveryProblemNotOnlyTheFirst) {
    const auto root = std::filesystem::temp_directory_path() / "railguard-bad-many";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "project.json") << R"({"scenes": ["scenes/Missing.json"]})";
    // Both fields have the wrong kind of value: true is not taken as the number 1, and 3 is not
    // turned into text. Two errors from one file show that reading goes on after the first bad
    // field.
    std::ofstream(root / "data" / "A.json") << R"({"type": "TestConfig", "fields": {"lives": true, "title": 3}})";
    std::ofstream(root / "data" / "B.json") << R"({"type": "Nope"})";
    // Kept outside the block so that the total can still be checked after the engine and the log
    // capture are gone.
    std::size_t count = 0;
    {
        engine::LogCapture log;
        engine::Engine engine(WithContent(root));
        count = engine.Find<engine::Content>()->CheckAll().errors.size();
        // An equal count rules out problems that are reported but not logged, and also ones logged
        // again when the same file is reached a second time.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), count) << "each problem is logged once";
    }
    EXPECT_EQ(count, 4u);  // the missing scene, two fields of A, the type of B
    std::filesystem::remove_all(root);
}

}  // namespace
