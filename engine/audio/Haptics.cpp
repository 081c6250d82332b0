/*
 * Records each non-empty pattern with its frame, then hands it to the device's Output; the static
 * entry goes through the current engine's device and does nothing when there is none.
 */
#include "engine/audio/Haptics.h"


#include "engine/runtime/Engine.h"

namespace engine {

void HapticsDevice::Play(const std::string& pattern, bool allowGamepadRumble, std::uint64_t frame) {
    if (pattern.empty()) return;
    Played& slot = history_.Next();
    slot.pattern.assign(pattern);
    // Kept as asked, so the history also lists patterns that a gamepad was not allowed to play.
    slot.gamepadAllowed = allowGamepadRumble;
    slot.frame = frame;
    Output(pattern, allowGamepadRumble);
}

void Haptics::Play(const std::string& pattern, bool allowGamepadRumble) {
    Engine* engine = Engine::CurrentOrNull();
    if (HapticsDevice* device = engine ? engine->Find<HapticsDevice>() : nullptr)
        device->Play(pattern, allowGamepadRumble, engine->time().frame);
}

}  // namespace engine
