/*
 * Hands the engine's modules to the registry in a fixed order, runtime first and nav last, so a
 * new module belongs after those it builds on.
 */
#include "engine/Modules.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/EngineModule.h"
#include "engine/spline/SplineModule.h"
#include "engine/ui/UiModule.h"

namespace engine {

void RegisterStandardModules() {
    RegisterModule(RuntimeModule());
    RegisterModule(PhysicsModule());
    RegisterModule(AnimModule());
    RegisterModule(UiModule());
    RegisterModule(RenderModule());
    RegisterModule(AudioModule());
    RegisterModule(SplineModule());
    RegisterModule(NavModule());
}

}  // namespace engine
