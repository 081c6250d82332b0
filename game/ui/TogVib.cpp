#include "game/ui/TogVib.h"

#include "game/flow/StorageManager.h"

namespace {

bool HapticsAreOn() {
    const StorageManager* storage = StorageManager::Instance();
    return storage && storage->HapticsOn();
}

}  // namespace

void TogVib::OnEnable() {
    if (!m_Button) m_Button = GetComponent<engine::Button>();
    UpdateSprite();
    if (engine::Button* button = m_Button.get()) button->onClick += engine::Bind(this, &TogVib::Toggle);
}

void TogVib::OnDisable() {
    if (engine::Button* button = m_Button.get()) button->onClick.Clear();
}

void TogVib::Toggle() {
    FlipHaptics();
    UpdateSprite();
}

void TogVib::UpdateSprite() {
    if (engine::UiImage* image = m_ButtonSprite.get()) image->sprite = HapticsAreOn() ? m_OnSprite : m_OffSprite;
}

void TogVib::FlipHaptics() {
    if (StorageManager* storage = StorageManager::Instance()) storage->SetHapticsOn(!storage->HapticsOn());
}
