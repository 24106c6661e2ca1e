#!/usr/bin/env python3
"""Converts the XWD frame buffer file that Xvfb writes with -fbdir into a PNG
(24- or 32-bit TrueColor screens), using only the standard library."""
import struct
import sys
import zlib


def main(src, dst):
    data = open(src, "rb").read()
    header_size = struct.unpack(">I", data[:4])[0]
    fields = struct.unpack(">25I", data[:100])
    (version, fmt, depth, width, height, byte_order, bpp, bpl, ncolors) = (
        fields[1], fields[2], fields[3], fields[4], fields[5], fields[7], fields[11], fields[12], fields[19])
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    if version != 7 or fmt != 2 or bpp not in (24, 32):
        sys.exit("xwd_to_png: only 24- and 32-bit ZPixmap screens are supported")
    pixels = header_size + ncolors * 12
    step = bpp // 8
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        line = data[pixels + y * bpl: pixels + y * bpl + width * step]
        for x in range(0, width * step, step):
            chunk = line[x:x + step] + (b"\0" if step == 3 else b"")
            v = struct.unpack(order + "I", chunk if order == "<" or step == 4 else b"\0" + line[x:x + 3])[0]
            rows += bytes(((v & red_mask) >> rs, (v & green_mask) >> gs, (v & blue_mask) >> bs))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
    open(dst, "wb").write(png)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: xwd_to_png.py SCREEN.xwd OUT.png")
    main(sys.argv[1], sys.argv[2])
