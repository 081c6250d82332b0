#!/usr/bin/env python3
"""Writes the interface's small icons into assets/textures/ui/icons/ (PNG, no other tools needed).

Each icon is a white sign on a clear background, smoothed at its edges, so a
UiImage's `color` tints it: the sound and vibration switches (on and off), the
bottom menu's tabs and its lock, the pause sign and the enemy ranks of the
room display. Run again after changing it; the PNG files are committed.
"""
import math
import os

from pngwrite import write_png

SIZE = 96
SAMPLES = 4  # per axis, for smooth edges


# ---- shapes, in u, v from -1 to 1 across the icon (v grows downwards)

def inside(points, u, v):
    hit = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > v) != (y2 > v) and u < x1 + (v - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def poly(*points):
    return lambda u, v: inside(list(points), u, v)


def disc(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 < r * r


def box(x0, y0, x1, y1):
    return lambda u, v: x0 < u < x1 and y0 < v < y1


def arc(cx, cy, r, w, start, end):
    """A band of width 2w around radius r, between two angles (degrees, 0 = right, growing downwards)."""
    def shape(u, v):
        if abs(math.hypot(u - cx, v - cy) - r) >= w:
            return False
        a = math.degrees(math.atan2(v - cy, u - cx))
        return start <= a <= end
    return shape


def bar(x0, y0, x1, y1, w):
    """A straight stroke of half-width w from one point to another."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    def shape(u, v):
        t = max(0.0, min(1.0, ((u - x0) * dx + (v - y0) * dy) / length2))
        return math.hypot(u - (x0 + t * dx), v - (y0 + t * dy)) < w
    return shape


def union(*parts):
    return lambda u, v: any(p(u, v) for p in parts)


def minus(a, b):
    return lambda u, v: a(u, v) and not b(u, v)


def outline(x0, y0, x1, y1, w):
    return minus(box(x0, y0, x1, y1), box(x0 + w, y0 + w, x1 - w, y1 - w))


SPEAKER = poly((-0.6, -0.2), (-0.3, -0.2), (0.05, -0.55), (0.05, 0.55), (-0.3, 0.2), (-0.6, 0.2))
SLASH = bar(-0.62, -0.62, 0.62, 0.62, 0.09)
PHONE = union(outline(-0.28, -0.6, 0.28, 0.6, 0.1), box(-0.08, 0.38, 0.08, 0.46))
BUZZ = union(bar(-0.5, -0.3, -0.5, 0.3, 0.06), bar(0.5, -0.3, 0.5, 0.3, 0.06),
             bar(-0.7, -0.18, -0.7, 0.18, 0.06), bar(0.7, -0.18, 0.7, 0.18, 0.06))
HEAD = minus(union(disc(0, -0.05, 0.45), box(-0.3, 0.2, 0.3, 0.55)),
             union(disc(-0.18, -0.05, 0.11), disc(0.18, -0.05, 0.11), box(-0.2, 0.38, -0.08, 0.56),
                   box(0.08, 0.38, 0.2, 0.56)))


def small_head(dv):
    return lambda u, v: HEAD(u / 0.8, (v - dv) / 0.8)


ICONS = {
    "sound_on": union(SPEAKER, arc(0.1, 0, 0.3, 0.06, -50, 50), arc(0.1, 0, 0.52, 0.06, -50, 50)),
    "sound_off": union(SPEAKER, bar(0.25, -0.25, 0.65, 0.25, 0.07), bar(0.25, 0.25, 0.65, -0.25, 0.07)),
    "haptics_on": union(PHONE, BUZZ),
    "haptics_off": union(minus(PHONE, bar(-0.62, -0.62, 0.62, 0.62, 0.17)), SLASH),
    "pause": union(box(-0.4, -0.5, -0.12, 0.5), box(0.12, -0.5, 0.4, 0.5)),
    "resume": poly((-0.35, -0.55), (0.55, 0), (-0.35, 0.55)),
    "tab_map": union(poly((-0.65, -0.45), (-0.22, -0.6), (-0.22, 0.45), (-0.65, 0.6)),
                     poly((-0.14, -0.6), (0.14, -0.45), (0.14, 0.6), (-0.14, 0.45)),
                     poly((0.22, -0.45), (0.65, -0.6), (0.65, 0.45), (0.22, 0.6))),
    "tab_garage": union(poly((-0.7, -0.1), (0, -0.62), (0.7, -0.1), (0.7, 0.05), (0, -0.45), (-0.7, 0.05)),
                        outline(-0.5, -0.05, 0.5, 0.6, 0.1), box(-0.3, 0.15, 0.3, 0.22), box(-0.3, 0.32, 0.3, 0.39)),
    "lock": union(box(-0.45, -0.05, 0.45, 0.6), arc(0, -0.1, 0.3, 0.08, -180, 0),
                  box(-0.38, -0.15, -0.22, 0.0), box(0.22, -0.15, 0.38, 0.0)),
    "rank_normal": HEAD,
    "rank_elite": union(small_head(0.12), poly((-0.45, -0.5), (0, -0.75), (0.45, -0.5), (0.45, -0.38), (0, -0.63),
                                               (-0.45, -0.38))),
    "rank_boss": union(small_head(0.15), poly((-0.5, -0.35), (-0.5, -0.75), (-0.25, -0.5), (0, -0.8), (0.25, -0.5),
                                              (0.5, -0.75), (0.5, -0.35))),
}


def coverage(shape, x, y):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            u = ((x + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
            v = ((y + (sy + 0.5) / SAMPLES) / SIZE) * 2 - 1
            hits += shape(u, v)
    return hits / (SAMPLES * SAMPLES)


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "assets", "textures", "ui", "icons")
    os.makedirs(out, exist_ok=True)
    for name, shape in ICONS.items():
        write_png(os.path.join(out, name + ".png"), SIZE, SIZE,
                  lambda x, y, s=shape: (255, 255, 255, round(255 * coverage(s, x, y))))


if __name__ == "__main__":
    main()
