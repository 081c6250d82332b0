#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

namespace TolvarLibrary::Tools::Lights {

// Cycles the light on its object through lists of colours, intensities and
// ranges, each aspect on its own clock, blending from one entry to the next.
class LightParameter : public engine::Component {
public:
    // The light's own setting at start is the first entry of each list.
    bool selectedIsFirst = false;

    bool modifyColor = false;
    std::vector<engine::Color> colors;
    float timeColor = 1.0f;  // seconds per step

    bool modifyIntensity = false;
    std::vector<float> intensities;
    float timeIntensity = 1.0f;

    bool modifyRange = false;
    std::vector<float> ranges;
    float timeRange = 1.0f;

    // Running state: seconds left in the current step and its two ends.
    float countTimeColor = 0.0f;
    float countTimeIntensity = 0.0f;
    float countTimeRange = 0.0f;
    engine::Color colorA;
    engine::Color colorB;
    float intensityA = 0.0f;
    float intensityB = 0.0f;
    float rangeA = 0.0f;
    float rangeB = 0.0f;
    int colorIndex = 0;
    int intensityIndex = 0;
    int rangeIndex = 0;
    engine::Ref<engine::Light> lightComponent;

protected:
    void Start() override;
    void Update() override;
};

ENGINE_COMPONENT(LightParameter, selectedIsFirst, modifyColor, colors, timeColor, modifyIntensity, intensities,
                 timeIntensity, modifyRange, ranges, timeRange)

}  // namespace TolvarLibrary::Tools::Lights
