/*
 * Keeps one room marker on the path map in step with its room's stored completion flag.
 * SetRoomData fills the display and queues a delayed check; after that, OnRoomCompleted or a check
 * on re-enabling hides the marker and shows the burst. destroyed_ stays set once the room is found
 * completed, which stops further checks and bursts.
 */
#include "game/level/RoomController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ComponentExtensions.h"
#include "game/flow/DataManager.h"
#include "game/level/RoomData.h"
#include "game/level/RoomDefinition.h"
#include "game/level/RoomManager.h"

engine::Color RoomController::DifficultyColor(eDifficulty difficulty) {
    switch (difficulty) {
        case eDifficulty::Easy: return {0.0f, 1.0f, 0.0f, 1.0f};
        case eDifficulty::Medium: return {0.0f, 1.0f, 1.0f, 1.0f};
        case eDifficulty::Hard: return {1.0f, 0.64f, 0.0f, 1.0f};
        case eDifficulty::VeryHard: return {0.6f, 0.0f, 0.0f, 1.0f};
        case eDifficulty::Extreme: return {1.0f, 0.0f, 1.0f, 1.0f};
        case eDifficulty::Impossible: return {1.0f, 0.0f, 0.0f, 1.0f};
    }
    // Reached only by a value that matches no case above, which shows white.
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

void RoomController::SetRoomData(RoomData* room) {
    room_ = room;
    if (room) {
        // The stored flag can outlast the manager's memory of it. Handing the room over lets the
        // manager clear the flag when another room becomes current.
        if (room->isCurrentRoom()) {
            if (RoomManager* rooms = RoomManager::Existing()) rooms->SetPreviousCurrentRoom(room);
        }
        room->SetRoomPosition(transform().position());
    }
    // This must come before SetUpDisplay, which sets destroyed_ for a completed room and would
    // make the check return without queuing anything.
    CheckCompletion(true);
    SetUpDisplay();
    initialised_ = true;
}

void RoomController::SetUpDisplay() {
    RoomData* room = room_.get();
    if (!room) return;
    engine::Billboard* icon = roomIcon.get();
    const RoomDefinition* definition = DataManager::GetRoomDefinition();
    if (icon && definition) icon->sprite = engine::Sprite(definition->GetRoomIcon(room->roomType).path());
    if (room->IsCombatRoom() && showDifficulty) {
        ComponentExtensions::SetActive(diffultyPanel, true);
        if (engine::UiText* text = diffultyText.get()) {
            text->text = std::string(engine::EnumName(room->roomDifficulty));
            text->color = DifficultyColor(room->roomDifficulty);
        }
    }
    if (room->isRoomCompleted()) {
        ComponentExtensions::SetActive(roomUI, false);
        ComponentExtensions::SetActive(roomObject, false);
        destroyed_ = true;
    }
}

void RoomController::OnEnable() {
    RoomManager::OnRoomCompleted += engine::Bind(this, &RoomController::HandleRoomCompleted);
    ComponentExtensions::SetActive(roomExplosionFX, false);
    // Catches a completion whose event was missed while this component was disabled. Before the
    // first SetRoomData there is nothing to check.
    if (initialised_) CheckCompletion(false);
}

void RoomController::OnDisable() {
    RoomManager::OnRoomCompleted -= engine::Bind(this, &RoomController::HandleRoomCompleted);
}

void RoomController::CheckCompletion(bool initialisation) {
    if (!room_ || destroyed_) return;
    // The delayed call holds a Ref, so it does nothing if the controller is gone when the delay
    // ends.
    const engine::Ref<RoomController> self(*this);
    ComponentExtensions::Invoke(
        *this,
        [self, initialisation] {
            if (RoomController* controller = self.get()) controller->ApplyCompletion(initialisation);
        },
        kCompletionCheckDelay);
}

void RoomController::ApplyCompletion(bool initialisation) {
    RoomData* room = room_.get();
    if (!room) return;
    const bool completed = room->isRoomCompleted();
    ComponentExtensions::SetActive(roomUI, !completed);
    ComponentExtensions::SetActive(roomObject, !completed);
    if (!completed || initialisation) ComponentExtensions::SetActive(roomExplosionFX, false);
    // A completion found after set-up gets the burst and moves the current-room mark; one already
    // there at set-up is only hidden.
    if (completed && !initialisation) {
        ComponentExtensions::SetActive(roomExplosionFX, true);
        RoomManager* rooms = RoomManager::Existing();
        // The old mark is cleared before this room is set and remembered. In the reverse order the
        // manager would clear the flag of this very room.
        if (rooms) rooms->SetPreviousRoomNotCurrent();
        room->setIsCurrentRoom(true);
        if (rooms) rooms->SetPreviousCurrentRoom(room);
    }
    if (completed) destroyed_ = true;
}

void RoomController::HandleRoomCompleted(RoomData* room) {
    if (!room || room != room_.get() || destroyed_) return;
    ComponentExtensions::SetActive(roomUI, false);
    ComponentExtensions::SetActive(roomObject, false);
    ComponentExtensions::SetActive(roomExplosionFX, true);
    destroyed_ = true;
}
