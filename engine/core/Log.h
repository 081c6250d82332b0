#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// Where log lines go. The default sink writes to stderr.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
public:
    // Lines below this level are dropped. Default: Info.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    static void Write(LogLevel level, std::string_view message);
    // Lines of this level written since the process started, whichever sink took them.
    static std::uint64_t Written(LogLevel level);

    template <class... Parts>
    static void Debug(const Parts&... parts) {
        Format(LogLevel::Debug, parts...);
    }
    template <class... Parts>
    static void Info(const Parts&... parts) {
        Format(LogLevel::Info, parts...);
    }
    template <class... Parts>
    static void Warning(const Parts&... parts) {
        Format(LogLevel::Warning, parts...);
    }
    template <class... Parts>
    static void Error(const Parts&... parts) {
        Format(LogLevel::Error, parts...);
    }

private:
    friend class LogCapture;
    static LogSink* SwapSink(LogSink* sink);

    template <class... Parts>
    static void Format(LogLevel level, const Parts&... parts) {
        if (level < MinimumLevel()) return;
        std::ostringstream out;
        (out << ... << parts);
        Write(level, out.str());
    }
};

// Collects every line logged while it is alive, instead of printing them.
class LogCapture final : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view message) override;

    const std::vector<Entry>& entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    std::size_t Count(LogLevel level) const;

private:
    LogSink* previous_;
    std::vector<Entry> entries_;
};

}  // namespace engine
