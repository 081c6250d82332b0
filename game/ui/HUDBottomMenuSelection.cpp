/*
 * Keeps the bottom menu's tabs in step so that selecting one deselects the other enabled ones. A
 * click passes through the lock check to the base button's action and then to Select, which marks
 * this tab and raises the static event that the enabled tabs listen to. The lock state is read
 * from stored settings whenever it is needed, so no copy of it is held here.
 */
#include "game/ui/HUDBottomMenuSelection.h"

#include <algorithm>
#include <string>

#include "engine/runtime/StoredSettings.h"
#include "game/flow/StoredKeys.h"

namespace {

std::string MenuKey(eHudBottomSelectionType type) { return StoredKeys::MenuUnlocked(engine::EnumName(type)); }

}  // namespace

void HUDBottomMenuSelection::OnEnable() {
    HudButton::OnEnable();
    allMenuItems.push_back(this);
    OnMenuItemSelected += engine::Bind(this, &HUDBottomMenuSelection::HandleMenuItemSelected);
}

void HUDBottomMenuSelection::OnDisable() {
    HudButton::OnDisable();
    // Entries of tabs already gone go with it.
    std::erase_if(allMenuItems,
                  [this](const engine::Ref<HUDBottomMenuSelection>& item) { return !item || item.get() == this; });
    OnMenuItemSelected -= engine::Bind(this, &HUDBottomMenuSelection::HandleMenuItemSelected);
}

void HUDBottomMenuSelection::Start() {
    ShowLock();
    if (menuType == eHudBottomSelectionType::MainMap) Select();
    UpdateLook();
}

bool HUDBottomMenuSelection::IsUnlocked() const {
    // A flag that was never stored reads as 0, so such a tab counts as locked.
    return menuType == eHudBottomSelectionType::MainMap || engine::StoredSettings::GetInt(MenuKey(menuType), 0) == 1;
}

void HUDBottomMenuSelection::Unlock() {
    engine::StoredSettings::SetInt(MenuKey(menuType), 1);
    ShowLock();
}

void HUDBottomMenuSelection::ButtonClicked() {
    // Checked before the base call, so a click on a locked tab opens nothing and leaves its
    // one-time listeners waiting.
    if (!IsUnlocked()) return;
    HudButton::ButtonClicked();
    Select();
}

void HUDBottomMenuSelection::Select() {
    if (!IsUnlocked()) return;
    isSelected = true;
    UpdateLook();
    OnMenuItemSelected(this);
}

void HUDBottomMenuSelection::HandleMenuItemSelected(HUDBottomMenuSelection* item) {
    // The event also reaches the tab that raised it; without this check that tab would deselect
    // itself at once.
    if (item == this) return;
    isSelected = false;
    UpdateLook();
}

void HUDBottomMenuSelection::ShowLock() {
    const bool unlocked = IsUnlocked();
    if (engine::GameObject* lock = _lockIcon.get()) lock->SetActive(!unlocked);
    if (engine::UiImage* icon = _menuIcon.get()) {
        icon->SetEnabled(unlocked);
        if (unlocked) icon->sprite = _menuIconSprite;
    }
    if (engine::Button* button = m_Button.get()) button->interactable = unlocked;
}

void HUDBottomMenuSelection::UpdateLook() {
    if (engine::GameObject* indicator = _selectionIndicator.get()) indicator->SetActive(isSelected);
    if (engine::UiImage* icon = _menuIcon.get()) icon->color.a = isSelected ? selectedIconAlpha : idleIconAlpha;
}
