#!/usr/bin/env python3
"""Writes the perk icons and the perk card backgrounds into assets/textures/perks/ (PNG, no other tools needed).

Each icon is a white sign on a rounded tile coloured by whom the perk works on
(blue for the player, rust for the train). Each card background is a dark card
framed in its rarity's colour. Run again after changing it; the PNG files are committed.
"""
import math
import os
import sys

from pngwrite import write_png


# ---- shapes, in u, v from -1 to 1 across the tile (v grows downwards)

def inside(poly, u, v):
    hit = False
    for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
        if (y1 > v) != (y2 > v) and u < x1 + (v - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def disc(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 < r * r


def ring(cx, cy, r, w):
    return lambda u, v: abs(math.hypot(u - cx, v - cy) - r) < w


def box(x0, y0, x1, y1):
    return lambda u, v: x0 < u < x1 and y0 < v < y1


def poly(*points):
    return lambda u, v: inside(list(points), u, v)


def union(*parts):
    return lambda u, v: any(p(u, v) for p in parts)


def minus(a, b):
    return lambda u, v: a(u, v) and not b(u, v)


def moved(shape, du, dv, scale=1.0):
    return lambda u, v: shape((u - du) / scale, (v - dv) / scale)


HEART = union(disc(-0.25, -0.15, 0.28), disc(0.25, -0.15, 0.28), poly((-0.52, -0.05), (0.52, -0.05), (0, 0.55)))
SHIELD = poly((-0.45, -0.5), (0.45, -0.5), (0.45, 0.0), (0, 0.55), (-0.45, 0.0))
PLUS = union(box(-0.14, -0.5, 0.14, 0.5), box(-0.5, -0.14, 0.5, 0.14))
STAR = poly(*[(0.55 * math.sin(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45),
               -0.55 * math.cos(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45)) for i in range(10)])
BURST = poly(*[(0.6 * math.sin(i * math.pi / 8) * (1 if i % 2 == 0 else 0.5),
                -0.6 * math.cos(i * math.pi / 8) * (1 if i % 2 == 0 else 0.5)) for i in range(16)])
FLAME = union(disc(0, 0.18, 0.34), poly((-0.33, 0.1), (0.0, -0.6), (0.33, 0.1)))
BULLET = union(box(-0.16, -0.2, 0.16, 0.5), disc(0, -0.2, 0.16), poly((-0.16, -0.2), (0, -0.55), (0.16, -0.2)))
ARROW = poly((-0.55, -0.1), (0.15, -0.1), (0.15, -0.32), (0.55, 0), (0.15, 0.32), (0.15, 0.1), (-0.55, 0.1))
UP_ARROW = poly((-0.1, 0.55), (-0.1, -0.1), (-0.35, -0.1), (0, -0.55), (0.35, -0.1), (0.1, -0.1), (0.1, 0.55))
HOURGLASS = union(poly((-0.4, -0.5), (0.4, -0.5), (0, 0)), poly((-0.4, 0.5), (0.4, 0.5), (0, 0)))
BOLT = poly((0.1, -0.6), (-0.35, 0.08), (-0.02, 0.08), (-0.12, 0.6), (0.35, -0.1), (0.02, -0.1))


def chevrons(count):
    parts = []
    for i in range(count):
        y = -0.45 + i * 0.9 / max(count - 1, 1) * (1 if count > 1 else 0)
        parts.append(poly((-0.45, y + 0.18), (0, y - 0.12), (0.45, y + 0.18), (0.45, y + 0.34), (0, y + 0.04),
                          (-0.45, y + 0.34)))
    return union(*parts)


SIGNS = {
    "BetterShoes": union(box(-0.35, -0.5, 0.0, 0.3), box(-0.35, 0.1, 0.5, 0.4)),
    "BetterGun": union(box(-0.55, -0.25, 0.5, 0.0), box(-0.5, -0.05, -0.2, 0.45)),
    "PlayerLife": HEART,
    "PlayerArmor": SHIELD,
    "WeaponDamage": BURST,
    "WeaponRange": union(ring(0, 0, 0.45, 0.08), ring(0, 0, 0.22, 0.07), disc(0, 0, 0.07)),
    "WeaponFireRate": chevrons(3),
    "WeaponPush": union(ARROW, box(0.5, -0.45, 0.62, 0.45)),
    "PiercingBullet": union(moved(ARROW, 0, 0), box(-0.06, -0.55, 0.06, -0.2), box(-0.06, 0.2, 0.06, 0.55)),
    "SuperShooter": STAR,
    "FastLearner": chevrons(2),
    "FireBullet": FLAME,
    "BouncingBullet": poly((-0.55, 0.3), (-0.25, -0.35), (0.05, 0.3), (0.3, -0.2), (0.55, 0.1), (0.55, 0.3),
                           (0.3, 0.05), (0.05, 0.55), (-0.25, -0.05), (-0.45, 0.45)),
    "LastBullet": BULLET,
    "SlowDownBullet": HOURGLASS,
    "StrongHand": union(box(-0.4, -0.2, 0.4, 0.45), box(-0.4, -0.45, -0.22, -0.15), box(-0.16, -0.5, 0.02, -0.15),
                        box(0.08, -0.5, 0.26, -0.15), box(0.3, -0.42, 0.44, -0.15)),
    "MultipleTarget": union(disc(-0.35, 0.25, 0.17), disc(0.35, 0.25, 0.17), disc(0, -0.3, 0.17)),
    "ExplosiveBullet": minus(BURST, disc(0, 0, 0.2)),
    "FirstBullet": union(box(-0.08, -0.5, 0.12, 0.5), poly((-0.08, -0.5), (0.12, -0.5), (-0.3, -0.2), (-0.3, -0.35)),
                         box(-0.3, 0.35, 0.35, 0.5)),
    "FastRepair": union(poly((-0.5, 0.35), (0.2, -0.35), (0.35, -0.2), (-0.35, 0.5)), ring(0.3, -0.3, 0.18, 0.08)),
    "TrainLife": HEART,
    "TrainArmor": SHIELD,
    "SlowTrap": minus(ring(0, 0, 0.45, 0.12), box(-0.08, -0.6, 0.08, 0)),
    "HealthKit": union(minus(box(-0.5, -0.4, 0.5, 0.45), PLUS), box(-0.2, -0.55, 0.2, -0.4)),
    "TurretTrap": union(disc(0, 0.15, 0.3), box(-0.05, -0.6, 0.1, 0.0), box(-0.45, 0.35, 0.45, 0.5)),
    "FireArrowTrap": union(ARROW, moved(FLAME, -0.4, -0.35, 0.4)),
    "BetterTraps": UP_ARROW,
    "SpikeTrap": union(poly((-0.55, 0.45), (-0.33, -0.45), (-0.11, 0.45)), poly((-0.11, 0.45), (0.11, -0.45), (0.33, 0.45)),
                       poly((0.11, 0.45), (0.33, -0.45), (0.55, 0.45))),
    "GrenadeLauncherTrap": union(disc(-0.05, 0.15, 0.35), box(0.1, -0.45, 0.2, -0.1), disc(0.25, -0.5, 0.09)),
    "StrongSteel": union(moved(SHIELD, -0.2, 0, 0.8), minus(moved(SHIELD, 0.2, 0, 0.8), moved(SHIELD, -0.2, 0, 0.95))),
    "FlamethrowerTrap": union(box(-0.6, 0.05, -0.1, 0.3), moved(FLAME, 0.25, -0.05, 0.8)),
    "ElectricTrap": BOLT,
    "MachineGunTrap": union(moved(BULLET, -0.35, 0, 0.7), moved(BULLET, 0, 0, 0.7), moved(BULLET, 0.35, 0, 0.7)),
    "Revive": union(minus(HEART, moved(PLUS, 0, 0.02, 0.45))),
}

TRAIN_PERKS = {"FastRepair", "TrainLife", "TrainArmor", "SlowTrap", "HealthKit", "TurretTrap", "FireArrowTrap",
               "BetterTraps", "SpikeTrap", "GrenadeLauncherTrap", "StrongSteel", "FlamethrowerTrap", "ElectricTrap",
               "MachineGunTrap"}
PLAYER_COLOUR = (46, 104, 178)
TRAIN_COLOUR = (176, 86, 40)

# Frame colour of each card, as the perk choice tints its rarities.
RARITY_COLOURS = {
    "common": (235, 235, 235),
    "fine": (51, 204, 51),
    "rare": (51, 128, 255),
    "epic": (204, 51, 204),
    "legendary": (255, 204, 51),
}


def rounded(u, v, half, radius):
    """Whether (u, v) lies in a square of half-size `half` with corners of `radius`."""
    dx, dy = max(abs(u) - (half - radius), 0), max(abs(v) - (half - radius), 0)
    return dx * dx + dy * dy < radius * radius


def icon(folder, name, sign, colour):
    size = 64
    samples = [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)]
    def pixel(x, y):
        tile = covered = 0
        for sx, sy in samples:
            u, v = (x + sx) * 2 / size - 1, (y + sy) * 2 / size - 1
            if rounded(u, v, 0.96, 0.22):
                tile += 1
                covered += 1 if sign(u / 0.8, v / 0.8) else 0
        if tile == 0:
            return (0, 0, 0, 0)
        shade = 1.0 - 0.18 * ((y + 0.5) / size)
        t = covered / tile
        rgb = [int((1 - t) * c * shade + t * 255) for c in colour]
        return rgb + [int(255 * tile / len(samples))]
    write_png(os.path.join(folder, name + ".png"), size, size, pixel)


def card(folder, rarity, colour):
    width, height = 160, 224
    def pixel(x, y):
        u, v = (x + 0.5) / width, (y + 0.5) / height
        edge = min(u * width, (1 - u) * width, v * height, (1 - v) * height)
        if edge < 6:
            return list(colour) + [255]
        glow = max(0.0, 1.0 - math.hypot(u - 0.5, v - 0.35) * 2.2)
        base = [int(28 + 0.35 * c * glow) for c in colour]
        if edge < 9:
            base = [int(b * 0.5) for b in base]
        return base + [255]
    write_png(os.path.join(folder, "card_" + rarity + ".png"), width, height, pixel)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "assets", "textures", "perks")
    os.makedirs(folder, exist_ok=True)
    for name, sign in SIGNS.items():
        icon(folder, name, sign, TRAIN_COLOUR if name in TRAIN_PERKS else PLAYER_COLOUR)
    for rarity, colour in RARITY_COLOURS.items():
        card(folder, rarity, colour)
    return 0


if __name__ == "__main__":
    sys.exit(main())
