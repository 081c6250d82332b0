/*
 * Writes and reads one fixed layout: a header byte, four 32-bit integers, a string record byte
 * with its object id, a length prefix, the text and an end byte. The encoder appends these in
 * order; the decoder walks the same order with a Cursor and stops at the first mismatch, leaving
 * the reason in `why`. Both sides share the constants below, so changing one changes what is
 * written and makes files written before unreadable.
 */
#include "game/flow/NrbfStringFile.h"

namespace {

constexpr std::uint8_t kStreamHeaderRecord = 0;
constexpr std::uint8_t kStringRecord = 6;
constexpr std::uint8_t kMessageEndRecord = 11;

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::int32_t kStringObjectId = 1;

// Five groups of 7 bits carry 35 bits, enough for a 32-bit length.
constexpr int kMaxPrefixBytes = 5;

void PutByte(std::string& out, std::uint8_t value) { out.push_back(static_cast<char>(value)); }

// Puts the low byte first whatever the machine's own byte order. Going through unsigned makes -1
// come out as FF FF FF FF.
void PutInt32(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) PutByte(out, static_cast<std::uint8_t>((bits >> shift) & 0xFF));
}

// Reads the stream front to back; every read fails once the bytes run out.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t left() const { return bytes_.size() - at_; }

    bool Byte(std::uint8_t& out) {
        if (left() < 1) return false;
        out = bytes_[at_++];
        return true;
    }

    bool Int32(std::int32_t& out) {
        if (left() < 4) return false;
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
        at_ += 4;
        out = static_cast<std::int32_t>(bits);
        return true;
    }

    // Does no bounds check, unlike Byte and Int32: the caller must compare `length` with left()
    // first, or this reads past the end.
    std::string Text(std::size_t length) {
        std::string out(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return out;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Fills `why` and returns false at the first problem, so callers can chain checks with || and keep
// the message of the one that failed.
bool Expect(Cursor& in, const char* what, std::int32_t expected, std::string& why) {
    std::int32_t value = 0;
    if (!in.Int32(value)) {
        why = std::string("cut off inside the ") + what;
        return false;
    }
    if (value != expected) {
        why = std::string(what) + " is " + std::to_string(value) + ", expected " + std::to_string(expected);
        return false;
    }
    return true;
}

bool ExpectRecord(Cursor& in, const char* what, std::uint8_t expected, std::string& why) {
    std::uint8_t type = 0;
    if (!in.Byte(type)) {
        why = std::string("missing the ") + what;
        return false;
    }
    if (type != expected) {
        why = "record type " + std::to_string(type) + " where the " + what + " (type " + std::to_string(expected) +
              ") should be";
        return false;
    }
    return true;
}

}  // namespace

std::string EncodeNrbfString(std::string_view text) {
    if (text.size() > kNrbfMaxTextBytes) return {};
    std::string out;
    // The fixed parts take 1 + 16 + 1 + 4 + 1 = 23 bytes and the prefix at most 5, so 32 spare
    // bytes spare the string a second allocation.
    out.reserve(text.size() + 32);
    PutByte(out, kStreamHeaderRecord);
    PutInt32(out, kRootId);
    PutInt32(out, kHeaderId);
    PutInt32(out, kMajorVersion);
    PutInt32(out, kMinorVersion);
    PutByte(out, kStringRecord);
    PutInt32(out, kStringObjectId);
    // Length: 7 bits a byte, low bits first; the high bit says another byte follows.
    auto length = static_cast<std::uint32_t>(text.size());
    // A length of 300 is written as AC 02: its low seven bits, 2C, with the high bit set, then 300
    // >> 7 = 2. Lengths under 128 skip the loop and take one byte.
    while (length >= 0x80) {
        PutByte(out, static_cast<std::uint8_t>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    PutByte(out, static_cast<std::uint8_t>(length));
    out.append(text);
    PutByte(out, kMessageEndRecord);
    return out;
}

std::optional<std::string> DecodeNrbfString(std::span<const std::uint8_t> bytes, std::string& why) {
    why.clear();
    Cursor in(bytes);
    if (!ExpectRecord(in, "stream header", kStreamHeaderRecord, why)) return std::nullopt;
    if (!Expect(in, "root id", kRootId, why) || !Expect(in, "header id", kHeaderId, why) ||
        !Expect(in, "major version", kMajorVersion, why) || !Expect(in, "minor version", kMinorVersion, why)) {
        return std::nullopt;
    }
    if (!ExpectRecord(in, "string record", kStringRecord, why)) return std::nullopt;
    if (!Expect(in, "object id", kStringObjectId, why)) return std::nullopt;

    // Held in 64 bits because five groups can carry 35 bits; a damaged prefix then shows up as too
    // large instead of wrapping to a small length.
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
        if (i == kMaxPrefixBytes) {
            why = "the length prefix is longer than 5 bytes";
            return std::nullopt;
        }
        std::uint8_t b = 0;
        if (!in.Byte(b)) {
            why = "cut off inside the length prefix";
            return std::nullopt;
        }
        length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
        // For AC 02 the first byte gives 2C and goes on, the second adds 2 << 7 = 256 and stops:
        // 44 + 256 = 300.
        if ((b & 0x80) == 0) break;
    }
    if (length > kNrbfMaxTextBytes) {
        why = "the length prefix " + std::to_string(length) + " is over the largest text length";
        return std::nullopt;
    }
    // Has to come before Text, which trusts its length. A length that uses up the bytes exactly
    // passes here and fails at the end record instead.
    if (length > in.left()) {
        why = "the text length " + std::to_string(length) + " is more than the " + std::to_string(in.left()) +
              " bytes left";
        return std::nullopt;
    }
    std::string text = in.Text(static_cast<std::size_t>(length));

    if (!ExpectRecord(in, "end record", kMessageEndRecord, why)) return std::nullopt;
    if (in.left() != 0) {
        why = std::to_string(in.left()) + " bytes after the end record";
        return std::nullopt;
    }
    return text;
}
