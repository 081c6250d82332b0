#include "game/perks/PerksModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/perks/PerkFeedbackBanner.h"
#include "game/perks/PerkManager.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"

void RegisterPerksModule() {
    engine::RegisterTypes<PerksData, PerkManager, PerkSelectionScreen, PerkUICard, PerkFeedbackBanner>();
    RegisterPerkAutomation();
    RegisterPerkContentRules();
}
