#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/flow/eSounds.h"
#include "game/ui/ScreenEffectOptions.h"
#include "game/ui/ScreenParameters.h"

namespace engine {
class CanvasGroup;
}

// What state screens and overlay screens share: opening and closing with their
// effects, pausing the game while open. `Key` names the screen: an eScreen for
// overlays, a GameStates value for state screens.
template <class Key>
class ScreenBehaviour : public engine::Component {
public:
    using ScreenEffectOptions = ::ScreenEffectOptions;

    Key m_Screen{};
    ScreenEffectOptions m_OpenEffects = ScreenEffectOptions::All;
    ScreenEffectOptions m_CloseEffects = ScreenEffectOptions::All;
    bool m_pauseGame = true;
    bool m_Fading = false;
    float m_FadeDuration = 0.4f;
    bool m_Bouncing = false;
    float m_Bounce = 0.1f;  // punch strength, as a share of the scale
    float m_BounceDuration = 0.15f;
    bool m_hasDifferentOpenSound = false;
    eSounds m_OpenSound = eSounds::MenuOpen;
    bool m_hasDifferentCloseSound = false;
    eSounds m_CloseSound = eSounds::MenuOpen;

    bool isInitialized = false;

    virtual void OpenScreen(const ScreenParameters& parameters);
    virtual void CloseScreen();

    // The group on the screen object itself, added when the content left it out.
    engine::CanvasGroup& MainCanvasGroup();
    bool IsOpen() const;

    template <class Self, class Visitor>
    static void InheritedFields(Visitor& fields) {
        using B = ScreenBehaviour;
        fields.Field("m_Screen", &B::m_Screen);
        fields.Field("m_OpenEffects", &B::m_OpenEffects);
        fields.Field("m_CloseEffects", &B::m_CloseEffects);
        fields.Field("m_pauseGame", &B::m_pauseGame);
        fields.Field("m_Fading", &B::m_Fading);
        fields.Field("m_FadeDuration", &B::m_FadeDuration);
        fields.Field("m_Bouncing", &B::m_Bouncing);
        fields.Field("m_Bounce", &B::m_Bounce);
        fields.Field("m_BounceDuration", &B::m_BounceDuration);
        fields.Field("m_hasDifferentOpenSound", &B::m_hasDifferentOpenSound);
        fields.Field("m_OpenSound", &B::m_OpenSound);
        fields.Field("m_hasDifferentCloseSound", &B::m_hasDifferentCloseSound);
        fields.Field("m_CloseSound", &B::m_CloseSound);
    }

protected:
    // Hides the object; once no screen of the family is left open, hides the
    // canvas too and resumes the game when this screen, or one of the family
    // that closed before it, paused it.
    void Deactivate();

private:
    // A pausing screen closed while others of its family stayed open: the
    // last of them to close resumes the game in its place.
    static inline bool resumeOwed_ = false;

    void PlayEffects(ScreenEffectOptions effects, bool opening);
    bool ParentIsCanvas() const;
};
