#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialAsset.h"
#include "engine/scene/Reflect.h"

namespace engine {

// The scene's view: where it looks from (its object), how wide, and the sky
// and fog behind and around what it sees. A sky material, when set, gives
// the sky its colours ("_SkyTop", "_SkyHorizon"); a colour it lacks stays the
// camera's own.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 400.0f;
    Color skyTop{0.36f, 0.58f, 0.86f, 1.0f};
    Color skyHorizon{0.78f, 0.86f, 0.93f, 1.0f};
    AssetRef<MaterialAsset> skyMaterial;
    bool fog = true;
    Color fogColor{0.78f, 0.86f, 0.93f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 220.0f;

    // The sky's colours after the sky material.
    Color SkyTop() const;
    Color SkyHorizon() const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    // The first active camera of the running engine's scene, or null.
    static Camera* Main();
};
ENGINE_COMPONENT(Camera, fieldOfView, nearClip, farClip, skyTop, skyHorizon, skyMaterial, fog, fogColor, fogStart, fogEnd)

// Sunlight: shines along its object's forward axis.
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.45f, 0.52f, 1.0f};
    float range = 10.0f;  // reach of a point light; the directional sun ignores it
};
ENGINE_COMPONENT(Light, color, intensity, ambient, range)

// Full-screen effects over the picture, each 0 (off) to 1.
class PostProcessVolume : public Component {
public:
    float vignette = 0.0f;
    float chromaticAberration = 0.0f;
    float lensDistortion = 0.0f;
};
ENGINE_COMPONENT(PostProcessVolume, vignette, chromaticAberration, lensDistortion)

}  // namespace engine
