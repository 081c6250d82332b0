/*
 * Numbers component classes upwards from 0, so IsKindOf can use a number directly as an index into
 * its table.
 */
#include "engine/scene/ComponentType.h"

namespace engine {

ComponentTypeId NewComponentTypeId() {
    static ComponentTypeId next = 0;
    return next++;
}

}  // namespace engine
