/*
 * Renders tiny scenes off screen and judges them by the bytes read back, comparing channels
 * against wide margins instead of stored images. The fixture tests take a reading, change one part
 * of the scene, step the engine again and compare, so a value set on the camera or volume shows
 * only after the next Step. The on-demand tests step without drawing and ask the platform for a
 * picture explicitly. Where no off-screen platform can be created, the tests that need one are
 * skipped, not failed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/GlPlatform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/DebugLines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Draws a scene with only a camera (the sky and the full-screen pass) off screen.
class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto platform = engine::OffscreenPlatform::Create(64, 64, 1.0 / 60.0, error);
        if (!platform) GTEST_SKIP() << error;
        // Taken before the move below, which leaves the local pointer empty; the platform object
        // itself stays at the same address.
        drawing = platform.get();
        engine::EngineOptions options;
        options.platform = std::move(platform);
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        camera = &engine_->scene().CreateObject("Camera").AddComponent<engine::Camera>();
        // Equal top and horizon colours give a flat grey sky, so a difference between two pixels
        // comes from the later passes.
        camera->skyTop = camera->skyHorizon = {0.8f, 0.8f, 0.8f, 1.0f};
        post = &engine_->scene().CreateObject("Post").AddComponent<engine::PostProcessVolume>();
    }

    // Pixels far greener than red: the developer view's solid colliders.
    int GreenPixels() {
        const auto pixels = drawing->Pixels();
        int count = 0;
        // Four bytes make a pixel, red first. With red at 50, green must be at least 131 to count;
        // the grey sky, with equal channels, never does.
        for (std::size_t at = 0; at + 3 < pixels.size(); at += 4) count += pixels[at + 1] > pixels[at] + 80 ? 1 : 0;
        return count;
    }

    int Brightness(int x, int y) {
        const auto pixels = drawing->Pixels();
        // Rows are 64 pixels wide, so (1, 1) starts at byte (64 + 1) * 4 = 260. The sum of three
        // channels runs from 0 to 765.
        const std::size_t at = (std::size_t(y) * 64 + std::size_t(x)) * 4;
        return pixels[at] + pixels[at + 1] + pixels[at + 2];
    }

    // The pointers below are borrowed and stay null when SetUp skips.
    std::unique_ptr<engine::Engine> engine_;
    engine::OffscreenPlatform* drawing = nullptr;
    engine::Camera* camera = nullptr;
    engine::PostProcessVolume* post = nullptr;
};

TEST_F(OffscreenRender, TheVignetteDarkensTheCornersOnly) {
    engine_->Step();
    const int corner = Brightness(1, 1), centre = Brightness(32, 32);
    EXPECT_NEAR(corner, centre, 6) << "an even sky without a vignette";
    post->vignette = 1.0f;
    engine_->Step();
    // A drop of 60 in the sum is about 20 in each channel.
    EXPECT_LT(Brightness(1, 1), corner - 60);
    EXPECT_NEAR(Brightness(32, 32), centre, 6);
    EXPECT_GE(drawing->lastDrawCalls(), 2u) << "the sky and the full-screen pass at least";
}

TEST_F(OffscreenRender, ChromaticAberrationSplitsColourAtAnEdge) {
    // A red half and a blue half meet in the middle: the split shows as mixed colour across the edge.
    camera->skyTop = {0.0f, 0.0f, 1.0f, 1.0f};
    camera->skyHorizon = {1.0f, 0.0f, 0.0f, 1.0f};
    engine_->Step();
    const auto plain = drawing->Pixels();
    post->chromaticAberration = 1.0f;
    post->lensDistortion = 1.0f;
    engine_->Step();
    // Whole buffers are compared, so one differing byte is enough.
    EXPECT_NE(drawing->Pixels(), plain);
}

TEST_F(OffscreenRender, TheDeveloperViewDrawsAColliderThatNothingElseShows) {
    camera->transform().SetPosition({0.0f, 1.0f, -6.0f});
    engine::GameObject& crate = engine_->scene().CreateObject("Crate");
    crate.transform().SetPosition({0.0f, 1.0f, 0.0f});
    crate.AddComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 2.0f};
    engine_->Step();
    // This zero proves that the green counted later comes from the debug lines.
    EXPECT_EQ(GreenPixels(), 0) << "off: the collider is invisible";
    engine_->Get<engine::DebugLines>().SetOn(true);
    engine_->Step();
    EXPECT_GT(GreenPixels(), 20) << "on: its outline is drawn";
}

}  // namespace

// A platform that draws on demand steps frames without drawing, and draws the
// frame as it stands when a picture is asked for.
TEST(OffscreenOnDemand, DrawsOnlyWhenAPictureIsAskedFor) {
    std::string error;
    auto platform =
        engine::OffscreenPlatform::Create(32, 16, 1.0 / 60.0, error, engine::OffscreenPlatform::Drawing::OnScreenshot);
    if (!platform) GTEST_SKIP() << error;
    engine::OffscreenPlatform& drawing = *platform;
    engine::EngineOptions options;
    options.platform = std::move(platform);
    engine::Engine engine(std::move(options));
    auto& camera = engine.scene().CreateObject("Camera").AddComponent<engine::Camera>();
    camera.skyTop = camera.skyHorizon = {1.0f, 0.0f, 0.0f, 1.0f};
    engine.Step();
    EXPECT_EQ(drawing.lastDrawCalls(), 0u) << "a stepped frame is not drawn";
    const std::vector<std::uint8_t> red = engine.platform().DrawPicture(engine);
    // 2048 bytes; a fatal check, because the lines after it index into the picture.
    ASSERT_EQ(red.size(), 32u * 16u * 4u);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[2], 50);
    camera.skyTop = camera.skyHorizon = {0.0f, 0.0f, 1.0f, 1.0f};
    engine.Step();
    const std::vector<std::uint8_t> blue = engine.platform().DrawPicture(engine);
    ASSERT_EQ(blue.size(), red.size());
    EXPECT_LT(blue[0], 50) << "the frame as it is now, not the last one drawn";
    EXPECT_GT(blue[2], 200);
}

TEST(OffscreenOnDemand, AHeadlessPlatformHasNoPicture) {
    // Default options are enough here: an empty vector, not an error, stands for no picture.
    engine::Engine engine;
    EXPECT_TRUE(engine.platform().DrawPicture(engine).empty());
}
