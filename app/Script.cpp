/*
 * Turns the text of a script into checked commands plus messages about malformed lines. Load reads
 * the file and hands its text to Parse, which cuts it into lines; ParseLine finds the line's one
 * command key in a table and lets that entry's reader check the value and fill a ScriptCommand.
 * The readers share one convention: they return what is wrong, or an empty string. A malformed
 * line does not stop the reading, so a script can come back with both commands and bad lines, and
 * a caller learns of the latter only from badLines.
 */
#include "app/Script.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/scene/JsonText.h"
#include "engine/core/RegularFile.h"

namespace railguard {

namespace {

using engine::Json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Names the kind of a value for messages, not the value itself. Signed, unsigned and floating
// numbers all fall to the default; parsed JSON text yields no further kinds.
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a true/false value";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "a number";
    }
}

std::string Joined(const std::vector<std::string_view>& names) {
    std::string out;
    for (const auto name : names) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// The type test comes first because get<double> throws on a text or a list, so readers can call
// this on whatever the line holds.
bool IsFiniteNumber(const Json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

// Fills the command from the value of its key; returns what is wrong, or empty.
using Reader = std::string (*)(const Json& line, const Json& value, ScriptCommand& command);

// Shared by the readers whose value is one text. `what` completes the message, as in "expects a
// key name, got a list". An empty text gets its own wording, since Describe would only call it a
// text.
std::string ReadText(const Json& value, ScriptCommand& command, const char* what) {
    if (!value.is_string() || value.get<std::string>().empty()) {
        return std::string("expects ") + what + ", got " + (value.is_string() ? "an empty text" : Describe(value));
    }
    command.text = value.get<std::string>();
    return {};
}

// Zero passes here and later holds nothing, because the runner sets its wait only for more than 0
// seconds.
std::string ReadWait(const Json&, const Json& value, ScriptCommand& command) {
    if (!IsFiniteNumber(value) || value.get<double>() < 0.0) {
        return "expects a number of game seconds from 0 up, got " + Describe(value);
    }
    command.seconds = value.get<double>();
    return {};
}

// Only whole number types pass: 2 is accepted, while 2.0, which the JSON parser stores as a
// floating number, is refused. The message shows the value itself, because Describe would say "a
// number" for both -1 and 2.5.
std::string ReadFrames(const Json&, const Json& value, ScriptCommand& command) {
    if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<std::int64_t>() >= 0)) {
        return "expects a whole number of frames from 0 up, got " + engine::Json(value).dump();
    }
    command.frames = value.get<std::uint64_t>();
    return {};
}

std::string ReadTap(const Json&, const Json& value, ScriptCommand& command) {
    return ReadText(value, command, "the path of an object");
}

std::string ReadJoystick(const Json&, const Json& value, ScriptCommand& command) {
    if (!value.is_array() || value.size() != 2 || !IsFiniteNumber(value[0]) || !IsFiniteNumber(value[1])) {
        return "expects a list of two numbers [x, y], got " + value.dump();
    }
    command.joystick = {value[0].get<float>(), value[1].get<float>()};
    return {};
}

std::string ReadPointer(const Json& line, const Json& value, ScriptCommand& command) {
    const auto inside = [](const Json& v) {
        return IsFiniteNumber(v) && v.get<double>() >= 0.0 && v.get<double>() <= 1.0;
    };
    if (!value.is_array() || value.size() != 2 || !inside(value[0]) || !inside(value[1])) {
        return "expects a list of two numbers [x, y] from 0 to 1 (shares of the screen from the top left), got " +
               value.dump();
    }
    command.point = {value[0].get<float>(), value[1].get<float>()};
    // Without "down" the command keeps its default of true, so letting go has to be written out as
    // "down": false.
    if (const auto down = line.find("down"); down != line.end()) {
        if (!down->is_boolean()) return "takes \"down\" as true or false, got " + Describe(*down);
        command.down = down->get<bool>();
    }
    return {};
}

std::string ReadKey(const Json&, const Json& value, ScriptCommand& command) {
    return ReadText(value, command, "a key name");
}

std::string ReadDump(const Json&, const Json& value, ScriptCommand& command) {
    return ReadText(value, command, "a file name or - for the standard output");
}

std::string ReadEcho(const Json&, const Json& value, ScriptCommand& command) {
    return ReadText(value, command, "a text to print");
}

std::string ReadScreenshot(const Json&, const Json& value, ScriptCommand& command) {
    if (std::string problem = ReadText(value, command, "a .png file name"); !problem.empty()) return problem;
    // The ending is compared exactly, so "shot.PNG" is refused. The text is already stored by now,
    // but ParseLine drops a command whose reader reports a problem.
    if (!command.text.ends_with(".png")) return "expects a .png file name, got '" + command.text + "'";
    return {};
}

std::string ReadExpect(const Json&, const Json& value, ScriptCommand& command) {
    if (!value.is_object() || value.empty()) {
        return "expects an object of state paths and values, got " +
               (value.is_object() ? "an empty one" : Describe(value));
    }
    // A path with bad syntax is caught here, before the game runs. Whether the state dump has such
    // a path shows only when the command is run.
    for (const auto& [text, expected] : value.items()) {
        std::string problem;
        auto path = StatePath::Parse(text, problem);
        if (!path) return problem;
        command.expects.emplace_back(std::move(*path), expected);
    }
    return {};
}

// {"until": {paths and values}, "within": seconds}: the same paths as expect,
// and a time limit, which is required so a run cannot hang.
std::string ReadUntil(const Json& line, const Json& value, ScriptCommand& command) {
    if (std::string problem = ReadExpect(line, value, command); !problem.empty()) return problem;
    const auto within = line.find("within");
    if (within == line.end()) return "needs \"within\": the most game seconds to wait";
    if (!IsFiniteNumber(*within) || within->get<double>() <= 0.0) {
        return "takes \"within\" as a number of game seconds above 0, got " + Describe(*within);
    }
    // The field that gives a wait its length holds the time limit here. Unlike a wait it must be
    // above 0.
    command.seconds = within->get<double>();
    return {};
}

std::string ReadCall(const Json& line, const Json& value, ScriptCommand& command) {
    if (!value.is_string()) return "expects the name of a game operation, got " + Describe(value);
    command.text = value.get<std::string>();
    // The name is looked up while the script is read, so Automation has to know the operation by
    // then, or the line counts as malformed.
    const engine::Automation::CallInfo* call = engine::Automation::FindCall(command.text);
    if (!call) {
        std::string known;
        for (const auto* info : engine::Automation::Calls()) known += (known.empty() ? "" : ", ") + info->name;
        return "no game operation is named '" + command.text + "' (known: " + known + ")";
    }
    if (const auto args = line.find("args"); args != line.end()) {
        if (!args->is_array()) return "takes its arguments as a list in \"args\", got " + Describe(*args);
        command.args = *args;
    }
    // This also runs when the line has no "args": the command then still has its default empty
    // list, and the operation's own check decides whether that will do.
    if (std::string problem = call->check(command.args); !problem.empty()) return command.text + " " + problem;
    return {};
}

struct CommandEntry {
    std::string_view name;
    ScriptCommand::Kind kind;
    Reader read;
};

// The one table behind the key lookup, CommandNames and the lists in messages. A new command needs
// an entry here and a case in ScriptRunner::Execute. The table is not changed once built, so
// ParseLine can keep pointers to its entries.
const std::vector<CommandEntry>& Entries() {
    using Kind = ScriptCommand::Kind;
    static const std::vector<CommandEntry> entries = {
        {"wait", Kind::Wait, ReadWait},
        {"frames", Kind::Frames, ReadFrames},
        {"tap", Kind::Tap, ReadTap},
        {"pointer", Kind::Pointer, ReadPointer},
        {"joystick", Kind::Joystick, ReadJoystick},
        {"key", Kind::Key, ReadKey},
        {"dump", Kind::Dump, ReadDump},
        {"echo", Kind::Echo, ReadEcho},
        {"screenshot", Kind::Screenshot, ReadScreenshot},
        {"expect", Kind::Expect, ReadExpect},
        {"until", Kind::Until, ReadUntil},
        {"call", Kind::Call, ReadCall},
    };
    return entries;
}

// '\r' is trimmed too, so lines with Windows endings read like others. For "  ab \r" `first` is 2
// and `last` is 3, which gives the 2 characters "ab".
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

const std::vector<std::string_view>& Script::CommandNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : Entries()) out.push_back(entry.name);
        return out;
    }();
    return names;
}

Script Script::Parse(std::string_view text, std::string name) {
    Script script;
    // Set before the first line is parsed, since the messages ParseLine makes begin with it.
    script.name_ = std::move(name);
    // A byte-order mark at the very start is how some editors save UTF-8.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    while (!text.empty() || number == 0) {
        const std::size_t end = text.find('\n');
        ++number;
        script.ParseLine(text.substr(0, end), number);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return script;
}

std::optional<Script> Script::Load(const std::filesystem::path& file, std::string& error) {
    std::string why;
    const auto text = engine::ReadRegularFile(file, why);
    if (!text) {
        error = "cannot read the script '" + file.string() + "': " + why;
        return std::nullopt;
    }
    return Parse(*text, file.string());
}

void Script::ParseLine(std::string_view raw, int number) {
    const std::string_view line = Trimmed(raw);
    if (line.empty() || line.starts_with('#') || line.starts_with("//")) return;
    auto bad = [&](const std::string& problem) {
        badLines_.push_back(name_ + ":" + std::to_string(number) + ": " + problem);
    };

    // Tested before the JSON is parsed so that the message names the mark, which is invisible in
    // many editors. One at the very start of the text is already gone by now.
    if (line.find(kByteOrderMark) != std::string_view::npos) return bad("a byte-order mark inside the script");
    std::string why;
    const auto parsed = engine::ParseJsonText(line, why);
    if (!parsed) return bad("not a JSON value: " + why);
    const Json& json = *parsed;
    if (!json.is_object()) return bad("expected an object with one command, got " + Describe(json));

    const CommandEntry* entry = nullptr;
    for (const auto& [key, value] : json.items()) {
        // These extra keys are skipped only beside their own command. In {"wait": 1, "down": true}
        // the key "down" is looked up like a command and reported as unknown.
        if (key == "args" && json.contains("call")) continue;
        if (key == "down" && json.contains("pointer")) continue;
        if (key == "within" && json.contains("until")) continue;
        const CommandEntry* found = nullptr;
        for (const auto& candidate : Entries()) {
            if (candidate.name == key) found = &candidate;
        }
        if (!found) return bad("unknown command '" + key + "' (commands: " + Joined(CommandNames()) + ")");
        if (entry) return bad("one command per line, got '" + std::string(entry->name) + "' and '" + key + "'");
        entry = found;
    }
    if (!entry) return bad("no command (commands: " + Joined(CommandNames()) + ")");

    ScriptCommand command;
    command.line = number;
    command.kind = entry->kind;
    // The command joins the list only after its reader returned an empty string, so commands()
    // holds no half-filled ones.
    if (std::string problem = entry->read(json, json.at(std::string(entry->name)), command); !problem.empty()) {
        return bad(std::string(entry->name) + ": " + problem);
    }
    commands_.push_back(std::move(command));
}

}  // namespace railguard
