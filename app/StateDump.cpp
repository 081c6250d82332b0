/*
 * Turns the engine's full state dump into indented JSON text and sends it to a stream or a file.
 */
#include "app/StateDump.h"

#include <ostream>
#include <nlohmann/json.hpp>

#include "app/OutputFile.h"
#include "engine/runtime/Automation.h"

namespace railguard {

std::string WriteStateDump(const std::string& target, std::ostream& out) {
    // The replace handler swaps invalid UTF-8 for a replacement character, where dump would
    // otherwise throw.
    const std::string text =
        engine::Automation::Dump().dump(2, ' ', false, engine::Json::error_handler_t::replace) + "\n";
    if (target == "-") {
        out << text << std::flush;
        return {};
    }
    if (std::string problem = WriteOutputFile(target, text); !problem.empty()) {
        return "cannot write the state dump to '" + target + "': " + problem;
    }
    return {};
}

}  // namespace railguard
