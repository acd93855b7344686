#!/usr/bin/env python3
"""Draws the installer's icon and writes it as an .ico file.

  generate_icon.py OUT.ico

The icon holds nine images: 48, 32 and 16 pixels square, each at 4 bits per
pixel (the 16 standard colours), 8 bits (a 6x6x6 colour cube with greys) and
32 bits (true colour with alpha). The art is a blue tile with a white arrow
pointing down into a tray: something being unpacked into place.
"""
import struct
import sys

SIZES = (48, 32, 16)
DEPTHS = (4, 8, 32)
SAMPLES = 4  # per pixel and axis, for smooth edges

TILE_TOP = (0x3A, 0x7B, 0xD5)
TILE_BOTTOM = (0x16, 0x3E, 0x86)
WHITE = (0xFF, 0xFF, 0xFF)


def inside_rounded_square(u, v, low, high, radius):
    if not (low <= u <= high and low <= v <= high):
        return False
    cu = min(max(u, low + radius), high - radius)
    cv = min(max(v, low + radius), high - radius)
    return (u - cu) ** 2 + (v - cv) ** 2 <= radius ** 2


def inside_arrow(u, v):
    shaft = 0.42 <= u <= 0.58 and 0.16 <= v <= 0.50
    head = 0.46 <= v <= 0.72 and abs(u - 0.5) <= (0.72 - v) * 1.1
    return shaft or head


def inside_tray(u, v):
    base = 0.22 <= u <= 0.78 and 0.78 <= v <= 0.85
    sides = (0.22 <= u <= 0.29 or 0.71 <= u <= 0.78) and 0.66 <= v <= 0.85
    return base or sides


def sample(u, v):
    """Colour and coverage of one point of the art, in the unit square."""
    if not inside_rounded_square(u, v, 0.04, 0.96, 0.18):
        return (0, 0, 0), 0.0
    if inside_arrow(u, v) or inside_tray(u, v):
        return WHITE, 1.0
    t = (v - 0.04) / 0.92
    return tuple(round(a + (b - a) * t) for a, b in zip(TILE_TOP, TILE_BOTTOM)), 1.0


def render(size):
    """Rows of (r, g, b, a) pixels, top row first."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / size
                    v = (y + (sy + 0.5) / SAMPLES) / size
                    colour, cover = sample(u, v)
                    r += colour[0] * cover
                    g += colour[1] * cover
                    b += colour[2] * cover
                    a += cover
            n = SAMPLES * SAMPLES
            if a > 0:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def standard_16_colours():
    return [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
            (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
            (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def cube_and_greys():
    levels = (0, 51, 102, 153, 204, 255)
    colours = [(r, g, b) for r in levels for g in levels for b in levels]
    colours += [(round(i * 255 / 41),) * 3 for i in range(1, 41)]
    return colours


def nearest(palette, colour):
    return min(range(len(palette)),
               key=lambda i: sum((p - c) ** 2 for p, c in zip(palette[i], colour)))


def row_bytes(bits):
    return (bits + 31) // 32 * 4


def image(size, depth):
    """One icon image: header, palette, colour bits and the transparency mask."""
    pixels = render(size)
    palette = {4: standard_16_colours, 8: cube_and_greys}.get(depth, lambda: [])()
    colour_bits = bytearray()
    mask_bits = bytearray()
    for row in reversed(pixels):  # bottom-up
        line = bytearray()
        if depth == 32:
            for r, g, b, a in row:
                line += bytes((b, g, r, a))
        else:
            indices = [nearest(palette, (r, g, b)) if a >= 128 else 0 for r, g, b, a in row]
            if depth == 8:
                line += bytes(indices)
            else:
                for i in range(0, size, 2):
                    line.append(indices[i] << 4 | (indices[i + 1] if i + 1 < size else 0))
        line += bytes(row_bytes(size * depth) - len(line))
        colour_bits += line

        mask = bytearray(row_bytes(size))
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                mask[x // 8] |= 0x80 >> (x % 8)
        mask_bits += mask

    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, depth, 0,
                         len(colour_bits) + len(mask_bits), 0, 0, 0, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + table + bytes(colour_bits) + bytes(mask_bits)


def icon_file():
    images = [(size, depth, image(size, depth)) for size in SIZES for depth in DEPTHS]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, depth, data in images:
        colours = 16 if depth == 4 else 0
        out += struct.pack("<BBBBHHII", size, size, colours, 0, 1, depth, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(icon_file())


if __name__ == "__main__":
    main()
