#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/GamepadStick.h"
#include "engine/runtime/Platform.h"
#include "engine/runtime/PointerTracker.h"

namespace engine {

class GlRenderer;

// What the platforms that draw share: the renderer, and an off-screen
// picture of the size the game is drawn at, kept so screenshots can read the
// last frame.
class GlPlatform : public Platform {
public:
    ~GlPlatform() override;

    std::string SaveScreenshot(Engine& engine, const std::filesystem::path& file) override;
    std::vector<std::uint8_t> DrawPicture(Engine& engine) override;
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 ScreenSize() const override { return Vec2{float(width_), float(height_)}; }
    std::size_t lastDrawCalls() const;
    // The last frame's picture, RGBA rows from the top.
    std::vector<std::uint8_t> Pixels() const;

protected:
    // Needs the context current; empty when it worked.
    std::string StartRenderer(int width, int height);
    void Resize(int width, int height);
    // Draws the scene into the off-screen picture.
    void Draw(Engine& engine);
    unsigned pictureFramebuffer() const { return fbo_; }
    void StopRenderer();

private:
    void MakeTarget();

    std::unique_ptr<GlRenderer> renderer_;
    unsigned fbo_ = 0, color_ = 0;
    int width_ = 0, height_ = 0;
};

// Draws without any window or display (EGL on a surfaceless Mesa device,
// software rendering when there is no GPU), with a fixed frame time like a
// headless run. Scripted runs want only their screenshots drawn: with
// `OnScreenshot` a frame is drawn when a screenshot asks for it, since a
// software-rendered frame costs far more than stepping the game.
class OffscreenPlatform final : public GlPlatform {
public:
    enum class Drawing { EveryFrame, OnScreenshot };

    // Null when no OpenGL ES 3 context can be made; `error` says why.
    static std::unique_ptr<OffscreenPlatform> Create(int width, int height, double frameTime, std::string& error,
                                                     Drawing drawing = Drawing::EveryFrame);
    ~OffscreenPlatform() override;

    double NextFrameDelta(const Engine&) override { return frameTime_; }
    void Present(Engine& engine) override {
        if (drawing_ == Drawing::EveryFrame) Draw(engine);
    }
    std::string SaveScreenshot(Engine& engine, const std::filesystem::path& file) override;
    bool IsHeadless() const override { return true; }

private:
    OffscreenPlatform() = default;

    double frameTime_ = 1.0 / 60.0;
    Drawing drawing_ = Drawing::EveryFrame;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

// A desktop window through SDL2 with an OpenGL ES 3 context; real frame
// times paced to the target frame rate; mouse, touch and keys as one pointer;
// held keys and a game controller's left stick for the joystick. The system's
// app events drive the engine's AppLifecycle; in the background nothing is
// drawn and each frame only sleeps a little.
class WindowPlatform final : public GlPlatform {
public:
    static std::unique_ptr<WindowPlatform> Create(int width, int height, bool fullscreen, std::string& error);
    ~WindowPlatform() override;

    double NextFrameDelta(const Engine& engine) override;
    void PollInput(Engine& engine) override;
    void Present(Engine& engine) override;
    bool IsHeadless() const override { return false; }

private:
    WindowPlatform() = default;

    void* window_ = nullptr;
    void* context_ = nullptr;
    std::uint64_t lastTick_ = 0;
    PointerTracker pointer_;
    GamepadStick gamepad_;
};

}  // namespace engine
