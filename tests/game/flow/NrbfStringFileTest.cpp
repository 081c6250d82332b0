/*
 * Checks the byte format that carries one text as a single string record, in both directions.
 * Streams are put together by hand from kHeader, kStringStart, a length prefix, the text and kEnd,
 * then compared with what EncodeNrbfString gives and passed to DecodeNrbfString. A refused stream
 * has to give no text and a reason in why, and the decoder has to use up the input exactly, with
 * nothing cut off and nothing left over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <sys/mman.h>
#include <vector>

#include "game/flow/NrbfStringFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(std::initializer_list<int> values) {
    Bytes out;
    for (const int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// Takes its left side by value, so the shared constants stay unchanged when pieces are joined.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Stream header: record 0, root id 1, header id -1, version 1.0.
const Bytes kHeader = Of({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0});
// String record 6 with object id 1; the length prefix follows.
const Bytes kStringStart = Of({0x06, 0x01, 0, 0, 0});
const Bytes kEnd = Of({0x0B});

// A text of `size` bytes going through every byte value, NUL and 0xFF included.
std::string Pattern(std::size_t size) {
    // Since 7 is odd, stepping by it modulo 256 visits each byte value once in every 256 bytes,
    // starting 3, 10, 17. Shorter texts hold only some of the values.
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>((i * 7 + 3) % 256);
    return out;
}

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(NrbfString, AnEmptyTextIsTheSmallestStream) {
    const Bytes expected = kHeader + kStringStart + Of({0x00}) + kEnd;
    // 17 bytes of header, 5 of record start, 1 of prefix and 1 of end record.
    ASSERT_EQ(expected.size(), 24u);
    EXPECT_EQ(ToBytes(EncodeNrbfString("")), expected);
    std::string why;
    const auto text = DecodeNrbfString(expected, why);
    ASSERT_TRUE(text.has_value()) << why;
    EXPECT_EQ(*text, "");
}

// The sizes sit on both sides of each point where the prefix grows, such as 127 and 128. For 300,
// which is 2 x 128 + 44, the low part 44 is 0x2C and becomes 0xAC with the high bit set, followed
// by 0x02.
TEST(NrbfString, LengthPrefixTakesSevenBitsABytesLowBitsFirst) {
    struct Case {
        std::size_t size;
        Bytes prefix;
    };
    const std::vector<Case> cases = {
        {1, Of({0x01})},
        {2, Of({0x02})},
        {127, Of({0x7F})},
        {128, Of({0x80, 0x01})},
        {300, Of({0xAC, 0x02})},
        {16383, Of({0xFF, 0x7F})},
        {16384, Of({0x80, 0x80, 0x01})},
        {70000, Of({0xF0, 0xA2, 0x04})},
        {2097152, Of({0x80, 0x80, 0x80, 0x01})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text of " + std::to_string(c.size) + " bytes");
        const std::string text = Pattern(c.size);
        const Bytes expected = kHeader + kStringStart + c.prefix + Text(text) + kEnd;
        const std::string encoded = EncodeNrbfString(text);
        ASSERT_EQ(encoded.size(), expected.size());
        // Compared as a bool, so that a mismatch does not print up to two megabytes of bytes.
        EXPECT_TRUE(ToBytes(encoded) == expected) << "the stream bytes differ";

        std::string why;
        // Decodes the stream built by hand, not the encoder's output, so matching mistakes on both
        // sides cannot cancel out.
        const auto decoded = DecodeNrbfString(expected, why);
        ASSERT_TRUE(decoded.has_value()) << why;
        EXPECT_TRUE(*decoded == text) << "the decoded text differs";
    }
}

TEST(NrbfString, TextLongerThanOneRecordCanHoldGivesNoBytes) {
    // Address space only: the pages are never touched unless the encoder reads them.
    const std::size_t size = kNrbfMaxTextBytes + 1;
    // The mapping is read-only and reserves no memory, so the length check can be tried without a
    // buffer of that size. An encoder that copied the text before checking its length would read
    // all of these pages.
    void* pages = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pages == MAP_FAILED) GTEST_SKIP() << "cannot reserve " << size << " bytes of address space";
    const std::string encoded = EncodeNrbfString(std::string_view(static_cast<const char*>(pages), size));
    ::munmap(pages, size);
    EXPECT_TRUE(encoded.empty()) << "got " << encoded.size() << " bytes";
}

TEST(NrbfString, EveryCutOffStreamIsRefused) {
    // The length 130 needs the two prefix bytes 0x82 0x01, so one of the cuts falls between them.
    // The stream has 155 bytes, and each shorter length from 0 to 154 is tried.
    const Bytes whole = kHeader + kStringStart + Of({0x82, 0x01}) + Text(Pattern(130)) + kEnd;
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE("first " + std::to_string(size) + " bytes");
        std::string why;
        const auto text = DecodeNrbfString(std::span(whole.data(), size), why);
        EXPECT_FALSE(text.has_value());
        EXPECT_FALSE(why.empty());
    }
}

TEST(NrbfString, ForeignOrDamagedStreamsAreRefusedWithAReason) {
    const Bytes hi = Text("hi");
    const Bytes body = kStringStart + Of({0x02}) + hi + kEnd;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each case breaks one rule of the stream. The six-byte prefix still means 2, the right
    // length, and is refused for its size alone. With 3 bytes left after the prefix, a length of 4
    // runs past the data, 3 swallows the end record, and 1 leaves the letter i where the end
    // record is due. The longest length, 0xFF 0xFF 0xFF 0xFF 0x07, is 2^31 - 1.
    const std::vector<Case> cases = {
        {"other first record", Of({0x01, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0}) + body},
        {"root id 0", Of({0x00, 0x00, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0}) + body},
        {"root id 2", Of({0x00, 0x02, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0}) + body},
        {"root id in the high byte",
         Of({0x00, 0x01, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0}) + body},
        {"header id 0", Of({0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0}) + body},
        {"header id -2", Of({0x00, 0x01, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0}) + body},
        {"major version 0", Of({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0, 0, 0, 0, 0, 0, 0}) + body},
        {"major version 2", Of({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0, 0, 0}) + body},
        {"minor version 1", Of({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 1, 0, 0, 0}) + body},
        {"minor version in the high byte",
         Of({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0x80}) + body},
        {"class record instead of the string", kHeader + Of({0x05, 0x01, 0, 0, 0, 0x02}) + hi + kEnd},
        {"end record instead of the string", kHeader + kEnd},
        {"string object id 0", kHeader + Of({0x06, 0x00, 0, 0, 0, 0x02}) + hi + kEnd},
        {"string object id 2", kHeader + Of({0x06, 0x02, 0, 0, 0, 0x02}) + hi + kEnd},
        {"other end record", kHeader + kStringStart + Of({0x02}) + hi + Of({0x0C})},
        {"a second string instead of the end", kHeader + kStringStart + Of({0x02}) + hi + body},
        {"prefix longer than 5 bytes", kHeader + kStringStart + Of({0x82, 0x80, 0x80, 0x80, 0x80, 0x00}) + hi + kEnd},
        {"prefix of 2^31", kHeader + kStringStart + Of({0x80, 0x80, 0x80, 0x80, 0x08}) + hi + kEnd},
        // Wraps to 0 in 32 bits, followed by a well-formed end.
        {"prefix of 2^32", kHeader + kStringStart + Of({0x80, 0x80, 0x80, 0x80, 0x10}) + kEnd},
        // Wraps to 2 in 32 bits, followed by two bytes and the end.
        {"prefix of 2^32 + 2", kHeader + kStringStart + Of({0x82, 0x80, 0x80, 0x80, 0x10}) + hi + kEnd},
        {"prefix of the longest text, without it", kHeader + kStringStart + Of({0xFF, 0xFF, 0xFF, 0xFF, 0x07}) + kEnd},
        {"length one past the data", kHeader + kStringStart + Of({0x04}) + hi + kEnd},
        {"length taking the end record", kHeader + kStringStart + Of({0x03}) + hi + kEnd},
        {"length short of the text", kHeader + kStringStart + Of({0x01}) + hi + kEnd},
        {"end record byte after the end", kHeader + body + kEnd},
        {"zero byte after the end", kHeader + body + Of({0x00})},
        {"a whole second stream after the end", kHeader + body + kHeader + body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so a reason left from an earlier one cannot satisfy the check
        // below.
        std::string why;
        const auto text = DecodeNrbfString(c.bytes, why);
        EXPECT_FALSE(text.has_value()) << "decoded '" << text.value_or("") << "'";
        EXPECT_FALSE(why.empty());
    }
    // The same pieces put together properly are fine.
    std::string why;
    EXPECT_EQ(DecodeNrbfString(kHeader + body, why), "hi") << why;
}

}  // namespace
