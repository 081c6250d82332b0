#!/usr/bin/env python3
"""Writes the game's generated textures into assets/textures/ (PNG, no other tools needed).

Run again after changing it; the PNG files it writes are committed, so a build needs no run.
"""
import math
import os
import random
import sys

from pngwrite import write_png


def value_noise(seed, size, cells):
    rnd = random.Random(seed)
    grid = [[rnd.random() for _ in range(cells + 1)] for _ in range(cells + 1)]
    for row in grid:
        row[cells] = row[0]
    grid[cells] = grid[0]
    def at(x, y):
        fx, fy = x * cells / size, y * cells / size
        ix, iy = int(fx), int(fy)
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = grid[iy][ix] + (grid[iy][ix + 1] - grid[iy][ix]) * tx
        b = grid[iy + 1][ix] + (grid[iy + 1][ix + 1] - grid[iy + 1][ix]) * tx
        return a + (b - a) * ty
    return at


def ground(folder):
    size = 256
    coarse, fine = value_noise(7, size, 8), value_noise(11, size, 32)
    def pixel(x, y):
        n = 0.65 * coarse(x, y) + 0.35 * fine(x, y)
        ripple = 0.06 * math.sin((x * 0.9 + y * 0.35) * 0.25 + 4 * coarse(y, x))
        shade = 0.88 + 0.2 * n + ripple
        return [min(255, int(c * shade)) for c in (232, 214, 170)] + [255]
    write_png(os.path.join(folder, "ground.png"), size, size, pixel)


# Room-type badges: a coloured disc with a white sign, transparent around.
ROOM_BADGES = {
    "combat": ((196, 58, 46), "cross"),
    "elite": ((128, 62, 170), "diamond"),
    "boss": ((90, 20, 24), "eyes"),
    "repair": ((58, 150, 74), "plus"),
    "lucky": ((214, 168, 40), "clover"),
    "mystery": ((52, 96, 170), "dot"),
    "armory": ((96, 104, 116), "bars"),
}


def sign_covers(sign, u, v):
    """Whether the white sign covers (u, v), both in -1..1 across the badge."""
    if sign == "cross":
        return (abs(u - v) < 0.16 or abs(u + v) < 0.16) and abs(u) < 0.5 and abs(v) < 0.5
    if sign == "plus":
        return (abs(u) < 0.14 and abs(v) < 0.52) or (abs(v) < 0.14 and abs(u) < 0.52)
    if sign == "diamond":
        return abs(u) + abs(v) < 0.5
    if sign == "eyes":
        return (u + 0.24) ** 2 + (v + 0.08) ** 2 < 0.03 or (u - 0.24) ** 2 + (v + 0.08) ** 2 < 0.03 or (
            abs(u) < 0.3 and 0.25 < v < 0.36)
    if sign == "clover":
        return any((u - cx) ** 2 + (v - cy) ** 2 < 0.05 for cx, cy in ((0.2, 0.2), (-0.2, 0.2), (0.2, -0.2), (-0.2, -0.2)))
    if sign == "dot":
        return u * u + (v - 0.3) ** 2 < 0.025 or (abs(u) < 0.1 and -0.45 < v < 0.12)
    if sign == "bars":
        return any(abs(u - x) < 0.08 and abs(v) < 0.45 for x in (-0.25, 0.0, 0.25))
    return False


def room_badges(folder):
    size = 64
    os.makedirs(folder, exist_ok=True)
    for name, (color, sign) in ROOM_BADGES.items():
        def pixel(x, y, color=color, sign=sign):
            u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
            r = math.hypot(u, v)
            if r > 0.96:
                return [0, 0, 0, 0]
            if r > 0.86:
                return [250, 246, 236, 255]
            if sign_covers(sign, u, v):
                return [255, 255, 255, 255]
            return list(color) + [255]
        write_png(os.path.join(folder, "room_" + name + ".png"), size, size, pixel)


# Zombie skins: mottled flesh in a light tone per variant, so that the colour
# variants' tints show through; the numbered variants get a patch pattern.
ENEMY_SKINS = {
    "zombie_basic": (176, 196, 150), "zombie_melee": (170, 186, 140), "zombie_runner": (188, 200, 160),
    "zombie_shooter": (160, 182, 150), "zombie_thrower": (182, 176, 140), "zombie_explode": (200, 170, 140),
    "zombie_summoner": (170, 160, 186), "zombie_leaper": (190, 186, 150), "zombie_screamer": (186, 170, 160),
    "zombie_brute": (160, 170, 130), "zombie_acid": (170, 200, 130), "boss": (150, 130, 130),
}
# The catalogue's numbered variants, with the seed of their patches.
ENEMY_PATTERNS = {
    "zombie_basic": {"type2": 3, "type3": 5}, "zombie_melee": {"type2": 3}, "zombie_runner": {"type2": 3},
    "zombie_shooter": {"type2": 3}, "zombie_thrower": {"type3": 5}, "zombie_leaper": {"type4": 7},
    "zombie_screamer": {"type2": 3},
}


def enemy_skins(folder):
    os.makedirs(folder, exist_ok=True)
    size = 64
    for index, (name, tone) in enumerate(sorted(ENEMY_SKINS.items())):
        for suffix, seed in [("", 0)] + list(ENEMY_PATTERNS.get(name, {}).items()):
            mottle = value_noise(101 + index * 13 + seed, size, 6)
            rot = value_noise(203 + index * 17 + seed, size, 12)
            def pixel(x, y, mottle=mottle, rot=rot, patches=seed):
                shade = 0.82 + 0.26 * mottle(x, y)
                if rot(x, y) > 0.72:
                    shade *= 0.7
                if patches and (x // 8 + y // 8 * patches) % 5 == 0:
                    shade *= 0.85
                return [min(255, int(c * shade)) for c in tone] + [255]
            file = name + ("_" + suffix if suffix else "") + ".png"
            write_png(os.path.join(folder, file), size, size, pixel)


def resource_icons(folder):
    """Coins (a gold disc with a rim), gems (a cut blue diamond), experience (a green star)."""
    os.makedirs(folder, exist_ok=True)
    size = 64
    c = (size - 1) / 2

    def coin(x, y):
        r = math.hypot(x - c, y - c)
        if r > 29:
            return [0, 0, 0, 0]
        rim = r > 24
        shine = max(0.0, 1 - math.hypot(x - 22, y - 20) / 30)
        base = (196, 146, 28) if rim else (240, 192, 52)
        return [min(255, int(v + 60 * shine)) for v in base] + [255]

    def gem(x, y):
        dx, dy = abs(x - c), y - c
        if -14 <= dy < -4:
            inside = dx <= 16 + (dy + 14)  # the crown widens to the girdle
        elif -4 <= dy <= 26:
            inside = dx <= 26 * (26 - dy) / 30  # the pavilion narrows to the point
        else:
            inside = False
        if not inside:
            return [0, 0, 0, 0]
        facet = 1.15 if (x < c) != (dy < -4) else 0.85
        return [min(255, int(v * facet)) for v in (70, 150, 235)] + [255]

    def star(x, y):
        a = math.atan2(y - c, x - c)
        r = math.hypot(x - c, y - c)
        edge = 14 + 15 * (0.5 + 0.5 * math.cos(5 * (a + math.pi / 2)))
        if r > edge:
            return [0, 0, 0, 0]
        shade = 0.8 + 0.2 * (1 - r / 30)
        return [int(v * shade) for v in (90, 220, 110)] + [255]

    for name, pixel in (("coins", coin), ("gems", gem), ("xp", star)):
        write_png(os.path.join(folder, name + ".png"), size, size, pixel)


def joystick(folder):
    """The on-screen stick: a white ring for its base and a white disc for its knob, tinted by the scene."""
    size = 128
    c = (size - 1) / 2

    def coverage(r, outer):
        return max(0.0, min(1.0, outer - r))  # one pixel of soft edge

    def base(x, y):
        r = math.hypot(x - c, y - c)
        ring = min(coverage(r, 63), 1 - coverage(r, 55))
        fill = 0.35 * coverage(r, 55)
        return [255, 255, 255, int(255 * max(ring, fill))]

    def knob(x, y):
        return [255, 255, 255, int(255 * coverage(math.hypot(x - c, y - c), 63))]

    for name, pixel in (("joystick_base", base), ("joystick_knob", knob)):
        write_png(os.path.join(folder, name + ".png"), size, size, pixel)


def vignette(folder):
    """The screen-edge glow of hits and kills: white, clear in the middle, tinted and faded by the scene."""
    size = 256
    c = (size - 1) / 2

    def pixel(x, y):
        r = math.hypot((x - c) / c, (y - c) / c) / math.sqrt(2)  # 1 at the corners
        t = max(0.0, min(1.0, (r - 0.35) / 0.55))
        return [255, 255, 255, int(255 * t * t * (3 - 2 * t))]

    write_png(os.path.join(folder, "vignette.png"), size, size, pixel)


if __name__ == "__main__":
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(root, "textures")
    os.makedirs(folder, exist_ok=True)
    ground(folder)
    room_badges(os.path.join(folder, "ui"))
    joystick(os.path.join(folder, "ui"))
    vignette(os.path.join(folder, "ui"))
    enemy_skins(os.path.join(folder, "enemies"))
    resource_icons(os.path.join(folder, "resources"))
