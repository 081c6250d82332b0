#pragma once

#include <iosfwd>
#include <string>

#include "app/bot/ContactSheet.h"
#include "app/bot/RunReportWriter.h"
#include "engine/runtime/EngineSystem.h"

namespace railguard {

// Tells a person watching a terminal how the bot's run goes: a progress line
// redrawn in place, a summary of each room as it ends, and pictures of the
// fight taken every few seconds for a contact sheet.
class DemoReporter final : public engine::EngineSystem {
public:
    static constexpr double kSecondsBetweenPictures = 8.0;
    static constexpr std::size_t kMostPictures = 24;

    DemoReporter(const RunReportWriter& report, std::ostream& out, bool terminal, int width, int height);

    void OnEndOfFrame(engine::Engine& engine) override;
    void OnRender(engine::Engine& engine) override;

    const ContactSheet& sheet() const { return sheet_; }
    // Ends the progress line and says how the run ended.
    void Finish(const std::string& sheetFile);

    // "room 3, Water Tower: won in 0:43, 20 kills; train 82%, you 100%"
    static std::string RoomLine(std::size_t number, const engine::Json& room);

private:
    void Progress(double seconds);

    const RunReportWriter& report_;
    std::ostream& out_;
    bool terminal_;
    ContactSheet sheet_;
    std::size_t roomsTold_ = 0;
    double nextPicture_ = 0.0;
    bool pictureDue_ = false;
    double lastProgress_ = -1.0;
};

}  // namespace railguard
