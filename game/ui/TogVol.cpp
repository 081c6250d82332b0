#include "game/ui/TogVol.h"

#include "engine/audio/Audio.h"
#include "game/flow/StorageManager.h"

namespace {

bool SoundIsOn() {
    const StorageManager* storage = StorageManager::Instance();
    return storage && storage->SoundOn();
}

void ApplyListenerVolume() { engine::Audio::SetListenerVolume(SoundIsOn() ? 1.0f : 0.0f); }

}  // namespace

void TogVol::OnEnable() {
    if (!m_Button) m_Button = GetComponent<engine::Button>();
    UpdateSprite();
    ApplyListenerVolume();
    if (engine::Button* button = m_Button.get()) button->onClick += engine::Bind(this, &TogVol::Toggle);
}

void TogVol::OnDisable() {
    if (engine::Button* button = m_Button.get()) button->onClick.Clear();
}

void TogVol::Toggle() {
    FlipSound();
    UpdateSprite();
}

void TogVol::UpdateSprite() {
    if (engine::UiImage* image = m_ButtonSprite.get()) image->sprite = SoundIsOn() ? m_OnSprite : m_OffSprite;
}

void TogVol::FlipSound() {
    if (StorageManager* storage = StorageManager::Instance()) storage->SetSoundOn(!storage->SoundOn());
    ApplyListenerVolume();
}
