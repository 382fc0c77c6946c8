#!/usr/bin/python3
"""Writes a 4-bit Windows bitmap from a text picture.

The text: lines "c RRGGBB" give the colour of character c (at most sixteen),
every other non-blank line not starting with '#' is one row of pixels, top
first. All rows are as wide as the first.
"""
import struct
import sys


def read(path):
    colours, rows = {}, []
    for line in open(path, encoding='utf-8'):
        line = line.rstrip('\n')
        if not line.strip() or line.startswith('#'):
            continue
        parts = line.split()
        if len(parts) == 2 and len(parts[0]) == 1 and len(parts[1]) == 6 and not rows:
            colours[parts[0]] = int(parts[1], 16)
        else:
            rows.append(line)
    if not rows or len(colours) > 16:
        sys.exit(f'{path}: no rows or more than sixteen colours')
    width = len(rows[0])
    for n, row in enumerate(rows):
        if len(row) != width or any(c not in colours for c in row):
            sys.exit(f'{path}: row {n + 1} is {len(row)} wide or has an unknown colour')
    return colours, rows


def write(path, colours, rows):
    keys = list(colours)
    width, height = len(rows[0]), len(rows)
    stride = ((width * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, c in enumerate(row):
            i = keys.index(c)
            line[x // 2] |= i << 4 if x % 2 == 0 else i
        pixels += line
    palette = b''.join(struct.pack('<BBBB', v & 0xFF, (v >> 8) & 0xFF, v >> 16, 0) for v in colours.values())
    palette += bytes(4 * (16 - len(keys)))
    offset = 14 + 40 + len(palette)
    head = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    with open(path, 'wb') as f:
        f.write(head + info + palette + pixels)


if __name__ == '__main__':
    write(sys.argv[2], *read(sys.argv[1]))
