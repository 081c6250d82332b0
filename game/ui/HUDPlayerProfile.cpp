#include "game/ui/HUDPlayerProfile.h"

#include <string>

#include "game/economy/NumericFormat.h"
#include "game/economy/ResourcesManager.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameData.h"
#include "game/ui/UIManager.h"

void HUDPlayerProfile::OnEnable() {
    HudBase::OnEnable();
    ResourcesManager::OnXpChange += engine::Bind(this, &HUDPlayerProfile::HandleXpChange);
}

void HUDPlayerProfile::OnDisable() {
    HudBase::OnDisable();
    ResourcesManager::OnXpChange -= engine::Bind(this, &HUDPlayerProfile::HandleXpChange);
}

void HUDPlayerProfile::Start() { Refresh(); }

void HUDPlayerProfile::ResetStat() {
    if (GameData* data = DataManager::GetGameData()) data->SetCurrentLevel(0);
    ResourcesManager::SetAmount(ResourceType::XP, 0.0f);
    Refresh();
}

void HUDPlayerProfile::HandleXpChange() {
    // A change announced while levelling up is read by the level-up's own refresh.
    if (!levellingUp) Refresh();
}

void HUDPlayerProfile::Refresh() {
    const GameData* data = DataManager::GetGameData();
    currentLevel = data ? data->CurrentLevel() : 0;
    currentXP = ResourcesManager::AvailableAmount(ResourceType::XP);
    xpNeeded = data ? static_cast<float>(data->GetXpForLevel(currentLevel + 1)) : 0.0f;
    // A level without a positive threshold (the table's end, or bad data) is never left.
    if (xpNeeded > 0.0f && currentXP >= xpNeeded) {
        LevelUp();
        return;  // the level-up's refresh has shown the new values
    }
    Show();
}

void HUDPlayerProfile::LevelUp() {
    GameData* data = DataManager::GetGameData();
    if (!data) return;
    const bool outer = levellingUp;
    levellingUp = true;
    data->SetCurrentLevel(currentLevel + 1);
    ResourcesManager::SetAmount(ResourceType::XP, 0.0f);  // what lay above the threshold is lost
    OnLevelChange();
    Refresh();
    levellingUp = outer;
    if (UIManager* ui = UIManager::Existing()) ui->ShowScreen(eScreen::PerkSelectionScreen, false);
}

void HUDPlayerProfile::Show() {
    if (xpSlider) xpSlider->SetValue(xpNeeded > 0.0f ? currentXP / xpNeeded : 0.0f);
    if (xpNeededText)
        xpNeededText->text = NumericFormat::Format(currentXP, "") + "/" + NumericFormat::Format(xpNeeded, "");
    if (currentLevelText) currentLevelText->text = "Level " + std::to_string(currentLevel + 1);
}
