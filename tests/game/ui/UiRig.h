/*
 * Gives the interface tests a working scene built in code, with ways to step it and to read back
 * sounds and haptics. The constructor creates managers, canvases and screens, fills in their
 * public fields and keeps plain pointers to the ones tests need. Nothing runs until Frames or
 * Seconds steps the engine, so a test can still change fields before the first frame. Played and
 * Haptics read the histories of the engine's devices.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Ui.h"
#include "game/flow/GameManager.h"
#include "game/flow/HapticManager.h"
#include "game/flow/SoundManager.h"
#include "game/flow/StorageManager.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/UIManager.h"

// A small scene with the screen framework: state screens for Idle, PathSelection
// and Playing on one canvas; the perk choice and the transition on another;
// the managers they talk to. Everything wakes together on the first frame.
struct UiRig {
    engine::Engine engine;
    GameManager* game = nullptr;
    ScreenManager* screens = nullptr;
    ScreenBaseGameState* idle = nullptr;
    ScreenBaseGameState* pathSelection = nullptr;
    ScreenBaseGameState* playing = nullptr;
    ScreenBase* perks = nullptr;
    TransitionScreen* transition = nullptr;
    engine::GameObject* stateCanvas = nullptr;
    engine::GameObject* overlayCanvas = nullptr;

    UiRig() {
        engine::Scene& scene = engine.scene();
        // Stays open until the constructor returns, so fields set after AddComponent, such as
        // m_Screen and the screen groups, are in place before the components wake.
        engine::Scene::Batch batch(scene);
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        scene.CreateObject("StorageManager").AddComponent<StorageManager>();
        scene.CreateObject("HapticManager").AddComponent<HapticManager>();
        engine::GameObject& sound = scene.CreateObject("SoundManager");
        auto& sounds = sound.AddComponent<SoundManager>();
        sounds.MusicSource = &sound.AddComponent<engine::AudioSource>();
        sounds.SoundEffects.Set(eSounds::MenuOpen, {engine::AudioClip("sounds/MenuOpen.wav"), 0.5f});
        sounds.SoundEffects.Set(eSounds::Buy, {engine::AudioClip("sounds/Buy.wav"), 0.5f});

        stateCanvas = &MakeCanvas("Screens Canvas");
        idle = &MakeScreen<ScreenBaseGameState>(*stateCanvas, "Idle Screen", GameStates::Idle);
        pathSelection = &MakeScreen<ScreenBaseGameState>(*stateCanvas, "Path Screen", GameStates::PathSelection);
        playing = &MakeScreen<ScreenBaseGameState>(*stateCanvas, "Playing Screen", GameStates::Playing);
        // The perk screen is not in this list and keeps its default m_pauseGame.
        for (ScreenBaseGameState* screen : {idle, pathSelection, playing}) screen->m_pauseGame = false;

        overlayCanvas = &MakeCanvas("Overlay Canvas");
        perks = &MakeScreen<ScreenBase>(*overlayCanvas, "Perk Screen", eScreen::PerkSelectionScreen);
        transition = &MakeScreen<TransitionScreen>(*overlayCanvas, "Transition", eScreen::Transition);
        transition->gameObject().AddComponent<engine::UiImage>().color = {0.0f, 0.0f, 0.0f, 1.0f};
        // Without open or close effects the transition tests see the screen's own fade alone.
        transition->m_OpenEffects = transition->m_CloseEffects = ScreenEffectOptions::None;
        transition->m_pauseGame = false;

        // Created after the screens because its groups hold pointers to them.
        screens = &scene.CreateObject("ScreenManager").AddComponent<ScreenManager>();
        // Screens keyed by GameStates and screens keyed by eScreen go into separate lists; an
        // entry pairs a canvas with the screens on it.
        screens->canvasScreenGroupsGameSate = {{stateCanvas, {idle, pathSelection, playing}}};
        screens->canvasScreenGroups = {{overlayCanvas, {perks, transition}}};
        scene.CreateObject("UIManager").AddComponent<UIManager>();
    }

    // The flag is static, so a pause left on would carry over into the next test's rig.
    ~UiRig() { GameManager::isGamePause = false; }

    engine::GameObject& MakeCanvas(const std::string& name) {
        engine::GameObject& canvas = engine.scene().CreateObject(name);
        canvas.AddComponent<engine::Canvas>();
        canvas.SetActive(false);
        return canvas;
    }

    // Key is a parameter of its own because m_Screen is a GameStates value on the state screens
    // and an eScreen value on the others.
    template <class Screen, class Key>
    Screen& MakeScreen(engine::GameObject& canvas, const std::string& name, Key key) {
        engine::GameObject& object = engine.scene().CreateObject(name, &canvas.transform());
        // The rect and the group go on first, so they are already on the object when the screen is
        // added.
        object.AddComponent<engine::UiRect>();
        object.AddComponent<engine::CanvasGroup>();
        Screen& screen = object.AddComponent<Screen>();
        screen.m_Screen = key;
        object.SetActive(false);
        return screen;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }
    // Frames until `seconds` of game time have passed (whole frames, rounded up).
    void Seconds(double seconds) {
        // Adding up frame times can end a hair below the target; the small slack avoids an extra
        // frame then. With frames of 0.02 s, a wait of 0.05 s takes three. Game time has to
        // advance: at a time scale of 0 the loop would not end.
        const double until = engine.time().time + seconds - 1e-9;
        while (engine.time().time < until) engine.Step();
    }

    // Copies the clip names in the order of the device's history, so tests can compare them as a
    // plain list.
    std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const auto& played : engine.Get<engine::AudioDevice>().history()) clips.push_back(played.clip);
        return clips;
    }
    std::size_t Haptics() { return engine.Get<engine::HapticsDevice>().history().size(); }
};
