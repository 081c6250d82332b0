#pragma once

#include "engine/Component.h"
#include "engine/Reflect.h"

// Counts its hooks; the pool fixtures put one on every copy.
class PoolProbe : public engine::Component {
public:
    int awakes = 0;
    int enables = 0;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};
ENGINE_COMPONENT(PoolProbe)
