/*
 * Saves every second rendered frame of a run, either through an ffmpeg pipe or as numbered PNG
 * files. Start checks the output place, picks one of the two ways and sets recording_; OnRender
 * then draws a picture and Keep stores it. The first problem goes through StopRecording, which
 * prints it and turns later OnRender calls into no-ops. Finish detaches the recorder, closes the
 * encoder and prints the summary. Whether the pipe is open tells Keep and Finish which way is in
 * use.
 */
#include "app/FrameRecorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <unistd.h>

#include "engine/render/PngFile.h"
#include "engine/runtime/Engine.h"

namespace railguard {

namespace {

std::string RecorderFrames(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " frame" : " frames"); }

std::string RecorderFrameName(std::uint64_t number) {
    // 32 bytes are enough for the largest number: 6 characters of prefix, up to 20 digits, 4 of
    // suffix and the closing zero make 31.
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(number));
    return name;
}

bool RecorderIsFrameName(const std::string& name) {
    // 16 is 6 for "frame-", 6 digits and 4 for ".png", as in frame-000001.png.
    return name.size() == 16 && name.starts_with("frame-") && name.ends_with(".png");
}

}  // namespace

FrameRecorder::FrameRecorder(std::filesystem::path file, std::ostream& err) : file_(std::move(file)), err_(err) {}

std::filesystem::path FrameRecorder::FramesFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = file;
    folder.replace_filename(file.stem().string() + "-frames");
    return folder;
}

bool FrameRecorder::CheckPlace() {
    // A bare name such as run.mp4 has no parent path, so the current folder is checked instead.
    const std::filesystem::path parent = file_.has_parent_path() ? file_.parent_path() : ".";
    std::error_code ec;
    std::string problem;
    if (!std::filesystem::exists(parent, ec)) {
        problem = "the folder " + parent.string() + " does not exist";
    } else if (!std::filesystem::is_directory(parent, ec)) {
        problem = parent.string() + " is not a folder";
    } else if (std::filesystem::is_directory(file_, ec)) {
        problem = "it is a folder";
    } else if (access(parent.c_str(), W_OK | X_OK) != 0 ||
               (std::filesystem::exists(file_, ec) && access(file_.c_str(), W_OK) != 0)) {
        // This branch is entered right after an access call failed, so errno still holds the
        // reason.
        problem = std::strerror(errno);
    }
    if (problem.empty()) return true;
    err_ << "railguard: cannot record to " << file_.string() << ": " << problem << "\n";
    return false;
}

bool FrameRecorder::StartFramesFolder() {
    const std::filesystem::path folder = FramesFolder(file_);
    std::error_code ec;
    // A folder that is already there is no error, so a second run to the same file reuses it.
    std::filesystem::create_directory(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        err_ << "railguard: cannot record to " << file_.string() << ": cannot make the folder " << folder.string()
             << " for its frames" << (ec ? ": " + ec.message() : std::string()) << "\n";
        return false;
    }
    // The folder holds this run's frames only; an earlier run's go.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && RecorderIsFrameName(entry.path().filename().string())) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
    return true;
}

bool FrameRecorder::Start(engine::Engine& engine) {
    // A repeated call does not start again; it reports whether recording is on.
    if (started_) return recording_;
    started_ = true;
    // The size is taken once, because ffmpeg is told it at the start. OnRender refuses pictures of
    // another size.
    const engine::Vec2 size = engine.platform().ScreenSize();
    width_ = int(size.x);
    height_ = int(size.y);
    if (!CheckPlace()) return false;
    if (const std::filesystem::path exe = FfmpegPipe::Find(); !exe.empty()) {
        std::string problem;
        if (!ffmpeg_.Open(exe, file_, width_, height_, kFramesPerSecond, problem)) {
            err_ << "railguard: cannot record to " << file_.string() << ": " << problem << "\n";
            return false;
        }
    } else if (!StartFramesFolder()) {
        return false;
    }
    recording_ = true;
    return true;
}

void FrameRecorder::OnRender(engine::Engine& engine) {
    // The count moves on just while recording, and the old value is tested, so frames 0, 2, 4 and
    // so on are drawn.
    if (!recording_ || frame_++ % kGameFramesPerPicture != 0) return;
    const std::vector<std::uint8_t> picture = engine.platform().DrawPicture(engine);
    // Four bytes a pixel: 64x64 needs 16,384 bytes. A shorter or longer picture would shift all
    // the frames after it in the raw stream.
    if (picture.size() != std::size_t(width_) * std::size_t(height_) * 4) {
        StopRecording("the game drew no picture of " + std::to_string(width_) + "x" + std::to_string(height_));
        return;
    }
    Keep(picture);
}

void FrameRecorder::Keep(const std::vector<std::uint8_t>& picture) {
    std::string problem;
    if (ffmpeg_.open()) {
        if (!ffmpeg_.Write(picture, problem)) {
            std::string ended;
            // Closing here collects ffmpeg's exit status, so the message can give both the failed
            // write and how ffmpeg ended.
            ffmpeg_.Close(ended);
            StopRecording(problem + (ended.empty() ? "" : "; " + ended));
            return;
        }
    } else {
        // File numbers start at 1 and have no gaps, since recorded_ grows after a picture was
        // stored.
        const std::filesystem::path frame = FramesFolder(file_) / RecorderFrameName(recorded_ + 1);
        if (problem = engine::WritePng(frame, width_, height_, picture); !problem.empty()) {
            StopRecording(problem);
            return;
        }
    }
    ++recorded_;
}

void FrameRecorder::StopRecording(const std::string& problem) {
    err_ << "railguard: recording " << file_.string() << " stopped after " << RecorderFrames(recorded_) << ": "
         << problem << "\n";
    // OnRender looks at recording_ and Finish at failed_, so the run plays on and the failure
    // still shows in the result.
    recording_ = false;
    failed_ = true;
}

bool FrameRecorder::Finish(engine::Engine& engine) {
    engine.RemoveSystem(*this);
    // Nothing to sum up when Start was not called or failed; a failed Start has printed its own
    // message.
    if (!started_ || (!recording_ && !failed_)) return false;
    recording_ = false;
    std::string problem;
    // Must be read before Close, after which the pipe no longer counts as open.
    const bool usedFfmpeg = ffmpeg_.open();
    // With PNG files the pipe was not opened, and Close then returns true at once.
    if (!ffmpeg_.Close(problem)) {
        err_ << "railguard: cannot finish " << file_.string() << ": " << problem << "\n";
        return false;
    }
    if (failed_) return false;
    char seconds[32];
    // For example, 45 pictures at 30 a second print as 1.5.
    std::snprintf(seconds, sizeof seconds, "%.1f", double(recorded_) / kFramesPerSecond);
    if (usedFfmpeg) {
        err_ << "railguard: recorded " << RecorderFrames(recorded_) << " (" << seconds << " s) to " << file_.string()
             << "\n";
    } else {
        err_ << "railguard: no ffmpeg found; wrote " << RecorderFrames(recorded_) << " as PNG files into "
             << FramesFolder(file_).string() << "\n";
    }
    return true;
}

}  // namespace railguard
