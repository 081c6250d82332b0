#pragma once

#include <iosfwd>
#include <string>

namespace railguard {

// Writes the state dump of the running engine as pretty JSON to the file
// `target`, or to `out` when it is "-". Returns why it could not, or empty.
std::string WriteStateDump(const std::string& target, std::ostream& out);

}  // namespace railguard
