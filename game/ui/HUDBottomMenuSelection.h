#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Ui.h"
#include "game/ui/HudButton.h"
#include "game/ui/eHudBottomSelectionType.h"

// A tab of the bottom menu. A locked tab shows a lock and takes no clicks;
// selecting an unlocked tab deselects the others. The main map is always
// unlocked; the others once their stored flag says so.
class HUDBottomMenuSelection : public HudButton {
public:
    static inline engine::StaticEvent<HUDBottomMenuSelection*> OnMenuItemSelected{[](HUDBottomMenuSelection*) {}};
    // The enabled tabs.
    static inline std::vector<engine::Ref<HUDBottomMenuSelection>> allMenuItems;

    // Set by the content files.
    eHudBottomSelectionType menuType = eHudBottomSelectionType::MainMap;
    engine::Sprite _menuIconSprite;
    engine::Ref<engine::UiImage> _menuIcon;
    engine::Ref<engine::GameObject> _lockIcon;
    engine::Ref<engine::GameObject> _selectionIndicator;
    float selectedIconAlpha = 1.0f;
    float idleIconAlpha = 0.7f;

    bool isSelected = false;

    bool IsUnlocked() const;
    // Stores the flag and shows the tab unlocked.
    void Unlock();
    // Only an unlocked tab.
    void Select();

    void ButtonClicked() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void HandleMenuItemSelected(HUDBottomMenuSelection* item);
    void ShowLock();
    void UpdateLook();
};
ENGINE_COMPONENT(HUDBottomMenuSelection, m_ButtonType, m_HideOnPause, m_ScreenToShow, m_ScreenToHide, m_HudToShow,
                 m_HudToHide, useCustomButton, m_Button, menuType, _menuIconSprite, _menuIcon, _lockIcon,
                 _selectionIndicator, selectedIconAlpha, idleIconAlpha)
