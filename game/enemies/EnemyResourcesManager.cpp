/*
 * Keeps an enemy's worth in resources and XP, shows the resources on lines over its head and pays
 * everything out on death. The authored ResourcesToGive is copied into a working list, and the
 * display, the payout and the loot read that copy, so a change to the authored list counts only
 * after UpdateResources. Start remembers the initial XP and fills the copy, and stat changes heard
 * while the component is enabled restore one or the other. Death pays first, then spawns the
 * trail, the floating reward and the loot.
 */
#include "game/enemies/EnemyResourcesManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTweens.h"
#include "game/actors/PlayerStates.h"
#include "game/camera/FXController.h"
#include "game/core/EffectPool.h"
#include "game/economy/ResourcesManager.h"
#include "game/economy/UITools.h"
#include "game/enemies/ResourceItemAnimation.h"

namespace {

constexpr float kRewardRise = 1.0f;
constexpr float kRewardLineScale = 1.3f;
// The pop ends well inside the two seconds before the fade begins, so the two tweens do not
// overlap.
constexpr float kRewardPopTime = 0.5f;
constexpr float kRewardShownFor = 2.0f;
constexpr float kRewardFadeTime = 0.3f;
constexpr float kNearestLanding = 0.5f;

// Fills a line made of an image (first child) and a text (second child).
void FillLine(engine::GameObject& line, ResourceType type, const std::string& text) {
    engine::Transform& t = line.transform();
    if (engine::Transform* icon = t.GetChild(0)) {
        if (engine::UiImage* image = icon->gameObject().GetComponent<engine::UiImage>()) {
            image->sprite = ResourcesManager::GetIcon(type);
        }
    }
    if (engine::Transform* label = t.GetChild(1)) {
        if (engine::UiText* shown = label->gameObject().GetComponent<engine::UiText>()) shown->text = text;
    }
}

void RebuildAt(engine::GameObject& object) {
    if (engine::UiRect* rect = object.GetComponent<engine::UiRect>()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

}  // namespace

// Turns an amount into a number of items: rounded up, at least one and at most maxItems. With a
// maximum of 15, an amount of 0.2 gives 1 item, 7.3 gives 8 and 40 gives 15.
int EnemyResourcesManager::ItemsFor(float amount, int maxItems) {
    // The negated test also catches NaN, which fails every comparison and would otherwise reach
    // the integer cast.
    if (!(amount > 0.0f)) return 0;
    const float whole = std::ceil(amount);
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
    // not allow. A maximum of zero or less therefore still yields one item for a positive amount.
    return static_cast<int>(std::clamp(whole, 1.0f, static_cast<float>(std::max(maxItems, 1))));
}

void EnemyResourcesManager::Start() {
    const std::vector<engine::GameObject*> players = gameObject().scene().FindWithTag("Player");
    if (!players.empty()) _player = *players.front();
    // Must be kept before anything changes XPToGive, because UpdateRewards and the XP stat handler
    // put this value back.
    _initXP = XPToGive;
    // isUIVisible starts out true, so this call passes the early return in HideUI and really sets
    // the alpha to 0.
    HideUI();
    UpdateResources();
}

void EnemyResourcesManager::OnEnable() {
    // The flag pairs each subscription with one removal, so a repeated enable cannot make the
    // handler run twice per event.
    if (subscribed_) return;
    PlayerStates::OnStatChange += engine::Bind(this, &EnemyResourcesManager::HandleStatChange);
    subscribed_ = true;
}

void EnemyResourcesManager::OnDisable() {
    if (!subscribed_) return;
    PlayerStates::OnStatChange -= engine::Bind(this, &EnemyResourcesManager::HandleStatChange);
    subscribed_ = false;
}

void EnemyResourcesManager::HandleStatChange(eStat stat) {
    if (stat == eStat::ResourcesGain) UpdateResources();
    else if (stat == eStat::XP) XPToGive = _initXP;
}

// Restores the resources and the XP together, where HandleStatChange does one per stat. It relies
// on Start having stored _initXP, which is 0 until then.
void EnemyResourcesManager::UpdateRewards() {
    UpdateResources();
    XPToGive = _initXP;
}

void EnemyResourcesManager::UpdateResources() {
    // Replaces the whole list instead of adjusting it, so repeated refreshes do not add up.
    _calculatedResources = ResourcesToGive;
    UpdateResourcesUI();
}

// Packs the positive amounts into the lines from the top. Amounts of 0, 5 and 3 put 5 on the first
// line and 3 on the second, and the remaining lines are switched off. Stocks beyond the last line
// are not displayed but are still paid out.
void EnemyResourcesManager::UpdateResourcesUI() {
    std::size_t line = 0;
    for (const ResourceStock& stock : _calculatedResources) {
        if (!(stock.amount > 0.0f)) continue;
        if (line >= resourcesUIObjects.size()) break;
        engine::GameObject* shown = resourcesUIObjects[line++].get();
        if (!shown) continue;
        shown->SetActive(true);
        FillLine(*shown, stock.type, UITools::ConvertDecimalValue(stock.amount));
        // The new text can change the line's size, so the line is laid out before the parent that
        // arranges it.
        RebuildAt(*shown);
        if (engine::Transform* parent = shown->transform().parent()) RebuildAt(parent->gameObject());
    }
    for (; line < resourcesUIObjects.size(); ++line) {
        if (engine::GameObject* spare = resourcesUIObjects[line].get()) spare->SetActive(false);
    }
}

void EnemyResourcesManager::SetDisplayAlpha(float alpha) {
    engine::GameObject* canvas = _canvas.get();
    if (!canvas) return;
    if (engine::CanvasGroup* group = canvas->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

void EnemyResourcesManager::ShowUI() {
    if (isUIVisible) return;
    isUIVisible = true;
    SetDisplayAlpha(1.0f);
}

void EnemyResourcesManager::HideUI() {
    if (!isUIVisible) return;
    isUIVisible = false;
    SetDisplayAlpha(0.0f);
}

// Nothing here records that the payout happened, so the caller must call this once per death; a
// second call would pay again.
void EnemyResourcesManager::Death() {
    TransferXpToPlayer();
    TransferResourcesToPlayer();
    TransferCargoToPlayer();
    ShowFloatingReward();
    ThrowLoot();
}

void EnemyResourcesManager::TransferXpToPlayer() { ResourcesManager::AddResources(ResourceType::XP, XPToGive); }

void EnemyResourcesManager::TransferResourcesToPlayer() {
    for (const ResourceStock& stock : _calculatedResources) ResourcesManager::AddResources(stock.type, stock.amount);
}

void EnemyResourcesManager::TransferCargoToPlayer() {
    engine::GameObject* trail =
        EffectPool::Spawn(cargoTrailFX, transform().position(), engine::IdentityQuat(), 0.0f);
    if (!trail) return;
    if (FXController* fx = trail->GetComponent<FXController>()) {
        // Set on each spawn, so the trail does not depend on what the effect carried before.
        fx->cargoTransported = 0.0f;
        fx->playerTransform = _player;
    } else {
        // A trail without a controller has nothing to steer it to the player, so it goes straight
        // back to the pool.
        EffectPool::Retire(*trail);
    }
}

// "+XP" rising over the body, popping in, then fading out.
void EnemyResourcesManager::ShowFloatingReward() {
    // 2 s shown plus 0.3 s of fading makes 2.3 s, the lifetime given to both the holder and its
    // line, so they last until the fade ends.
    const float life = kRewardShownFor + kRewardFadeTime;
    engine::GameObject* holder =
        EffectPool::Spawn(_resourceContainerHolder, transform().position(), engine::IdentityQuat(), life);
    if (!holder) return;
    engine::CanvasGroup* group = holder->GetComponent<engine::CanvasGroup>();
    // The fade at the end leaves the alpha at 0, so a reused holder would be invisible without
    // this.
    if (group) group->alpha = 1.0f;
    engine::Transform* content = holder->transform().GetChild(0);
    if (!content) return;
    // A lent holder comes back with its content where the last lending left it.
    content->SetLocalPosition(engine::kUp * kRewardRise);
    if (XPToGive > 0.0f) {
        if (engine::GameObject* line =
                EffectPool::Spawn(_resourceContainer, content->position(), engine::IdentityQuat(), life, content)) {
            FillLine(*line, ResourceType::XP, "+" + UITools::ConvertDecimalValue(XPToGive));
            if (engine::Transform* label = line->transform().GetChild(1)) {
                if (engine::UiText* text = label->gameObject().GetComponent<engine::UiText>()) {
                    text->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
                }
            }
            // Has to come before the pop loop, which reads the current scale as its target: the
            // line grows from 0 to 1.3, not to 1.
            line->transform().SetLocalScale(engine::Vec3(kRewardLineScale));
        }
    }
    for (engine::Transform* child : content->children()) {
        // Read before the scale is zeroed, or the tween would have 0 as its end value.
        const engine::Vec3 own = child->localScale();
        child->SetLocalScale(engine::Vec3(0.0f));
        engine::Tweens::Scale(*child, own, kRewardPopTime).SetEase(engine::Ease::OutBounce);
    }
    if (group) engine::Tweens::Fade(*group, 0.0f, kRewardFadeTime).SetDelay(kRewardShownFor);
}

// Scatters items around the body, one batch per resource, each in a random horizontal direction.
// This is display only, as the amounts were already added by TransferResourcesToPlayer.
void EnemyResourcesManager::ThrowLoot() {
    const engine::Vec3 at = transform().position();
    for (const ResourceStock& stock : _calculatedResources) {
        const int count = ItemsFor(stock.amount, maxResourceItemsPerType);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* item = EffectPool::Spawn(resourceItemTemplate, at, engine::IdentityQuat(), 0.0f);
            // All items share one template, so a failed spawn ends the whole throw, not just this
            // resource.
            if (!item) return;
            // Degrees become radians for cos and sin: a draw of 90 gives about 1.571 and a
            // direction along +z.
            const float angle = engine::Random::Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
            // The max keeps the range from being inverted when explosionRadius is below 0.5; every
            // item then lands at 0.5.
            const float distance = engine::Random::Range(kNearestLanding, std::max(explosionRadius, kNearestLanding));
            ResourceItemAnimation* animation = item->GetComponent<ResourceItemAnimation>();
            if (!animation) {
                EffectPool::Retire(*item);
                continue;
            }
            animation->Play(stock.type, engine::Vec3(std::cos(angle), 0.0f, std::sin(angle)), distance);
        }
    }
}
