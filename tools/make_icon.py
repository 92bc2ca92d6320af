#!/usr/bin/env python3
"""Draws the program icon from tools/icon/pelorin-icon.svg into app/Pelorin.ico.

Ten images: 256, 48, 32, 24 and 16 pixels, each with 8 and with 32 bits per
pixel; the two 256-pixel images are stored as PNG. Pure Python, so the icon can
be redrawn anywhere: the drawing uses only rect (with rx), circle and polygon.

Usage: python3 tools/make_icon.py [SVG] [ICO]
"""
import struct
import sys
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SIZES = [256, 48, 32, 24, 16]
SUPERSAMPLE = 4


def parse_color(text):
    text = text.lstrip('#')
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


class Shape:
    def __init__(self, element):
        tag = element.tag.split('}')[-1]
        self.color = parse_color(element.get('fill'))
        self.kind = tag
        f = lambda name: float(element.get(name, '0'))
        if tag == 'rect':
            self.x, self.y, self.w, self.h = f('x'), f('y'), f('width'), f('height')
            self.r = min(f('rx'), self.w / 2, self.h / 2)
            self.box = (self.x, self.y, self.x + self.w, self.y + self.h)
        elif tag == 'circle':
            self.cx, self.cy, self.r = f('cx'), f('cy'), f('r')
            self.box = (self.cx - self.r, self.cy - self.r, self.cx + self.r, self.cy + self.r)
        elif tag == 'polygon':
            numbers = [float(n) for n in element.get('points').replace(',', ' ').split()]
            self.points = list(zip(numbers[0::2], numbers[1::2]))
            xs = [p[0] for p in self.points]
            ys = [p[1] for p in self.points]
            self.box = (min(xs), min(ys), max(xs), max(ys))
        else:
            raise ValueError('unsupported element ' + tag)

    def contains(self, x, y):
        if not (self.box[0] <= x < self.box[2] and self.box[1] <= y < self.box[3]):
            return False
        if self.kind == 'rect':
            # Outside the corner squares the rectangle is solid; inside them, the corner circle decides.
            dx = max(self.x + self.r - x, 0, x - (self.x + self.w - self.r))
            dy = max(self.y + self.r - y, 0, y - (self.y + self.h - self.r))
            return dx * dx + dy * dy <= self.r * self.r if dx > 0 and dy > 0 else True
        if self.kind == 'circle':
            return (x - self.cx) ** 2 + (y - self.cy) ** 2 <= self.r * self.r
        inside = False
        n = len(self.points)
        for i in range(n):
            x1, y1 = self.points[i]
            x2, y2 = self.points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                inside = not inside
        return inside


def load_drawing(path):
    root = ET.parse(path).getroot()
    view = [float(v) for v in root.get('viewBox').split()]
    shapes = [Shape(e) for e in root.iter() if e.tag.split('}')[-1] in ('rect', 'circle', 'polygon')]
    return view[2], shapes


def render(extent, shapes, size):
    """RGBA rows, top row first: the topmost shape at each sample, averaged."""
    scale = extent / size
    step = 1.0 / SUPERSAMPLE
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SUPERSAMPLE):
                y = (py + (sy + 0.5) * step) * scale
                for sx in range(SUPERSAMPLE):
                    x = (px + (sx + 0.5) * step) * scale
                    for shape in reversed(shapes):
                        if shape.contains(x, y):
                            r += shape.color[0]
                            g += shape.color[1]
                            b += shape.color[2]
                            a += 1
                            break
            n = SUPERSAMPLE * SUPERSAMPLE
            # Colour is the mean of the covered samples; alpha is the covered share.
            row.append((r // a, g // a, b // a, 255 * a // n) if a else (0, 0, 0, 0))
        rows.append(row)
    return rows


def palette():
    """A 6x6x6 colour cube and 40 greys: 256 colours that keep every icon readable."""
    levels = [0, 51, 102, 153, 204, 255]
    colors = [(r, g, b) for r in levels for g in levels for b in levels]
    colors += [(v, v, v) for v in (int(i * 255 / 41) for i in range(1, 41))]
    return colors


def nearest(colors, rgb, cache):
    if rgb not in cache:
        cache[rgb] = min(range(len(colors)),
                         key=lambda i: sum((colors[i][k] - rgb[k]) ** 2 for k in range(3)))
    return cache[rgb]


def indexed(rows, colors):
    """Palette indices, with index 0 (black) wherever the pixel is mostly transparent."""
    cache = {}
    return [[nearest(colors, p[:3], cache) if p[3] >= 128 else 0 for p in row] for row in rows]


def and_mask(rows):
    size = len(rows)
    stride = ((size + 31) // 32) * 4
    out = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        out += line
    return bytes(out)


def bmp_image(rows, bits, colors):
    size = len(rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, bits, 0, 0, 0, 0,
                         256 if bits == 8 else 0, 0)
    body = bytearray()
    if bits == 8:
        for c in colors:
            body += bytes((c[2], c[1], c[0], 0))
        stride = (size + 3) // 4 * 4
        for row in reversed(indexed(rows, colors)):
            body += bytes(row) + bytes(stride - size)
    else:
        for row in reversed(rows):
            for p in row:
                body += bytes((p[2], p[1], p[0], p[3]))
    return header + bytes(body) + and_mask(rows)


def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


def png_image(rows, bits, colors):
    size = len(rows)
    raw = bytearray()
    chunks = []
    if bits == 8:
        for row in indexed(rows, colors):
            raw += b'\0' + bytes(row)
        header = struct.pack('>IIBBBBB', size, size, 8, 3, 0, 0, 0)
        plte = b''.join(bytes(c) for c in colors)
        # Index 0 stands for the transparent pixels as well as for black.
        mask = [[p[3] >= 128 for p in row] for row in rows]
        trns = bytes([255] * len(colors))
        chunks = [png_chunk(b'PLTE', plte)]
        if any(not v for row in mask for v in row):
            # Black stays opaque under its own entry; transparent pixels move to a spare one.
            spare = len(colors) - 1
            raw = bytearray()
            idx = indexed(rows, colors)
            for y, row in enumerate(idx):
                raw += b'\0' + bytes(spare if not mask[y][x] else v for x, v in enumerate(row))
            trns = bytes([255] * spare + [0])
            colors_spare = list(colors)
            colors_spare[spare] = (0, 0, 0)
            chunks = [png_chunk(b'PLTE', b''.join(bytes(c) for c in colors_spare))]
        chunks.append(png_chunk(b'tRNS', trns))
    else:
        for row in rows:
            raw += b'\0' + b''.join(bytes(p) for p in row)
        header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', header) + b''.join(chunks)
            + png_chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + png_chunk(b'IEND', b''))


def main():
    svg = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / 'tools' / 'icon' / 'pelorin-icon.svg'
    ico = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / 'app' / 'Pelorin.ico'
    extent, shapes = load_drawing(svg)
    colors = palette()
    images = []
    for size in SIZES:
        rows = render(extent, shapes, size)
        for bits in (8, 32):
            data = png_image(rows, bits, colors) if size == 256 else bmp_image(rows, bits, colors)
            images.append((size, bits, data))
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, bits, data in images:
        side = 0 if size == 256 else size
        out += struct.pack('<BBBBHHII', side, side, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    ico.write_bytes(bytes(out))
    print(f'{ico}: {len(images)} images')


if __name__ == '__main__':
    main()
