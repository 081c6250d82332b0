/*
 * Turns a shown count and a level per trap type into the state of the trap objects in the scene. A
 * command looks up the type's entry, checks the request and hands it to ChangeActiveCount or
 * ChangeLevel, which update the entry, the traps and the stored settings before raising the event.
 * RegisterTrap and UnregisterTrap edit the trap lists, and UpdateTrapCounts then brings the totals
 * back in line. Whatever clamps a shown count relies on those totals, so a list edit must be
 * followed by UpdateTrapCounts.
 */
#include "game/traps/TrapManager.h"

#include <algorithm>

#include "engine/core/Enum.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"

namespace {

// Nothing listens to the registry's events in the game itself, so they are
// raised only for a subscriber.
template <class Event, class... Args>
void RaiseTrapEvent(const Event& event, Args... args) {
    if (!event.IsEmpty()) event.Raise(args...);
}

// Compares by object, so registering or finding a trap twice can't give it two places in the
// activation order.
bool ListsTrap(const TrapTypeData& data, const TrapController* trap) {
    return std::any_of(data.traps.begin(), data.traps.end(),
                       [trap](const engine::Ref<TrapController>& listed) { return listed.get() == trap; });
}

}  // namespace

// ---- queries

TrapTypeData* TrapManager::GetTrapTypeData(TrapType type) {
    // The first entry of a type wins. The pointer leads into trapTypeList, so it goes stale if
    // that vector grows or shrinks.
    for (TrapTypeData& data : trapTypeList) {
        if (data.trapType == type) return &data;
    }
    return nullptr;
}

const TrapTypeData* TrapManager::GetTrapTypeData(TrapType type) const {
    return const_cast<TrapManager*>(this)->GetTrapTypeData(type);
}

int TrapManager::GetActiveTrapCount(TrapType type) const {
    const TrapTypeData* data = GetTrapTypeData(type);
    return data ? data->activeTrapCount : 0;
}

int TrapManager::GetTotalTrapCount(TrapType type) const {
    const TrapTypeData* data = GetTrapTypeData(type);
    return data ? data->totalTrapCount : 0;
}

int TrapManager::GetTrapLevel(TrapType type) const {
    const TrapTypeData* data = GetTrapTypeData(type);
    return data ? data->trapLevel : 1;
}

bool TrapManager::HasActiveTrap(TrapType type) const { return GetActiveTrapCount(type) > 0; }

bool TrapManager::AreAllTrapsActive(TrapType type) const {
    const TrapTypeData* data = GetTrapTypeData(type);
    return data && data->activeTrapCount >= data->totalTrapCount;
}

std::vector<TrapController*> TrapManager::GetTrapsOfType(TrapType type) const {
    std::vector<TrapController*> traps;
    if (const TrapTypeData* data = GetTrapTypeData(type)) {
        for (const engine::Ref<TrapController>& trap : data->traps) {
            if (TrapController* live = trap.get()) traps.push_back(live);
        }
    }
    return traps;
}

std::vector<TrapController*> TrapManager::GetActiveTrapsOfType(TrapType type) const {
    std::vector<TrapController*> traps = GetTrapsOfType(type);
    std::erase_if(traps, [](const TrapController* trap) { return !trap->gameObject().activeInHierarchy(); });
    return traps;
}

// ---- counts

bool TrapManager::ActivateOneTrap(TrapType type) {
    TrapTypeData* data = GetTrapTypeData(type);
    if (!data || data->activeTrapCount >= data->totalTrapCount) return false;
    ChangeActiveCount(*data, data->activeTrapCount + 1);
    return true;
}

bool TrapManager::DeactivateOneTrap(TrapType type) {
    TrapTypeData* data = GetTrapTypeData(type);
    if (!data || data->activeTrapCount <= 0) return false;
    ChangeActiveCount(*data, data->activeTrapCount - 1);
    return true;
}

void TrapManager::SetActiveTrapCount(TrapType type, int count) {
    TrapTypeData* data = GetTrapTypeData(type);
    if (!data) return;
    // With 3 traps a request for 7 becomes 3 and one for -2 becomes 0. If that is already the
    // count, nothing is saved or announced.
    count = std::clamp(count, 0, data->totalTrapCount);
    if (count == data->activeTrapCount) return;
    ChangeActiveCount(*data, count);
}

void TrapManager::ChangeActiveCount(TrapTypeData& data, int count) {
    data.activeTrapCount = count;
    ApplyTrapState(data);
    data.SaveToStoredSettings();
    RaiseTrapEvent(OnTrapCountChanged, data.trapType, data.activeTrapCount, data.totalTrapCount);
}

// ---- levels

bool TrapManager::UpgradeTrapType(TrapType type) {
    TrapTypeData* data = GetTrapTypeData(type);
    // A type with no listed traps keeps its level, so it can't be upgraded ahead of its first
    // trap.
    if (!data || data->totalTrapCount == 0) return false;
    ChangeLevel(*data, data->trapLevel + 1);
    return true;
}

void TrapManager::UpgradeAllTraps() {
    for (TrapTypeData& data : trapTypeList) {
        if (data.totalTrapCount > 0) ChangeLevel(data, data.trapLevel + 1);
    }
}

bool TrapManager::ResetTrapTypeLevel(TrapType type) {
    TrapTypeData* data = GetTrapTypeData(type);
    if (!data || data->totalTrapCount == 0) return false;
    ChangeLevel(*data, 1);
    return true;
}

void TrapManager::ResetAllTrapsLevel() {
    for (TrapTypeData& data : trapTypeList) {
        if (data.totalTrapCount > 0) ChangeLevel(data, 1);
    }
}

void TrapManager::SetTrapTypeLevel(TrapType type, int level) {
    TrapTypeData* data = GetTrapTypeData(type);
    if (!data || data->totalTrapCount == 0) return;
    ChangeLevel(*data, std::max(level, 1));
}

void TrapManager::ChangeLevel(TrapTypeData& data, int level) {
    data.trapLevel = level;
    data.SaveToStoredSettings();
    // Hidden traps are raised too, so they come up at the right level when shown later. After a
    // drop from 3 to 1, traps at 3 stay there until the level passes 3.
    for (const engine::Ref<TrapController>& trap : data.traps) ApplyLevelToTrap(trap.get(), level);
    RaiseTrapEvent(OnTrapLevelChanged, data.trapType, data.trapLevel);
}

void TrapManager::ApplyTrapLevels() {
    for (TrapTypeData& data : trapTypeList) {
        for (const engine::Ref<TrapController>& trap : data.traps) ApplyLevelToTrap(trap.get(), data.trapLevel);
    }
}

// A live trap is only ever raised: a lower level changes what is saved and
// what traps registered later get.
void TrapManager::ApplyLevelToTrap(TrapController* trap, int level) {
    if (!trap || trap->isBeingUpgraded) return;
    // The base values must be in place before the first upgrade: once a trap counts as upgraded,
    // InitializeTrap no longer applies them.
    trap->ForceInitializeOnly();
    const int current = trap->currentTrapLevel;
    if (level <= current) return;
    // One call per missing level, since each adds a single upgrade: from 1 to 3 is two calls. The
    // start level was copied because currentTrapLevel grows with every call.
    for (int step = current; step < level; ++step) trap->ImproveTrapBasedOnType();
    // Health takes the target level in one go, as it works from the configured maximum and not the
    // last one: 100 at level 3 gives 400. This also repairs the trap fully.
    if (TrapHealth* health = trap->GetComponent<TrapHealth>()) health->UpgradeHealth(level);
}

// ---- shown traps

void TrapManager::ApplyTrapStates() {
    for (TrapTypeData& data : trapTypeList) ApplyTrapState(data);
}

void TrapManager::ApplyTrapState(TrapType type) {
    if (TrapTypeData* data = GetTrapTypeData(type)) ApplyTrapState(*data);
}

void TrapManager::ApplyTrapState(TrapTypeData& data) {
    for (std::size_t i = 0; i < data.traps.size(); ++i) {
        TrapController* trap = data.traps[i].get();
        if (!trap) continue;
        // The place in the list decides, and a trap that is gone still holds its place until
        // UpdateTrapCounts drops it.
        ShowTrap(*trap, static_cast<int>(i) < data.activeTrapCount);
    }
}

void TrapManager::ShowTrap(TrapController& trap, bool shown) {
    engine::GameObject& object = trap.gameObject();
    // Compares the trap's own switch, not the hierarchy's, so a hide request still works under an
    // inactive parent. An unchanged trap raises no event.
    if (object.activeSelf() == shown) return;
    object.SetActive(shown);
    RaiseTrapEvent(OnIndividualTrapStateChanged, &trap, shown);
}

void TrapManager::TemporarilyDisableActiveTrapType(TrapType type, float duration) {
    for (TrapController* trap : GetActiveTrapsOfType(type)) trap->TemporarilyDisable(duration);
}

void TrapManager::SetActiveTrapTypeFireRate(TrapType type, float fireRate) {
    for (TrapController* trap : GetActiveTrapsOfType(type)) trap->SetFireRate(fireRate);
}

void TrapManager::RepairAllTraps() {
    for (const TrapTypeData& data : trapTypeList) {
        if (data.totalTrapCount <= 0) continue;
        for (const engine::Ref<TrapController>& trap : data.traps) {
            TrapController* live = trap.get();
            if (!live) continue;
            if (TrapHealth* health = live->GetComponent<TrapHealth>()) health->RepairFully();
        }
    }
}

// ---- the lists

void TrapManager::RegisterTrap(TrapController* trap) {
    if (!trap) return;
    const TrapType type = trap->trapType;
    if (TrapTypeData* data = GetTrapTypeData(type); data && !ListsTrap(*data, trap)) data->traps.emplace_back(trap);
    UpdateTrapCounts();
    ApplyLevelToTrap(trap, GetTrapLevel(type));
    // Hidden until the shown count is applied again.
    ShowTrap(*trap, false);
    RaiseTrapEvent(OnTrapCountChanged, type, GetActiveTrapCount(type), GetTotalTrapCount(type));
}

void TrapManager::UnregisterTrap(TrapController* trap) {
    if (!trap) return;
    TrapTypeData* data = GetTrapTypeData(trap->trapType);
    if (!data) return;
    const bool wasShown = trap->gameObject().activeInHierarchy();
    const auto removed = std::erase_if(
        data->traps, [trap](const engine::Ref<TrapController>& listed) { return listed.get() == trap; });
    // Only a trap the list held counts towards the shown ones.
    if (removed > 0 && wasShown && data->activeTrapCount > 0) {
        // Taking one off keeps the shown traps equal to the first N: with 3 of 5 shown, removing
        // the second leaves 2 of 4, and those two already lead the list. Without it the count
        // would cover a hidden trap.
        --data->activeTrapCount;
        data->SaveToStoredSettings();
    }
    UpdateTrapCounts();
    RaiseTrapEvent(OnTrapCountChanged, data->trapType, data->activeTrapCount, data->totalTrapCount);
}

// The order the scene search returns becomes the activation order. Only lists and counts are
// rebuilt; ApplyTrapStates and ApplyTrapLevels must follow for the traps to match them.
void TrapManager::FindAllTrapsInScene() {
    ClearAllTrapLists();
    for (TrapController* trap : gameObject().scene().FindAll<TrapController>()) {
        TrapTypeData* data = GetTrapTypeData(trap->trapType);
        if (data && !ListsTrap(*data, trap)) data->traps.emplace_back(trap);
    }
    UpdateTrapCounts();
}

void TrapManager::ClearAllTrapLists() {
    // Totals and shown counts stay as they are until UpdateTrapCounts runs, which lets
    // FindAllTrapsInScene refill the lists without losing the shown counts.
    for (TrapTypeData& data : trapTypeList) data.traps.clear();
}

void TrapManager::ClearTrapStoredSettings() {
    engine::StoredSettings::Batch together;
    for (const TrapTypeData& data : trapTypeList) data.ClearStoredSettings();
}

void TrapManager::UpdateTrapCounts() {
    for (TrapTypeData& data : trapTypeList) {
        // Dead references go first, so the total counts live traps only and the clamp uses the new
        // total. The clamped count is not saved here.
        std::erase_if(data.traps, [](const engine::Ref<TrapController>& trap) { return !trap; });
        data.totalTrapCount = static_cast<int>(data.traps.size());
        data.activeTrapCount = std::clamp(data.activeTrapCount, 0, data.totalTrapCount);
        RaiseTrapEvent(OnTrapCountChanged, data.trapType, data.activeTrapCount, data.totalTrapCount);
    }
}

// The stored count may be above what the scene holds; it is clamped here and
// written back only by the next change.
void TrapManager::LoadTrapStatesFromStoredSettings() {
    for (TrapTypeData& data : trapTypeList) {
        data.LoadFromStoredSettings();
        // Needs up-to-date totals: with a total still at 0, a stored count of 3 would load as 0.
        data.activeTrapCount = std::clamp(data.activeTrapCount, 0, data.totalTrapCount);
        data.trapLevel = std::max(data.trapLevel, 1);
    }
}

// ---- debug

void TrapManager::DebugActivateAllTraps() {
    for (TrapType type : engine::EnumValues<TrapType>()) {
        if (GetTrapTypeData(type)) SetActiveTrapCount(type, GetTotalTrapCount(type));
    }
}

void TrapManager::DebugDeactivateAllTraps() {
    for (TrapType type : engine::EnumValues<TrapType>()) SetActiveTrapCount(type, 0);
}

// ---- lifecycle

void TrapManager::Start() {
    Singleton::Start();
    // Order matters: totals first, because loading clamps to them, then loading, because both
    // apply steps use the loaded counts and levels.
    UpdateTrapCounts();
    LoadTrapStatesFromStoredSettings();
    ApplyTrapStates();
    ApplyTrapLevels();
}

void TrapManager::OnEnable() {
    Singleton::OnEnable();
    if (m_IsDestroyed) return;
    RoomManager::OnRoomEnter += engine::Bind(this, &TrapManager::HandleRoomEnter);
}

void TrapManager::OnDisable() {
    // The event is static and can outlive this component, so the handler has to come off here. The
    // binding names the same object and method as the one added in OnEnable.
    RoomManager::OnRoomEnter -= engine::Bind(this, &TrapManager::HandleRoomEnter);
    Singleton::OnDisable();
}

// Every trap starts each room at full health.
void TrapManager::HandleRoomEnter(RoomData*) { RepairAllTraps(); }
