/*
 * Opens the wave file behind each name in kSounds, checks the header fields at their fixed
 * offsets, then scans the samples for the loudest one and works out the length. Read16 and Read32
 * fetch the numbers from the raw bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The game's sound effects, one file per name.
const char* const kSounds[] = {
    "LeftStep", "RightStep", "Collectible1", "Collectible2", "Shoot",        "UnlockBit",        "WinSound",
    "Unlock",   "LeftHit",   "RightHit",     "Buy",          "Collectible3", "Upgrade",          "UnlockZone",
    "MenuOpen", "MenuClick", "Destructable", "PlayerHit",    "Explosion",    "ExplosiveTrigger", "Flamethrower"};

// Copies bytes in host order, which suits the little-endian wave format on a little-endian
// machine. memcpy avoids an unaligned read; the caller must make sure that at + 4 lies within the
// vector.
std::uint32_t Read32(const std::vector<char>& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::uint16_t Read16(const std::vector<char>& b, std::size_t at) {
    std::uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

TEST(SoundFiles, EverySoundIsAnAudibleUnclippedMonoWave) {
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(RAILGUARD_SOURCE_ASSETS) + "/sounds/" + name + ".wav", std::ios::binary);
        ASSERT_TRUE(in) << "missing";
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Guards the fixed offsets read below, the last of which ends at byte 44.
        ASSERT_GT(bytes.size(), 44u);
        EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
        EXPECT_EQ(std::string(bytes.data() + 8, 4), "WAVE");
        EXPECT_EQ(Read16(bytes, 20), 1) << "PCM";
        EXPECT_EQ(Read16(bytes, 22), 1) << "mono";
        EXPECT_EQ(Read16(bytes, 34), 16) << "16-bit";
        const std::uint32_t rate = Read32(bytes, 24);
        const std::uint32_t data = Read32(bytes, 40);
        // Holds only when the samples follow the 44-byte header directly and nothing comes after
        // them, which the sample loop relies on.
        ASSERT_EQ(bytes.size(), 44u + data);
        int peak = 0;
        for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
            // Widening to int before abs matters: -32768 has no positive 16-bit counterpart.
            peak = std::max(peak, std::abs(int(static_cast<std::int16_t>(Read16(bytes, at)))));
        }
        // Together the two bounds admit peaks from 16384 to 27851.
        EXPECT_GT(peak, 32767 * 0.5) << "loud enough to hear";
        EXPECT_LT(peak, 32767 * 0.85) << "headroom left: no clipping";
        // Two bytes make one mono sample, so 88200 bytes at a rate of 44100 last 1 second.
        EXPECT_GT(double(data) / 2 / rate, 0.02) << "long enough to recognise";
        EXPECT_LT(double(data) / 2 / rate, 2.0);
    }
}

}  // namespace
