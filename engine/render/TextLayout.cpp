/*
 * Breaks a text into lines, measures them and places them in a box, setting the whole again at
 * smaller sizes when asked to make it fit. SetUiText turns a text component and its rect into
 * pixel sizes and options for LayOutText, which runs LayOutAt once per size tried. LayOutAt splits
 * at newlines and hands each paragraph to WrapParagraph when wrapping is on. Line positions are
 * relative to the box; LinesRect adds the area's corner to get window pixels.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// Each step sets the text this much smaller than the last.
constexpr float kShrinkStep = 0.95f;
// Slack for widths that add up to the box's exactly.
constexpr float kFitSlack = 1e-3f;
// Shrinking stops here whatever the smallest size asked for.
constexpr float kSmallestSize = 1.0f;

float LineWidth(const Font& font, std::string_view line, float size) {
    float width = 0.0f;
    font.Layout(line, size, width);
    return width;
}

// Greedy breaks at spaces: each line takes as many words as fit `width`, a
// word too wide for any line stands alone. Spaces inside a line are kept,
// the ones a line breaks at are dropped.
void WrapParagraph(const Font& font, std::string_view paragraph, float size, float width,
                   std::vector<TextLine>& lines) {
    // The span from lineStart to lineEnd is the line accepted so far. An empty or all-space
    // paragraph leaves it empty and still yields one empty line, so blank lines keep their height.
    std::size_t lineStart = 0, lineEnd = 0;
    bool hasWord = false;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        const std::size_t wordStart = paragraph.find_first_not_of(' ', at);
        if (wordStart == std::string_view::npos) break;
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
        // The first word is taken unmeasured; otherwise one wider than the box would push an empty
        // line ahead of itself.
        if (!hasWord) {
            lineEnd = wordEnd;
            hasWord = true;
        } else if (LineWidth(font, paragraph.substr(lineStart, wordEnd - lineStart), size) <= width + kFitSlack) {
            lineEnd = wordEnd;
        } else {
            lines.push_back({std::string(paragraph.substr(lineStart, lineEnd - lineStart))});
            lineStart = wordStart;
            lineEnd = wordEnd;
        }
        at = wordEnd;
    }
    lines.push_back({std::string(paragraph.substr(lineStart, lineEnd - lineStart))});
}

TextBlock LayOutAt(const Font& font, std::string_view text, float size, Vec2 box, const TextOptions& options) {
    TextBlock block;
    block.size = size;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // Without a further newline, npos serves as the count and substr clips it to the rest. A
        // text ending in a newline gives a last, empty paragraph.
        const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (options.wrap) {
            WrapParagraph(font, paragraph, size, box.x, block.lines);
        } else {
            block.lines.push_back({std::string(paragraph)});
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    const float ascent = font.Ascent(size);
    const float lineHeight = ascent + font.Descent(size);
    const float step = lineHeight * std::max(options.lineSpacing, 0.0f);
    // Each paragraph adds at least one line, so the subtraction cannot wrap. Three lines of height
    // 20 at spacing 1.5 give a step of 30 and a height of 80.
    block.height = lineHeight + step * float(block.lines.size() - 1);
    block.fits = block.height <= box.y + kFitSlack;
    // Negative when the block is taller than the box, which spreads the excess evenly above and
    // below: 80 in a box of 60 starts at -10.
    const float top = (box.y - block.height) * 0.5f;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        TextLine& line = block.lines[i];
        line.width = LineWidth(font, line.text, size);
        if (line.width > box.x + kFitSlack) block.fits = false;
        if (options.alignment == TextAlignment::Center) line.x = (box.x - line.width) * 0.5f;
        if (options.alignment == TextAlignment::Right) line.x = box.x - line.width;
        line.baseline = top + ascent + step * float(i);
    }
    return block;
}

}  // namespace

TextBlock LayOutText(const Font& font, std::string_view text, float size, Vec2 box, const TextOptions& options) {
    // Written as a negation so that a NaN size is turned away too.
    if (!(size > 0.0f)) return {};
    TextBlock block = LayOutAt(font, text, size, box, options);
    if (!options.shrinkToFit) return block;
    const float floor = std::max(options.minSize, kSmallestSize);
    // The lines are broken anew at each size. From 20 with a floor of 18 the sizes are 19, 18.05
    // and 18; there the loop ends even if `fits` is still false. A size already at or below the
    // floor is kept.
    while (!block.fits && block.size > floor) {
        block = LayOutAt(font, text, std::max(block.size * kShrinkStep, floor), box, options);
    }
    return block;
}

UiTextSetting SetUiText(const UiText& text, const UiRect& rect, Vec2 window, const CanvasPlacement* canvas) {
    UiTextSetting setting;
    // Filled in before the early returns, so the caller has the rect even when no text is set.
    setting.area = rect.Rect(window, canvas);
    if (!text.enabled() || text.text.empty()) return setting;
    const float scale = rect.PixelScale(window, canvas).y;
    const float size = text.fontSize * scale;
    if (!(size > 0.0f)) return setting;
    setting.font = FindFont(text.font);
    if (!setting.font) return setting;
    TextOptions options;
    options.alignment = text.alignment;
    options.wrap = text.wrap;
    options.lineSpacing = text.lineSpacing;
    options.shrinkToFit = text.shrinkToFit;
    options.minSize = text.minFontSize * scale;
    setting.block = LayOutText(*setting.font, text.text, size, setting.area.size(), options);
    return setting;
}

ScreenRect UiTextSetting::LinesRect() const {
    if (!font || block.lines.empty()) return {};
    ScreenRect covered{area.min + Vec2{block.lines.front().x, block.lines.front().baseline - font->Ascent(block.size)},
                       area.min + Vec2{block.lines.front().x, block.lines.back().baseline + font->Descent(block.size)}};
    // The rect starts with no width at the first line's pen start and grows to the leftmost start
    // and rightmost end.
    for (const TextLine& line : block.lines) {
        covered.min.x = std::min(covered.min.x, area.min.x + line.x);
        covered.max.x = std::max(covered.max.x, area.min.x + line.x + line.width);
    }
    return covered;
}

}  // namespace engine
