#!/usr/bin/env python3
"""Lays out the game scene's menus, result screens and the HUD's top row in
one look: dark rounded panels over soft shadows, orange pill buttons, gold
titles, the bold font for titles and buttons and the regular one for the rest.

Rewrites those objects in assets/scenes/Game.json (the home, path choice,
travelling, game over, level complete and reward screens; the pause button,
the player profile, the resource counters and the train's bars; the room
display's panel) and keeps the rest of the scene as it is. The file is written with lists of
numbers on one line. Canvas units: 720 x 1280, y from the top; every layout
must also fit the 652 x 720 units that the narrowest and the shortest of the
supported windows leave (480 x 1040 and 1280 x 720)."""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENE = ROOT / 'assets' / 'scenes' / 'Game.json'

# ---- the look ----------------------------------------------------------------

PANEL = [0.09, 0.11, 0.17, 0.94]
PANEL_LIGHT = [0.16, 0.19, 0.28, 0.96]
ACCENT = [0.96, 0.55, 0.16, 1]
ACCENT_PRESSED = [0.78, 0.42, 0.1, 1]
GOLD = [1.0, 0.83, 0.3, 1]
INK = [0.12, 0.08, 0.05, 1]
LIGHT = [0.95, 0.96, 0.98, 1]
MUTED = [0.7, 0.74, 0.82, 1]
DANGER = [1.0, 0.42, 0.36, 1]
DIM = [0.02, 0.03, 0.05, 0.55]
BOLD = 'fonts/DejaVuSans-Bold.ttf'
REGULAR = 'fonts/DejaVuSans.ttf'

SLICES = {
    'panel_shadow': ('textures/ui/panel_shadow.png', [28, 32, 28, 32]),
    'panel': ('textures/ui/panel.png', [20, 20, 20, 20]),
    'outline': ('textures/ui/panel_outline.png', [20, 20, 20, 20]),
    'pill': ('textures/ui/pill.png', [32, 32, 32, 32]),
}


def icon_path(name):
    return 'textures/ui/icons/' + name + '.png'


# ---- building blocks ---------------------------------------------------------

def rect(amin, amax, pivot=(0.5, 0.5), offset=(0, 0), size=(0, 0)):
    return {'type': 'UiRect', 'fields': {'anchorMin': list(amin), 'anchorMax': list(amax), 'pivot': list(pivot),
                                         'offset': list(offset), 'size': list(size)}}


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def top(y, size, x=0.5, dx=0):
    """A rect hanging from the top edge at x (share of the width), y units down."""
    return rect((x, 0), (x, 0), (x, 0), (dx, y), size)


def bottom(y, size, x=0.5, dx=0):
    """A rect standing on the bottom edge, y units up."""
    return rect((x, 1), (x, 1), (x, 1), (dx, -y), size)


def centre(dy, size):
    return rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, dy), size)


def sliced(kind, color, ppu=1.0, raycast=False):
    sprite, border = SLICES[kind]
    return {'type': 'UiImage', 'fields': {'color': list(color), 'sprite': sprite, 'imageType': 'Sliced',
                                          'border': border, 'pixelsPerUnit': ppu, 'raycastTarget': raycast}}


def plain(color, raycast=False):
    return {'type': 'UiImage', 'fields': {'color': list(color), 'raycastTarget': raycast}}


def icon(name, color=LIGHT):
    return {'type': 'UiImage', 'fields': {'color': list(color), 'sprite': icon_path(name), 'raycastTarget': False}}


def text(name, value, size, r, color=LIGHT, font=BOLD, align='Center', wrap=False, id=None):
    fields = {'text': value, 'font': font, 'fontSize': size, 'color': list(color), 'alignment': align,
              'shrinkToFit': True, 'minFontSize': max(12, size // 2)}
    if wrap:
        fields['wrap'] = True
    o = {'name': name, 'components': [r, {'type': 'UiText', 'fields': fields}]}
    if id:
        o['id'] = id
    return o


def button(name, label, r, id=None, extra=(), size=44, hud=True):
    """An orange pill with a dark label that darkens while held."""
    comps = [r, sliced('pill', [1, 1, 1, 1], 0.01, raycast=True),
             {'type': 'Button', 'fields': {'normalColor': ACCENT, 'pressedColor': ACCENT_PRESSED,
                                           'disabledColor': [0.55, 0.5, 0.45, 0.6]}},
             {'type': 'CanvasGroup'}]
    if hud:
        comps.append({'type': 'HudButton', 'fields': {'m_ButtonType': 'custom'}})
    comps.extend(extra)
    o = {'name': name, 'components': comps,
         'children': [text('Label', label, size, stretch(12), INK)]}
    if id:
        o['id'] = id
    return o


def round_button(name, glyph, r, id, extra=()):
    """A dark rounded square holding an icon, for switches and small actions."""
    comps = [r, sliced('panel', [1, 1, 1, 1], 1.0, raycast=True),
             {'type': 'Button', 'fields': {'normalColor': PANEL_LIGHT, 'pressedColor': [0.3, 0.34, 0.46, 1]}},
             {'type': 'CanvasGroup'}]
    comps.extend(extra)
    return {'name': name, 'id': id, 'components': comps,
            'children': [{'name': 'Icon', 'id': id + '-icon', 'components': [stretch(20), icon(glyph)]}]}


def card(name, r, children, id=None):
    o = {'name': name, 'components': [r, sliced('panel_shadow', PANEL)], 'children': children}
    if id:
        o['id'] = id
    return o


def state_screen(kind, state, name, children, fields=None, fading=True, bouncing=False):
    f = {'m_Screen': state, 'm_pauseGame': False, 'm_Fading': fading, 'm_Bouncing': bouncing,
         'm_OpenEffects': ['Animation'], 'm_CloseEffects': ['Animation']}
    f.update(fields or {})
    return {'name': name, 'active': False,
            'components': [stretch(), {'type': 'CanvasGroup'}, {'type': kind, 'fields': f}], 'children': children}


def modal(kind, state, name, title, title_color, body, action=None, fields=None):
    """A result screen: the game dimmed, one card in the middle with a title, a line and a button."""
    children = [text('Title', title, 54, top(34, (540, 72)), title_color),
                text('Message', body, 28, top(124, (520, 120)), MUTED, REGULAR, wrap=True)]
    if action:
        children.append(action)
    return state_screen(kind, state, name, [
        {'name': 'Dim', 'components': [stretch(), plain(DIM)]},
        card('Card', centre(70, (600, 420)), children)], fields, bouncing=True)


# ---- the screens ---------------------------------------------------------------

def home_screen():
    switches = {'name': 'Switches', 'components': [top(388, (232, 96))], 'children': [
        round_button('Sound', 'sound_on', rect((0, 0), (0, 0), (0, 0), (0, 0), (96, 96)), 'home-sound', [
            {'type': 'TogVol', 'fields': {'m_ButtonSprite': '#home-sound-icon', 'm_OnSprite': icon_path('sound_on'),
                                          'm_OffSprite': icon_path('sound_off')}}]),
        round_button('Vibration', 'haptics_on', rect((1, 0), (1, 0), (1, 0), (0, 0), (96, 96)), 'home-vibration', [
            {'type': 'TogVib', 'fields': {'m_ButtonSprite': '#home-vibration-icon',
                                          'm_OnSprite': icon_path('haptics_on'),
                                          'm_OffSprite': icon_path('haptics_off')}}]),
    ]}
    tabs = {'name': 'Tabs', 'components': [bottom(12, (332, 96))], 'children': [
        tab('Map', 'MainMap', 'tab_map', 0.0),
        tab('Garage', 'Other', 'tab_garage', 1.0),
    ]}
    return state_screen('HomeScreen', 'Idle', 'Idle Screen', [
        card('Title Card', top(228, (560, 148)), [
            text('Title', 'RAILGUARD', 64, top(18, (520, 76)), GOLD),
            text('Tagline', 'Guard the train. Choose your path.', 26, top(94, (520, 36)), MUTED, REGULAR)]),
        switches,
        button('Play', 'PLAY', bottom(124, (400, 112)), 'home-play', size=48, hud=False),
        tabs,
    ], {'_playButton': '#home-play'}, fading=False)


def tab(name, kind, glyph, x):
    ident = 'tab-' + name.lower()
    return {'name': name, 'id': ident, 'components': [
        rect((x, 0), (x, 0), (x, 0), (0, 0), (160, 96)), sliced('panel', [1, 1, 1, 1], 1.0, raycast=True),
        {'type': 'Button', 'fields': {'normalColor': PANEL, 'pressedColor': PANEL_LIGHT,
                                      'disabledColor': [0.09, 0.11, 0.17, 0.7]}},
        {'type': 'CanvasGroup'},
        {'type': 'HUDBottomMenuSelection', 'fields': {
            'm_ButtonType': 'custom', 'menuType': kind, '_menuIconSprite': icon_path(glyph),
            '_menuIcon': '#' + ident + '-icon', '_lockIcon': '#' + ident + '-lock',
            '_selectionIndicator': '#' + ident + '-selected'}}],
        'children': [
            {'name': 'Selected', 'id': ident + '-selected', 'active': False,
             'components': [stretch(), sliced('outline', ACCENT)]},
            {'name': 'Icon', 'id': ident + '-icon', 'components': [top(10, (52, 52)), icon(glyph)]},
            text('Label', name.upper(), 20, bottom(8, (140, 26)), MUTED),
            {'name': 'Lock', 'id': ident + '-lock', 'active': False,
             'components': [top(10, (52, 52)), icon('lock', MUTED)]}]}


def path_screen():
    paths = {'name': 'Paths', 'components': [bottom(146, (632, 104))], 'children': [
        button(n, label, rect((x, 0), (x, 0), (x, 0), (0, 0), (200, 104)), 'path-' + n.lower(),
               [{'type': 'PathSelectionButton', 'fields': {'pathIndex': i}}], size=34, hud=False)
        for i, (n, label, x) in enumerate([('Left', 'LEFT', 0.0), ('Centre', 'AHEAD', 0.5), ('Right', 'RIGHT', 1.0)])]}
    return state_screen('PathSelectionScreen', 'PathSelection', 'Path Selection Screen', [
        card('Select A Path', top(228, (460, 84)), [text('Text', 'Select a path', 38, stretch(16), GOLD)],
             'path-banner'),
        paths,
        button('Go', 'GO', bottom(16, (400, 112)), 'path-go', size=48, hud=False),
    ], {'_playButton': '#path-go', 'SelectAPath': '#path-banner', 'LeftSelectionButton': '#path-left',
        'CenterSelectionButton': '#path-centre', 'RightSelectionButton': '#path-right'})


def travelling_screen():
    return state_screen('TransitioningScreen', 'Transitioning', 'Transitioning Screen', [
        card('Banner', top(228, (400, 84)), [text('Text', 'On the move', 34, stretch(16), GOLD)])])


def fail_screen():
    return modal('FailScreen', 'GameOver', 'Game Over Screen', 'RUN FAILED', DANGER,
                 'The train is lost. The next run starts again from the first level.',
                 button('Retry', 'RETRY', bottom(36, (360, 108)), 'fail-retry', size=44, hud=False),
                 {'m_RetryButton': '#fail-retry'})


def win_screen():
    return modal('WinScreen', 'GameComplete', 'Game Complete Screen', 'LEVEL COMPLETE', GOLD,
                 'The train made it through. The next level waits down the line.',
                 button('Next', 'NEXT LEVEL', bottom(36, (400, 108)), 'win-next', size=40, hud=False),
                 {'m_NextLevel': '#win-next'})


def reward_screen():
    return modal('RewardScreen', 'Reward', 'Reward Screen', 'REWARD', GOLD,
                 'Your haul from the line is counted into your stores.')


# ---- the HUD's top row -----------------------------------------------------------

def settings_hud():
    return {'name': 'Settings', 'id': 'hud-settings', 'components': [
        rect((1, 0), (1, 0), (1, 0), (-8, 12), (84, 84)), {'type': 'CanvasGroup'},
        {'type': 'HudBase', 'fields': {'m_Hud': 'Settings'}}],
        'children': [round_button('Pause', 'pause', stretch(), 'hud-pause', [
            {'type': 'PauseButton', 'fields': {'m_Icon': '#hud-pause-icon', 'm_PauseSprite': icon_path('pause'),
                                               'm_ResumeSprite': icon_path('resume')}}])]}


def profile_hud():
    return {'name': 'PlayerProfile', 'id': 'hud-player-profile', 'components': [
        rect((0, 0), (0, 0), (0, 0), (8, 12), (110, 104)), {'type': 'CanvasGroup'},
        {'type': 'HUDPlayerProfile', 'fields': {'m_Hud': 'PlayerProfile', 'xpSlider': '#player-profile-bar',
                                                'xpNeededText': '#player-profile-xp',
                                                'currentLevelText': '#player-profile-level'}}],
        'children': [
            {'name': 'Background', 'components': [stretch(), sliced('panel_shadow', PANEL, 1.0)]},
            text('Level', 'Level 1', 24, top(12, (94, 30)), GOLD, id='player-profile-level'),
            {'name': 'Bar', 'id': 'player-profile-bar', 'components': [
                top(48, (90, 14)),
                {'type': 'Slider', 'fields': {'minValue': 0, 'maxValue': 1, 'value': 0,
                                              'fillRect': '#player-profile-fill', 'interactable': False}}],
             'children': [
                 {'name': 'Background', 'components': [stretch(), sliced('pill', [0.03, 0.04, 0.07, 0.75], 0.01)]},
                 {'name': 'Fill', 'id': 'player-profile-fill',
                  'components': [stretch(), sliced('pill', [0.62, 0.42, 1.0, 1], 0.01)]}]},
            text('Experience', '0/0', 18, top(66, (94, 26)), MUTED, REGULAR, id='player-profile-xp')]}


def counter(name, kind, y):
    ident = 'hud-' + name.lower()
    return {'name': name, 'components': [
        rect((0, 0), (0, 0), (0, 0), (0, y), (110, 44)), sliced('pill', PANEL, 0.01),
        {'type': 'UIResource', 'fields': {'resourceType': kind, 'resourceText': '#' + ident + '-text',
                                          'resourceIcon': '#' + ident + '-icon', 'forceHideAddButton': True}}],
        'children': [
            {'name': 'Icon', 'id': ident + '-icon',
             'components': [rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (34, 34)), plain([1, 1, 1, 1])]},
            text('Amount', '0', 22, rect((0, 0), (1, 1), (0, 0.5), (44, 0), (-52, 0)), LIGHT,
                 align='Left', id=ident + '-text')]}


def resources_hud():
    return {'name': 'Resources', 'id': 'hud-resources', 'components': [
        rect((0, 0), (0, 0), (0, 0), (8, 124), (110, 96)), {'type': 'CanvasGroup'},
        {'type': 'HudBase', 'fields': {'m_Hud': 'Resources'}}],
        'children': [counter('Coins', 'Coins', 0), counter('Gems', 'Gems', 52)]}


# ---- the room display's panel --------------------------------------------------------

def restyle_room_header(screen):
    """The room display keeps its parts; its panel takes the common look and
    narrows to fit between the profile and the pause button."""
    header = child(screen, 'Room Header')
    header['components'][0]['fields'].update({'offset': [0, 12], 'size': [400, 116]})
    header['components'][1] = sliced('panel', PANEL)
    for part, width in (('Name', 326), ('Caption', 326)):
        child(header, part)['components'][0]['fields']['size'][0] = width
    for kind in ('Combat', 'Repair', 'Lucky', 'Armory', 'Mystery'):
        section = child(header, kind)
        section['components'][0]['fields']['size'][0] = 380
        for part in section.get('children', []):
            fields = part['components'][0]['fields']
            if part['name'] == 'Counters':
                fields.update({'offset': [150, 0], 'size': [230, 26]})
            elif part['name'] == 'Wave':
                fields['size'][0] = 146
            else:
                fields['size'][0] = 380
    counters = child(child(header, 'Combat'), 'Counters')
    for i, (rank, glyph) in enumerate((('Normal', 'rank_normal'), ('Elite', 'rank_elite'), ('Boss', 'rank_boss'))):
        entry = child(counters, rank)
        entry['components'][0]['fields'].update({'offset': [i * 76, 0], 'size': [74, 26]})
        image = child(entry, 'Icon')['components'][1]['fields']
        image['sprite'] = icon_path(glyph)
        child(entry, 'Count')['components'][0]['fields']['size'][0] = 48


def restyle_train_bars(hud):
    """The train's health and shield bars: pills as wide as the room display, under it."""
    for name, y, height in (('TrainHealth', 136, 34), ('TrainShield', 176, 22)):
        bar = child(hud, name)
        bar['components'][0]['fields'].update({'offset': [0, y], 'size': [400, height]})
        parts = child(bar, 'Bar')
        for part in ('Background', 'Fill'):
            image = child(parts, part)['components'][1]['fields']
            image.update({k: v for k, v in sliced('pill', image['color'], 0.01)['fields'].items() if k != 'color'})
        child(parts, 'Label')['components'][1]['fields']['fontSize'] = height * 0.65


def child(o, name):
    for c in o.get('children', []):
        if c['name'] == name:
            return c
    raise KeyError(o['name'] + '/' + name)


# ---- writing -------------------------------------------------------------------------

def dumps(value, indent=0):
    """JSON with two-space indents and lists of plain values kept on one line."""
    pad = '  ' * indent
    if isinstance(value, dict):
        if not value:
            return '{}'
        items = [pad + '  ' + json.dumps(k, ensure_ascii=False) + ': ' + dumps(v, indent + 1) for k, v in value.items()]
        return '{\n' + ',\n'.join(items) + '\n' + pad + '}'
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return '[' + ', '.join(json.dumps(v, ensure_ascii=False) for v in value) + ']'
        items = [pad + '  ' + dumps(v, indent + 1) for v in value]
        return '[\n' + ',\n'.join(items) + '\n' + pad + ']'
    return json.dumps(value, ensure_ascii=False)


def replace_children(parent, made):
    names = {m['name'] for m in made}
    kept = [c for c in parent['children'] if c['name'] not in names]
    order = [c['name'] for c in parent['children']]
    merged = kept + made
    merged.sort(key=lambda c: order.index(c['name']) if c['name'] in order else len(order))
    parent['children'] = merged


def main():
    scene = json.load(open(SCENE))
    objects = {o['name']: o for o in scene['objects']}
    screens = objects['Screens Canvas']
    replace_children(screens, [home_screen(), path_screen(), travelling_screen(), fail_screen(), win_screen(),
                               reward_screen()])
    playing = child(screens, 'Playing Screen')
    restyle_room_header(playing)
    playing['children'] = [c for c in playing['children'] if c['name'] != 'Continue']
    hud = objects['HUD Canvas']
    restyle_train_bars(hud)
    replace_children(hud, [settings_hud(), profile_hud(), resources_hud()])
    huds = objects['HudManager']['components'][0]['fields']['m_Screens']
    if '#hud-resources' not in huds:
        huds.append('#hud-resources')
    SCENE.write_text(dumps(scene) + '\n')


if __name__ == '__main__':
    main()
