#!/usr/bin/env python3
"""Makes src/assets/program.ico, the program's icon.

One drawing, a plain application window seen a little from the side, in three
images: 32 x 32 and 16 x 16 in the standard 16-colour palette and 32 x 32 in
black and white. Outside the drawing the colour images are transparent and
the black-and-white one inverts the screen beneath it.

Needs nothing beyond the standard library:
    python3 tools/make_icon.py [output.ico]
"""

import struct
import sys
from pathlib import Path

# '.' outside the drawing, K black, W white, L light gray, D dark gray, C cyan.
WINDOW_32 = [
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    ".......KKKKKK...................",
    "......KKCCCCCKKKKK..............",
    "......KKLLLLLCCCCCKKKKK.........",
    "......KKWWWWLLLLLLCCCCCKK.......",
    "......KKWWWWWWWWWLLLLLLCK.......",
    "......KKWWWWWWWWWWWWWWLLK.......",
    "......KKWWWWWWWWWWWWWWWWK.......",
    "......KKWWWWWWWWWWWWWWWWK.......",
    "......KKWWWWWWWWWWWWWWWWK.......",
    "......KKWWWWWWWWWWWWWWWWKD......",
    "......KKWWWWWWWWWWWWWWWWKD......",
    "......KKWWWWWWWWWWWWWWWWKD......",
    "......KKWWWWWWWWWWWWWWWWKD......",
    "......KKWWWWWWWWWWWWWWWWKD......",
    "......KKWWWWWWWWWWWWWWWWKD......",
    ".......KKKKKKWWWWWWWWWWWKD......",
    "...........KKKKKKKWWWWWWKD......",
    "................KKKKKKWWKD......",
    ".................DDDDKKKKD......",
    "......................DDDD......",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
]

WINDOW_16 = [
    "................",
    "................",
    "................",
    "..KKKKKKK.......",
    "..KKCCCCKKKKK...",
    "..KKLLLLCCCCK...",
    "..KKWWWWWWWWK...",
    "..KKWWWWWWWWK...",
    "..KKWWWWWWWWKD..",
    "..KKWWWWWWWWKD..",
    "..KKKKKKWWWWKD..",
    ".......KKKKKKD..",
    "............DD..",
    "................",
    "................",
    "................",
]

# The standard 16-colour palette, as (red, green, blue).
PALETTE_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
INDEX_16 = {"K": 0, "L": 7, "D": 8, "C": 14, "W": 15}

# In black and white the title bar and the shadow go dark with the outline.
PALETTE_2 = [(0, 0, 0), (255, 255, 255)]
INDEX_2 = {"K": 0, "D": 0, "C": 0, "L": 1, "W": 1}


def packed_rows(rows, bits):
    """Rows of palette indices, bottom row first, each padded to 4 bytes."""
    out = b""
    for row in reversed(rows):
        value, nbits, line = 0, 0, bytearray()
        for index in row:
            value = (value << bits) | index
            nbits += bits
            if nbits == 8:
                line.append(value)
                value, nbits = 0, 0
        if nbits:
            line.append(value << (8 - nbits))
        line += b"\0" * (-len(line) % 4)
        out += line
    return out


def icon_image(art, bits, palette, index, outside_index):
    """One icon image: its header, palette, colour bits and AND mask.

    Outside the drawing the AND mask is 1, so the colour bits there are XORed
    onto the screen: index 0 (black) leaves it as it is, an index of white
    inverts it."""
    size = len(art)
    colours = [[index.get(ch, outside_index) for ch in row] for row in art]
    mask = [[1 if ch == "." else 0 for ch in row] for row in art]
    xor = packed_rows(colours, bits)
    and_mask = packed_rows(mask, 1)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0,
                         len(xor) + len(and_mask), 0, 0, len(palette), 0)
    quads = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return size, len(palette), bits, header + quads + xor + and_mask


def write_ico(path, images):
    count = len(images)
    out = struct.pack("<HHH", 0, 1, count)
    offset = 6 + 16 * count
    for size, colours, bits, blob in images:
        out += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(blob), offset)
        offset += len(blob)
    out += b"".join(blob for *_, blob in images)
    Path(path).write_bytes(out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent
                                                     / "src/assets/program.ico")
    for art in (WINDOW_32, WINDOW_16):
        assert all(len(row) == len(art) for row in art)
    white_2 = PALETTE_2.index((255, 255, 255))
    write_ico(out, [
        icon_image(WINDOW_32, 4, PALETTE_16, INDEX_16, 0),
        icon_image(WINDOW_16, 4, PALETTE_16, INDEX_16, 0),
        icon_image(WINDOW_32, 1, PALETTE_2, INDEX_2, white_2),
    ])
    print(out)


if __name__ == "__main__":
    main()
