/*
 * Switches virtual cameras by priority: the chosen one gets 1, the listed others 0, and the brain
 * receives the blend. Game state changes, direct requests and focus calls all end in
 * SetCameraTransition, which also rebuilds the shake and zoom helpers for a camera with noise.
 * While focus mode is on, game state changes leave the camera alone. Focus runs as a chain of
 * delayed calls that move to the target, hold, and optionally return to the player.
 */
#include "game/camera/CameraManager.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "game/core/ComponentExtensions.h"
#include "game/flow/GameManager.h"

namespace {

// The focus callbacks are optional, and calling an empty std::function would throw.
void Call(const CameraManager::Action& action) {
    if (action) action();
}

}  // namespace

engine::CameraBrain* CameraManager::Brain() const {
    if (const engine::Camera* camera = m_Camera.get()) {
        if (engine::CameraBrain* brain = camera->GetComponent<engine::CameraBrain>()) return brain;
    }
    return engine::FindFirst<engine::CameraBrain>();
}

CameraSettings CameraManager::CameraSetting() {
    if (const GameConfig* config = GameConfig::Instance()) return config->CameraSettings;
    return {};
}

void CameraManager::Start() {
    Singleton::Start();
    // Taken before the first switch, because the lookup falls back to this state when the current
    // one has no entry.
    if (const GameManager* game = GameManager::Instance()) m_PreviousGameSate = game->GameState();
    ChangeCamera();
}

void CameraManager::OnEnable() {
    Singleton::OnEnable();
    // OnDisable removes the same binding, so a disabled manager no longer reacts and enabling it
    // again does not subscribe twice.
    GameManager::OnGameStateChange += engine::Bind(this, &CameraManager::ChangeCameraByGameState);
}

void CameraManager::OnDisable() {
    Singleton::OnDisable();
    GameManager::OnGameStateChange -= engine::Bind(this, &CameraManager::ChangeCameraByGameState);
}

void CameraManager::Update() {
    if (m_Shake) m_Shake->Update(engine::Time::Delta());
}

void CameraManager::ChangeCameraByGameState(GameStates state) {
    // Keeps a state change, such as the pause made by Focus itself, from pulling the view off the
    // target.
    if (m_IsInFocusMode) return;
    const CameraGameConfig* config = GetCameraGameStateConfig(state);
    if (!config) return;
    SetCameraTransition(config->VirtualCamera(), config->TransitionType(), config->Transition(),
                        config->TransitionDuration());
}

void CameraManager::ChangeCamera() {
    const GameManager* game = GameManager::Instance();
    // Without a game manager the remembered state decides, which is Idle at first.
    ChangeCameraByGameState(game ? game->GameState() : m_PreviousGameSate);
}

void CameraManager::ChangeCamera(CameraStates state) {
    // A state without an entry falls back to the first one, so this can switch to a camera kept
    // for another state.
    const CameraConfig* config = GetCameraConfig(state);
    if (!config) return;
    SetCameraTransition(config->VirtualCamera(), config->TransitionType(), config->Transition(),
                        config->TransitionDuration());
}

// The state only selects the blend here; the camera comes from the caller.
void CameraManager::ChangeCamera(CameraStates state, engine::VirtualCamera* camera) {
    const CameraConfig* config = GetCameraConfig(state);
    if (!config) return;
    SetCameraTransition(camera, config->TransitionType(), config->Transition(), config->TransitionDuration());
}

void CameraManager::ChangeCamera(engine::VirtualCamera* camera, eTransition type, engine::BlendStyle style,
                                 float duration) {
    SetCameraTransition(camera, type, style, duration);
}

void CameraManager::SetCameraTransition(engine::VirtualCamera* camera, eTransition type, engine::BlendStyle style,
                                        float duration) {
    // A missing camera changes nothing, so the current one stays live.
    if (!camera) return;
    if (!camera->gameObject().activeSelf()) camera->gameObject().SetActive(true);
    // Focus cameras too: one left at 1 would tie with the camera coming back.
    const auto lower = [](const engine::Ref<engine::VirtualCamera>& other) {
        if (engine::VirtualCamera* c = other.get()) c->priority = 0;
    };
    // The new camera may be in these lists too, so its priority is raised only after all of them
    // were lowered.
    for (const CameraConfig& config : Cameras) lower(config.m_VirtualCamera);
    for (const CameraGameConfig& config : CamerasGameState) lower(config.m_VirtualCamera);
    for (const CameraFocus& focus : CamerasFocus) lower(focus.focusCamera);
    camera->priority = 1;
    // Only a Custom transition brings its own blend; other types take the manager's defaults.
    if (type != eTransition::Custom) {
        style = m_TransitionStyle;
        duration = m_TransitionDuration;
    }
    if (engine::CameraBrain* brain = Brain()) brain->defaultBlend = {style, duration};
    RebuildCompanions(*camera);
}

void CameraManager::RebuildCompanions(engine::VirtualCamera& camera) {
    engine::CameraNoise* noise = camera.GetComponent<engine::CameraNoise>();
    if (!noise) return;
    // The camera left behind must not keep shaking.
    if (m_Shake && m_Shake->noise.get() != noise) m_Shake->StopShakeing();
    const CameraSettings settings = CameraSetting();
    // Both helpers are replaced, not adjusted, since they are tied to one camera's components and
    // to the settings read just now.
    m_Shake.emplace(noise, settings.ShakeSetting);
    m_CameraZoom.emplace(&camera, settings.CameraZoomSetting, BaseDistance(camera));
}

// Measures a camera on its first use and returns that stored value from then on. A camera first
// seen at 10 and later zoomed to 14 still starts from 10 when it comes back.
float CameraManager::BaseDistance(const engine::VirtualCamera& camera) {
    for (const auto& [known, distance] : m_BaseDistances) {
        if (known.get() == &camera) return distance;
    }
    const float distance = CameraZoom::DistanceOf(camera);
    // The stored ref needs a non-const pointer; the camera is not changed through it here.
    m_BaseDistances.emplace_back(const_cast<engine::VirtualCamera*>(&camera), distance);
    return distance;
}

void CameraManager::Shake(float i_ShakeDuration, float i_Amplitude, float i_Frequency) {
    if (m_Shake) m_Shake->Shake(i_ShakeDuration, i_Amplitude, i_Frequency);
}

void CameraManager::SetZoomOutValue(float value) {
    // Repeated calls with the same value do not restart the zoom. ManualZoomCamera can also be
    // called directly and then leaves m_ZoomValue as it was.
    if (value == m_ZoomValue) return;
    m_ZoomValue = value;
    ManualZoomCamera(value);
}

void CameraManager::ManualZoomCamera(float i_Distance) {
    if (m_CameraZoom) m_CameraZoom->ManualZoom(i_Distance);
}

// Goes straight to the brain as well, so the new default applies without waiting for another
// camera switch. The next transition writes the blend again.
void CameraManager::SetTransitionStyle(engine::BlendStyle style) {
    if (style == m_TransitionStyle) return;
    m_TransitionStyle = style;
    if (engine::CameraBrain* brain = Brain()) brain->defaultBlend.style = style;
}

void CameraManager::SetTransitionDuration(float seconds) {
    if (seconds == m_TransitionDuration) return;
    m_TransitionDuration = seconds;
    if (engine::CameraBrain* brain = Brain()) brain->defaultBlend.duration = seconds;
}

// Exact match only: unlike GetCameraConfig it returns null for a state without an entry.
engine::VirtualCamera* CameraManager::GetCameraByState(CameraStates state) const {
    for (const CameraConfig& config : Cameras) {
        if (config.CameraState() == state) return config.VirtualCamera();
    }
    return nullptr;
}

engine::VirtualCamera* CameraManager::GetCameraByGameState(GameStates state) const {
    for (const CameraGameConfig& config : CamerasGameState) {
        if (config.GameState() == state) return config.VirtualCamera();
    }
    return nullptr;
}

// Returns null only when the list is empty. The pointer leads into Cameras, so it must not be kept
// while that list can change.
const CameraConfig* CameraManager::GetCameraConfig(CameraStates state) const {
    if (Cameras.empty()) return nullptr;
    for (const CameraConfig& config : Cameras) {
        if (config.CameraState() == state) return &config;
    }
    return &Cameras.front();
}

// Only a state with an entry is remembered. Going from a state that has one to a state that has
// none therefore returns the first state's entry again.
const CameraGameConfig* CameraManager::GetCameraGameStateConfig(GameStates state) {
    if (CamerasGameState.empty()) return nullptr;
    for (const CameraGameConfig& config : CamerasGameState) {
        if (config.GameState() == state) {
            m_PreviousGameSate = state;
            return &config;
        }
    }
    // The camera stays where it was, else the first one.
    for (const CameraGameConfig& config : CamerasGameState) {
        if (config.GameState() == m_PreviousGameSate) return &config;
    }
    return &CamerasGameState.front();
}

engine::VirtualCamera* CameraManager::GetFocusCamera(eCameraFocus type) const {
    for (const CameraFocus& focus : CamerasFocus) {
        if (focus.focusType == type) return focus.focusCamera.get();
    }
    return nullptr;
}

// Times count from the call. With a blend of 1.5 s and a focus time of 2 s, onFocusOnTarget runs
// at 1.5 s, onFocusFinished at 3.5 s, and the way back to the player ends at 5 s.
void CameraManager::Focus(engine::VirtualCamera* camera, float focusTime, bool pauseGame, Action onFocusOnTarget,
                          Action onFocusFinished, bool backToPlayer, Action onFocusBackToPlayer,
                          float transitionDuration, engine::BlendStyle style) {
    // Without a camera both callbacks run at once, so a caller waiting for them is not left
    // hanging; the game is not paused and onFocusBackToPlayer is not called.
    if (!camera) {
        Call(onFocusOnTarget);
        Call(onFocusFinished);
        return;
    }
    if (style == engine::BlendStyle::Custom) style = m_TransitionStyle;
    if (transitionDuration == 0.0f) transitionDuration = m_TransitionDuration;
    GameManager* game = GameManager::Instance();
    // Read before the pause below, or the state to restore would be the paused one.
    const GameStates remembered = game ? game->GameState() : m_PreviousGameSate;
    // Set before pausing, so that a state change raised by the pause cannot switch the camera.
    m_IsInFocusMode = true;
    if (pauseGame && game) game->PauseTheGame();
    SetCameraTransition(camera, eTransition::Custom, style, transitionDuration);

    ComponentExtensions::Invoke(*this, [onFocusOnTarget] { Call(onFocusOnTarget); }, transitionDuration);
    // A focus time of zero or less is open-ended: no finish and no way back are scheduled.
    if (focusTime <= 0.0f) return;
    // The delayed calls hold a ref, and EndFocus checks it, as the camera may be gone by then.
    const engine::Ref<engine::VirtualCamera> focused = camera;
    ComponentExtensions::Invoke(
        *this,
        [this, focused, remembered, pauseGame, backToPlayer, transitionDuration, onFocusFinished,
         onFocusBackToPlayer] {
            Call(onFocusFinished);
            if (!backToPlayer) {
                if (pauseGame && remembered != GameStates::Paused) EndFocus(focused, remembered, false, {});
                return;
            }
            // Goes by camera state, a path that focus mode does not block.
            ChangeCamera(CameraStates::Player);
            ComponentExtensions::Invoke(
                *this,
                [this, focused, remembered, pauseGame, onFocusBackToPlayer] {
                    // A game that was already paused before the focus is not resumed by it.
                    if (pauseGame && remembered != GameStates::Paused)
                        EndFocus(focused, remembered, true, onFocusBackToPlayer);
                },
                transitionDuration);
        },
        transitionDuration + focusTime);
}

// The state is restored while focus mode is still on, so the change does not switch the camera.
// The flag has to fall before ChangeCamera, which does nothing in focus mode.
void CameraManager::EndFocus(const engine::Ref<engine::VirtualCamera>& camera, GameStates remembered,
                             bool backToPlayer, const Action& onFocusBackToPlayer) {
    if (GameManager* game = GameManager::Instance()) {
        game->ResumeTheGame();
        game->SetGameState(remembered);
    }
    m_IsInFocusMode = false;
    Call(onFocusBackToPlayer);
    // Lowered directly because Focus accepts a camera that is in none of the lists.
    if (engine::VirtualCamera* focused = camera.get()) focused->priority = 0;
    // Without a way back the focus camera would leave no camera live: the state's camera takes over.
    if (!backToPlayer) ChangeCamera();
}

void CameraManager::FocusOnTransform(engine::Transform* target, eCameraFocus type, float focusTime, bool pauseGame,
                                     Action onFocusOnTarget, Action onFocusFinished, bool backToPlayer,
                                     Action onFocusBackToPlayer, float transitionDuration, engine::BlendStyle style) {
    // With no target or no camera of this type, Focus gets null and just runs its callbacks.
    engine::VirtualCamera* camera = target ? GetFocusCamera(type) : nullptr;
    if (camera) {
        // Aimed before Focus raises the priority, so the blend already heads for the new target.
        camera->follow = &target->gameObject();
        camera->lookAt = &target->gameObject();
    }
    Focus(camera, focusTime, pauseGame, std::move(onFocusOnTarget), std::move(onFocusFinished), backToPlayer,
          std::move(onFocusBackToPlayer), transitionDuration, style);
}

void CameraManager::FocusToPlayer(Action onFocus) {
    const CameraConfig* player = GetCameraConfig(CameraStates::Player);
    // Uses a focus time of zero, so the view stays on the player's camera with the game paused,
    // and onFocus runs once the blend time is over.
    Focus(player ? player->VirtualCamera() : nullptr, 0.0f, true, std::move(onFocus));
}
