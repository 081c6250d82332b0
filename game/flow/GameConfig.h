/*
 * Groups the game's tuning values into nested reflected records under one shared asset, so content
 * can set them by name and code reads them through the single instance.
 */
#pragma once

#include "engine/scene/Reflect.h"
#include "game/core/SingletonDataAsset.h"

struct GameSettings {};
ENGINE_RECORD(GameSettings)

struct CharacterSettings {};
ENGINE_RECORD(CharacterSettings)

struct ShakeSetting {
    float shakeDuration = 0.3f;
    float shakeAmplitude = 0.5f;
    float shakeFrequency = 2.0f;
};
ENGINE_RECORD(ShakeSetting, shakeDuration, shakeAmplitude, shakeFrequency)

struct CameraZoomSetting {
    // Stays at 0 unless content sets it.
    float CameraZoomSpeed = 0.0f;
};
ENGINE_RECORD(CameraZoomSetting, CameraZoomSpeed)

struct CameraSettings {
    ::ShakeSetting ShakeSetting;
    ::CameraZoomSetting CameraZoomSetting;
};
ENGINE_RECORD(CameraSettings, ShakeSetting, CameraZoomSetting)

// Tuning that is not progress, reached through GameConfig::Instance().
class GameConfig : public SingletonDataAsset<GameConfig> {
public:
    ::GameSettings GameSettings;
    ::CharacterSettings CharacterSettings;
    ::CameraSettings CameraSettings;
};
// These are field names; the declarations above write the types with a leading :: because each
// field shares its type's name.
ENGINE_ASSET(GameConfig, GameSettings, CharacterSettings, CameraSettings)
