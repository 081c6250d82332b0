#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"

// The sound switch: its image shows whether sound is on, a click flips it.
// The listener hears everything (volume 1) while sound is on, nothing (0) while off.
class TogVol : public engine::Component {
public:
    // Set by the content files; without a button, the one on this object.
    engine::Ref<engine::UiImage> m_ButtonSprite;
    engine::Ref<engine::Button> m_Button;
    engine::Sprite m_OnSprite;
    engine::Sprite m_OffSprite;

    // What a click does: flips the stored switch, sets the listener's volume and shows it.
    void Toggle();
    void UpdateSprite();

    // Flips the stored switch and sets the listener's volume, with or without a switch on screen.
    static void FlipSound();

protected:
    void OnEnable() override;
    // Takes away every click listener of its button, not only its own.
    void OnDisable() override;
};
ENGINE_COMPONENT(TogVol, m_ButtonSprite, m_Button, m_OnSprite, m_OffSprite)
