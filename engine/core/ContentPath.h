#pragma once

#include <string>
#include <string_view>

namespace engine {

// Why `path` cannot name a file of the content folder: it is empty, absolute
// or climbs out of the folder. Empty when it is a path inside the folder.
std::string ContentPathProblem(std::string_view path);

}  // namespace engine
