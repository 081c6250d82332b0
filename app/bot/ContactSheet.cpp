/*
 * Shrinks equally sized RGBA frames as they come in and lays the small copies out on one sheet at
 * the end. Add keeps only the reduced pixels, so a long run holds far less than its full frames;
 * Thin drops half of them, and Write works the grid out from what is left. Add and Write derive
 * the small size from the same fields, so the stored buffers fit the grid's cells.
 */
#include "app/bot/ContactSheet.h"

#include <algorithm>

#include "engine/render/PngFile.h"

namespace railguard {

namespace {

constexpr int kSheetGap = 4;
constexpr std::uint8_t kSheetBackground = 24;

}  // namespace

// Both are raised to at least 1, as Add and Write divide by the shrink factor and Write divides by
// the columns.
ContactSheet::ContactSheet(int width, int height, int shrink, int columns)
    : width_(width), height_(height), shrink_(std::max(shrink, 1)), columns_(std::max(columns, 1)) {}

void ContactSheet::Add(const std::vector<std::uint8_t>& rgba) {
    if (width_ <= 0 || height_ <= 0 || rgba.size() != std::size_t(width_) * std::size_t(height_) * 4) return;
    // Whole division drops a remainder at the right and bottom: 361 wide shrunk by 2 gives 180,
    // and the last source column is never read.
    const int w = width_ / shrink_, h = height_ / shrink_;
    std::vector<std::uint8_t> small(std::size_t(w) * std::size_t(h) * 4);
    // Each small pixel is the mean of its block.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                unsigned sum = 0;
                for (int dy = 0; dy < shrink_; ++dy) {
                    for (int dx = 0; dx < shrink_; ++dx) {
                        sum += rgba[(std::size_t(y * shrink_ + dy) * std::size_t(width_) + std::size_t(x * shrink_ + dx)) * 4 +
                                    std::size_t(c)];
                    }
                }
                small[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + std::size_t(c)] =
                    std::uint8_t(sum / unsigned(shrink_ * shrink_));
            }
        }
    }
    pictures_.push_back(std::move(small));
}

// The first picture stays, and of 25 pictures 13 remain, at the even indices.
void ContactSheet::Thin() {
    std::vector<std::vector<std::uint8_t>> kept;
    for (std::size_t i = 0; i < pictures_.size(); i += 2) kept.push_back(std::move(pictures_[i]));
    pictures_ = std::move(kept);
}

std::string ContactSheet::Write(const std::filesystem::path& file) const {
    if (pictures_.empty()) return "no pictures were taken";
    const int w = width_ / shrink_, h = height_ / shrink_;
    const int columns = std::min<int>(columns_, int(pictures_.size()));
    // Rounds up, so a part-filled last row gets its space: 13 pictures in 6 columns take 3 rows.
    const int rows = (int(pictures_.size()) + columns - 1) / columns;
    const int sheetW = columns * w + (columns + 1) * kSheetGap, sheetH = rows * h + (rows + 1) * kSheetGap;
    std::vector<std::uint8_t> sheet(std::size_t(sheetW) * std::size_t(sheetH) * 4, kSheetBackground);
    // The fill above set alpha to the background's value as well; this makes the sheet opaque.
    for (std::size_t i = 3; i < sheet.size(); i += 4) sheet[i] = 255;
    for (std::size_t n = 0; n < pictures_.size(); ++n) {
        const int left = kSheetGap + int(n % std::size_t(columns)) * (w + kSheetGap);
        const int top = kSheetGap + int(n / std::size_t(columns)) * (h + kSheetGap);
        for (int y = 0; y < h; ++y) {
            std::copy_n(pictures_[n].begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(w) * 4), std::size_t(w) * 4,
                        sheet.begin() + std::ptrdiff_t((std::size_t(top + y) * std::size_t(sheetW) + std::size_t(left)) * 4));
        }
    }
    return engine::WritePng(file, sheetW, sheetH, sheet);
}

}  // namespace railguard
