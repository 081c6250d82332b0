#!/usr/bin/env python3
"""Writes the game's generated textures into assets/textures/ (PNG, no other tools needed).

Run again after changing it; the PNG files it writes are committed, so a build needs no run.
"""
import math
import os
import random
import struct
import sys
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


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


if __name__ == "__main__":
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(root, "textures")
    os.makedirs(folder, exist_ok=True)
    ground(folder)
