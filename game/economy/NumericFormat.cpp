/*
 * Turns a double into interface text. Format answers NaN and the infinities itself, sends an empty
 * pattern or a letter followed by digits to FormatStandard, and hands anything else to a
 * CustomPattern, which is parsed once into parts and replayed for each value. Fixed, grouped and
 * custom output share Round, which rounds decimal digits held as text instead of doing arithmetic
 * on the double. The sign is chosen after rounding, because only then is it known whether the
 * number shows as zero.
 */
#include "game/economy/NumericFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace {

// "F400" asks for more decimals than anyone reads; counts are cut to this.
constexpr std::size_t kMaxStandardDecimals = 99;

// A finite magnitude rounded half away from zero: integer digits without leading zeros
// ("0" for zero) and exactly the requested number of fraction digits.
struct RoundedDigits {
    std::string integer;
    std::string fraction;

    // An empty fraction counts as zero too, so -0.4 rounded to no decimals is zero and loses its
    // sign.
    bool IsZero() const { return integer == "0" && fraction.find_first_not_of('0') == std::string::npos; }
};

// Adds a pending carry to the last digit. A 9 becomes 0 and passes the carry on, so "99" turns
// into "00" with carry still set, which tells the caller that the string overflowed. An empty
// string leaves the carry as it was.
void Increment(std::string& digits, bool& carry) {
    for (auto it = digits.rbegin(); carry && it != digits.rend(); ++it) {
        carry = *it == '9';
        *it = carry ? '0' : static_cast<char>(*it + 1);
    }
}

RoundedDigits Round(double magnitude, std::size_t decimals) {
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    // Each binary place below the point takes one decimal place, so this many decimals are
    // the value's exact expansion (1074 covers the smallest subnormal).
    const int exactDecimals = std::clamp(53 - exponent, 0, 1074);
    // The largest doubles have 309 integer digits and the smallest need "0." and 1074 decimals, so
    // both extremes fit.
    char buffer[1600];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, exactDecimals);
    // If the conversion fails, the answer is zero with the requested number of decimals, so
    // callers can still index the fraction.
    if (error != std::errc{}) return {"0", std::string(decimals, '0')};

    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t point = text.find('.');
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // The fraction is first cut to the wanted length, then padded with zeros when the exact
    // expansion is shorter.
    RoundedDigits digits{std::string(text.substr(0, point)), std::string(fraction.substr(0, decimals))};
    digits.fraction.resize(decimals, '0');

    // The text is exact, so the first dropped digit alone decides. 0.125 at two decimals gives
    // 0.13, while 2.675 is stored slightly below that number and gives 2.67.
    bool carry = fraction.size() > decimals && fraction[decimals] >= '5';
    // The fraction must go first, since its overflow carries into the integer. 9.996 at two
    // decimals turns "99" into "00", then "9" into "0", and the carry left over puts a 1 in front:
    // 10.00.
    Increment(digits.fraction, carry);
    Increment(digits.integer, carry);
    if (carry) digits.integer.insert(digits.integer.begin(), '1');
    return digits;
}

std::string Grouped(const std::string& integer) {
    std::string text;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        const std::size_t fromRight = integer.size() - i;
        // A comma goes before a digit when the digits from it to the end are a multiple of three:
        // 1234567 becomes 1,234,567. The test on i keeps 123 from starting with a comma.
        if (i > 0 && fromRight % 3 == 0) text += ',';
        text += integer[i];
    }
    return text;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsDigitPlace(char c) { return c == '0' || c == '#'; }

// A lone letter is standard as well, so "k" selects the general format and is not copied as text,
// while "0k" is a custom pattern. The empty case is tested first because pattern[0] needs a
// character.
bool IsStandard(std::string_view pattern) {
    return pattern.empty() ||
           (IsAsciiLetter(pattern[0]) && std::all_of(pattern.begin() + 1, pattern.end(), IsAsciiDigit));
}

std::size_t StandardDecimals(std::string_view digits) {
    // "F" alone means the same as "F2".
    if (digits.empty()) return 2;
    std::size_t count = 0;
    // Cutting to the limit at every digit, not at the end, keeps a very long digit string from
    // overflowing the count. "400" goes 4, 40, 99.
    for (const char c : digits) count = std::min(count * 10 + static_cast<std::size_t>(c - '0'), kMaxStandardDecimals);
    return count;
}

std::string General(double value) {
    // Answered first so that negative zero does not come out as "-0".
    if (value == 0.0) return "0";
    char buffer[64];
    // Without a precision argument to_chars picks the shortest text that reads back the same,
    // which can be in exponent form: 1e20 gives "1e+20".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc{}) return "0";
    return std::string(buffer, end);
}

std::string FormatStandard(double value, std::string_view pattern) {
    const char kind = pattern.empty() ? 'G' : pattern[0];
    const bool fixed = kind == 'F' || kind == 'f';
    const bool grouped = kind == 'N' || kind == 'n';
    if (!fixed && !grouped) return General(value);

    // substr(1) needs a first character; an empty pattern has already left through General.
    const RoundedDigits digits = Round(std::abs(value), StandardDecimals(pattern.substr(1)));
    // -0.004 under "F2" rounds to zero and reads "0.00", without a sign.
    std::string text = std::signbit(value) && !digits.IsZero() ? "-" : "";
    text += grouped ? Grouped(digits.integer) : digits.integer;
    if (!digits.fraction.empty()) text += "." + digits.fraction;
    return text;
}

// A custom pattern read into its parts; everything up to an unquoted ';' counts.
class CustomPattern {
public:
    explicit CustomPattern(std::string_view pattern) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char c = pattern[i];
            if (c == ';') break;
            if (IsDigitPlace(c)) {
                AddPlace(c == '0');
            } else if (c == '.' && !afterPoint_) {
                // Only the first point separates the decimals; a later one is copied as text.
                parts_.push_back({Part::Point, {}});
                afterPoint_ = true;
            } else if (c == ',' && !afterPoint_ && EndsWithPlace() && i + 1 < pattern.size() &&
                       IsDigitPlace(pattern[i + 1])) {
                // The comma sets a flag and leaves no part behind. "#,##0" is therefore four
                // integer places, and 1234567 reads 1,234,567. A comma anywhere else falls through
                // to plain text.
                grouped_ = true;
            } else if (c == '\'' || c == '"') {
                // Without a closing quote the rest of the pattern is literal. Otherwise i is left
                // on the closing quote and the loop steps past it.
                const std::size_t close = pattern.find(c, i + 1);
                AddText(
                    pattern.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
                i = close == std::string_view::npos ? pattern.size() : close;
            } else if (c == '\\' && i + 1 < pattern.size()) {
                // Moves i onto the escaped character, so it is not read again as a place or a
                // quote. A backslash at the very end is copied as text.
                AddText(pattern.substr(++i, 1));
            } else {
                AddText(pattern.substr(i, 1));
            }
        }
    }

    std::string Format(double value) const {
        // With no digit places the number is not shown at all, not even its sign.
        if (integerPlaces_ + decimals_ == 0) return TextOnly();

        const RoundedDigits digits = Round(std::abs(value), decimals_);
        // A zero integer part is emptied so that optional places stay blank: 0.5 reads ".5" under
        // "#.##". Under "0.##" the padding below brings the zero back, giving "0.5".
        std::string integer = digits.integer == "0" ? "" : digits.integer;
        if (integer.size() < mandatoryIntegerPlaces_) integer.insert(0, mandatoryIntegerPlaces_ - integer.size(), '0');
        const std::size_t lastNonZero = digits.fraction.find_last_not_of('0');
        // Decimals run to the last non-zero digit or the last mandatory place, whichever is
        // further. Under "0.0##", 1 gives "1.0" and 1.25 gives "1.25".
        const std::size_t shownDecimals =
            std::max(mandatoryDecimals_, lastNonZero == std::string::npos ? 0 : lastNonZero + 1);

        // The sign comes before every part, literal text included: -5 under "$0" reads "-$5".
        std::string text = std::signbit(value) && !digits.IsZero() ? "-" : "";
        std::size_t integerPlace = 0;
        std::size_t decimalPlace = 0;
        for (const Part& part : parts_) {
            switch (part.kind) {
                case Part::Text: text += part.text; break;
                case Part::Point:
                    // With no integer places no other part would write the integer digits, so they
                    // go in before the point: 12.5 under ".0" reads "12.5".
                    if (integerPlaces_ == 0) AppendIntegerDigits(text, integer, integer.size(), 0);
                    // The point is left out with the decimals, so 3 under "0.##" reads "3".
                    if (shownDecimals > 0) text += '.';
                    break;
                case Part::IntegerPlace: {
                    // Digits fill the places from the right; the first place takes any surplus.
                    const std::size_t fromRight = integerPlaces_ - 1 - integerPlace;
                    // Literal text between places stays at its distance from the right. 12345
                    // under "0-00" gives 123 to the first place and one digit to each other, so it
                    // reads "123-45".
                    const std::size_t top = integerPlace == 0 ? std::max(integer.size(), fromRight + 1) : fromRight + 1;
                    AppendIntegerDigits(text, integer, top, fromRight);
                    ++integerPlace;
                    break;
                }
                case Part::DecimalPlace:
                    if (decimalPlace < shownDecimals) text += digits.fraction[decimalPlace];
                    ++decimalPlace;
                    break;
            }
        }
        return text;
    }

private:
    struct Part {
        enum Kind { IntegerPlace, DecimalPlace, Point, Text } kind;
        std::string text;
    };

    void AddPlace(bool mandatory) {
        if (afterPoint_) {
            ++decimals_;
            // Stores the position of the last "0", not a count of them, so "0.#0" always shows
            // both decimals.
            if (mandatory) mandatoryDecimals_ = decimals_;
            parts_.push_back({Part::DecimalPlace, {}});
        } else {
            ++integerPlaces_;
            if (mandatory) ++mandatoryIntegerPlaces_;
            parts_.push_back({Part::IntegerPlace, {}});
        }
    }

    void AddText(std::string_view text) {
        if (!parts_.empty() && parts_.back().kind == Part::Text)
            parts_.back().text += text;
        else
            parts_.push_back({Part::Text, std::string(text)});
    }

    bool EndsWithPlace() const { return !parts_.empty() && parts_.back().kind == Part::IntegerPlace; }

    // Appends the digits whose positions from the right lie in [bottom, top).
    void AppendIntegerDigits(std::string& text, const std::string& integer, std::size_t top, std::size_t bottom) const {
        // Cutting top to the digits present makes places beyond the number write nothing. The test
        // comes before the decrement, so the unsigned counter also stops correctly at bottom 0.
        for (std::size_t fromRight = std::min(top, integer.size()); fromRight-- > bottom;) {
            text += integer[integer.size() - 1 - fromRight];
            // The comma follows a digit that has a non-zero multiple of three digits to its right,
            // so grouping stays right when the digits are written over several calls.
            if (grouped_ && fromRight > 0 && fromRight % 3 == 0) text += ',';
        }
    }

    std::string TextOnly() const {
        std::string text;
        for (const Part& part : parts_)
            if (part.kind == Part::Text) text += part.text;
        return text;
    }

    std::vector<Part> parts_;
    std::size_t integerPlaces_ = 0;
    std::size_t mandatoryIntegerPlaces_ = 0;
    std::size_t decimals_ = 0;
    std::size_t mandatoryDecimals_ = 0;
    bool afterPoint_ = false;
    bool grouped_ = false;
};

}  // namespace

std::string NumericFormat::Format(double value, std::string_view pattern) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (IsStandard(pattern)) return FormatStandard(value, pattern);
    // The few patterns in use are read once; damage numbers format many times a frame.
    constexpr std::size_t kKeptPatterns = 64;
    // The transparent comparison lets find take the string_view without building a string for each
    // lookup.
    static std::map<std::string, CustomPattern, std::less<>> read;
    if (const auto found = read.find(pattern); found != read.end()) return found->second.Format(value);
    // Once the map is full, a new pattern is parsed on every call and not kept, which bounds the
    // memory; patterns already kept are still served from the map.
    if (read.size() >= kKeptPatterns) return CustomPattern(pattern).Format(value);
    return read.emplace(std::string(pattern), CustomPattern(pattern)).first->second.Format(value);
}
