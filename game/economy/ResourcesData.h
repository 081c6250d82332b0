#pragma once

#include <map>
#include <vector>

#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "engine/core/Event.h"
#include "engine/scene/TemplateRef.h"
#include "game/economy/ResourceType.h"
#include "game/economy/ResourcesTypes.h"

// The game's resources: what each one is, and its amount in the stored
// settings. A type with no description has no amount: it reads 0 and
// changes nothing. These operations raise no events; ResourcesManager does.
class ResourcesData : public engine::DataAsset {
public:
    std::vector<ResourcesTypes> Ressources;
    ResourceType types = ResourceType::Coins;  // authored; not read

    static inline engine::StaticEvent<ResourceType, float> OnMoneyAmountChanged{[](ResourceType, float) {}};

    int GetResourceIndexFromType(ResourceType type) const;

    void AddResources(ResourceType type, float amount);
    // Does nothing when fewer than `amount` are there.
    void RemoveResources(ResourceType type, int amount);
    void SetAmount(ResourceType type, float amount);
    bool AreResourcesAvailable(ResourceType type, int amount) const;
    bool CheckMultipleResourcesAvailable(const std::map<ResourceType, float>& request) const;
    float AvailableAmount(ResourceType type) const;
    float MissingResources(ResourceType type, int amount) const;

    engine::Sprite GetIcon(ResourceType type) const;
    engine::Sprite GetAddBtn(ResourceType type) const;
    eSounds GetSoundFx(ResourceType type) const;
    bool HasCustomAddBtn(ResourceType type) const;
    engine::TemplateRef GetResourceObject(ResourceType type) const;
    bool HasResourceObject(ResourceType type) const;

    void MoneyAmountChanged(ResourceType type, float amount) { OnMoneyAmountChanged(type, amount); }

private:
    const ResourcesTypes* Find(ResourceType type) const;
};
ENGINE_ASSET(ResourcesData, Ressources, types)
