/*
 * Gives the ConstantForce on the same object a one-time push along its relative y axis; with world
 * gravity y at -10, floating sets +10.
 */
#include "game/core/GravityModifier.h"

#include "engine/physics/ConstantForce.h"
#include "engine/physics/Physics.h"

namespace TolvarLibrary::Tools::Physics {

void GravityModifier::Start() {
    if (isFloating) gravityFactor = -engine::Physics::gravity().y;
    auto* force = GetComponent<engine::ConstantForce>();
    if (!force) return;
    force->relativeForce = engine::Vec3(0.0f, gravityFactor, 0.0f);
}

}  // namespace TolvarLibrary::Tools::Physics
