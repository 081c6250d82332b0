/*
 * Activates every direct child of its object each time the component is enabled.
 */
#include "game/actors/ArmoryPickups.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void ArmoryPickups::OnEnable() {
    for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(true);
}
