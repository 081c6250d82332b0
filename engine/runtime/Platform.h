#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;

// The backend under the frame loop: where frame time, input and the picture go.
class Platform {
public:
    virtual ~Platform() = default;

    // Seconds of real time the coming frame covers.
    virtual double NextFrameDelta(const Engine& engine) = 0;
    virtual void PollInput(Engine&) {}
    virtual void Present(Engine&) {}
    virtual bool IsHeadless() const = 0;
    // The picture's size in pixels: what the user interface lays itself out in
    // and what pointer positions are measured against.
    virtual Vec2 ScreenSize() const = 0;
    // Writes the last frame's picture as a PNG file; returns why it could not, or empty.
    virtual std::string SaveScreenshot(Engine&, const std::filesystem::path&) {
        return "this build draws no picture yet, so there is nothing to capture";
    }
    // Draws the frame as it stands now, also when this platform draws only on
    // demand, and returns the picture: RGBA rows from the top, ScreenSize()
    // pixels. Empty when this platform draws nothing.
    virtual std::vector<std::uint8_t> DrawPicture(Engine&) { return {}; }
};

// Runs without a window: every frame covers the same fixed time, so a run with
// the same seed and input is the same every time. When `paced`, frames are also
// spread out in real time at the target frame rate instead of running flat out.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(double frameTime = 1.0 / 60.0, bool paced = false, Vec2 screenSize = kDefaultScreen);

    static constexpr Vec2 kDefaultScreen{720.0f, 1280.0f};

    double NextFrameDelta(const Engine& engine) override;
    bool IsHeadless() const override { return true; }
    double frameTime() const { return frameTime_; }
    Vec2 ScreenSize() const override { return screenSize_; }

private:
    double frameTime_;
    bool paced_;
    Vec2 screenSize_;
    double nextDeadline_ = -1.0;
};

}  // namespace engine
