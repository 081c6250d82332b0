/*
 * Drops log lines below a minimum level, counts the rest by level and hands each to the one
 * current sink. The level, the counters and the sink pointer are file-level state shared by all
 * callers. A LogCapture makes itself the sink when built and puts the earlier one back when
 * destroyed, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {

class StderrSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override {
        // A string_view need not end in a null byte, so both lengths are passed as precisions.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
                     static_cast<int>(message.size()), message.data());
    }
};

StderrSink stderrSink;
LogSink* currentSink = &stderrSink;
LogLevel minimumLevel = LogLevel::Info;
std::uint64_t written[4] = {};

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::SetMinimumLevel(LogLevel level) { minimumLevel = level; }

LogLevel Log::MinimumLevel() { return minimumLevel; }

void Log::Write(LogLevel level, std::string_view message) {
    if (level < minimumLevel) return;
    // The level is the array index, so `written` needs one slot for each LogLevel value.
    ++written[static_cast<int>(level)];
    currentSink->Write(level, message);
}

std::uint64_t Log::Written(LogLevel level) { return written[static_cast<int>(level)]; }

LogSink* Log::SwapSink(LogSink* sink) {
    LogSink* previous = currentSink;
    // Null selects the stderr sink, so currentSink is never null and Write can call it unchecked.
    currentSink = sink ? sink : &stderrSink;
    return previous;
}

LogCapture::LogCapture() : previous_(Log::SwapSink(this)) {}

LogCapture::~LogCapture() { Log::SwapSink(previous_); }

// Copies the text, because the view may point into a string that Log::Format destroys after the
// call.
void LogCapture::Write(LogLevel level, std::string_view message) { entries_.push_back({level, std::string(message)}); }

bool LogCapture::Contains(std::string_view text) const {
    for (const Entry& e : entries_) {
        if (e.message.find(text) != std::string::npos) return true;
    }
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.level == level ? 1 : 0;
    return n;
}

}  // namespace engine
