#!/usr/bin/env python3
"""Draws the packaged HUD pictures from a 5x7 pixel font, so they can be remade and reviewed as code:

  ui/digit_strip.png      the rolling counter's strip: 11 cells from the top, blank then 0..9
  fonts/hud_digits.png    the floating numbers' glyphs: digits in five colour families, the critical-hit
                          icon and "miss", each outlined in black on transparent
  fonts/hud_digits.asset.json   where each glyph lies in the sheet and the size it is drawn at

Run from the repository root: python3 scripts/make-hud-art.py
"""
import json
import struct
import zlib
from pathlib import Path

FONT = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
}
ICON = ["0010100", "1011101", "0111110", "1111111", "0111110", "1011101", "0010100"]  # a burst
FAMILIES = {"g": (80, 230, 80), "p": (190, 90, 255), "y": (255, 220, 60), "r": (255, 60, 50),
            "w": (255, 255, 255)}


def write_png(path, width, height, pixels):
    rows = b"".join(b"\0" + bytes(sum((list(pixels[y * width + x]) for x in range(width)), []))
                    for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


class Canvas:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [fill] * (width * height)

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def glyph(self, rows, left, top, scale, colour, outline=None):
        cells = [(c, r) for r, line in enumerate(rows) for c, bit in enumerate(line) if bit == "1"]
        if outline:
            for c, r in cells:
                for dx in range(-1, scale + 1):
                    for dy in range(-1, scale + 1):
                        self.put(left + c * scale + dx, top + r * scale + dy, outline)
        for c, r in cells:
            for dx in range(scale):
                for dy in range(scale):
                    self.put(left + c * scale + dx, top + r * scale + dy, colour)


def digit_strip(root):
    cell_w, cell_h = 16, 20
    strip = Canvas(cell_w, cell_h * 11, (30, 34, 70, 255))
    for i, d in enumerate("0123456789"):
        strip.glyph(FONT[d], 3, cell_h * (i + 1) + 3, 2, (255, 255, 255, 255))
    write_png(root / "ui/digit_strip.png", strip.width, strip.height, strip.pixels)


def hud_sheet(root):
    cell_w, cell_h = 14, 18
    width, height = 10 * cell_w, 6 * cell_h
    sheet = Canvas(width, height)
    black = (0, 0, 0, 255)
    meshes = []
    units = 40.0  # sheet pixels per world unit

    def record(name, left, top, w, h):
        # Texture coordinates count from the sheet's bottom edge.
        meshes.append({"name": name, "scale": [w / units, h / units, 1],
                       "uv": [left / width, (height - top - h) / height, w / width, h / height]})

    for row, (family, rgb) in enumerate(FAMILIES.items()):
        for i, d in enumerate("0123456789"):
            left, top = i * cell_w, row * cell_h
            sheet.glyph(FONT[d], left + 2, top + 2, 2, rgb + (255,), black)
            record(f"{family}_{d}", left, top, cell_w, cell_h)
    top = 5 * cell_h
    sheet.glyph(ICON, 2, top + 2, 2, (255, 200, 40, 255), black)
    record("icon_violent", 0, top, 18, cell_h)
    for i, letter in enumerate("MISS"):
        sheet.glyph(FONT[letter], 20 + i * 12 + 2, top + 2, 2, (200, 200, 220, 255), black)
    record("miss", 20, top, 4 * 12 + 2, cell_h)
    write_png(root / "fonts/hud_digits.png", width, height, sheet.pixels)
    lines = ",\n".join("    " + json.dumps(m) for m in meshes)
    (root / "fonts/hud_digits.asset.json").write_text(
        '{"type": "MeshInfoAsset", "fields": {\n  "texture": "fonts/hud_digits",\n  "meshes": [\n'
        + lines + "\n  ]}}\n")


if __name__ == "__main__":
    resources = Path("package/resources")
    digit_strip(resources)
    hud_sheet(resources)
