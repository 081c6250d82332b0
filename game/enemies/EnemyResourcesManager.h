#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"
#include "game/actors/eStat.h"
#include "game/enemies/ResourceStock.h"

// What an enemy is worth: shown over its head, paid out when it dies, with a
// burst of loot items, a trail to the player and a floating reward.
class EnemyResourcesManager : public engine::Component {
public:
    std::vector<ResourceStock> ResourcesToGive;
    float XPToGive = 0.0f;

    engine::TemplateRef cargoTrailFX;
    float explosionRadius = 3.0f;  // farthest a loot item lands
    engine::TemplateRef resourceItemTemplate;
    int maxResourceItemsPerType = 15;

    engine::Ref<engine::GameObject> _canvas;  // the display over the head; its canvas group is faded
    engine::TemplateRef _resourceContainer;   // one reward line: an image, then a text
    engine::TemplateRef _resourceContainerHolder;  // the floating reward shown on death
    engine::Ref<engine::GameObject> _cargoUIContainerHolder;
    engine::Ref<engine::GameObject> _resourcesUIContainerHolder;
    // The display lines over the head: each an image as first child and a text as second.
    std::vector<engine::Ref<engine::GameObject>> resourcesUIObjects;

    bool isUIVisible = true;

    // Loot items thrown for `amount` of one resource.
    static int ItemsFor(float amount, int maxItems);

    const std::vector<ResourceStock>& CalculatedResources() const { return _calculatedResources; }

    void UpdateResources();
    void UpdateResourcesUI();
    void ShowUI();
    void HideUI();
    // Pays the worth out and throws the loot.
    void Death();
    void UpdateRewards();
    void TransferXpToPlayer();
    void TransferResourcesToPlayer();
    void TransferCargoToPlayer();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleStatChange(eStat stat);
    void SetDisplayAlpha(float alpha);
    void ShowFloatingReward();
    void ThrowLoot();

    std::vector<ResourceStock> _calculatedResources;
    engine::Ref<engine::GameObject> _player;
    float _initXP = 0.0f;
    bool subscribed_ = false;
};
ENGINE_COMPONENT(EnemyResourcesManager, ResourcesToGive, XPToGive, cargoTrailFX, explosionRadius, resourceItemTemplate,
                 maxResourceItemsPerType, _canvas, _resourceContainer, _resourceContainerHolder,
                 _cargoUIContainerHolder, _resourcesUIContainerHolder, resourcesUIObjects)
