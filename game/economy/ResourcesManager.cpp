/*
 * Serves as the static front to the ResourcesData asset, which is fetched when the manager awakes
 * and held in a static reference. Each static method defined here takes the asset from Data() and
 * forwards the call, or gives a neutral answer when there is none. Methods that change an amount
 * store it first and raise their events afterwards, so a listener that reads the stock sees the
 * new value.
 */
#include "game/economy/ResourcesManager.h"

#include <algorithm>

#include "engine/runtime/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "game/flow/DataManager.h"
#include "game/flow/StoredKeys.h"

void ResourcesManager::OnAwakeEvent() { resourcesData = DataManager::GetResourcesData(); }

void ResourcesManager::AddResources(ResourceType type, float amount) {
    ResourcesData* data = Data();
    if (!data) return;
    const std::string* name = engine::EnumInfoOf<ResourceType>().NameOf(static_cast<long long>(type));
    if (name) {
        const std::string unlocked = StoredKeys::ResourceUnlocked(*name);
        // The mark is written only if its key is absent, so it is set the first time a resource is
        // added and left alone later.
        if (!engine::StoredSettings::HasKey(unlocked)) engine::StoredSettings::SetInt(unlocked, 1);
    }
    data->AddResources(type, amount);
    // XP raises both events, this one first, so a listener to both is called twice for one gain.
    if (type == ResourceType::XP) OnXpChange();
    OnCurrencyChange(type);
}

void ResourcesManager::RemoveResources(ResourceType type, int amount) {
    ResourcesData* data = Data();
    // The data object makes the same check but returns nothing. Testing here as well keeps a
    // refused spend from being announced as a change.
    if (!data || !data->AreResourcesAvailable(type, amount)) return;
    data->RemoveResources(type, amount);
    OnCurrencyChange(type);
}

void ResourcesManager::SetAmount(ResourceType type, float amount) {
    ResourcesData* data = Data();
    if (!data) return;
    data->SetAmount(type, amount);
    // Setting XP this way raises only the currency event, not OnXpChange.
    OnCurrencyChange(type);
}

bool ResourcesManager::AreResourcesAvailable(ResourceType type, int amount) {
    const ResourcesData* data = Data();
    return data && data->AreResourcesAvailable(type, amount);
}

bool ResourcesManager::CheckMultipleResourcesAvailable(const std::map<ResourceType, float>& request) {
    // Asking for nothing succeeds even before the asset exists; without this line the null test
    // below would answer false.
    if (request.empty()) return true;
    const ResourcesData* data = Data();
    return data && data->CheckMultipleResourcesAvailable(request);
}

float ResourcesManager::AvailableAmount(ResourceType type) {
    const ResourcesData* data = Data();
    return data ? data->AvailableAmount(type) : 0.0f;
}

float ResourcesManager::MissingResources(ResourceType type, int amount) {
    const ResourcesData* data = Data();
    // With no asset the stock counts as 0, so the whole amount is missing, and a negative amount
    // gives 0.
    return data ? data->MissingResources(type, amount) : static_cast<float>(std::max(amount, 0));
}

engine::Sprite ResourcesManager::GetIcon(ResourceType type) {
    const ResourcesData* data = Data();
    return data ? data->GetIcon(type) : engine::Sprite();
}

engine::Sprite ResourcesManager::GetAddBtn(ResourceType type) {
    const ResourcesData* data = Data();
    return data ? data->GetAddBtn(type) : engine::Sprite();
}

eSounds ResourcesManager::GetSoundFx(ResourceType type) {
    const ResourcesData* data = Data();
    return data ? data->GetSoundFx(type) : eSounds::Collectible2;
}

bool ResourcesManager::HasCustomAddBtn(ResourceType type) {
    const ResourcesData* data = Data();
    return data && data->HasCustomAddBtn(type);
}

engine::TemplateRef ResourcesManager::GetResourceObject(ResourceType type) {
    const ResourcesData* data = Data();
    return data ? data->GetResourceObject(type) : engine::TemplateRef();
}

bool ResourcesManager::HasResourceObject(ResourceType type) {
    const ResourcesData* data = Data();
    return data && data->HasResourceObject(type);
}

// The first entry for the type decides. If its object is gone the result is null, not the default;
// the default is used only when no entry has the type, and callers must expect null from it too.
engine::Transform* ResourcesManager::GetResourceUITargetTransform(ResourceType type) const {
    for (const RectResourcePos& entry : resourceRectPos) {
        if (entry.type != type) continue;
        engine::GameObject* target = entry.Transform.get();
        return target ? &target->transform() : nullptr;
    }
    engine::GameObject* fallback = defaultRectPos.get();
    return fallback ? &fallback->transform() : nullptr;
}
