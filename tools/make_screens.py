#!/usr/bin/env python3
"""Lays out the game scene's canvases: a placeholder screen per game state, the
perk overlay, the transition fade and the display elements, plus the managers
that drive them. Rewrites those objects in assets/scenes/Game.json and keeps
the rest of the scene as it is. Canvas units: 720 x 1280, y from the top."""

import json
import pathlib

path = pathlib.Path(__file__).resolve().parent.parent / 'assets' / 'scenes' / 'Game.json'
scene = json.load(open(path))
objs = [o for o in scene['objects'] if o['name'] not in ('Canvas', 'Screens Canvas', 'Overlay Canvas', 'HUD Canvas', 'ScreenManager', 'UIManager', 'HudManager', 'InputManager')]

def rect(amin, amax, pivot=(0.5, 0.5), offset=(0, 0), size=(0, 0)):
    return {"type": "UiRect", "fields": {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot), "offset": list(offset), "size": list(size)}}

def stretch():
    return rect((0, 0), (1, 1))

def text(name, value, size, color=(1, 1, 1, 1), r=None):
    return {"name": name, "components": [r or stretch(), {"type": "UiText", "fields": {"text": value, "fontSize": size, "color": list(color)}}]}

def image(color):
    return {"type": "UiImage", "fields": {"color": list(color)}}

BUTTON = (0.94, 0.52, 0.16, 1)
def button(name, label, r, hud, flow=None, color=BUTTON, id=None):
    comps = [r, image(color), {"type": "Button", "fields": {}}, {"type": "CanvasGroup"}, {"type": "HudButton", "fields": hud}]
    if flow: comps.append({"type": "FlowButton", "fields": flow})
    o = {"name": name, "components": comps, "children": [text("Label", label, 40, (0.12, 0.08, 0.05, 1))]}
    if id: o["id"] = id
    return o

def bottom_button(name, label, flow, y=-80):
    return button(name, label, rect((0.5, 1), (0.5, 1), (0.5, 1), (0, y), (360, 104)), {"m_ButtonType": "custom"}, flow)

def title(value, y=30, size=52, box=(480, 100)):
    return {"name": "Title", "components": [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, y), box), image((0.08, 0.07, 0.1, 0.72))],
            "children": [text("Text", value, size, (1.0, 0.84, 0.3, 1))]}

def state_screen(state, name, children, fading=True, bouncing=False, kind="ScreenBaseGameState"):
    fields = {"m_Screen": state, "m_pauseGame": False, "m_Fading": fading, "m_Bouncing": bouncing,
              "m_OpenEffects": ["Animation"], "m_CloseEffects": ["Animation"]}
    return {"name": name, "active": False, "components": [stretch(), {"type": "CanvasGroup"}, {"type": kind, "fields": fields}], "children": children}

hint = text("Hint", "Space: go on   1 2 3: choose a path   P: pause", 26, (0.15, 0.12, 0.1, 0.85),
            rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -24), (680, 48)))

paths = {"name": "Paths", "components": [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -210), (660, 96))], "children": [
    button(n, n.upper(), rect((x, 0), (x, 0), (x, 0), (0, 0), (200, 96)), {"m_ButtonType": "custom"}, {"action": "ChoosePath", "pathSide": n})
    for n, x in [("Left", 0.0), ("Centre", 0.5), ("Right", 1.0)]]}

screens = [
    state_screen("Idle", "Idle Screen", [title("RAILGUARD", 18, 64, (440, 96)),
        text("Tagline", "Guard the train. Choose your path.", 32, (0.15, 0.12, 0.1, 0.9), rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 130), (680, 56))),
        bottom_button("Play", "PLAY", {"action": "StartRun"}, -110), hint], fading=False),
    state_screen("PathSelection", "Path Selection Screen", [title("CHOOSE A PATH"), paths, bottom_button("Go", "GO", {"action": "Go"}, -70)]),
    state_screen("Transitioning", "Transitioning Screen", [title("ON THE MOVE")], kind="TransitioningScreen"),
    state_screen("Playing", "Playing Screen", [title("ROOM"), bottom_button("Continue", "CONTINUE", {"action": "EndRoom"})]),
    state_screen("GameOver", "Game Over Screen", [title("RUN FAILED"), bottom_button("Retry", "RETRY", {"action": "Retry"})], bouncing=True),
    state_screen("GameComplete", "Game Complete Screen", [title("LEVEL COMPLETE"), bottom_button("Next", "NEXT LEVEL", {"action": "NextLevel"})], bouncing=True),
    state_screen("Reward", "Reward Screen", [title("REWARD")]),
]

screens_canvas = {"name": "Screens Canvas", "active": False, "components": [
    {"type": "Canvas", "fields": {"referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5, "sortingOrder": 0}}], "children": screens}

transition = {"name": "Transition", "id": "transition", "active": False, "components": [
    stretch(), image((0.02, 0.02, 0.03, 0)), {"type": "CanvasGroup"},
    {"type": "TransitionScreen", "fields": {"m_Screen": "Transition", "m_pauseGame": False, "m_OpenEffects": "None", "m_CloseEffects": "None",
     "defaultFadeInDuration": 0.5, "defaultHoldDuration": 0.5, "defaultFadeOutDuration": 0.5}}]}

perk = {"name": "Perk Selection Screen", "id": "perk-selection", "active": False, "components": [
    stretch(), image((0, 0, 0, 0.55)), {"type": "CanvasGroup"},
    {"type": "ScreenBase", "fields": {"m_Screen": "PerkSelectionScreen", "m_Fading": True, "m_Bouncing": True}}],
    "children": [{"name": "Panel", "components": [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (600, 520)), image((0.1, 0.09, 0.12, 0.95))],
        "children": [text("Text", "CHOOSE A PERK", 48, (1.0, 0.84, 0.3, 1), rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 40), (560, 80))),
                     button("Close", "CLOSE", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -40), (300, 96)),
                            {"m_ButtonType": "hideScreen", "m_ScreenToHide": "PerkSelectionScreen"})]}]}

overlay_canvas = {"name": "Overlay Canvas", "active": False, "components": [
    {"type": "Canvas", "fields": {"referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5, "sortingOrder": 10}}], "children": [perk, transition]}

settings = {"name": "Settings", "id": "hud-settings", "components": [
    rect((1, 0), (1, 0), (1, 0), (-16, 18), (100, 96)), {"type": "CanvasGroup"}, {"type": "HudBase", "fields": {"m_Hud": "Settings"}}],
    "children": [button("Pause", "II", stretch(), {"m_ButtonType": "custom"}, {"action": "TogglePause"}, (0.9, 0.9, 0.92, 0.9))]}

hud_canvas = {"name": "HUD Canvas", "components": [
    {"type": "Canvas", "fields": {"referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5, "sortingOrder": 5}}], "children": [settings]}

managers = [
    {"name": "ScreenManager", "components": [{"type": "ScreenManager", "fields": {
        "canvasScreenGroups": [{"Canvas": "Overlay Canvas", "Screens": ["#transition", "#perk-selection"]}],
        "canvasScreenGroupsGameSate": [{"Canvas": "Screens Canvas", "Screens": ["Screens Canvas/" + s["name"] for s in screens]}]}}]},
    {"name": "UIManager", "components": [{"type": "UIManager"}]},
    {"name": "HudManager", "components": [{"type": "HudManager", "fields": {"m_Screens": ["#hud-settings"]}}]},
    {"name": "InputManager", "components": [{"type": "InputManager", "fields": {"m_Sensitivity": 1}}]},
]
scene['objects'] = objs + [screens_canvas, overlay_canvas, hud_canvas] + managers
json.dump(scene, open(path, 'w'), indent=2)
open(path, 'a').write('\n')
