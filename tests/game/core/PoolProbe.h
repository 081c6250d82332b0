#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/ReflectFields.h"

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
inline const bool kPoolProbeRegistered = (engine::RegisterTypes<PoolProbe>(), true);
