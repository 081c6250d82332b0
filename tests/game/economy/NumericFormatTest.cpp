/*
 * Pins the text that NumericFormat::Format gives for a double and a pattern: fixed (F), grouped
 * (N), shortest general, and custom patterns built from 0 and #. Most tests hand a table of value,
 * pattern and text to one helper. The rest cover non-finite and extreme values, very large digit
 * counts, random patterns, and a program or machine locale with a decimal comma, which must not
 * change the result.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <string>

#include "game/economy/NumericFormat.h"
#include "tests/support/CommaLocale.h"

namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

// EXPECT lets the remaining rows run after a mismatch, and the message names the value and pattern
// of the failing row.
void ExpectFormats(std::initializer_list<FormatCase> cases) {
    for (const FormatCase& c : cases)
        EXPECT_EQ(NumericFormat::Format(c.value, c.pattern), c.text) << c.value << " with \"" << c.pattern << '"';
}

// Rounding looks at the exact binary value, not at the decimal literal: 0.125 is a true tie and
// goes up to 0.13, while 1.005 is stored slightly low and stays 1.00. A bare F means two places,
// and the letter may be lower case. F20 on 0.1 shows digits of the stored value beyond the
// literal.
TEST(NumericFormat, FixedPointRoundsHalfAwayFromZeroOnTheExactValue) {
    ExpectFormats({
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.5, "F0", "1"},
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.00"},  // the double lies just below 1.005
        {9.995, "F2", "9.99"},  // likewise
        {9.9951, "F2", "10.00"},
        {-0.05, "F1", "-0.1"},  // the double lies just beyond -0.05
        {3.14159, "F", "3.14"},
        {5.0, "f1", "5.0"},
        {0.0, "F3", "0.000"},
        {1234567.891, "F2", "1234567.89"},
        {1e21, "F0", "1000000000000000000000"},
        {0.1, "F20", "0.10000000000000000555"},
    });
}

TEST(NumericFormat, ValuesThatShowAsZeroHaveNoSign) {
    ExpectFormats({
        {-0.04, "F1", "0.0"},
        {-0.0, "F2", "0.00"},
        {-1e-300, "N2", "0.00"},
        {-0.4, "0", "0"},
        {-0.001, "0.##", "0"},
        {-0.04, "0.0", "0.0"},
        {-0.0, "G", "0"},
        {-0.0, "", "0"},
    });
}

// Rounding comes before grouping: 999.999 with N first becomes 1000.00, and that gains its comma.
// A bare N means two places.
TEST(NumericFormat, GroupedFormGroupsTheIntegerPartOnly) {
    ExpectFormats({
        {1234567.0, "N0", "1,234,567"},
        {1234.5, "N2", "1,234.50"},
        {999.999, "N", "1,000.00"},
        {-9876543.21, "n1", "-9,876,543.2"},
        {100.0, "N0", "100"},
        {100000.0, "N0", "100,000"},
    });
}

// A single letter other than F or N, with or without a digit count, gives the general form here,
// so 12.75 with X2 stays 12.75 and k is not printed as text.
TEST(NumericFormat, GeneralFormIsTheShortestTextThatReadsBack) {
    ExpectFormats({
        {0.1, "", "0.1"},
        {2.5, "G", "2.5"},
        {-3.0, "Q", "-3"},
        {12.75, "X2", "12.75"},
        {7.0, "k", "7"},
        {1e21, "g", "1e+21"},
    });
    // These values have no short decimal form, and 1e-310 is subnormal. Reading the text back must
    // give the identical double, so one digit too few would fail.
    for (const double value : {0.1 + 0.2, 1.0 / 3.0, 1e-310, 123456789.123456789, -2.0 / 7.0}) {
        const std::string text = NumericFormat::Format(value, "G");
        double back = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
    }
}

// A 0 place is filled even when the digit is a zero; a # place shows a digit only if it is needed.
// So 0.5 with #.# is .5, zero with # is empty, and 1.999 with 0.## rounds to 2.00 and drops both
// decimals. Too few integer places do not cut the number: 12345 with 00 stays whole.
TEST(NumericFormat, CustomPlacesShowMandatoryAndOptionalDigits) {
    ExpectFormats({
        {150.0, "0.#M", "150M"}, {5.432, "0.#k", "5.4k"}, {54.321, "0.##k", "54.32k"},
        {5.0, "00", "05"},       {0.5, "#.#", ".5"},      {0.5, "0.#", "0.5"},
        {2.0, "0.0", "2.0"},     {0.05, "0.00", "0.05"},  {1.2, "0.##", "1.2"},
        {1.999, "0.##", "2"},    {0.96, "0.#", "1"},      {0.0005, "0.###", "0.001"},
        {0.0004, "0.###", "0"},  {2.5, "0", "3"},         {0.0, "0", "0"},
        {0.0, "#", ""},          {5.0, "#0", "5"},        {12345.0, "00", "12345"},
        {12.5, ".00", "12.50"},  {0.5, ".00", ".50"},
    });
}

// A comma between digit places turns grouping on, padding zeros included (0,005), but at either
// end of the places it is plain text. Quotes and a backslash protect characters that would
// otherwise be places. An unclosed quote runs to the end of the pattern, a final backslash prints
// itself, and what follows a semicolon is not used, even for a negative value.
TEST(NumericFormat, CustomGroupsAndLiterals) {
    ExpectFormats({
        {1234567.0, "#,##0", "1,234,567"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {5.0, "0,000", "0,005"},
        {999.0, "#,##0", "999"},
        {1234.0, "00:00", "12:34"},
        {5.0, "'x:'0", "x:5"},
        {5.0, "\"#\"0", "#5"},
        {5.0, "\\#0", "#5"},
        {12.0, "0 'pts'", "12 pts"},
        {5.0, "0,", "5,"},
        {5.0, ",0", ",5"},
        {5.0, "0\\", "5\\"},
        {5.0, "abc", "abc"},
        {5.0, "0 'open", "5 open"},
        {-5.0, "0;(0)", "-5"},
    });
}

TEST(NumericFormat, NonFiniteValuesHaveNamesWhateverThePattern) {
    for (const char* pattern : {"", "G", "F2", "N0", "0.#k", "#,##0"}) {
        EXPECT_EQ(NumericFormat::Format(std::numeric_limits<double>::quiet_NaN(), pattern), "NaN") << pattern;
        EXPECT_EQ(NumericFormat::Format(std::numeric_limits<double>::infinity(), pattern), "Infinity") << pattern;
        EXPECT_EQ(NumericFormat::Format(-std::numeric_limits<double>::infinity(), pattern), "-Infinity") << pattern;
    }
}

// The length is "1." plus 99 decimals. The second count is too large for a 64-bit integer, so
// reading it must not overflow.
TEST(NumericFormat, HugeDigitCountsAreCutTo99) {
    for (const char* pattern : {"F400", "F99999999999999999999999", "N100"}) {
        const std::string text = NumericFormat::Format(1.5, pattern);
        ASSERT_EQ(text.size(), 2u + 99u) << pattern;
        EXPECT_EQ(text.substr(0, 3), "1.5") << pattern;
        // No character other than 0 may follow the 5.
        EXPECT_EQ(text.find_first_not_of('0', 3), std::string::npos) << pattern;
    }
}

TEST(NumericFormat, ExtremeValuesKeepEveryExactDigit) {
    const std::string largest = NumericFormat::Format(std::numeric_limits<double>::max(), "F2");
    EXPECT_EQ(largest.size(), 309u + 3u);
    EXPECT_EQ(largest.substr(0, 17), "17976931348623157");
    EXPECT_EQ(largest.substr(largest.size() - 3), ".00");
    // 309 digits make 103 groups of three, hence 102 commas.
    EXPECT_EQ(NumericFormat::Format(std::numeric_limits<double>::max(), "#,##0").size(), 309u + 102u);

    // The smallest subnormal has 1074 decimals, ending in 5.
    const std::string smallest =
        NumericFormat::Format(std::numeric_limits<double>::denorm_min(), "0." + std::string(1100, '#'));
    // The pattern offers 1100 optional places, more than the 1074 needed, so neither a limit of 99
    // nor trailing zeros may shape the result.
    ASSERT_EQ(smallest.size(), 2u + 1074u);
    // "0.", then 323 zeros, then the first four significant digits of about 4.940e-324.
    EXPECT_EQ(smallest.substr(0, 2 + 323 + 4), "0." + std::string(323, '0') + "4940");
    EXPECT_EQ(smallest.back(), '5');
}

// Mixes places, quotes, escapes and form letters into patterns of 0 to 12 characters. The texts
// are not checked, just that no call throws. The fixed seed repeats the same patterns on each run
// with a given library.
TEST(NumericFormat, OddPatternsNeverFail) {
    std::mt19937 random(7);
    const std::string alphabet = "0#.,;'\"\\kMF9 %E-";
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 2000; ++round) {
        std::string pattern;
        for (std::size_t i = length(random); i > 0; --i) pattern += alphabet[pick(random)];
        for (const double value : {0.0, -1.5, 123456.789, 1e300, -5e-324})
            EXPECT_NO_THROW(NumericFormat::Format(value, pattern)) << pattern;
    }
}

// A comma as the decimal separator, the way many languages write numbers.
struct CommaDecimalPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3, not the digit '3': groups of three.
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumericFormat, IgnoresTheProgramLocale) {
    // The new locale owns the facet and deletes it, so the test must not. The old locale returns
    // before the checks, so that a failure message and later tests do not run under the comma.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPunct));
    const std::string fixed = NumericFormat::Format(1234.5, "N1");
    const std::string custom = NumericFormat::Format(2.5, "0.0");
    std::locale::global(previous);
    EXPECT_EQ(fixed, "1,234.5");
    EXPECT_EQ(custom, "2.5");
}

TEST(NumericFormat, IgnoresTheMachineLocale) {
    // Held in an optional so that the object can be destroyed by reset before the checks, once the
    // three texts are made.
    std::optional<testsupport::CommaLocale> comma(std::in_place);
    const char* found = comma->name();
    if (found == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string fixed = NumericFormat::Format(1234.5, "N1");
    const std::string general = NumericFormat::Format(0.25, "G");
    const std::string custom = NumericFormat::Format(2.5, "0.0");
    comma.reset();
    EXPECT_EQ(fixed, "1,234.5") << found;
    EXPECT_EQ(general, "0.25") << found;
    EXPECT_EQ(custom, "2.5") << found;
}

}  // namespace
