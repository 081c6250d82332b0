#pragma once

#include <string>

#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"
#include "game/flow/eSounds.h"

// The description of one resource. Its amount is not kept here but in the
// stored settings under "ResourceAmount" + name.
struct ResourcesTypes {
    engine::Sprite icon;
    std::string name;  // the ResourceType value name: "Coins", "Gems", "XP"
    engine::TemplateRef resourceObject;
    bool customAddBtn = false;
    engine::Sprite AddBtn;
    eSounds SoundFX = eSounds::Collectible2;

    float amount() const;
    void SetAmount(float value) const;

private:
    const std::string& amountKey() const;
    mutable std::string keyName_;
    mutable std::string amountKey_;
};
ENGINE_RECORD(ResourcesTypes, icon, name, resourceObject, customAddBtn, AddBtn, SoundFX)
