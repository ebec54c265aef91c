#!/usr/bin/env python3
"""Draws attribox's pictures and writes them into resources/.

mainicon.ico         the program icon: one 32 x 32 image, 4 bits per pixel, the 16-colour palette
attribox-<n>.png     the same picture, n = 32, 48, 64, 128, 256, for the desktop's hicolor icon theme
bbok.png             the OK button's check mark, 18 x 18
bbok_disabled.png    the same mark greyed, for the button's disabled state

The pictures are pixel art below, one character per pixel, '.' transparent.
Run it after changing a picture and commit its output; with --check it writes
nothing and fails when a committed file no longer matches the drawing.
"""

import struct
import sys
import zlib
from pathlib import Path

# The standard 16-colour palette, in the order every 4-bit bitmap indexes it.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, GREEN, OLIVE, GREY, LIME, YELLOW, WHITE = 0, 2, 3, 8, 10, 11, 15
LEGEND = {"K": BLACK, "g": GREEN, "o": OLIVE, "d": GREY, "L": LIME, "Y": YELLOW, "W": WHITE}

# A yellow folder with a green check mark over its front.
ICON = [
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "..KKKKKKKKKKK..............KKKK.",
    "..KoooooooooK.............KKLLKK",
    "..KoooooooooK.............KLgggK",
    "..KKKKKKKKKKKKKKKKKKKKKKKKLggggK",
    "..KoooooooooooooooooooooKKLgggKK",
    "..KoooooooooooooooooooooKLggggK.",
    "..KKKKKKKKKKKKKKKKKKKKKKLggggK..",
    "..KWWWWWWWWWWWWWWWWWWWKLggggKK..",
    "..KWYYYYYYYYYYYYYYYYYYKLggggK...",
    "..KWYYYYYYYYYYYYYYYYYKLggggKK...",
    "..KWYYYYYYYYYYYYYYYYKLggggKoK...",
    "..KWYYYYYYKKKKKYYYYYKLggggKoK...",
    "..KWYYYYYYKLLLKKYYYKLggggKYoK...",
    "..KWYYYYYYKLgggKKYKLggggKYYoK...",
    "..KWYYYYYYKLggggKKKLggggKYYoK...",
    "..KWYYYYYYKKgggggKLggggKYYYoK...",
    "..KWYYYYYYYKKgggggggggKYYYYoK...",
    "..KWYYYYYYYYKKgggggggKKYYYYoK...",
    "..KWYYYYYYYYYKKggggggKYYYYYoK...",
    "..KWYYYYYYYYYYKKggggKYYYYYYoK...",
    "..KWYYYYYYYYYYYKKggKKYYYYYYoK...",
    "..KWooooooooooooKKKKooooooooK...",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKK...",
    "................................",
    "................................",
    "................................",
    "................................",
]

# The OK mark. The last row and column stay clear for the greyed image's highlight.
GLYPH = [
    "..................",
    "..................",
    "..............gg..",
    ".............gLLg.",
    "............gLLLg.",
    "...........gLLLLg.",
    "..........gLLLLg..",
    ".........gLLLLg...",
    ".gggg...gLLLLg....",
    ".gLLLg.gLLLLg.....",
    ".gLLLLgLLLLg......",
    ".ggLLLLLLLg.......",
    "..ggLLLLLg........",
    "...ggLLLg.........",
    "....ggLg..........",
    ".....gg...........",
    "..................",
    "..................",
]

# Menus and launchers expect a 48 x 48 application icon at least; the other sizes are
# whole multiples of the drawing and so stay sharp.
HICOLOR_SIZES = (32, 48, 64, 128, 256)


def pixels(art):
    """Palette indices, row by row from the top; None is transparent."""
    return [[None if ch == "." else LEGEND[ch] for ch in row] for row in art]


def greyed(image):
    """The disabled look of a button glyph: the shape in grey, lit by a white edge one pixel below and right."""
    height, width = len(image), len(image[0])
    out = [[GREY if index is not None else None for index in row] for row in image]
    for y in range(height - 1):
        for x in range(width - 1):
            if image[y][x] is not None and image[y + 1][x + 1] is None:
                out[y + 1][x + 1] = WHITE
    return out


def scaled(image, size):
    """Nearest-neighbour scaling to size x size."""
    height, width = len(image), len(image[0])
    return [[image[y * height // size][x * width // size] for x in range(size)] for y in range(size)]


def ico(image):
    """An .ico file holding one 4-bit image with its AND mask."""
    height, width = len(image), len(image[0])
    xor_stride = (width * 4 + 31) // 32 * 4
    and_stride = (width + 31) // 32 * 4
    xor_rows, and_rows = [], []
    # Bitmap rows are stored bottom-up. A transparent pixel is black in the colour
    # plane and set in the mask, so drawing it leaves the screen as it was.
    for row in reversed(image):
        nibbles = [BLACK if index is None else index for index in row]
        packed = bytes(hi << 4 | lo for hi, lo in zip(nibbles[0::2], nibbles[1::2]))
        xor_rows.append(packed.ljust(xor_stride, b"\0"))
        mask = 0
        for index in row:
            mask = mask << 1 | (index is None)
        and_rows.append(mask.to_bytes((width + 7) // 8, "big").ljust(and_stride, b"\0"))
    bits = b"".join(xor_rows) + b"".join(and_rows)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    # The height counts the colour plane and the mask together.
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 4, 0, len(bits), 0, 0, 0, 0)
    image_bytes = header + palette + bits
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, len(PALETTE), 0, 1, 4,
                        len(image_bytes), len(directory) + 16)
    return directory + entry + image_bytes


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(image):
    """An 8-bit RGBA PNG of the image."""
    height, width = len(image), len(image[0])
    raw = bytearray()
    for row in image:
        raw.append(0)
        for index in row:
            raw += bytes((0, 0, 0, 0)) if index is None else bytes(PALETTE[index] + (255,))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))


def png_content(data):
    """A PNG's header and pixel rows, which do not depend on how zlib compressed them."""
    chunks, pos = {}, 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks[kind] = chunks.get(kind, b"") + data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return chunks.get(b"IHDR"), zlib.decompress(chunks.get(b"IDAT", b""))


def outputs():
    icon, glyph = pixels(ICON), pixels(GLYPH)
    files = {"mainicon.ico": ico(icon)}
    for size in HICOLOR_SIZES:
        files[f"attribox-{size}.png"] = png(scaled(icon, size))
    files["bbok.png"] = png(glyph)
    files["bbok_disabled.png"] = png(greyed(glyph))
    return files


def same(name, committed, drawn):
    if name.endswith(".png"):
        try:
            return png_content(committed) == png_content(drawn)
        except (struct.error, zlib.error):
            return False
    return committed == drawn


def main():
    folder = Path(__file__).resolve().parent.parent / "resources"
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit(f"usage: {sys.argv[0]} [--check]")
    stale = []
    for name, data in outputs().items():
        path = folder / name
        if check:
            if not path.is_file() or not same(name, path.read_bytes(), data):
                stale.append(name)
        else:
            path.write_bytes(data)
    if stale:
        sys.exit("out of date with make_images.py: " + ", ".join(stale))


if __name__ == "__main__":
    main()
