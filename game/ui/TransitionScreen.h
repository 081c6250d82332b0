#pragma once

#include "engine/anim/Easing.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Ui.h"
#include "game/ui/ScreenBase.h"

// The full-screen fade between rooms: fade in, hold, fade out, with an event
// at the end of each stage.
class TransitionScreen : public ScreenBase {
public:
    enum class TransitionState { Idle = 0, FadingIn = 1, Holding = 2, FadingOut = 3 };

    static inline engine::StaticEvent<> OnFadeInComplete{[] {}};
    static inline engine::StaticEvent<> OnHoldDurationComplete{[] {}};
    static inline engine::StaticEvent<> OnTransitionComplete{[] {}};

    engine::Ref<engine::UiImage> transitionImage;  // empty: the image on this object
    float defaultFadeInDuration = 1.0f;
    float defaultHoldDuration = 1.0f;
    float defaultFadeOutDuration = 1.0f;
    engine::AnimationCurve fadeCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // Durations in the parameters' first three places, when they are floats,
    // replace the defaults.
    void OpenScreen(const ScreenParameters& parameters) override;
    void CloseScreen() override;

    void StartTransition();
    void StartTransition(float fadeIn, float hold, float fadeOut);
    void StopTransition();
    TransitionState GetCurrentState() const { return currentState; }

protected:
    void Awake() override;

private:
    engine::UiImage* Image();
    engine::Routine Sequence();
    engine::Routine FadeTo(float opacity, float duration);
    void SetAlpha(float alpha);

    TransitionState currentState = TransitionState::Idle;
    engine::RoutineHandle sequence;
    float fadeInDuration = 1.0f;
    float holdDuration = 1.0f;
    float fadeOutDuration = 1.0f;
};
ENGINE_ENUM(TransitionScreen::TransitionState, Idle, FadingIn, Holding, FadingOut)
ENGINE_COMPONENT(TransitionScreen, transitionImage, defaultFadeInDuration, defaultHoldDuration, defaultFadeOutDuration,
                 fadeCurve)
