#pragma once

#include "engine/scene/Reflect.h"
#include "game/economy/UpgradeProperty.h"

// One entry of an upgrade container: which of its stats, and the property.
template <class PropertyType>
struct UpgradeDataProperties {
    PropertyType type{};
    UpgradeProperty property;
};

template <class PropertyType, class EngineVisitor_>
void EngineDescribe(UpgradeDataProperties<PropertyType>*, EngineVisitor_& visitor) {
    using Entry = UpgradeDataProperties<PropertyType>;
    visitor.template Begin<Entry>("UpgradeDataProperties", ::engine::TypeKind::Record);
    visitor.Field("type", &Entry::type);
    visitor.Field("property", &Entry::property);
}
