/*
 * Redraws the image from IsOn() on enable and after a flip, so the picture follows the stored
 * setting and not a copy kept here.
 */
#include "game/ui/StoredSwitch.h"

void StoredSwitch::OnEnable() {
    if (!m_Button) m_Button = GetComponent<engine::Button>();
    UpdateSprite();
    if (engine::Button* button = m_Button.get()) button->onClick += engine::Bind(this, &StoredSwitch::Toggle);
}

void StoredSwitch::OnDisable() {
    if (engine::Button* button = m_Button.get()) button->onClick.Clear();
}

void StoredSwitch::Toggle() {
    Flip();
    UpdateSprite();
}

void StoredSwitch::UpdateSprite() {
    if (engine::UiImage* image = m_ButtonSprite.get()) image->sprite = IsOn() ? m_OnSprite : m_OffSprite;
}
