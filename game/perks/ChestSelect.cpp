/*
 * Swaps a closed chest for its open form; a step whose image or object is absent is skipped.
 */
#include "game/perks/ChestSelect.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Ui.h"

void ChestSelect::Chest() {
    // Only the image component is switched off; its object stays active.
    if (engine::UiImage* picture = GetComponent<engine::UiImage>()) picture->SetEnabled(false);
    if (engine::GameObject* opened = open.get()) opened->SetActive(true);
    if (engine::GameObject* sparkle = parti.get()) sparkle->SetActive(true);
}
