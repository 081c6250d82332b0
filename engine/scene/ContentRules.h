#pragma once

#include <functional>
#include <string>

#include "engine/scene/ContentError.h"

namespace engine {

class Content;

// Checks of what content means beyond its shape (unique ids, paths that lead
// somewhere ...), registered by the game next to the types they check. A
// full content check runs them all once everything has loaded; each adds its
// problems, with file and JSON path, to the report.
class ContentRules {
public:
    using Rule = std::function<void(Content& content, ContentReport& report)>;

    static void Register(std::string name, Rule rule);
    static void RunAll(Content& content, ContentReport& report);
};

}  // namespace engine
