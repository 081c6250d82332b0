/*
 * Finds a resource's description by its type and reads or changes its amount. The type is turned
 * into its enum name, which is matched against the names in Ressources, and the other methods
 * reach the entry through Find. When there is no entry, queries give a neutral answer and changes
 * are dropped. The amounts go through the entry's own amount and SetAmount, so the entry can be
 * const while its stock changes.
 */
#include "game/economy/ResourcesData.h"

#include <algorithm>

#include "engine/core/Enum.h"

// The index is the place in the list, which need not equal the enum's number. The first entry with
// the name wins, and -1 means that the value has no name or the list has no such entry.
int ResourcesData::GetResourceIndexFromType(ResourceType type) const {
    const std::string* name = engine::EnumInfoOf<ResourceType>().NameOf(static_cast<long long>(type));
    if (!name) return -1;
    for (std::size_t i = 0; i < Ressources.size(); ++i) {
        if (Ressources[i].name == *name) return static_cast<int>(i);
    }
    return -1;
}

const ResourcesTypes* ResourcesData::Find(ResourceType type) const {
    const int index = GetResourceIndexFromType(type);
    // Points into the vector, so it must not be held across a change to Ressources.
    return index < 0 ? nullptr : &Ressources[static_cast<std::size_t>(index)];
}

void ResourcesData::AddResources(ResourceType type, float amount) {
    if (const ResourcesTypes* resource = Find(type)) resource->SetAmount(resource->amount() + amount);
}

void ResourcesData::RemoveResources(ResourceType type, int amount) {
    const ResourcesTypes* resource = Find(type);
    // An amount equal to the stock is allowed and leaves 0.
    if (!resource || !AreResourcesAvailable(type, amount)) return;
    resource->SetAmount(resource->amount() - static_cast<float>(amount));
}

void ResourcesData::SetAmount(ResourceType type, float amount) {
    if (const ResourcesTypes* resource = Find(type)) resource->SetAmount(amount);
}

bool ResourcesData::AreResourcesAvailable(ResourceType type, int amount) const {
    // An undescribed type has 0 in stock, so a request for 0 of it still succeeds.
    return static_cast<float>(amount) <= AvailableAmount(type);
}

bool ResourcesData::CheckMultipleResourcesAvailable(const std::map<ResourceType, float>& request) const {
    // An empty request is met, as all_of is true for no entries.
    return std::all_of(request.begin(), request.end(),
                       [this](const auto& wanted) { return wanted.second <= AvailableAmount(wanted.first); });
}

float ResourcesData::AvailableAmount(ResourceType type) const {
    const ResourcesTypes* resource = Find(type);
    return resource ? resource->amount() : 0.0f;
}

float ResourcesData::MissingResources(ResourceType type, int amount) const {
    // Wanting 50 with 20 in stock gives 30; wanting 20 with 50 in stock gives 0, not -30.
    return std::max(0.0f, static_cast<float>(amount) - AvailableAmount(type));
}

engine::Sprite ResourcesData::GetIcon(ResourceType type) const {
    const ResourcesTypes* resource = Find(type);
    return resource ? resource->icon : engine::Sprite();
}

engine::Sprite ResourcesData::GetAddBtn(ResourceType type) const {
    const ResourcesTypes* resource = Find(type);
    return resource ? resource->AddBtn : engine::Sprite();
}

eSounds ResourcesData::GetSoundFx(ResourceType type) const {
    const ResourcesTypes* resource = Find(type);
    // The fallback is the same sound a new ResourcesTypes starts with.
    return resource ? resource->SoundFX : eSounds::Collectible2;
}

bool ResourcesData::HasCustomAddBtn(ResourceType type) const {
    const ResourcesTypes* resource = Find(type);
    return resource && resource->customAddBtn;
}

engine::TemplateRef ResourcesData::GetResourceObject(ResourceType type) const {
    const ResourcesTypes* resource = Find(type);
    return resource ? resource->resourceObject : engine::TemplateRef();
}

bool ResourcesData::HasResourceObject(ResourceType type) const { return static_cast<bool>(GetResourceObject(type)); }
