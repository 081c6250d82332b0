#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace railguard {

// Pictures of a run laid out in a grid on one PNG, each shrunk by a whole
// factor, in the order they were added.
class ContactSheet {
public:
    ContactSheet(int width, int height, int shrink, int columns);

    // RGBA rows from the top, `width` x `height`; pictures of another size are left out.
    void Add(const std::vector<std::uint8_t>& rgba);
    std::size_t size() const { return pictures_.size(); }
    // Keeps every other picture, so a long run fits.
    void Thin();

    // The reason it could not be written, or empty.
    std::string Write(const std::filesystem::path& file) const;

private:
    int width_, height_, shrink_, columns_;
    std::vector<std::vector<std::uint8_t>> pictures_;  // already shrunk
};

}  // namespace railguard
