/*
 * Shows the room being played: its name, icon and panel, the enemies left in the wave, the repair
 * countdown and the wave banners. While open it listens to RoomManager's events; each handler
 * updates the stored room, wave or counters and then writes them to the widgets. The repair
 * countdown does more than display, since its end completes the room. Banners and countdown run on
 * over later frames, so their callbacks look the screen up again before touching it.
 */
#include "game/ui/GameScreen.h"

#include <cstdio>

#include "engine/anim/Easing.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiTweens.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/RoutineHost.h"
#include "game/core/TolvarTools.h"
#include "game/flow/DataManager.h"
#include "game/level/LevelManager.h"
#include "game/level/RoomDefinition.h"
#include "game/level/RoomManager.h"

using TolvarLibrary::Core::RoutineHost;
using TolvarLibrary::Core::TolvarTools;

namespace {

// Banner flight, in real seconds.
constexpr float kBannerStartScale = 5.0f;
constexpr float kBannerFadeIn = 0.2f;
constexpr float kBannerMoveIn = 0.5f;
constexpr float kBannerScaleIn = 0.6f;
constexpr float kBannerHold = 2.0f;
constexpr float kBannerShrinkTo = 0.8f;
constexpr float kBannerShrink = 0.15f;
constexpr float kBannerFadeOut = 0.3f;

void SetRoomText(const engine::Ref<engine::UiText>& text, std::string value) {
    if (engine::UiText* t = text.get()) t->text = std::move(value);
}

void SetRoomSlider(const engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.get()) s->SetValue(value);
}

// Shows one decimal, so 12.34 seconds reads "Repair Time: 12.3s".
std::string RepairTimeCaption(float secondsLeft) {
    char shown[48];
    std::snprintf(shown, sizeof shown, "Repair Time: %.1fs", static_cast<double>(secondsLeft));
    return shown;
}

// A banner's place is its rect's offset: x across, y down from its anchor.
engine::Vec3 BannerOffset(const engine::GameObject& banner) {
    if (const auto* rect = banner.GetComponent<engine::UiRect>()) return {rect->offset.x, rect->offset.y, 0.0f};
    return engine::Vec3(0.0f);
}

void PlaceBannerAt(engine::GameObject& banner, engine::Vec3 position) {
    if (auto* rect = banner.GetComponent<engine::UiRect>()) rect->offset = {position.x, position.y};
}

void IncludeBannerInLayout(engine::GameObject& banner, bool included) {
    if (auto* layout = banner.GetComponent<engine::LayoutElement>()) layout->ignoreLayout = !included;
}

}  // namespace

// Subscribes first, then asks LevelManager for the current room, so a room that started before the
// screen opened is shown as well.
void GameScreen::OpenScreen(const ScreenParameters&) {
    // A second opening would bind every handler again, and each kill would then count twice.
    if (isOpen) return;
    ScreenBaseGameState::OpenScreen({});
    isOpen = true;

    Subscribe();
    currentRoomManager = RoomManager::Existing();

    // Both banners use this one resting place, taken from the new-wave banner.
    if (engine::GameObject* banner = newWaveNotif.get()) originalPosition = BannerOffset(*banner);
    originalScale = engine::Vec3(1.0f);
    HideAllPanels();
    if (const LevelManager* level = LevelManager::Existing()) {
        currentRoomData = level->GetCurrentRoom();
        if (currentRoomData) UpdateRoomUI();
    }
}

void GameScreen::CloseScreen() {
    isOpen = false;
    ScreenBaseGameState::CloseScreen();
    Unsubscribe();
}

// The room events are static and outlive the screen, so a screen destroyed while still open has to
// remove its handlers here.
void GameScreen::OnDestroy() {
    if (isOpen) Unsubscribe();
    isOpen = false;
}

// Each binding here needs its match in Unsubscribe; one left behind would call a screen that is
// gone.
void GameScreen::Subscribe() {
    RoomManager::OnRoomStarted += engine::Bind(this, &GameScreen::HandleRoomStarted);
    RoomManager::OnRoomCompleted += engine::Bind(this, &GameScreen::HandleRoomCompleted);
    RoomManager::OnWaveStarted += engine::Bind(this, &GameScreen::HandleWaveStarted);
    RoomManager::OnWaveCompleted += engine::Bind(this, &GameScreen::HandleWaveCompleted);
    RoomManager::OnEnemyKilled += engine::Bind(this, &GameScreen::HandleEnemyKilled);
}

void GameScreen::Unsubscribe() {
    RoomManager::OnRoomStarted -= engine::Bind(this, &GameScreen::HandleRoomStarted);
    RoomManager::OnRoomCompleted -= engine::Bind(this, &GameScreen::HandleRoomCompleted);
    RoomManager::OnWaveStarted -= engine::Bind(this, &GameScreen::HandleWaveStarted);
    RoomManager::OnWaveCompleted -= engine::Bind(this, &GameScreen::HandleWaveCompleted);
    RoomManager::OnEnemyKilled -= engine::Bind(this, &GameScreen::HandleEnemyKilled);
}

void GameScreen::DebugRefreshRoom() {
    if (const LevelManager* level = LevelManager::Existing()) currentRoomData = level->GetCurrentRoom();
    UpdateRoomUI();
}

// Counts a kill only while the display still has an enemy of that type left. It changes the
// display through the usual handler and touches no enemy.
void GameScreen::DebugKillEnemy(EnemyType type) {
    const int left = type == EnemyType::Boss    ? bossEnemiesLeft
                     : type == EnemyType::Elite ? eliteEnemiesLeft
                     : type == EnemyType::Normal ? normalEnemiesLeft
                                                 : 0;
    if (left > 0) HandleEnemyKilled(type);
}

void GameScreen::DebugRecountWave() {
    CountWaveEnemies();
}

// Names the first active panel in the order listed, or gives an empty string when none is active.
std::string GameScreen::ActivePanel() const {
    const struct {
        const engine::Ref<engine::GameObject>& panel;
        const char* name;
    } panels[] = {{combatRoomPanel, "Combat"},
                  {repairRoomPanel, "Repair"},
                  {luckyRoomPanel, "Lucky"},
                  {armoryRoomPanel, "Armory"},
                  {mysteryRoomPanel, "Mystery"}};
    for (const auto& p : panels) {
        if (const engine::GameObject* object = p.panel.get(); object && object->activeSelf()) return p.name;
    }
    return {};
}

// Shows the new room, ends any countdown still running and starts a new one if the room is played
// as a repair room. A null room stops the old countdown and leaves the display as it was.
void GameScreen::HandleRoomStarted(RoomData* room) {
    currentRoomData = room;
    UpdateRoomUI();
    // A countdown left from an earlier room must neither show nor end this one.
    StopRepairCountdown();
    if (!room) return;
    // A mystery room may be played as a repair room: it needs its countdown too.
    const RoomManager* rooms = RoomManager::Existing();
    // The manager's answer is about its own current room, so it counts only if that is the room
    // this event is about.
    const bool playedAsRepair = rooms && rooms->GetCurrentRoomData() == room && rooms->IsRepairRoom();
    if (room->roomType == RoomType::Repair || playedAsRepair) StartRepairCountdown(*room);
}

void GameScreen::HandleRoomCompleted(RoomData*) {}  // the display stays as it is

void GameScreen::HandleWaveStarted(int waveIndex) {
    const RoomData* room = currentRoomData.get();
    // The index comes from outside, so one beyond the room's waves is ignored and the display
    // keeps the earlier wave.
    if (!room || waveIndex < 0 || waveIndex >= static_cast<int>(room->waves.size())) return;
    // Has to be set before CountWaveEnemies, which reads the groups from it.
    currentWaveData = room->waves[static_cast<std::size_t>(waveIndex)];
    ShowWaveText();
    CountWaveEnemies();
    PlayNotification(newWaveNotif, newWaveTween_);
}

// Each banner has its own sequence, so this one does not cut off a new-wave banner still in
// flight.
void GameScreen::HandleWaveCompleted(int) { PlayNotification(waveDefeatedNotif, waveDefeatedTween_); }

// Every kill counts towards the wave's progress, but only normal, elite and boss kills lower a
// counter, and no counter goes below zero.
void GameScreen::HandleEnemyKilled(EnemyType type) {
    ++enemiesDefeated;
    int* left = type == EnemyType::Boss    ? &bossEnemiesLeft
                : type == EnemyType::Elite ? &eliteEnemiesLeft
                : type == EnemyType::Normal ? &normalEnemiesLeft
                                            : nullptr;
    if (left && *left > 0) --*left;
    UpdateCounters();
    UpdateProgress();
}

// Fills the display from currentRoomData; with no room it changes nothing. The panel follows the
// room's own type, so a mystery room keeps the mystery panel even when it is played as a repair
// room.
void GameScreen::UpdateRoomUI() {
    const RoomData* room = currentRoomData.get();
    if (!room) return;
    SetRoomText(roomNameText, room->roomName);
    SetRoomText(roomDescriptionText, std::string(engine::EnumName(room->roomType)) + " Room");
    ShowRoomIcon(*room);

    HideAllPanels();
    switch (room->roomType) {
        case RoomType::Repair: ComponentExtensions::SetActive(repairRoomPanel, true); break;
        case RoomType::Lucky: ComponentExtensions::SetActive(luckyRoomPanel, true); break;
        case RoomType::Mystery: ComponentExtensions::SetActive(mysteryRoomPanel, true); break;
        case RoomType::Armory: ComponentExtensions::SetActive(armoryRoomPanel, true); break;
        case RoomType::Combat:
        case RoomType::Elite:
        case RoomType::Boss: ComponentExtensions::SetActive(combatRoomPanel, true); break;
    }

    // A combat room starts with a full bar, zero counts and hidden counters; the real numbers
    // arrive when a wave starts and CountWaveEnemies runs.
    if (room->IsCombatRoom()) {
        if (engine::Slider* slider = waveProgressSlider.get()) {
            slider->minValue = 0.0f;
            slider->maxValue = 1.0f;
            slider->SetValue(1.0f);
        }
        normalEnemiesLeft = eliteEnemiesLeft = bossEnemiesLeft = 0;
        totalEnemiesInWave = enemiesDefeated = 0;
        originalNormalEnemies = originalEliteEnemies = originalBossEnemies = 0;
        UpdateCounters();
        for (const auto* counter : {&normalEnemyCounter, &eliteEnemyCounter, &bossEnemyCounter}) {
            ComponentExtensions::SetActive(*counter, false);
        }
    } else if (room->roomType == RoomType::Repair) {
        RoomManager* rooms = RoomManager::Existing();
        SetRoomSlider(repairRoomSlider, 1.0f);
        // Shows the full time at once, before any countdown step has run. Without a manager the
        // fixed repair time stands in.
        ShowRepairTime(rooms ? rooms->GetRepairTimer() : RoomManager::kRepairSeconds);
    }
}

void GameScreen::HideAllPanels() {
    for (const auto* panel :
         {&combatRoomPanel, &repairRoomPanel, &luckyRoomPanel, &armoryRoomPanel, &mysteryRoomPanel}) {
        ComponentExtensions::SetActive(*panel, false);
    }
}

// Tries the room's own icon first, then the one for its type. If neither exists, the picture
// already shown stays.
void GameScreen::ShowRoomIcon(const RoomData& room) {
    engine::UiImage* icon = roomIcon.get();
    if (!icon) return;
    if (room.roomIcon) {
        icon->sprite = engine::Sprite(room.roomIcon.path());
    } else if (const RoomDefinition* definition = DataManager::GetRoomDefinition()) {
        // A room without its own icon shows its kind's, as on the path.
        if (const engine::Picture kind = definition->GetRoomIcon(room.roomType)) {
            icon->sprite = engine::Sprite(kind.path());
        }
    }
}

void GameScreen::ShowWaveText() {
    const RoomManager* rooms = currentRoomManager ? currentRoomManager.get() : RoomManager::Existing();
    // The index counts from zero, so index 0 of three waves reads "Wave 1/3".
    const int wave = rooms ? rooms->currentWaveIndex + 1 : 1;
    const int total = rooms ? rooms->totalWaves : 1;
    SetRoomText(waveNumberText, "Wave " + std::to_string(wave) + "/" + std::to_string(total));
    SetRoomSlider(waveProgressSlider, 1.0f);
}

// Works out the wave's numbers afresh. Groups add their counts, and the elite and boss flags add
// one enemy each. A normal group of 5, an elite group of 2 and the boss flag give 5, 2 and 1, a
// total of 8. A counter is shown only if its kind takes part in the wave.
void GameScreen::CountWaveEnemies() {
    normalEnemiesLeft = eliteEnemiesLeft = bossEnemiesLeft = 0;
    enemiesDefeated = 0;
    for (const EnemySpawn& group : currentWaveData.enemies) {
        // Special and boss groups count among the normal enemies.
        (group.isElite() ? eliteEnemiesLeft : normalEnemiesLeft) += group.count;
    }
    if (currentWaveData.hasEliteEnemy) ++eliteEnemiesLeft;
    if (currentWaveData.hasBossEnemy) ++bossEnemiesLeft;
    originalNormalEnemies = normalEnemiesLeft;
    originalEliteEnemies = eliteEnemiesLeft;
    originalBossEnemies = bossEnemiesLeft;
    // The total stays fixed during the wave, as UpdateProgress divides by it.
    totalEnemiesInWave = normalEnemiesLeft + eliteEnemiesLeft + bossEnemiesLeft;
    UpdateCounters();
    ComponentExtensions::SetActive(normalEnemyCounter, normalEnemiesLeft > 0);
    ComponentExtensions::SetActive(eliteEnemyCounter, eliteEnemiesLeft > 0);
    ComponentExtensions::SetActive(bossEnemyCounter, bossEnemiesLeft > 0);
    UpdateProgress();
}

void GameScreen::UpdateCounters() {
    SetRoomText(normalEnemyCountText, std::to_string(normalEnemiesLeft));
    SetRoomText(eliteEnemyCountText, std::to_string(eliteEnemiesLeft));
    SetRoomText(bossEnemyCountText, std::to_string(bossEnemiesLeft));
}

// The bar empties as enemies fall: 2 kills out of 8 leave it at 0.75. An empty wave shows a full
// bar, which also avoids dividing by zero.
void GameScreen::UpdateProgress() {
    const float progress = totalEnemiesInWave > 0
                               ? 1.0f - static_cast<float>(enemiesDefeated) / static_cast<float>(totalEnemiesInWave)
                               : 1.0f;
    SetRoomSlider(waveProgressSlider, progress);
}

// Runs the countdown in two stages: the timed display, then a short wait with the "over" text
// before the room is completed. Both handles are kept so that StopRepairCountdown can end either
// stage. If the slider or the timer text is missing, no countdown starts.
void GameScreen::StartRepairCountdown(RoomData& room) {
    RoomManager* rooms = RoomManager::Existing();
    if (!rooms || !repairRoomSlider || !repairRoomTimer) return;
    const float total = rooms->GetRepairTimer();
    // The callbacks may run after the screen or the room is gone, so they hold references they can
    // test instead of plain pointers.
    const engine::Ref<GameScreen> self(this);
    const engine::AssetRef<RoomData> counted(&room);
    const auto step = [self, total](float t) {
        GameScreen* screen = self.get();
        if (!screen) return;
        // Here t is the time gone by. With a total of 30 and t at 12, the slider stands at 0.6 and
        // the text shows 18.0 seconds. A total of zero gives an empty slider instead of a division
        // by zero.
        SetRoomSlider(screen->repairRoomSlider, total > 0.0f ? 1.0f - t / total : 0.0f);
        screen->ShowRepairTime(total - t);
    };
    const auto over = [self, counted] {
        if (GameScreen* screen = self.get()) {
            SetRoomText(screen->repairRoomTimer, "Repair Time Over");
            SetRoomSlider(screen->repairRoomSlider, 0.0f);
        }
        RoutineHost* host = RoutineHost::Instance();
        if (!host) return;
        // The wait runs on the shared host and not on this screen, so the room can still be
        // completed after the screen has been destroyed.
        const engine::RoutineHandle completion = host->StartRoutine(ComponentExtensions::ExecuteAfterTime(
            [counted] {
                // Only the room it counted for, while it is still being played.
                RoomManager* now = RoomManager::Existing();
                if (!now || !counted || now->GetCurrentRoomData() != counted.get() || !now->IsRoomInProgress()) return;
                now->CompleteRoom();
            },
            kRepairOverDelay));
        // Without this handle, a new room starting during the wait could not cancel the pending
        // completion.
        if (GameScreen* screen = self.get()) screen->repairCompletion_ = completion;
    };
    repairCountdown_ = TolvarTools::Interp(step, 0.0f, total, total, 0.0f, {}, over);
}

// Stops both stages, since the countdown may already have passed on to the waiting one.
void GameScreen::StopRepairCountdown() {
    RoutineHost::StopOne(repairCountdown_);
    RoutineHost::StopOne(repairCompletion_);
}

void GameScreen::ShowRepairTime(float secondsLeft) { SetRoomText(repairRoomTimer, RepairTimeCaption(secondsLeft)); }

// Plays a banner from the start: it flies in large and transparent, settles in place, holds and
// then passes to HideNotification. The second argument must be one of this screen's two sequence
// fields, because its address tells later which banner to hide.
void GameScreen::PlayNotification(const engine::Ref<engine::GameObject>& bannerRef, engine::TweenSequence& running) {
    engine::GameObject* banner = bannerRef.get();
    if (!banner) return;
    // A banner called again in mid-flight drops its old sequence, and below it any tweens left on
    // its transform or group, so that two animations do not pull at the same values.
    running.Kill();
    auto* group = banner->GetComponent<engine::CanvasGroup>();
    engine::Transform& place = banner->transform();
    engine::Tweens::KillTweensOf(place);
    if (group) engine::Tweens::KillTweensOf(*group);

    banner->SetActive(true);
    if (group) group->alpha = 1.0f;
    IncludeBannerInLayout(*banner, true);
    IncludeBannerInLayout(*banner, false);

    // The start is at height 0 with the resting x, so the banner slides only up or down to its
    // place.
    PlaceBannerAt(*banner, {originalPosition.x, 0.0f, originalPosition.z});
    place.SetLocalScale(engine::Vec3(kBannerStartScale));
    if (group) group->alpha = 0.0f;

    // The move, fade and scaling start together, the scaling being the longest at 0.6 seconds. The
    // 2 second hold and the call that hides the banner come after them.
    engine::TweenSequence flight = engine::Tweens::Sequence();
    engine::Tween move = engine::Tweens::Bound(
        *banner, [](engine::GameObject& b) { return BannerOffset(b); },
        [](engine::GameObject& b, const engine::Vec3& v) { PlaceBannerAt(b, v); }, originalPosition, kBannerMoveIn);
    flight.Append(move.SetEase(engine::Ease::OutBack));
    if (group) flight.Join(engine::Tweens::Fade(*group, 1.0f, kBannerFadeIn));
    flight.Join(engine::Tweens::Scale(place, originalScale, kBannerScaleIn).SetEase(engine::Ease::OutBounce));
    flight.AppendInterval(kBannerHold);
    const engine::Ref<GameScreen> self(this);
    // The callback may outlive the screen, so it must not keep the references passed in. It
    // remembers only which banner this is and takes the fields from the screen again once that has
    // been found alive.
    const bool isNewWave = &running == &newWaveTween_;
    flight.AppendCallback([self, isNewWave] {
        GameScreen* screen = self.get();
        if (!screen) return;
        if (isNewWave) {
            screen->HideNotification(screen->newWaveNotif, screen->newWaveTween_);
        } else {
            screen->HideNotification(screen->waveDefeatedNotif, screen->waveDefeatedTween_);
        }
    });
    // Runs on real time, so a banner still comes and goes while game time is slowed or stopped.
    flight.SetUnscaled();
    running = flight;
}

// Shrinks the banner to 0.8 while it fades, then switches it off. The fade takes 0.3 seconds
// against 0.15 for the shrinking, so it sets the length; without a canvas group only the shrinking
// plays.
void GameScreen::HideNotification(const engine::Ref<engine::GameObject>& bannerRef, engine::TweenSequence& running) {
    engine::GameObject* banner = bannerRef.get();
    if (!banner) return;
    auto* group = banner->GetComponent<engine::CanvasGroup>();
    engine::Transform& place = banner->transform();
    // The ending needs only the banner, so it holds that and not the screen, and still tidies up
    // if the screen has gone.
    const engine::Ref<engine::GameObject> held(*banner);

    engine::TweenSequence flight = engine::Tweens::Sequence();
    flight.Append(engine::Tweens::Scale(place, engine::Vec3(kBannerShrinkTo), kBannerShrink).SetEase(engine::Ease::InBack));
    if (group) flight.Join(engine::Tweens::Fade(*group, 0.0f, kBannerFadeOut));
    flight.SetUnscaled().OnComplete([held] {
        engine::GameObject* b = held.get();
        if (!b) return;
        // Besides switching the banner off, this puts back its scale and its place in the layout,
        // so that nothing from the flight is left on it.
        b->SetActive(false);
        if (auto* g = b->GetComponent<engine::CanvasGroup>()) g->alpha = 0.0f;
        IncludeBannerInLayout(*b, true);
        b->transform().SetLocalScale(engine::Vec3(1.0f));
    });
    // Takes the place of the finished entry flight in the same field, so a new notification can
    // stop this exit as well.
    running = flight;
}
