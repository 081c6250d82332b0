#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"

namespace railguard {

// A script of JSON lines, one command each; blank lines and lines starting with
// '#' or '//' are skipped. Reading it checks the shape of every line.
class Script {
public:
    // `name` is what messages call the file.
    static Script Parse(std::string_view text, std::string name);
    // Null when the file cannot be read; `error` then names it and says why.
    static std::optional<Script> Load(const std::filesystem::path& file, std::string& error);

    // The command names, in the order the docs list them.
    static const std::vector<std::string_view>& CommandNames();

    const std::string& name() const { return name_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // "name:N: what is wrong" for every malformed line, in line order.
    const std::vector<std::string>& badLines() const { return badLines_; }

private:
    void ParseLine(std::string_view line, int number);

    std::string name_;
    std::vector<ScriptCommand> commands_;
    std::vector<std::string> badLines_;
};

}  // namespace railguard
