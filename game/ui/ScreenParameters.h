#pragma once

#include <any>
#include <vector>

// What a caller hands a screen as it opens; each screen reads the places it knows.
using ScreenParameters = std::vector<std::any>;
