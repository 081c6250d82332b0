#pragma once

// One text stored as a .NET binary serialization stream: the stream header, a
// single string record holding the UTF-8 bytes, and the end record. Save files
// of data assets hold their JSON this way.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Longest text one string record can hold.
inline constexpr std::size_t kNrbfMaxTextBytes = 0x7FFFFFFF;

// The bytes of the stream holding `text`; empty when the text is longer than
// kNrbfMaxTextBytes (every real stream is at least 24 bytes).
std::string EncodeNrbfString(std::string_view text);

// The text of a stream written by EncodeNrbfString. Anything else (cut short,
// other header values or record types, a bad length prefix, bytes after the
// end record) gives nothing and says why in `why`. The text is not checked to
// be UTF-8.
std::optional<std::string> DecodeNrbfString(std::span<const std::uint8_t> bytes, std::string& why);
