/*
 * Hooks the perks subsystem into the engine. One call registers its seven types, from the
 * catalogue to the chest, and three further calls then add the perk automation, the perk content
 * rules and the chest automation.
 */
#include "game/perks/PerksModule.h"

#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ReflectFields.h"
#include "engine/scene/Transform.h"
#include "game/perks/ChestSelect.h"
#include "game/perks/PerkChest.h"
#include "game/perks/PerkFeedbackBanner.h"
#include "game/perks/PerkManager.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"

void RegisterPerksModule() {
    engine::RegisterTypes<PerksData, PerkManager, PerkSelectionScreen, PerkUICard, PerkFeedbackBanner, PerkChest,
                          ChestSelect>();
    RegisterPerkAutomation();
    RegisterPerkContentRules();
    RegisterChestAutomation();
}
