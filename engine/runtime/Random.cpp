/*
 * Draws random numbers from 128 bits of state that Seed fills and NextU32 advances. The other
 * draws are built on NextU32, so the order and number of calls decide what each one returns. The
 * static Random functions forward to the running engine's source, or to a shared fallback when no
 * engine runs.
 */
#include "engine/runtime/Random.h"

#include <cmath>

#include "engine/runtime/Engine.h"

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1..31, because a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    std::uint64_t state = seed;
    const std::uint64_t a = SplitMix64(state);
    const std::uint64_t b = SplitMix64(state);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t RandomSource::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below; the order of these steps defines the sequence.
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float RandomSource::Value() {
    // 24 high bits: every value is exactly representable and below 1.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

float RandomSource::Range(float min, float max) {
    // Negated so that a NaN bound also returns min; no draw is used up.
    if (!(max > min)) return min;
    // Dividing by 2^24 - 1 lets the largest draw reach max; the next line cuts off rounding above
    // it.
    const float v = min + (max - min) * (static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f));
    return v > max ? max : v;
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift, rejecting the biased low band.
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for span 10 it is 6, so low values 0 to 5 are redrawn and each
        // result keeps equally many draws.
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

Vec2 RandomSource::InsideUnitCircle() {
    for (;;) {
        // Braces evaluate left to right, so x takes the first draw.
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 RandomSource::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 RandomSource::OnUnitSphere() {
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float len = glm::length(p);
        // A tiny vector has no reliable direction and a zero one would divide by zero.
        if (len > 1e-4f) return p / len;
    }
}

namespace {

RandomSource& fallback() {
    static RandomSource source(1);
    return source;
}

}  // namespace

RandomSource& Random::Source() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->random() : fallback();
}

float Random::Value() { return Source().Value(); }
float Random::Range(float min, float max) { return Source().Range(min, max); }
int Random::Range(int min, int max) { return Source().Range(min, max); }
Vec2 Random::InsideUnitCircle() { return Source().InsideUnitCircle(); }
Vec3 Random::InsideUnitSphere() { return Source().InsideUnitSphere(); }
Vec3 Random::OnUnitSphere() { return Source().OnUnitSphere(); }

}  // namespace engine
