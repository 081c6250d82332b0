/*
 * Checks that sound and haptic requests made through the game's managers reach the engine's
 * devices, or are held back by the player's switches. The tests build an engine, add the managers
 * as components, make requests and then read the device's history, which keeps the plays in order.
 * The switches are changed through StorageManager, and a blocked request shows up as a record that
 * is missing from the history.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/audio/Haptics.h"
#include "game/flow/HapticManager.h"
#include "game/flow/SoundManager.h"
#include "game/flow/StorageManager.h"

namespace {

struct SoundScene {
    engine::Engine engine;
    SoundManager* sounds = nullptr;

    SoundScene() {
        auto& object = engine.scene().CreateObject("SoundManager");
        auto& source = object.AddComponent<engine::AudioSource>();
        sounds = &object.AddComponent<SoundManager>();
        sounds->MusicSource = &source;
        // Shoot gets an entry with volume 0.3, which a call without a scale uses; Explosion is
        // left out on purpose for the test of a missing entry.
        sounds->SoundEffects.Set(eSounds::Shoot, {engine::AudioClip("sounds/Shoot.wav"), 0.3f});
        engine.scene().CreateObject("StorageManager").AddComponent<StorageManager>();
    }
    // Returned by value, so a caller holds a snapshot and must ask again after further sounds.
    std::vector<engine::AudioDevice::Played> played() { return engine.Get<engine::AudioDevice>().history(); }
};

TEST(SoundManager, PlaysTheTablesSoundsAtTheirVolumeOrTheGivenScale) {
    SoundScene s;
    s.sounds->PlaySoundFX(eSounds::Shoot);
    s.sounds->PlaySoundFX(eSounds::Shoot, 0.9f);
    s.sounds->PlaySoundFX(eSounds::Explosion);  // not in the table
    s.sounds->PlaySoundFXCustom(engine::AudioClip("sounds/Buy.wav"), 0.6f);
    // Four requests leave three records: the one for Explosion is dropped without an error or a
    // gap, so the Buy clip lands at index 2.
    ASSERT_EQ(s.played().size(), 3u);
    EXPECT_EQ(s.played()[0].clip, "sounds/Shoot.wav");
    EXPECT_FLOAT_EQ(s.played()[0].volume, 0.3f);
    // The given scale replaces the table's 0.3; multiplied, the two would give 0.27.
    EXPECT_FLOAT_EQ(s.played()[1].volume, 0.9f);
    EXPECT_EQ(s.played()[2].clip, "sounds/Buy.wav");
    EXPECT_EQ(s.sounds->soundNames.size(), 21u) << "the labels are filled with every name";
}

TEST(SoundManager, WithSoundOffNothingPlays) {
    SoundScene s;
    StorageManager::Instance()->SetSoundOn(false);
    s.sounds->PlaySoundFX(eSounds::Shoot);
    s.sounds->PlaySoundFX(eSounds::Shoot, 1.0f);
    s.sounds->PlaySoundFXCustom(engine::AudioClip("sounds/Buy.wav"), 1.0f);
    EXPECT_TRUE(s.played().empty());
}

TEST(HapticManager, PlaysPatternsOnlyWhileHapticsAreOnAndNeverOnAGamepad) {
    engine::Engine engine;
    engine.scene().CreateObject("StorageManager").AddComponent<StorageManager>();
    HapticManager::Haptic(HapticPattern::HeavyImpact);
    ASSERT_EQ(engine.Get<engine::HapticsDevice>().history().size(), 1u);
    EXPECT_EQ(engine.Get<engine::HapticsDevice>().history()[0].pattern, "HeavyImpact");
    EXPECT_FALSE(engine.Get<engine::HapticsDevice>().history()[0].gamepadAllowed);
    StorageManager::Instance()->SetHapticsOn(false);
    HapticManager::Haptic(HapticPattern::Success);
    // Still the one record from before the switch went off.
    EXPECT_EQ(engine.Get<engine::HapticsDevice>().history().size(), 1u);
}

}  // namespace
