/*
 * Runs the moving effects: particles, lines and trails. A particle system ages and moves its
 * particles in Update, drops the expired ones and then emits what its rate owes. A trail drops old
 * points and lays new ones in LateUpdate. Size, colour and freshness are worked out from age when
 * asked for, not stored.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Restart() {
    particles_.clear();
    // The fraction left over from before would otherwise bring the first new particle early.
    owed_ = 0.0f;
    playing_ = false;
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    if (burstCount > 0) Emit(burstCount);
}

// Its own random numbers: what an effect looks like must not change the game's draws.
float ParticleSystem::NextRandom() {
    seed_ = seed_ * 1664525u + 1013904223u;
    // Keeps the upper 24 bits, which a float holds exactly, so the result is at least 0 and below
    // 1.
    return float(seed_ >> 8) / float(1u << 24);
}

void ParticleSystem::Emit(int count) {
    const Vec3 origin = transform().position();
    const Vec3 up = transform().up();
    // The cross product shrinks to nothing as the axis nears vertical, so a fixed sideways
    // direction is used there.
    const Vec3 side = std::abs(up.y) < 0.99f ? glm::normalize(glm::cross(up, kUp)) : kRight;
    const Vec3 other = glm::cross(up, side);
    // Held below 90 degrees, where the tangent has no finite value.
    const float spread = Tan(glm::radians(std::clamp(spreadAngle, 0.0f, 89.0f)));
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        const float angle = NextRandom() * 6.2831853f;
        // The square root spreads directions evenly over the cone's cross-section; without it they
        // would crowd the axis.
        const float reach = spread * std::sqrt(NextRandom());
        const Vec3 direction = glm::normalize(up + (side * std::cos(angle) + other * std::sin(angle)) * reach);
        particles_.push_back({origin, direction * speed, 0.0f});
    }
}

void ParticleSystem::Update() {
    const float dt = Time::Delta();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already counts in the move.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (!playing_) return;
    owed_ += rate * dt;
    // Only whole particles are emitted and the rest is carried over: at rate 12 and 0.05 seconds,
    // 0.6 is owed and nothing appears, then 1.2 gives one particle and leaves 0.2.
    const int now = static_cast<int>(owed_);
    owed_ -= float(now);
    Emit(now);
}

float ParticleSystem::SizeAt(float age) const {
    // A lifetime of zero or less counts as fully aged, which avoids the division.
    const float t = lifetime > 0.0f ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
    return startSize + (endSize - startSize) * t;
}

Color ParticleSystem::ColorAt(float age) const {
    return Mix(startColor, endColor, lifetime > 0.0f ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f);
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return points;
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (const Vec3& p : points) world.push_back(transform().TransformPoint(p));
    return world;
}

float TrailRenderer::Freshness(const Point& point) const {
    if (time <= 0.0f) return 0.0f;
    return std::clamp(1.0f - float(Time::Elapsed() - point.born) / time, 0.0f, 1.0f);
}

void TrailRenderer::LateUpdate() {
    const float now = float(Time::Elapsed());
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    const Vec3 here = transform().position();
    // Points are laid by distance, not by frame, so an object at rest adds none until its last
    // point expires.
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

}  // namespace engine
