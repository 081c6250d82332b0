#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace railguard {

// An ffmpeg process that encodes the raw RGBA frames written to its input
// into a video file. It is started with an argument list, never through a shell.
class FfmpegPipe {
public:
    FfmpegPipe() = default;
    FfmpegPipe(const FfmpegPipe&) = delete;
    FfmpegPipe& operator=(const FfmpegPipe&) = delete;
    ~FfmpegPipe();

    // The ffmpeg executable on PATH; empty when there is none.
    static std::filesystem::path Find();
    // The arguments that encode width x height RGBA frames at `fps` into
    // `file`, with H.264 when ffmpeg has it and MPEG-4 part 2 otherwise.
    static std::vector<std::string> Arguments(const std::filesystem::path& file, int width, int height, int fps,
                                              bool h264);

    // Starts `exe`; false with `error` when it cannot start.
    bool Open(const std::filesystem::path& exe, const std::filesystem::path& file, int width, int height, int fps,
              std::string& error);
    // Hands one frame over; false with `error` once ffmpeg takes no more.
    bool Write(const std::vector<std::uint8_t>& frame, std::string& error);
    // Ends the input and waits for ffmpeg to finish; false with `error` when it failed.
    bool Close(std::string& error);
    bool open() const { return pid_ > 0; }

private:
    int input_ = -1;
    pid_t pid_ = -1;
    struct sigaction previousPipeAction_ = {};
};

}  // namespace railguard
