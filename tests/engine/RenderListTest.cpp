/*
 * Builds small scenes of mesh renderers, collects them into a render list and checks what would be
 * drawn, without drawing it. The fixture sets up an engine on the test assets with a camera and
 * one shared material. Each test adds renderers, changes materials or switches things off, then
 * collects again, because a list shows the scene as it was at that moment. The checks cover
 * batching, visibility, emission, textures, sky colours, transparency and replaced materials.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"

namespace {

class RenderListTest : public ::testing::Test {
protected:
    // Options() is static because it runs before the engine member exists.
    RenderListTest() : engine(Options()) {
        engine.scene().CreateObject("Camera").AddComponent<engine::Camera>();
        glow = engine.Find<engine::Content>()->Load<engine::MaterialAsset>("data/Glow.json");
    }
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/render";
        return options;
    }
    // The name serves for both the object and the mesh, and is not checked here: an unknown mesh
    // is accepted and left out when collecting. All renderers start with the same material, which
    // lets equal meshes share a batch.
    engine::MeshRenderer& Add(const std::string& mesh) {
        auto& renderer = engine.scene().CreateObject(mesh).AddComponent<engine::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.sharedMaterials = {glow};
        return renderer;
    }
    engine::RenderList Collect() { return engine::RenderList::Collect(engine.scene(), 9.0f / 16.0f); }

    engine::Engine engine;
    engine::MaterialAsset* glow = nullptr;
};

TEST_F(RenderListTest, RepeatedMeshesShareOneInstancedCall) {
    ASSERT_NE(glow, nullptr);
    for (int i = 0; i < 500; ++i) Add("Capsule");
    for (int i = 0; i < 200; ++i) Add("Sphere");
    Add("Cube");
    const engine::RenderList list = Collect();
    // 500 capsules, 200 spheres and 1 cube.
    EXPECT_EQ(list.instanceCount(), 701u);
    EXPECT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.drawCalls(), 3u);
    for (int i = 0; i < 1100; ++i) Add("Cube");
    // There are 1101 cubes by now. They take two calls, the capsules and the spheres one each, so
    // the limit per call lies between 551 and 1100.
    EXPECT_EQ(Collect().drawCalls(), 4u) << "a batch past the per-call limit takes a second call";
}

TEST_F(RenderListTest, OnlyActiveEnabledRenderersOfKnownMeshesAreDrawn) {
    Add("Cube");
    Add("Cube").SetEnabled(false);
    Add("Cube").gameObject().SetActive(false);
    // No built-in mesh has this name, so it is skipped without stopping the rest; of the four
    // renderers one is drawn.
    Add("Teapot");
    EXPECT_EQ(Collect().instanceCount(), 1u);
    EXPECT_EQ(engine::BuiltInMesh("Teapot"), nullptr);
    for (const char* name : {"Cube", "Plane", "Quad", "Cylinder", "Cone", "Sphere", "Capsule"}) {
        ASSERT_NE(engine::BuiltInMesh(name), nullptr) << name;
        EXPECT_FALSE(engine::BuiltInMesh(name)->empty()) << name;
        // The indices form a list of triangles, three for each.
        EXPECT_EQ(engine::BuiltInMesh(name)->indices.size() % 3, 0u) << name;
    }
}

TEST_F(RenderListTest, TheGlowCountsOnlyWhileItsKeywordIsOn) {
    engine::MeshRenderer& renderer = Add("Cube");
    // Collects anew on each call, so material changes show up; at() throws if the cube was not
    // drawn at all.
    const auto emission = [&] { return Collect().batches.at(0).instances.at(0).emission; };
    EXPECT_EQ(emission(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(Collect().batches[0].instances[0].base, (engine::Color{0.5f, 0.25f, 0.125f, 1}));
    // materials() gives the renderer's own copies, so this changes neither the shared asset nor
    // other renderers. Until the keyword is on, the asset's yellow emission is read as black.
    renderer.materials()[0].EnableKeyword("_EMISSION");
    EXPECT_EQ(emission(), (engine::Color{1, 1, 0, 1}));
    renderer.materials()[0].SetColor("_EmissionColor", {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(emission(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(glow->colors[1].value, (engine::Color{1, 1, 0, 1})) << "the shared material is left alone";
}

TEST_F(RenderListTest, ABaseMapGetsABatchOfItsOwn) {
    Add("Cube");
    engine::MeshRenderer& mapped = Add("Cube");
    // Same mesh and same starting material, but a different texture, which one instanced call
    // cannot mix; hence the second batch.
    mapped.materials()[0].SetTexture("_BaseMap", engine::Texture("textures/checker.png"));
    const engine::RenderList list = Collect();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].texture, nullptr);
    ASSERT_NE(list.batches[1].texture, nullptr);
    EXPECT_EQ(list.batches[1].texture->width, 2);
    EXPECT_EQ(list.batches[1].texture->rgba[0], 255) << "the first texel is white";
    // Each texel takes four bytes, so index 4 is the red of the second one.
    EXPECT_EQ(list.batches[1].texture->rgba[4], 0) << "the second is black";
}

TEST_F(RenderListTest, WithoutACameraNothingIsDrawn) {
    Add("Cube");
    // The fixture's camera is the only one, and an inactive object is enough for it not to count.
    engine.scene().FindFirst<engine::Camera>()->gameObject().SetActive(false);
    const engine::RenderList list = Collect();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_TRUE(list.batches.empty());
}

}  // namespace

namespace {

TEST_F(RenderListTest, ASkyMaterialGivesTheSkyTheColoursItHas) {
    engine::Camera& camera = *engine.scene().FindFirst<engine::Camera>();
    const engine::Color horizon = camera.skyHorizon;
    // This asset has a top colour but no horizon colour, so the two are resolved separately.
    camera.skyMaterial = engine.Find<engine::Content>()->Load<engine::MaterialAsset>("data/Sky.json");
    ASSERT_TRUE(camera.skyMaterial);
    engine::RenderList list = Collect();
    EXPECT_EQ(list.skyTop, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(list.skyHorizon, horizon) << "a colour the material lacks stays the camera's";
    // Clearing the material brings back the camera's own colour, which was never overwritten.
    camera.skyMaterial = nullptr;
    EXPECT_EQ(Collect().skyTop, camera.skyTop);
}

TEST_F(RenderListTest, TransparentMeshesAreDrawnSeeThroughAfterTheRest) {
    auto* mist = engine.Find<engine::Content>()->Load<engine::MaterialAsset>("data/Mist.json");
    ASSERT_NE(mist, nullptr);
    Add("Cube");
    Add("Plane").sharedMaterials = {mist};
    Add("Plane").sharedMaterials = {mist};
    const engine::RenderList list = Collect();
    ASSERT_EQ(list.batches.size(), 1u) << "the plain cube alone is opaque";
    ASSERT_EQ(list.transparent.size(), 2u) << "the quads' batch, then the planes'";
    // Transparent batches keep a fixed order with the quads first, so the planes are at the back.
    const engine::RenderList::Batch& planes = list.transparent.back();
    EXPECT_EQ(planes.mesh, engine::BuiltInMesh("Plane"));
    ASSERT_EQ(planes.instances.size(), 2u);
    // The material's colour is (0.5, 0.6, 0.7, 0.4). Its alpha stays in a black base while the
    // colour itself moves to the emission.
    EXPECT_EQ(planes.instances[0].base, (engine::Color{0.0f, 0.0f, 0.0f, 0.4f}));
    EXPECT_EQ(planes.instances[0].emission, (engine::Color{0.5f, 0.6f, 0.7f, 1.0f}));
    EXPECT_EQ(list.transparentCount(), 2u);
}

TEST_F(RenderListTest, SettingASharedMaterialReplacesTheRenderersCopy) {
    auto* mist = engine.Find<engine::Content>()->Load<engine::MaterialAsset>("data/Mist.json");
    engine::MeshRenderer& renderer = Add("Cube");
    // Makes the renderer's own copies before the shared list changes, so the calls below have to
    // update both lists.
    renderer.materials().front().SetColor("_BaseColor", engine::Color{1, 0, 0, 1});
    // Slot 2 lies past the single material, so both lists grow to three entries.
    renderer.SetSharedMaterial(2, mist);
    ASSERT_EQ(renderer.sharedMaterials.size(), 3u);
    ASSERT_EQ(renderer.materials().size(), 3u);
    EXPECT_EQ(renderer.materials()[2].shader(), "Transparent");
    EXPECT_EQ(renderer.materials()[0].GetColor("_BaseColor"), (engine::Color{1, 0, 0, 1})) << "other slots keep theirs";
    // This slot had an edited copy. Setting the shared material discards the red and copies the
    // new one.
    renderer.SetSharedMaterial(0, mist);
    EXPECT_EQ(renderer.materials()[0].GetColor("_BaseColor"), (engine::Color{0.5f, 0.6f, 0.7f, 0.4f}));
}

}  // namespace
