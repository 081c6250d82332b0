/*
 * Runs one fade as a routine: alpha goes to 1, waits, and returns to 0, while the state and the
 * static events mark the stages. OpenScreen and StartTransition set the three durations and start
 * Sequence(), which closes the screen when it ends. CloseScreen can also cut it short, and leaves
 * the image transparent. The timing is in real time, so the fade keeps its length when game time
 * is slowed.
 */
#include "game/ui/TransitionScreen.h"

#include <algorithm>
#include <any>

#include "engine/scene/GameObject.h"
#include "engine/runtime/Time.h"

namespace {

float DurationAt(const ScreenParameters& parameters, std::size_t place, float fallback) {
    if (place >= parameters.size()) return fallback;
    // The pointer form of any_cast gives null for another type instead of throwing, so an int or a
    // double here takes the fallback.
    const float* value = std::any_cast<float>(&parameters[place]);
    return value ? *value : fallback;
}

}  // namespace

void TransitionScreen::Awake() {
    if (!transitionImage) transitionImage = GetComponent<engine::UiImage>();
    SetAlpha(0.0f);
}

engine::UiImage* TransitionScreen::Image() {
    if (!transitionImage) transitionImage = GetComponent<engine::UiImage>();
    return transitionImage.get();
}

void TransitionScreen::SetAlpha(float alpha) {
    if (engine::UiImage* image = Image()) image->color.a = alpha;
}

void TransitionScreen::OpenScreen(const ScreenParameters& parameters) {
    ScreenBase::OpenScreen(parameters);
    StartTransition(DurationAt(parameters, 0, defaultFadeInDuration), DurationAt(parameters, 1, defaultHoldDuration),
                    DurationAt(parameters, 2, defaultFadeOutDuration));
}

void TransitionScreen::StartTransition() {
    StartTransition(defaultFadeInDuration, defaultHoldDuration, defaultFadeOutDuration);
}

void TransitionScreen::StartTransition(float fadeIn, float hold, float fadeOut) {
    if (!Image()) return;
    // Stop a running sequence first, or two of them would write the alpha.
    StopTransition();
    fadeInDuration = fadeIn;
    holdDuration = hold;
    fadeOutDuration = fadeOut;
    sequence = StartRoutine(Sequence());
}

void TransitionScreen::StopTransition() { StopRoutine(sequence); }

void TransitionScreen::CloseScreen() {
    ScreenBase::CloseScreen();
    StopTransition();
    SetAlpha(0.0f);
    currentState = TransitionState::Idle;
}

engine::Routine TransitionScreen::Sequence() {
    currentState = TransitionState::FadingIn;
    co_await FadeTo(1.0f, fadeInDuration);  // a step of the sequence: stopping it stops the fade
    OnFadeInComplete.Raise();
    currentState = TransitionState::Holding;
    co_await engine::WaitForRealSeconds(holdDuration);
    OnHoldDurationComplete.Raise();
    currentState = TransitionState::FadingOut;
    co_await FadeTo(0.0f, fadeOutDuration);
    currentState = TransitionState::Idle;
    OnTransitionComplete.Raise();
    // Forget the handle before closing: CloseScreen stops the stored routine, which here is the
    // one still running.
    sequence = {};
    CloseScreen();
}

engine::Routine TransitionScreen::FadeTo(float opacity, float duration) {
    engine::UiImage* image = Image();
    if (!image) co_return;
    // Starting from the present alpha avoids a jump when a transition restarts halfway.
    const float start = image->color.a;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::UnscaledDelta();  // a kill's slow motion must not stretch it
        const float k = std::clamp(fadeCurve.Evaluate(elapsed / duration), 0.0f, 1.0f);
        // Fading out from 1 to 0, k = 0.25 gives 1 + 0.25 * (0 - 1) = 0.75.
        SetAlpha(start + k * (opacity - start));
        co_await engine::NextFrame{};
    }
    // Land exactly on the target, also for a duration of 0, which skips the loop and its division.
    SetAlpha(opacity);
}
