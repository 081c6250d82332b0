/*
 * Opens and closes screens of both families. OpenScreen pauses the game if asked, records the
 * screen as current in ScreenManager, activates the object and its parent canvas, then starts the
 * effects. CloseScreen ends in Deactivate, either at once or when the closing fade completes, and
 * Deactivate asks ScreenManager whether the family still has an open screen before it hides the
 * canvas and resumes the game. The static resumeOwed_ exists once per Key, so overlays and state
 * screens keep separate debts.
 */
#include "game/ui/ScreenBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Ui.h"
#include "game/flow/GameManager.h"
#include "game/flow/HapticManager.h"
#include "game/flow/SoundManager.h"
#include "game/ui/ScreenManager.h"

template <class Key>
engine::CanvasGroup& ScreenBehaviour<Key>::MainCanvasGroup() {
    if (auto* group = GetComponent<engine::CanvasGroup>()) return *group;
    return gameObject().template AddComponent<engine::CanvasGroup>();
}

template <class Key>
bool ScreenBehaviour<Key>::IsOpen() const {
    return gameObject().activeSelf();
}

template <class Key>
bool ScreenBehaviour<Key>::ParentIsCanvas() const {
    const engine::Transform* parent = transform().parent();
    return parent && parent->gameObject().template GetComponent<engine::Canvas>();
}

template <class Key>
void ScreenBehaviour<Key>::OpenScreen(const ScreenParameters&) {
    if (m_pauseGame) {
        if (GameManager* game = GameManager::Instance()) game->PauseTheGame();
    }
    if (ScreenManager* screens = ScreenManager::Instance()) {
        // m_Screen is an eScreen or a GameStates depending on Key, so only the branch whose field
        // has the matching type is compiled.
        if constexpr (std::is_same_v<Key, eScreen>) {
            screens->m_CurrentScreen = m_Screen;
        } else {
            screens->m_CurrentScreenGameState = m_Screen;
        }
    }
    isInitialized = true;
    gameObject().SetActive(true);
    if (ParentIsCanvas()) transform().parent()->gameObject().SetActive(true);

    engine::CanvasGroup& group = MainCanvasGroup();
    group.interactable = true;
    // A closing fade still running must not hide the screen again.
    engine::Tweens::KillTweensOf(group);
    if (m_Fading && HasEffect(m_OpenEffects, ScreenEffectOptions::Animation)) {
        group.alpha = 0.0f;
        // Unscaled time keeps the fade running even when the time scale is slowed or stopped.
        engine::Tweens::Fade(group, 1.0f, m_FadeDuration).SetUnscaled();
    } else if (m_Fading) {
        // An earlier closing fade leaves alpha at 0, so a screen that opens without the animation
        // has to be made visible here.
        group.alpha = 1.0f;
    }
    if (m_Bouncing && HasEffect(m_OpenEffects, ScreenEffectOptions::Animation)) {
        // A punch still under way first settles back, so bounces never compound.
        engine::Tweens::KillTweensOf(transform(), true);
        // The punch is relative to the current scale: with m_Bounce at 0.1, a scale of 1 is
        // punched by 0.1 and a scale of 2 by 0.2.
        engine::Tweens::PunchScale(transform(), transform().localScale() * m_Bounce, m_BounceDuration, 1, 1.0f)
            .SetUnscaled();
    }
    PlayEffects(m_OpenEffects, true);
}

template <class Key>
void ScreenBehaviour<Key>::CloseScreen() {
    // ScreenManager calls this on closed screens too; returning here keeps them from playing
    // effects or resuming the game.
    if (!gameObject().activeSelf()) return;
    engine::CanvasGroup& group = MainCanvasGroup();
    group.interactable = false;
    engine::Tweens::KillTweensOf(group);
    if (m_Fading && HasEffect(m_CloseEffects, ScreenEffectOptions::Animation)) {
        // The fade outlasts this call, so the callback holds a Ref and checks it in case the
        // screen is gone by then. Closing takes half the fade time: 0.4 gives 0.2 seconds.
        const engine::Ref<ScreenBehaviour> self(this);
        engine::Tweens::Fade(group, 0.0f, m_FadeDuration * 0.5f).SetUnscaled().OnComplete([self] {
            if (ScreenBehaviour* screen = self.get()) screen->Deactivate();
        });
    } else {
        Deactivate();
    }
    PlayEffects(m_CloseEffects, false);
}

template <class Key>
void ScreenBehaviour<Key>::Deactivate() {
    // Must come before the query below: IsOpen reads activeSelf, so a screen still active would
    // count itself and the canvas would never be hidden.
    gameObject().SetActive(false);
    ScreenManager* screens = ScreenManager::Instance();
    if (screens && screens->AnyScreensActiveInGroup(m_Screen)) {
        // Example: a pausing screen closes while a non-pausing one is open, so the debt is noted;
        // when the second closes, resumeOwed_ makes it resume the game although its own
        // m_pauseGame is false.
        if (m_pauseGame) resumeOwed_ = true;
        return;
    }
    if (ParentIsCanvas()) transform().parent()->gameObject().SetActive(false);
    if (m_pauseGame || resumeOwed_) {
        resumeOwed_ = false;
        if (GameManager* game = GameManager::Instance()) game->ResumeTheGame();
    }
}

template <class Key>
void ScreenBehaviour<Key>::PlayEffects(ScreenEffectOptions effects, bool opening) {
    if (HasEffect(effects, ScreenEffectOptions::Haptic)) HapticManager::Haptic(HapticPattern::Selection);
    if (HasEffect(effects, ScreenEffectOptions::Sound)) {
        // MenuOpen serves for closing as well, unless the matching flag selects another sound.
        eSounds sound = eSounds::MenuOpen;
        if (opening && m_hasDifferentOpenSound) sound = m_OpenSound;
        if (!opening && m_hasDifferentCloseSound) sound = m_CloseSound;
        if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySoundFX(sound);
    }
}

// The member bodies live in this .cpp, so each Key used elsewhere needs its instantiation here; a
// new key type without one would fail to link.
template class ScreenBehaviour<eScreen>;
template class ScreenBehaviour<GameStates>;
