/*
 * Checks what the audio and haptics devices are asked to play, what reaches the output and how
 * long it is remembered. A device that records its output stands in for a real one, so the volume
 * heard can be compared with the volume kept in the history. The history is bounded by a number of
 * entries, while the state dump is bounded by time and lists only the last second.
 */
#include <gtest/gtest.h>

#include <string>

#include <vector>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/audio/Haptics.h"

namespace {

// Keeps what reached the output.
class HeardDevice : public engine::AudioDevice {
public:
    std::vector<std::pair<std::string, float>> heard;

protected:
    void Output(const engine::AudioClip& clip, float volume, std::optional<engine::Vec3>) override {
        heard.emplace_back(clip.path(), volume);
    }
};

// The device pointer must be declared before the engine. Building the engine runs the lambda that
// sets it, and if it came later its own nullptr initialiser would wipe the value.
struct Listening {
    HeardDevice* device = nullptr;
    engine::Engine engine{[this] {
        engine::EngineOptions options;
        auto heard = std::make_unique<HeardDevice>();
        // The plain pointer is taken before ownership moves into the options. It is valid for as
        // long as the engine keeps the device.
        device = heard.get();
        options.devices.push_back(std::move(heard));
        return options;
    }()};
};

TEST(Audio, OneShotsPlayAtTheSourceVolumeTimesTheScaleAndTheListenerVolume) {
    Listening l;
    auto& source = l.engine.scene().CreateObject("Music").AddComponent<engine::AudioSource>();
    source.volume = 0.5f;
    // Heard at 0.5 * 0.8 = 0.4. The next shot gives no scale and is heard at the source's 0.5.
    source.PlayOneShot(engine::AudioClip("sounds/Shoot.wav"), 0.8f);
    source.PlayOneShot(engine::AudioClip("sounds/Shoot.wav"));  // overlapping: both play
    // Set after the first two shots, so only the explosion is halved, from 1.0 to 0.5.
    engine::Audio::SetListenerVolume(0.5f);
    engine::Audio::PlayClipAtPoint(engine::AudioClip("sounds/Explosion.wav"), {1, 2, 3}, 1.0f);
    source.PlayOneShot(engine::AudioClip());  // nothing to play
    ASSERT_EQ(l.device->heard.size(), 3u);
    EXPECT_FLOAT_EQ(l.device->heard[0].second, 0.4f);
    EXPECT_FLOAT_EQ(l.device->heard[1].second, 0.5f);
    EXPECT_EQ(l.device->heard[2].first, "sounds/Explosion.wav");
    EXPECT_FLOAT_EQ(l.device->heard[2].second, 0.5f) << "the listener's volume scales what is heard";
    EXPECT_FLOAT_EQ(l.device->history()[2].volume, 1.0f) << "the history keeps the volume asked for";
    ASSERT_TRUE(l.device->history()[2].at.has_value());
    EXPECT_EQ(*l.device->history()[2].at, (engine::Vec3{1, 2, 3}));
}

TEST(Audio, TheStateDumpListsTheLastSecondsSoundsAndTheHistoryStaysShort) {
    engine::Engine engine;
    auto& source = engine.scene().CreateObject("Music").AddComponent<engine::AudioSource>();
    source.PlayOneShot(engine::AudioClip("sounds/Old.wav"));
    // 90 frames are 1.5 s, which puts the old sound outside the dump's last second.
    engine.RunFrames(90);
    source.PlayOneShot(engine::AudioClip("sounds/New.wav"));
    const engine::Json audio = engine::Automation::Dump()["audio"];
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0]["clip"], "sounds/New.wav");
    // The last sound is number 99, so the kHistory entries that are kept begin at number 100 -
    // kHistory.
    for (int i = 0; i < 100; ++i) source.PlayOneShot(engine::AudioClip("sounds/Many" + std::to_string(i) + ".wav"));
    const auto history = engine.Get<engine::AudioDevice>().history();
    ASSERT_EQ(history.size(), engine::AudioDevice::kHistory);
    EXPECT_EQ(history.front().clip, "sounds/Many" + std::to_string(100 - engine::AudioDevice::kHistory) + ".wav")
        << "the oldest kept first";
    EXPECT_EQ(history.back().clip, "sounds/Many99.wav");
}

TEST(Haptics, PatternsAreRecordedWithWhetherAGamepadMayRumble) {
    engine::Engine engine;
    engine::Haptics::Play("HeavyImpact", false);
    // An empty pattern is not recorded, which is why three calls leave two entries.
    engine::Haptics::Play("");
    engine.RunFrames(70);
    engine::Haptics::Play("Success");
    ASSERT_EQ(engine.Get<engine::HapticsDevice>().history().size(), 2u);
    // The first pattern is still there after 70 frames: age alone does not remove an entry from
    // the history.
    EXPECT_FALSE(engine.Get<engine::HapticsDevice>().history()[0].gamepadAllowed);
    for (int i = 0; i < 100; ++i) engine::Haptics::Play("Pattern" + std::to_string(i));
    const auto history = engine.Get<engine::HapticsDevice>().history();
    ASSERT_EQ(history.size(), engine::HapticsDevice::kHistory);
    EXPECT_EQ(history.front().pattern, "Pattern" + std::to_string(100 - engine::HapticsDevice::kHistory));
    EXPECT_EQ(history.back().pattern, "Pattern99");
    // Longer than a second, so the hundred patterns drop out of the dump while the history is
    // still full of them.
    engine.RunFrames(70);
    engine::Haptics::Play("Success");
    const engine::Json haptics = engine::Automation::Dump()["haptics"];
    ASSERT_EQ(haptics.size(), 1u) << "only the last second's patterns";
    EXPECT_EQ(haptics[0]["pattern"], "Success");
}

}  // namespace
