#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

// Ends its object `lifetime` seconds of game time after it was switched on:
// a pooled copy goes back to its pool, anything else is destroyed. For
// effects that nobody who spawns them times out.
class TimedRemoval : public engine::Component {
public:
    float lifetime = 0.5f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0.0f;
    bool done_ = false;
};
ENGINE_COMPONENT(TimedRemoval, lifetime)
