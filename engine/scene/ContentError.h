#pragma once

#include <string>
#include <vector>

namespace engine {

// One problem in a content file: which file, where in it (a JSON pointer such
// as "/objects/0/components/1/fields/speed"), and what is wrong.
struct ContentError {
    std::string file;
    std::string path;
    std::string message;

    std::string ToString() const;
};

struct ContentReport {
    std::vector<ContentError> errors;

    bool ok() const { return errors.empty(); }
    void Add(std::string file, std::string path, std::string message);
    void Append(const ContentReport& other);
};

}  // namespace engine
