#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "app/FfmpegPipe.h"
#include "engine/runtime/EngineSystem.h"

namespace railguard {

// Records a drawn run at 30 pictures a second: the game steps 1/60 s frames
// and every second one is drawn and kept. With ffmpeg on PATH the pictures
// become the video file; without it they are PNG files in a folder next to it
// (run.mp4 -> run-frames/frame-000001.png ...). Add it after the systems
// whose work should show in the picture.
class FrameRecorder final : public engine::EngineSystem {
public:
    static constexpr int kFramesPerSecond = 30;
    static constexpr int kGameFramesPerPicture = 2;

    // `err` receives the problems and the summary.
    FrameRecorder(std::filesystem::path file, std::ostream& err);

    // Checks the output place and starts the encoder or the frames folder;
    // false after a message when nothing can be recorded there.
    bool Start(engine::Engine& engine);
    void OnRender(engine::Engine& engine) override;
    // Leaves the engine, ends the video and says what was recorded; false when
    // the recording failed on the way.
    bool Finish(engine::Engine& engine);

    // The folder PNG frames of `file` go to.
    static std::filesystem::path FramesFolder(const std::filesystem::path& file);

private:
    bool CheckPlace();
    bool StartFramesFolder();
    void Keep(const std::vector<std::uint8_t>& picture);
    void StopRecording(const std::string& problem);

    std::filesystem::path file_;
    std::ostream& err_;
    FfmpegPipe ffmpeg_;
    bool started_ = false;
    bool recording_ = false;
    bool failed_ = false;
    int width_ = 0, height_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t recorded_ = 0;
};

}  // namespace railguard
