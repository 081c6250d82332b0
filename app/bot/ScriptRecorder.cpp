/*
 * Turns calls made during a run into script lines, one JSON object to a line, after header text
 * marked with "# ". Each input or expectation first passes through the wait for its frame, so
 * calls must come in frame order, and several on one frame share a single wait.
 */
#include "app/bot/ScriptRecorder.h"

#include <ostream>
#include <sstream>

namespace railguard {

namespace {

using engine::Json;

constexpr double kRecorderFrameSeconds = 1.0 / 60.0;
constexpr double kRecorderSlackSeconds = 30.0;  // an `until` fails only this long after its frame was due

const char* const kRecorderRoomKeys[] = {"waveText", "normal", "elite", "boss"};

}  // namespace

ScriptRecorder::ScriptRecorder(std::ostream& out) : out_(out) {}

void ScriptRecorder::Header(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out_ << "# " << line << "\n";
}

void ScriptRecorder::At(std::uint64_t frame) {
    // started_ lets a first call on frame 0 write its wait, though frame_ holds 0 from the start.
    if (started_ && frame == frame_) return;
    // Counts from the last wait: a first call on frame 600 allows 600 / 60 + 30 = 40 seconds.
    const double within = double(frame - (started_ ? frame_ : 0)) * kRecorderFrameSeconds + kRecorderSlackSeconds;
    started_ = true;
    frame_ = frame;
    Line({{"until", {{"frame", frame}}}, {"within", std::round(within)}});
}

void ScriptRecorder::Line(const Json& line) { out_ << line.dump() << "\n"; }

void ScriptRecorder::Tap(std::uint64_t frame, const std::string& path) {
    At(frame);
    Line({{"tap", path}});
}

void ScriptRecorder::Stick(std::uint64_t frame, engine::Vec2 stick) {
    At(frame);
    Line({{"joystick", {stick.x, stick.y}}});
}

void ScriptRecorder::RoomDisplay(std::uint64_t frame, const Json& room) {
    Json shown = Json::object();
    if (room.is_object()) {
        for (const char* key : kRecorderRoomKeys) {
            if (room.contains(key)) shown[std::string("ui/room/") + key] = room[key];
        }
    }
    // An empty display leaves shownRoom_ alone, so the same values coming back after a gap are not
    // written twice.
    if (shown.empty() || shown == shownRoom_) return;
    shownRoom_ = shown;
    At(frame);
    Line({{"expect", std::move(shown)}});
}

void ScriptRecorder::End(std::uint64_t frame, const Json& expected) {
    At(frame);
    Line({{"expect", expected}});
    out_.flush();
}

}  // namespace railguard
