/*
 * Applies environment presets to a small scene and checks the fog, sky, background and road
 * materials they leave behind, then how a preset is drawn for a level and how bad preset files are
 * reported. The fixture builds the scene in its constructor; a test loads a preset, gives it to
 * the setter and calls SetEnvironment. The manager tests put an EnvironmentManager in front of the
 * same setter and let the first frame do the applying. The content rules test runs on an engine
 * and asset folder of its own.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/camera/EnvironmentManager.h"
#include "game/camera/EnvironmentSetter.h"
#include "game/level/LevelData.h"

namespace {

using engine::Color;
using engine::Vec3;

// Joins the reported errors into one text, so that a failed check shows what was found instead.
std::string EnvironmentProblems(const engine::ContentReport& report) {
    std::string text;
    for (const engine::ContentError& error : report.errors) text += "\n  " + error.ToString();
    return text;
}

// A camera, two roads, a fog layer, a camera background and the setter, as the game scene has them.
class EnvironmentTest : public ::testing::Test {
protected:
    // Options is static because it runs while the members are still being initialised. The batch
    // lasts to the end of the constructor, so the setter wakes with its fields filled but no
    // preset, and the roads keep the material given here.
    EnvironmentTest() : engine(Options()) {
        engine::Scene::Batch batch(engine.scene());
        engine::GameObject& view = engine.scene().CreateObject("Main Camera");
        camera = &view.AddComponent<engine::Camera>();
        background = &engine.scene().CreateObject("Camera Background", &view.transform());
        // Differs from the positions the presets lead to, (0, 5, 100) for Full and the origin for
        // Follow, so a missing write would show.
        background->transform().SetLocalPosition(Vec3{7.0f, 7.0f, 7.0f});
        background->AddComponent<engine::MeshRenderer>().mesh = "Sphere";
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& road = engine.scene().CreateObject("Road");
            road.SetTag("Ground");
            auto& renderer = road.AddComponent<engine::MeshRenderer>();
            renderer.mesh = "Plane";
            // Starting with Road2 alone makes a change visible: after a road preset the list is
            // Road1, then Road2.
            renderer.sharedMaterials = {Material("Road2")};
            roads.push_back(&renderer);
        }
        fogLayer = &engine.scene().CreateObject("Horizontal Fog");
        auto& layer = fogLayer->AddComponent<engine::MeshRenderer>();
        layer.mesh = "Plane";
        layer.sharedMaterials = {Material("Fog")};
        setter = &engine.scene().CreateObject("Environment").AddComponent<EnvironmentSetter>();
        setter->HorizontalFog = fogLayer;
        setter->HorizontalFogMat = &layer;
        setter->BackG = background;
    }
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/environment";
        return options;
    }
    engine::MaterialAsset* Material(const std::string& name) {
        return engine.Find<engine::Content>()->Load<engine::MaterialAsset>("data/materials/" + name + ".json");
    }
    // Tests compare the results of separate calls by pointer, so loading the same name twice has
    // to give the same asset.
    EnvironmentPreset* Preset(const std::string& name) {
        return engine.Find<engine::Content>()->Load<EnvironmentPreset>("data/environment/" + name + ".json");
    }
    void Apply(const std::string& name) {
        setter->environment = Preset(name);
        // A failed ASSERT leaves this helper but not the test that called it; the setter is then
        // not run and the later checks fail as well.
        ASSERT_TRUE(setter->environment) << name;
        setter->SetEnvironment();
    }
    int LiveHolders() {
        int count = 0;
        for (const auto& object : engine.scene().objects()) {
            // A destroyed object stays in the scene's list until the frame ends, so those waiting
            // for destruction are not counted.
            count += !object->destroyPending() && object->name() == EnvironmentSetter::kHolderName ? 1 : 0;
        }
        return count;
    }
    // Dereferences without a check: the constructor gives the background its renderer.
    engine::MeshRenderer& BackRenderer() const { return *background->GetComponent<engine::MeshRenderer>(); }

    engine::Engine engine;
    engine::Camera* camera = nullptr;
    engine::GameObject* background = nullptr;
    engine::GameObject* fogLayer = nullptr;
    std::vector<engine::MeshRenderer*> roads;
    EnvironmentSetter* setter = nullptr;
};

TEST_F(EnvironmentTest, APresetSetsFogSkyBackgroundAndRoadsAsItGivesThem) {
    Apply("Full");
    EXPECT_TRUE(camera->fog);
    EXPECT_EQ(camera->fogColor, (Color{0.5f, 0.5f, 0.4f, 1.0f}));
    EXPECT_EQ(camera->fogStart, 10.0f);
    EXPECT_EQ(camera->fogEnd, 90.0f);
    EXPECT_TRUE(fogLayer->activeSelf());
    // The colour is read from the renderer's own materials, where the preset's fog colour arrives,
    // not from the shared asset.
    EXPECT_EQ(fogLayer->GetComponent<engine::MeshRenderer>()->materials().front().GetColor("_BaseColor"),
              (Color{0.2f, 0.4f, 0.6f, 0.3f}));
    EXPECT_EQ(camera->skyMaterial.get(), Material("Sky"));
    EXPECT_EQ(camera->SkyTop(), (Color{0.1f, 0.2f, 0.9f, 1.0f}));

    engine::GameObject* holder = setter->BackgroundHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "Background_Holder");
    // This preset does not follow the camera, so the holder hangs under the setter. With Follow it
    // hangs under the camera background instead.
    EXPECT_EQ(holder->transform().parent(), &setter->transform());
    ASSERT_EQ(holder->transform().children().size(), 1u);
    EXPECT_EQ(holder->transform().children().front()->gameObject().name(), "Hills");

    // The plane background: its mesh, its placement and the element material.
    EXPECT_TRUE(background->activeSelf());
    EXPECT_TRUE(BackRenderer().enabled());
    EXPECT_EQ(BackRenderer().mesh, "Quad");
    EXPECT_EQ(background->transform().localPosition(), (Vec3{0.0f, 5.0f, 100.0f}));
    EXPECT_NEAR(background->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(background->transform().localScale(), (Vec3{50.0f, 20.0f, 1.0f}));
    EXPECT_EQ(BackRenderer().materials().front().GetColor("_BaseColor"), (Color{0.9f, 0.1f, 0.1f, 1.0f}));

    // The fixture never hands its roads to the setter, which has to find both by itself.
    ASSERT_EQ(setter->Roads().size(), 2u);
    for (engine::MeshRenderer* road : roads) {
        ASSERT_EQ(road->materials().size(), 2u);
        EXPECT_EQ(road->materials()[0].sourcePath(), "data/materials/Road1.json");
        EXPECT_EQ(road->materials()[1].sourcePath(), "data/materials/Road2.json");
    }
}

TEST_F(EnvironmentTest, APresetWithEverythingOffTurnsFogLayerAndBackgroundOff) {
    // Full goes first so that Bare has fog, sky and background to switch off.
    Apply("Full");
    Apply("Bare");
    EXPECT_FALSE(camera->fog);
    EXPECT_FALSE(fogLayer->activeSelf());
    EXPECT_FALSE(camera->skyMaterial);
    EXPECT_FALSE(background->activeSelf()) << "no camera background and not following the camera";
    // A holder is made even for a preset without a background; it is just empty.
    ASSERT_NE(setter->BackgroundHolder(), nullptr);
    EXPECT_TRUE(setter->BackgroundHolder()->transform().children().empty()) << "the preset has no background";
    EXPECT_EQ(roads[0]->materials()[0].sourcePath(), "data/materials/Road1.json") << "no road: the last one stays";
}

TEST_F(EnvironmentTest, ApplyingTwiceLeavesExactlyOneBackgroundHolder) {
    Apply("Full");
    engine::GameObject* first = setter->BackgroundHolder();
    Apply("Full");
    // No frame has run since the first holder was replaced, so it still occupies its memory and
    // the pointers can be compared.
    EXPECT_NE(setter->BackgroundHolder(), first);
    EXPECT_EQ(LiveHolders(), 1);
    // A search by name must not return the old holder, which is still waiting for destruction.
    EXPECT_EQ(engine.scene().Find("Background_Holder"), setter->BackgroundHolder());
    engine.Step();
    int objects = 0;
    // Matching the start of the name also catches a leftover holder that carries a suffix. The
    // comparison adds 1 or 0 for each object.
    for (const auto& object : engine.scene().objects()) objects += object->name().starts_with("Background_Holder");
    EXPECT_EQ(objects, 1) << "the old holder is gone after the frame";
    EXPECT_EQ(engine.scene().FindAll<engine::MeshRenderer>().size(), 5u) << "two roads, fog, back, one hill";
}

TEST_F(EnvironmentTest, ABackgroundFollowingTheCameraHoldsTheBackgroundAndHidesItsOwnMesh) {
    Apply("Follow");
    engine::GameObject* holder = setter->BackgroundHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform().parent(), &background->transform());
    ASSERT_EQ(holder->transform().children().size(), 1u);
    // The position goes from (7, 7, 7) to the origin, so the held background is centred on the
    // camera.
    EXPECT_EQ(background->transform().localPosition(), Vec3{0.0f});
    EXPECT_EQ(background->transform().localScale(), Vec3{1.0f});
    EXPECT_TRUE(background->activeSelf()) << "it follows the camera, so it stays";
    // The object stays active because the holder is its child and would vanish with it; just its
    // own renderer is switched off.
    EXPECT_FALSE(BackRenderer().enabled());
    EXPECT_EQ(BackRenderer().mesh, "Sphere") << "no camera background: its mesh is left";
}

TEST_F(EnvironmentTest, TheRoadsTakeTheirMaterialsWhenTheSetterWakesWithARoadPreset) {
    {
        // The preset has to be in place before the batch ends, because it is on waking that the
        // setter dresses the roads.
        engine::Scene::Batch batch(engine.scene());
        auto& woken = engine.scene().CreateObject("Other Environment").AddComponent<EnvironmentSetter>();
        woken.environment = Preset("Full");
    }
    for (engine::MeshRenderer* road : roads) {
        EXPECT_EQ(road->materials()[0].sourcePath(), "data/materials/Road1.json");
    }
    EXPECT_EQ(LiveHolders(), 0) << "only the roads: the rest waits for SetEnvironment";
}

class EnvironmentManagerTest : public EnvironmentTest {
protected:
    // Makes a manager that works on the fixture's setter. It wakes when the batch ends on return;
    // a preset is applied in the first frame after that, so tests wanting one must step the
    // engine.
    EnvironmentManager& Manager(std::vector<engine::AssetRef<EnvironmentPreset>> env, bool active = true) {
        engine::Scene::Batch batch(engine.scene());
        auto& manager = engine.scene().CreateObject("EnvironmentManager").AddComponent<EnvironmentManager>();
        manager.env = std::move(env);
        manager.envSet = setter;
        manager.isActive = active;
        return manager;
    }
};

TEST_F(EnvironmentManagerTest, ThePresetIsDrawnAmongThoseThePlayedLevelOffers) {
    // Bare is the manager's own preset and is not offered by the level, so drawing it would spoil
    // the set below.
    EnvironmentManager& manager = Manager({Preset("Bare")});
    LevelData level;
    level.environmentPresets = {Preset("Full"), nullptr, Preset("Follow")};
    std::set<const EnvironmentPreset*> drawn;
    // If both presets are equally likely, 40 draws miss one of them with a chance of 1 in 2^39. A
    // draw of the empty entry would put a null in the set and fail the comparison.
    for (int i = 0; i < 40; ++i) drawn.insert(manager.DrawPreset(&level));
    EXPECT_EQ(drawn, (std::set<const EnvironmentPreset*>{Preset("Full"), Preset("Follow")}))
        << "both offered presets, nothing else";
    level.environmentPresets = {Preset("Follow")};
    EXPECT_EQ(manager.DrawPreset(&level), Preset("Follow"));
    // A list holding just an empty entry counts as offering nothing.
    level.environmentPresets = {nullptr};
    EXPECT_EQ(manager.DrawPreset(&level), Preset("Bare")) << "a level offering none falls back to the manager's";
    EXPECT_EQ(manager.DrawPreset(nullptr), Preset("Bare"));
    // With neither a level nor presets of its own, the manager answers null instead of failing.
    manager.env.clear();
    EXPECT_EQ(manager.DrawPreset(nullptr), nullptr);
}

TEST_F(EnvironmentManagerTest, TheFirstFrameAppliesTheDrawnPresetOnlyWhenActive) {
    Manager({Preset("Full")});
    // Start-up work happens in this frame, so the setter's preset is checked after it.
    engine.Step();
    EXPECT_EQ(setter->environment.get(), Preset("Full"));
    EXPECT_TRUE(fogLayer->activeSelf());
    EXPECT_EQ(LiveHolders(), 1);
}

TEST_F(EnvironmentManagerTest, AnInactiveManagerLeavesTheSceneAsItIs) {
    Manager({Preset("Full")}, false);
    // The frame runs as in the test above, so the flag alone makes the difference.
    engine.Step();
    EXPECT_FALSE(setter->environment);
    EXPECT_EQ(LiveHolders(), 0);
}

TEST(EnvironmentContentRules, PresetsNamingWhatDoesNotExistOrLackingWhatTheyUseAreReported) {
    struct Problem {
        std::string file, path, message;
    };
    const std::string dangling = "data/environment/Dangling.json", broken = "data/environment/Broken.json";
    // Thirteen errors are expected. A missing file counts twice, once at the field that names it
    // and once under its own path with an empty field, so three missing files give six. The other
    // seven come from values that load but make no sense together, such as a fog that starts and
    // ends at 100: the end must lie strictly beyond the start.
    const std::vector<Problem> expected = {
        // What it names and is not there: the field that names it, and the missing file.
        {dangling, "/fields/elementMaterial", "data/materials/Missing.json"},
        {"data/materials/Missing.json", "", "no such file"},
        {dangling, "/fields/background", "templates/Nowhere.json"},
        {"templates/Nowhere.json", "", "no such file"},
        {dangling, "/fields/RoadMat2", "data/materials/Gone.json"},
        {"data/materials/Gone.json", "", "no such file"},
        // What it means.
        {broken, "/CameraMeshBackgroundCustom", "no mesh 'Teapot'"},
        {broken, "/CameraMeshBackgroundPlane", "a camera background needs its mesh"},
        {broken, "/PlanePreset", "a camera background needs its placement"},
        {broken, "/elementMaterial", "a camera background needs its material"},
        {broken, "/fogEndDistance", "the fog ends at 100, not after its start at 100"},
        {broken, "/RoadMat1", "a road needs its first material"},
        {broken, "/skybox", "has neither a _SkyTop nor a _SkyHorizon colour"},
    };
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/rules/environment";
    engine::Engine engine(std::move(options));
    const engine::ContentReport report = engine.Find<engine::Content>()->CheckAll();
    for (const Problem& problem : expected) {
        int found = 0;
        for (const engine::ContentError& error : report.errors) {
            // File and field must match exactly, while the message need just contain the expected
            // words.
            found += error.file == problem.file && error.path == problem.path &&
                     error.message.find(problem.message) != std::string::npos;
        }
        EXPECT_EQ(found, 1) << problem.file << ": " << problem.path << ": ..." << problem.message << "... once in"
                            << EnvironmentProblems(report);
    }
    // Each expected error was found once, so an equal total means that nothing else was reported.
    EXPECT_EQ(report.errors.size(), expected.size()) << EnvironmentProblems(report);
}

}  // namespace
