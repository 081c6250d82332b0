#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

// Shakes the pose of the virtual camera on its object with smooth noise.
// The profile (amplitudes per axis, base frequency) is authored; the gains
// scale it at run time, and the camera stays still while either gain is 0.
class CameraNoise : public Component {
public:
    Vec3 positionAmplitude{0.1f, 0.1f, 0.0f};  // metres per axis at gain 1
    Vec3 rotationAmplitude{0.5f, 0.5f, 0.3f};  // degrees per axis at gain 1
    float frequency = 10.0f;                   // noise cells per second at gain 1
    int seed = 0;

    float amplitudeGain = 0.0f;
    float frequencyGain = 0.0f;

    bool Shaking() const { return amplitudeGain > 0.0f && frequencyGain > 0.0f; }
    // The offsets now: zero unless shaking.
    Vec3 PositionOffset() const;
    Quat RotationOffset() const;

    // The noise of channel 0..5 at `phase`, in [-1, 1]; the same for the same seed.
    static float Sample(int seed, int channel, double phase);

protected:
    void Update() override;

private:
    double phase_ = 0.0;  // advances with game time, faster with the frequency gain
};
ENGINE_COMPONENT(CameraNoise, positionAmplitude, rotationAmplitude, frequency, seed, amplitudeGain, frequencyGain)

}  // namespace engine
