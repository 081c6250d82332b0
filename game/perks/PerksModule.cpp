#include "game/perks/PerksModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/perks/PerkManager.h"
#include "game/perks/PerksData.h"

void RegisterPerksModule() {
    engine::RegisterTypes<PerksData, PerkManager>();
    RegisterPerkAutomation();
    RegisterPerkContentRules();
}
