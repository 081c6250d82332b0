#!/usr/bin/env python3
"""Writes the interface's nine-slice panels into assets/textures/ui/ (PNG, no other tools needed).

Every shape is white, so a UiImage's colour tints it; the shadow is black and
stays dark under any tint. Each picture's border (left, top, right, bottom,
in pixels) holds its rounded corners: the rows and columns between the borders
are the same all along, so they stretch without showing it. Run again after
changing it; the PNG files are committed. It prints each picture's size and border.
"""
import math
import os
import sys

from pngwrite import write_png


def rounded_box(px, py, left, top, right, bottom, radius):
    """Signed distance from (px, py) to a rounded box: negative inside, in pixels."""
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def coverage(distance):
    """How much of a pixel an edge at that distance from its centre covers."""
    return max(0.0, min(1.0, 0.5 - distance))


def smoothstep(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def white(alpha):
    return [255, 255, 255, int(round(255 * alpha))]


# name: (size, border, what it is); the border goes into the UiImage that uses it.
PANELS = {
    "panel_shadow": (96, (28, 32, 28, 32), "a rounded panel over a soft shadow that falls down"),
    "panel": (64, (20, 20, 20, 20), "a rounded panel"),
    "panel_outline": (64, (20, 20, 20, 20), "a rounded outline, for pressed and selected states"),
    "pill": (64, (32, 32, 32, 32), "a pill for buttons: round ends at any height with a small pixelsPerUnit"),
}

RADIUS = 16


def panel_shadow(size):
    # The panel leaves room for its shadow: 12 pixels at the sides, 10 above, 16 below.
    left, top, right, bottom = 12, 10, size - 12, size - 16
    drop, blur, darkness = 5, 10, 0.35

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        body = coverage(rounded_box(px, py, left, top, right, bottom, RADIUS))
        d = rounded_box(px, py, left, top + drop, right, bottom + drop, RADIUS)
        shade = darkness * (1 - smoothstep((d + 2) / (blur + 2)))
        alpha = body + shade * (1 - body)
        grey = 255 * body / alpha if alpha > 0 else 0
        return [int(round(grey))] * 3 + [int(round(255 * alpha))]

    return pixel


def panel(size):
    return lambda x, y: white(coverage(rounded_box(x + 0.5, y + 0.5, 0, 0, size, size, RADIUS)))


def panel_outline(size):
    stroke = 4

    def pixel(x, y):
        d = rounded_box(x + 0.5, y + 0.5, 0, 0, size, size, RADIUS)
        return white(min(coverage(d), 1 - coverage(d + stroke)))

    return pixel


def pill(size):
    return lambda x, y: white(coverage(rounded_box(x + 0.5, y + 0.5, 0, 0, size, size, size / 2)))


if __name__ == "__main__":
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(root, "textures", "ui")
    os.makedirs(folder, exist_ok=True)
    makers = {"panel_shadow": panel_shadow, "panel": panel, "panel_outline": panel_outline, "pill": pill}
    for name, (size, border, what) in PANELS.items():
        write_png(os.path.join(folder, name + ".png"), size, size, makers[name](size))
        print(f"textures/ui/{name}.png  {size}x{size}  border {list(border)}  {what}")
