#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/core/Singleton.h"
#include "game/flow/GameStates.h"
#include "game/ui/HudBase.h"
#include "game/ui/eHud.h"

// Shows and hides the display elements by name.
class HudManager : public Singleton<HudManager> {
public:
    std::vector<engine::Ref<HudBase>> m_Screens;

    void ShowHUD(eHud hud);
    void HideHUD(eHud hud);
    // The first element of that name, or none.
    HudBase* GetHUD(eHud hud) const;
    template <class T>
    T* GetHUD(eHud hud) const {
        return dynamic_cast<T*>(GetHUD(hud));
    }
    GameStates GameState() const;
};
ENGINE_COMPONENT(HudManager, m_Screens)
