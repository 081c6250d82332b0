/*
 * Runs a small random world twice from one seed and compares text digests of the final state. Each
 * Wanderer draws random steps, waits and choices, and may create or destroy objects, so a single
 * differing draw spreads into names, positions and object order. RunWorld resets the shared
 * population count before building each world.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/runtime/Engine.h"

namespace {

// Wanders at random, now and then splits in two or dies: a busy little world
// whose state depends on every random draw, wait and creation order.
class Wanderer : public engine::Component {
public:
    // Static, so it is shared by every Wanderer and carries over between engines unless it is
    // reset. It also feeds into the names of new objects.
    static inline int population = 0;

protected:
    void Start() override {
        ++population;
        StartRoutine(Live());
    }
    void OnDestroy() override { --population; }
    void Update() override {
        const engine::Vec2 step = engine::Random::InsideUnitCircle() * engine::Time::Delta();
        transform().Translate({step.x, 0.0f, step.y});
    }

    engine::Routine Live() {
        for (;;) {
            co_await engine::WaitForSeconds(engine::Random::Range(0.05f, 0.5f));
            const float roll = engine::Random::Value();
            // A roll below 0.3 splits while fewer than 40 are counted, one above 0.9 dies unless
            // it is the only one counted, and anything between just waits again. A twin is counted
            // in its own Start, not here.
            if (roll < 0.3f && population < 40) {
                engine::GameObject& twin = engine::CreateObject(gameObject().name() + "." + std::to_string(population));
                twin.transform().SetPosition(transform().position());
                twin.AddComponent<Wanderer>();
            } else if (roll > 0.9f && population > 1) {
                engine::Destroy(gameObject());
                co_return;
            }
        }
    }
};

std::string RunWorld(std::uint64_t seed) {
    Wanderer::population = 0;
    engine::EngineOptions options;
    options.seed = seed;
    engine::Engine engine(std::move(options));
    engine.scene().CreateObject("w").AddComponent<Wanderer>();
    engine.RunFrames(600);

    std::ostringstream digest;
    // Nine significant digits are enough to tell any two different floats apart, so even a
    // last-bit drift shows up in the digest.
    digest.precision(9);
    for (const auto& object : engine.scene().objects()) {
        const engine::Vec3 p = object->transform().position();
        digest << object->name() << "@" << p.x << "," << p.z << ";";
    }
    return digest.str();
}

TEST(Determinism, TwoHeadlessRunsWithOneSeedAreTheSame) {
    const std::string first = RunWorld(1234);
    const std::string second = RunWorld(1234);
    EXPECT_EQ(first, second);
    // Each object writes one semicolon, so more than three means at least four objects are left.
    // This guards against two runs that match merely because nothing happened.
    EXPECT_GT(std::count(first.begin(), first.end(), ';'), 3) << "the world should have grown";
    EXPECT_NE(first, RunWorld(99)) << "another seed gives another run";
}

}  // namespace
