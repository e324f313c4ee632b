#!/usr/bin/env python3
"""Draws the page-header band: a dark blue night sky over a tree line.

Deterministic (fixed seed), so re-running it gives the committed file again.
    /usr/bin/python3 tools/hero/make_hero.py assets/page-hero.webp
"""
import random
import sys

from PIL import Image, ImageDraw, ImageFilter

W, H = 1750, 268


def main(out):
    rnd = random.Random(1542)
    img = Image.new("RGB", (W, H))
    px = img.load()
    top, bottom = (3, 7, 22), (22, 44, 104)
    for y in range(H):
        t = y / (H - 1)
        row = tuple(int(top[i] + (bottom[i] - top[i]) * t ** 1.4) for i in range(3))
        for x in range(W):
            px[x, y] = row

    glow = Image.new("L", (W, H), 0)
    gd = ImageDraw.Draw(glow)
    gd.ellipse((W * 0.62, H * 0.35, W * 1.05, H * 1.6), fill=90)
    glow = glow.filter(ImageFilter.GaussianBlur(60))
    img = Image.composite(Image.new("RGB", (W, H), (70, 110, 200)), img, glow)

    d = ImageDraw.Draw(img)
    for _ in range(420):
        x, y = rnd.randrange(W), rnd.randrange(int(H * 0.75))
        b = rnd.randint(120, 255)
        r = 1 if rnd.random() < 0.85 else 2
        d.ellipse((x, y, x + r, y + r), fill=(b, b, min(255, b + 20)))
    d.ellipse((1460, 38, 1508, 86), fill=(246, 236, 200))
    d.ellipse((1474, 32, 1520, 78), fill=(12, 22, 56))

    # Tree line in two depths.
    for depth, colour, base in ((0, (10, 20, 48), 205), (1, (5, 10, 26), 228)):
        x = -20
        while x < W + 20:
            h = rnd.randint(38, 86) - depth * 10
            w = rnd.randint(18, 34)
            d.polygon([(x, base + 40), (x + w / 2, base - h), (x + w, base + 40)], fill=colour)
            x += rnd.randint(10, 22)
        d.rectangle((0, base + 30, W, H), fill=colour)

    img.save(out, "WEBP", quality=70, method=6)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/page-hero.webp")
