#include "app/StateDump.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"

namespace railguard {

std::string WriteStateDump(const std::string& target, std::ostream& out) {
    const std::string text =
        engine::Automation::Dump().dump(2, ' ', false, engine::Json::error_handler_t::replace) + "\n";
    if (target == "-") {
        out << text << std::flush;
        return {};
    }
    errno = 0;
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    if (file) file << text << std::flush;
    if (!file) {
        const std::string reason = errno != 0 ? std::strerror(errno) : "write failed";
        return "cannot write the state dump to '" + target + "': " + reason;
    }
    return {};
}

}  // namespace railguard
