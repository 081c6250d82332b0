#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"

namespace engine {

// A particle effect (smoke, sparks, bursts). While playing it emits `rate`
// particles a second; Emit adds a one-shot burst whether it plays or not.
// Particles fly from the object within a cone around its up axis, fall with
// `gravity`, and fade from the start to the end colour over their lifetime.
// The renderer draws them as quads facing the camera.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0.0f;
    };

    std::string effect;  // a name for what it shows
    bool playOnAwake = false;
    float rate = 12.0f;         // particles a second while playing
    int burstCount = 0;         // emitted at once by each Play
    float lifetime = 1.0f;      // seconds
    float speed = 1.5f;         // units a second
    float spreadAngle = 25.0f;  // degrees around the up axis
    float gravity = 0.0f;       // units a second squared, downwards
    float startSize = 0.4f;
    float endSize = 1.0f;
    Color startColor{0.9f, 0.9f, 0.9f, 0.8f};
    Color endColor{0.9f, 0.9f, 0.9f, 0.0f};
    int maxParticles = 200;

    void Play();
    void Stop() { playing_ = false; }
    // Drops every particle and plays again as when first woken.
    void Restart();
    bool isPlaying() const { return playing_; }
    // Adds `count` particles now.
    void Emit(int count);

    const std::vector<Particle>& particles() const { return particles_; }
    float SizeAt(float age) const;
    Color ColorAt(float age) const;

protected:
    void Awake() override;
    void Update() override;

private:
    float NextRandom();

    bool playing_ = false;
    std::uint32_t seed_ = 0x9E3779B9u;
    float owed_ = 0.0f;  // fractions of a particle still to emit
    std::vector<Particle> particles_;
};
ENGINE_COMPONENT(ParticleSystem, effect, playOnAwake, rate, burstCount, lifetime, speed, spreadAngle, gravity,
                 startSize, endSize, startColor, endColor, maxParticles)

// A flat picture at its object that always faces the camera: the sprite
// tinted by `color`, or a plain quad of that colour.
class Billboard : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Vec2 size{1.0f, 1.0f};
    Sprite sprite;
};
ENGINE_COMPONENT(Billboard, color, size, sprite)

// A line through points (in its object's space, or the world's), drawn as
// flat strips facing the camera.
class LineRenderer : public Component {
public:
    std::vector<Vec3> points;
    bool useWorldSpace = false;
    float width = 0.1f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    std::vector<Vec3> WorldPoints() const;
};
ENGINE_COMPONENT(LineRenderer, points, useWorldSpace, width, color)

// A line left behind a moving object, fading out over `time` seconds.
class TrailRenderer : public Component {
public:
    float time = 0.5f;
    float width = 0.2f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float minVertexDistance = 0.1f;

    struct Point {
        Vec3 position;
        float born;
    };
    const std::vector<Point>& trail() const { return points_; }
    // The share of its life a point has left, 1 just laid down.
    float Freshness(const Point& point) const;
    void Clear() { points_.clear(); }

protected:
    void LateUpdate() override;

private:
    std::vector<Point> points_;
};
ENGINE_COMPONENT(TrailRenderer, time, width, color, minVertexDistance)

}  // namespace engine
