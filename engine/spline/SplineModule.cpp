/*
 * Describes the spline module in one static record, built on the first call, whose callback
 * registers the curve and decorator component types.
 */
#include "engine/spline/SplineModule.h"

#include <memory>

#include "engine/spline/PathCurve.h"
#include "engine/spline/PathDecorator.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ReflectFields.h"

namespace engine {

namespace {

void RegisterOnce() {
    RegisterTypes<PathCurve, PathDecorator>();
}

}  // namespace

const EngineModule& SplineModule() {
    static const EngineModule module{"spline", &RegisterOnce, nullptr};
    return module;
}

}  // namespace engine
