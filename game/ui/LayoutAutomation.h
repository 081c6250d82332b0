#pragma once

#include "engine/scene/Reflect.h"

// What the screen-space canvases show now and what is wrong with their layout,
// for the state dump's "layout"; null without a running engine.
engine::Json UiLayoutSection();
