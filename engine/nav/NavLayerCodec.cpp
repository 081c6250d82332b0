/*
 * Implements Detour's tile cache compressor as a byte-wise run-length code. Compression scans for
 * runs, leaves other bytes pending as literals, and writes those out before the next run or at the
 * end; decompression replays the tokens in order. Both check the room left before each write and
 * return a failure status, with the output size unset, when it runs out. The codec has no fields,
 * so one shared instance serves every caller.
 */
#include "engine/nav/NavLayerCodec.h"

#include <DetourStatus.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// A token is one control byte: below 0x80, that many + 1 literal bytes follow;
// from 0x80, the next byte repeats (control - 0x80 + 3) times.
constexpr int kMaxLiteral = 128;
// A run token takes two bytes, so a run of two would save nothing.
constexpr int kMinRun = 3;
// The longest run has control byte 0xFF: 127 + 3 = 130 bytes.
constexpr int kMaxRun = 127 + kMinRun;

class RunLengthCodec final : public dtTileCacheCompressor {
public:
    // The worst case is all literals, with one control byte per 128. For 300 bytes that is 303,
    // and this gives 304.
    int maxCompressedSize(const int bufferSize) override { return bufferSize + bufferSize / kMaxLiteral + 2; }

    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        int out = 0;
        int i = 0;
        int literalStart = 0;
        // Writes the pending bytes from literalStart up to `end` in chunks of at most 128. With
        // nothing pending it writes nothing and succeeds.
        auto flushLiterals = [&](int end) {
            while (literalStart < end) {
                const int n = std::min(kMaxLiteral, end - literalStart);
                if (out + 1 + n > maxCompressedSize) return false;
                compressed[out++] = static_cast<unsigned char>(n - 1);
                std::memcpy(compressed + out, buffer + literalStart, static_cast<std::size_t>(n));
                out += n;
                literalStart += n;
            }
            return true;
        };
        while (i < bufferSize) {
            int run = 1;
            while (i + run < bufferSize && run < kMaxRun && buffer[i + run] == buffer[i]) ++run;
            // A short run stays pending: literalStart does not move, so these bytes go out with
            // the next literals.
            if (run < kMinRun) {
                i += run;
                continue;
            }
            if (!flushLiterals(i) || out + 2 > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            // The bytes 7 9 9 9 9 9 become 00 07 82 09: one literal, then 9 repeated 0x82 - 0x80 +
            // 3 = 5 times.
            compressed[out++] = static_cast<unsigned char>(0x80 + run - kMinRun);
            compressed[out++] = buffer[i];
            i += run;
            literalStart = i;
        }
        if (!flushLiterals(bufferSize)) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        *compressedSize = out;
        return DT_SUCCESS;
    }

    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        int in = 0;
        int out = 0;
        while (in < compressedSize) {
            const int control = compressed[in++];
            if (control < 0x80) {
                const int n = control + 1;
                // Both ends are checked before copying, so a truncated or damaged token fails
                // instead of running past either buffer.
                if (in + n > compressedSize || out + n > maxBufferSize) return DT_FAILURE | DT_INVALID_PARAM;
                std::memcpy(buffer + out, compressed + in, static_cast<std::size_t>(n));
                in += n;
                out += n;
            } else {
                const int n = control - 0x80 + kMinRun;
                if (in >= compressedSize || out + n > maxBufferSize) return DT_FAILURE | DT_INVALID_PARAM;
                std::memset(buffer + out, compressed[in++], static_cast<std::size_t>(n));
                out += n;
            }
        }
        *bufferSize = out;
        return DT_SUCCESS;
    }
};

}  // namespace

dtTileCacheCompressor& NavLayerCodec() {
    static RunLengthCodec codec;
    return codec;
}

}  // namespace engine
