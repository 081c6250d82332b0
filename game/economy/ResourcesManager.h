#pragma once

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/core/Singleton.h"
#include "game/economy/ResourcesData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Where a resource's counter sits on screen, for loot flying to it.
struct RectResourcePos {
    ResourceType type = ResourceType::Coins;
    engine::Ref<engine::GameObject> Transform;
};
ENGINE_RECORD(RectResourcePos, type, Transform)

// The way the game adds, spends and asks for resources, announcing every
// change. Until the manager has been created in the scene there is no asset
// and every call does nothing (or answers 0).
class ResourcesManager : public Singleton<ResourcesManager> {
public:
    std::vector<RectResourcePos> resourceRectPos;
    engine::Ref<engine::GameObject> defaultRectPos;

    static inline engine::StaticEvent<ResourceType> OnCurrencyChange{[](ResourceType) {}};
    static inline engine::StaticEvent<> OnXpChange{[] {}};

    static void AddResources(ResourceType type, float amount);
    // All or nothing: a request larger than the stock is ignored.
    static void RemoveResources(ResourceType type, int amount);
    static void SetAmount(ResourceType type, float amount);
    static bool AreResourcesAvailable(ResourceType type, int amount);
    static bool CheckMultipleResourcesAvailable(const std::map<ResourceType, float>& request);
    static float AvailableAmount(ResourceType type);
    static float MissingResources(ResourceType type, int amount);

    static engine::Sprite GetIcon(ResourceType type);
    static engine::Sprite GetAddBtn(ResourceType type);
    static eSounds GetSoundFx(ResourceType type);
    static bool HasCustomAddBtn(ResourceType type);
    static engine::TemplateRef GetResourceObject(ResourceType type);
    static bool HasResourceObject(ResourceType type);

    static void UpdateText(ResourceType type) { OnCurrencyChange(type); }
    static void CurrencyChange(ResourceType type) { OnCurrencyChange(type); }

    // The counter of that resource, or the default one.
    engine::Transform* GetResourceUITargetTransform(ResourceType type) const;

    static ResourcesData* Data() { return resourcesData.get(); }

protected:
    void OnAwakeEvent() override;

private:
    static inline engine::AssetRef<ResourcesData> resourcesData;
};
ENGINE_COMPONENT(ResourcesManager, resourceRectPos, defaultRectPos)
