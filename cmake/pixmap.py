#!/usr/bin/python3
"""Writes a 4-bit Windows bitmap from a text picture.

The text: lines "c RRGGBB" give the colour of character c (at most sixteen);
then the pictures, one row of pixels a line, top first. A blank line ends a
picture; the pictures are placed left to right (an image strip), each as
high as the first. Lines starting with '#' are comments.
"""
import struct
import sys


def read(path):
    colours, blocks, block = {}, [], []
    for line in open(path, encoding='utf-8'):
        line = line.rstrip('\n')
        if line.startswith('#'):
            continue
        parts = line.split()
        if not line.strip():
            if block:
                blocks.append(block)
            block = []
        elif len(parts) == 2 and len(parts[0]) == 1 and len(parts[1]) == 6 and not blocks and not block:
            colours[parts[0]] = int(parts[1], 16)
        else:
            block.append(line)
    if block:
        blocks.append(block)
    if not blocks or len(colours) > 16:
        sys.exit(f'{path}: no pictures or more than sixteen colours')
    if any(len(b) != len(blocks[0]) for b in blocks):
        sys.exit(f'{path}: the pictures are not all {len(blocks[0])} rows high')
    rows = [''.join(b[y] for b in blocks) for y in range(len(blocks[0]))]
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
