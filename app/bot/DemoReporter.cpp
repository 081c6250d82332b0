/*
 * Follows a bot's run through the report writer's figures and tells it on a stream. The end of
 * each frame prints rooms not yet told, marks a picture as due and redraws the progress line; the
 * next render takes the picture. Finish is for after the run. The report and the stream are held
 * by reference, so both must outlive the reporter.
 */
#include "app/bot/DemoReporter.h"

#include <cmath>
#include <ostream>

#include "app/balance/ProgressBar.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"

namespace railguard {

namespace {

constexpr double kDemoProgressSeconds = 1.0;  // game seconds between redraws of the progress line
constexpr int kDemoShrink = 2;
constexpr int kDemoColumns = 6;

// A share that is no number reads as 0%; 0.816 becomes 82%.
std::string Percent(const engine::Json& share) {
    return std::to_string(int(std::lround((share.is_number() ? share.get<double>() : 0.0) * 100.0))) + "%";
}

}  // namespace

DemoReporter::DemoReporter(const RunReportWriter& report, std::ostream& out, bool terminal, int width, int height)
    : report_(report), out_(out), terminal_(terminal), sheet_(width, height, kDemoShrink, kDemoColumns) {}

// The room must hold all the keys used here, with seconds and kills as numbers; only the name and
// the two health shares may be null.
std::string DemoReporter::RoomLine(std::size_t number, const engine::Json& room) {
    const engine::Json& name = room["name"];
    return "room " + std::to_string(number) + ", " + (name.is_string() ? name.get<std::string>() : "?") + ": " +
           (room["won"] == true ? "won" : "lost") + " in " + ProgressBar::Clock(room["seconds"].get<double>()) + ", " +
           std::to_string(int(room["kills"].get<double>())) + " kills; train " + Percent(room["trainHealth"]) +
           ", you " + Percent(room["playerHealth"]);
}

void DemoReporter::OnEndOfFrame(engine::Engine& engine) {
    const double seconds = engine.time().time;
    const engine::Json figures = report_.Figures();
    const engine::Json& rooms = figures["rooms"];
    // The count told so far is also the index of the next room to tell, so each room is printed
    // once even if several were added since the last frame.
    while (roomsTold_ < rooms.size()) {
        if (terminal_) out_ << "\r\x1b[K";
        out_ << "railguard: " << RoomLine(roomsTold_ + 1, rooms[roomsTold_]) << "\n";
        ++roomsTold_;
        // A negative time makes the check below redraw the progress line in this same frame, as
        // the room's line has just replaced it.
        lastProgress_ = -1.0;
    }
    // The time is tested first, so the state is dumped only when a picture is due. Outside play
    // the due time stays put, and the first playing frame afterwards gets its picture at once.
    if (seconds >= nextPicture_ && engine::Automation::Dump({"gameState"})["gameState"] == "Playing") {
        pictureDue_ = true;
        nextPicture_ = seconds + kSecondsBetweenPictures;
    }
    if (terminal_ && (lastProgress_ < 0.0 || seconds - lastProgress_ >= kDemoProgressSeconds)) Progress(seconds);
}

void DemoReporter::Progress(double seconds) {
    lastProgress_ = seconds;
    const std::size_t rooms = roomsTold_;
    // Level1's way runs through about eight rooms.
    constexpr std::size_t kWidth = 20, kRoomsAbout = 8;
    // Three rooms give 3 * 20 / 8 = 7 marks. The cap keeps the unsigned subtraction below from
    // wrapping once more than eight rooms are played.
    const std::size_t filled = std::min(kWidth, rooms * kWidth / kRoomsAbout);
    out_ << "\r\x1b[K[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] " << rooms
         << (rooms == 1 ? " room" : " rooms") << " played · " << ProgressBar::Clock(seconds) << " of game time"
         << std::flush;
}

void DemoReporter::OnRender(engine::Engine& engine) {
    if (!pictureDue_) return;
    pictureDue_ = false;
    sheet_.Add(engine.platform().DrawPicture(engine));
    // The 25th picture cuts the sheet to 13. The older ones then lie twice as far apart, while new
    // ones keep coming at the usual spacing.
    if (sheet_.size() > kMostPictures) sheet_.Thin();
}

void DemoReporter::Finish(const std::string& sheetFile) {
    if (terminal_) out_ << "\r\x1b[K";
    const engine::Json figures = report_.Figures();
    const std::string outcome = figures["outcome"].get<std::string>();
    const std::string length = ProgressBar::Clock(figures["seconds"].get<double>());
    if (outcome == "won") {
        out_ << "railguard: the good bot won Level1 in " << length << " of game time\n";
    } else if (outcome == "lost") {
        const engine::Json& room = figures["lostIn"];
        out_ << "railguard: the good bot lost Level1" << (room.is_string() ? " in " + room.get<std::string>() : "")
             << " after " << length << ", when the " << (figures["lostBy"] == "train" ? "train" : "player") << " fell\n";
    } else {
        out_ << "railguard: the run ended before the level did, after " << length << "\n";
    }
    if (!sheetFile.empty()) out_ << "railguard: pictures of the run: " << sheetFile << "\n";
}

}  // namespace railguard
