#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text made safe inside XML and HTML elements and attribute values: & < > " ' as entities.
std::string EscapeXml(std::string_view text);

}  // namespace engine
