#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"

// The haptics switch: its image shows whether vibrations are on, a click flips them.
class TogVib : public engine::Component {
public:
    // Set by the content files; without a button, the one on this object.
    engine::Ref<engine::UiImage> m_ButtonSprite;
    engine::Ref<engine::Button> m_Button;
    engine::Sprite m_OnSprite;
    engine::Sprite m_OffSprite;

    // What a click does: flips the stored switch and shows it.
    void Toggle();
    void UpdateSprite();

    // Flips the stored switch, with or without a switch on screen.
    static void FlipHaptics();

protected:
    void OnEnable() override;
    // Takes away every click listener of its button, not only its own.
    void OnDisable() override;
};
ENGINE_COMPONENT(TogVib, m_ButtonSprite, m_Button, m_OnSprite, m_OffSprite)
