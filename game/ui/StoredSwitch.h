#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Media.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"

// A switch of one stored setting: its image shows whether the setting is on,
// a click flips it. The sound and haptics switches differ only in the setting.
class StoredSwitch : public engine::Component {
public:
    // Set by the content files; without a button, the one on this object.
    engine::Ref<engine::UiImage> m_ButtonSprite;
    engine::Ref<engine::Button> m_Button;
    engine::Sprite m_OnSprite;
    engine::Sprite m_OffSprite;

    // What a click does: flips the stored setting and shows it.
    void Toggle();
    void UpdateSprite();

    template <class Self, class Visitor>
    static void InheritedFields(Visitor& fields) {
        fields.Field("m_ButtonSprite", &StoredSwitch::m_ButtonSprite);
        fields.Field("m_Button", &StoredSwitch::m_Button);
        fields.Field("m_OnSprite", &StoredSwitch::m_OnSprite);
        fields.Field("m_OffSprite", &StoredSwitch::m_OffSprite);
    }

protected:
    void OnEnable() override;
    // Takes away every click listener of its button, not only its own.
    void OnDisable() override;

    virtual bool IsOn() const = 0;
    virtual void Flip() = 0;
};
