/*
 * Drives a light's colour, intensity and range through one set of templates. Start and Update
 * bundle an aspect's component fields into a Channel, whose reference members let StartChannel,
 * Tick and TakeStep write the running state back to the component. Start must run first, since it
 * finds the light and loads the first pair of values; an aspect whose list is too short is
 * switched off there, and Update then skips it.
 */
#include "game/core/LightParameter.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace TolvarLibrary::Tools::Lights {

namespace {

// One cycled aspect of the light: its switch, list, step time and running state.
template <class T>
struct Channel {
    bool& modify;
    std::vector<T>& values;
    float stepTime;
    float& countTime;
    T& a;
    T& b;
    int& index;
    const char* noun;  // as the messages name the aspect
};

Channel<engine::Color> ColorChannel(LightParameter& p) {
    return {p.modifyColor, p.colors, p.timeColor, p.countTimeColor, p.colorA, p.colorB, p.colorIndex, "couleur"};
}

Channel<float> IntensityChannel(LightParameter& p) {
    return {p.modifyIntensity, p.intensities, p.timeIntensity,  p.countTimeIntensity,
            p.intensityA,      p.intensityB,  p.intensityIndex, "intensité"};
}

Channel<float> RangeChannel(LightParameter& p) {
    return {p.modifyRange, p.ranges, p.timeRange, p.countTimeRange, p.rangeA, p.rangeB, p.rangeIndex, "range"};
}

// b + k (a - b)
float Blend(float b, float a, float k) { return b + k * (a - b); }

engine::Color Blend(const engine::Color& b, const engine::Color& a, float k) {
    return {Blend(b.r, a.r, k), Blend(b.g, a.g, k), Blend(b.b, a.b, k), Blend(b.a, a.a, k)};
}

// Moves to the next pair of neighbours of the list, wrapping at its end.
template <class T>
void TakeStep(Channel<T> c) {
    const int count = static_cast<int>(c.values.size());
    if (count == 0) return;
    // Covers an index left outside the list, for instance after the list has shrunk.
    if (c.index < 0 || c.index >= count) c.index = 0;
    c.a = c.values[c.index];
    // The index ends on the entry stored in b, so the next step starts where this one finished:
    // with three entries the pairs run 0-1, 1-2, 2-0.
    c.index = c.index == count - 1 ? 0 : c.index + 1;
    c.b = c.values[c.index];
}

template <class T>
void SwitchOff(Channel<T> c, const std::string& lightName, bool noneSelected) {
    if (noneSelected) {
        engine::Log::Error("Lampe (", lightName, ") : Aucune ", c.noun, " sélectionnée");
    } else {
        engine::Log::Error("Lampe (", lightName, ") : Une seule ", c.noun, " est sélectionnée");
    }
    c.modify = false;
}

template <class T>
void StartChannel(Channel<T> c, T& lightValue, bool selectedIsFirst, const std::string& lightName) {
    if (!c.modify) return;
    c.countTime = c.stepTime;
    if (selectedIsFirst) {
        // The light's own value counts as one entry, so a single listed value is enough here,
        // while the other branch needs two.
        if (c.values.empty()) return SwitchOff(c, lightName, false);
        c.values.insert(c.values.begin(), lightValue);
    } else {
        if (c.values.size() < 2) return SwitchOff(c, lightName, c.values.empty());
        lightValue = c.values.front();
    }
    TakeStep(c);
}

// This frame's value, then the clock moves on. A zero step time steps every frame.
template <class T>
T Tick(Channel<T> c, float deltaTime) {
    // The clock counts down, so k falls from 1 to 0 and the value moves from a to b: with 0.5 of 2
    // seconds left, k is 0.25, a quarter a and three quarters b. The clamp holds it at b once the
    // clock is below zero.
    const float k = c.stepTime > 0.0f ? std::clamp(c.countTime / c.stepTime, 0.0f, 1.0f) : 0.0f;
    const T value = Blend(c.b, c.a, k);
    if (c.countTime > 0.0f) {
        c.countTime -= deltaTime;
    } else {
        TakeStep(c);
        // Time overrun past the step is dropped; the next step begins with a full clock.
        c.countTime = c.stepTime;
    }
    return value;
}

}  // namespace

void LightParameter::Start() {
    lightComponent = GetComponent<engine::Light>();
    engine::Light* light = lightComponent.get();
    if (!light) return;
    const std::string& name = gameObject().name();
    if (modifyColor) colorIndex = 0;
    StartChannel(ColorChannel(*this), light->color, selectedIsFirst, name);
    StartChannel(IntensityChannel(*this), light->intensity, selectedIsFirst, name);
    StartChannel(RangeChannel(*this), light->range, selectedIsFirst, name);
}

void LightParameter::Update() {
    engine::Light* light = lightComponent.get();
    if (!light) return;
    const float deltaTime = engine::Time::Delta();
    if (modifyColor) light->color = Tick(ColorChannel(*this), deltaTime);
    if (modifyIntensity) light->intensity = Tick(IntensityChannel(*this), deltaTime);
    if (modifyRange) light->range = Tick(RangeChannel(*this), deltaTime);
}

}  // namespace TolvarLibrary::Tools::Lights
