#!/usr/bin/env python3
"""Draws the specialty and class badges that the page shows.

    make_badges.py OUT_DIR

Writes OUT_DIR/images/<area><nnn>.png (palette PNGs, 576 x 480) for every
numbered specialty badge, OUT_DIR/classes/b_<class>.png (RGBA) for the six
classes, and OUT_DIR/badges.stamp holding the hash of this script. When the
stamp matches and every file is there, nothing is drawn again: the build runs
this on every clean configure and the badges only change with this script.

The output depends on nothing but this script, Pillow and the DejaVu font, so
two runs give the same bytes (randomness is seeded from each badge's code).
"""
import hashlib
import math
import multiprocessing
import random
import sys
from pathlib import Path

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:  # pragma: no cover - the build machine lacks python3-pil
    sys.exit("make_badges.py needs Pillow (Debian package python3-pil)")

FONT_DIR = Path("/usr/share/fonts/truetype/dejavu")
FONT_BOLD = FONT_DIR / "DejaVuSans-Bold.ttf"
FONT_CONDENSED = FONT_DIR / "DejaVuSansCondensed-Bold.ttf"

WIDTH, HEIGHT = 576, 480
SCALE = 2  # drawn at twice the size and reduced, which smooths the edges
CLASS_SIZE = (420, 450)
PALETTE_COLOURS = 96

# letters -> (how many badges, field colour, border colour, emblem name)
AREAS = {
    "aa": (15, (176, 122, 58), (92, 58, 24), "sprout"),
    "ad": (9, (0, 150, 136), (0, 77, 64), "hands"),
    "am": (52, (30, 70, 160), (14, 32, 82), "globe"),
    "ap": (64, (196, 40, 40), (110, 16, 16), "gear"),
    "ar": (111, (46, 140, 60), (20, 74, 30), "tent"),
    "cs": (35, (120, 60, 160), (62, 26, 90), "flask"),
    "en": (95, (240, 240, 232), (40, 90, 40), "leaf"),
    "hd": (12, (232, 184, 40), (120, 82, 10), "house"),
    "hm": (88, (90, 170, 220), (24, 80, 130), "brush"),
}

# file stem -> (shown name, main colour, dark edge)
CLASSES = {
    "b_amigo": ("AMIGO", (36, 90, 200), (14, 40, 110)),
    "b_companheiro": ("COMPANHEIRO", (200, 36, 40), (110, 14, 18)),
    "b_pesquisador": ("PESQUISADOR", (40, 150, 70), (14, 80, 34)),
    "b_pioneiro": ("PIONEIRO", (160, 166, 176), (80, 84, 92)),
    "b_excursionista": ("EXCURSIONISTA", (120, 60, 170), (62, 24, 98)),
    "b_guia": ("GUIA", (226, 180, 30), (124, 90, 6)),
}


def badge_jobs():
    return [(area, n) for area, (count, *_rest) in AREAS.items() for n in range(1, count + 1)]


def expected_files(out: Path):
    files = [out / "images" / f"{a}{n:03d}.png" for a, n in badge_jobs()]
    files += [out / "classes" / f"{stem}.png" for stem in CLASSES]
    return files


def shade(colour, factor):
    if factor >= 1:
        return tuple(min(255, int(c + (255 - c) * (factor - 1))) for c in colour)
    return tuple(max(0, int(c * factor)) for c in colour)


def ink_on(colour):
    """Dark thread on light fields, light thread on dark ones."""
    r, g, b = colour
    return (30, 30, 30) if 0.299 * r + 0.587 * g + 0.114 * b > 150 else (250, 250, 244)


def font(path, size):
    return ImageFont.truetype(str(path), size)


# --- emblems: each draws into a box centred on (cx, cy) of half-size s ---------

def emblem_sprout(d, cx, cy, s, ink):
    d.line([(cx, cy + s), (cx, cy - s * 0.2)], fill=ink, width=int(s * 0.12))
    d.ellipse([cx - s, cy - s * 0.75, cx, cy + s * 0.05], fill=ink)
    d.ellipse([cx, cy - s * 1.0, cx + s * 0.9, cy - s * 0.2], fill=ink)
    d.rectangle([cx - s * 0.9, cy + s * 0.85, cx + s * 0.9, cy + s], fill=ink)


def emblem_hands(d, cx, cy, s, ink):
    # a heart held by two cupped hands
    r = s * 0.32
    d.ellipse([cx - 2 * r, cy - s * 0.75, cx, cy - s * 0.75 + 2 * r], fill=ink)
    d.ellipse([cx, cy - s * 0.75, cx + 2 * r, cy - s * 0.75 + 2 * r], fill=ink)
    d.polygon([(cx - 2 * r + 2, cy - s * 0.75 + r * 1.2), (cx + 2 * r - 2, cy - s * 0.75 + r * 1.2),
               (cx, cy + s * 0.25)], fill=ink)
    w = int(s * 0.14)
    d.arc([cx - s, cy - s * 0.4, cx + s * 0.15, cy + s * 0.9], 60, 200, fill=ink, width=w)
    d.arc([cx - s * 0.15, cy - s * 0.4, cx + s, cy + s * 0.9], -20, 120, fill=ink, width=w)


def emblem_globe(d, cx, cy, s, ink):
    w = int(s * 0.09)
    d.ellipse([cx - s, cy - s, cx + s, cy + s], outline=ink, width=w)
    d.ellipse([cx - s * 0.45, cy - s, cx + s * 0.45, cy + s], outline=ink, width=w)
    d.line([(cx, cy - s), (cx, cy + s)], fill=ink, width=w)
    d.line([(cx - s, cy), (cx + s, cy)], fill=ink, width=w)
    for dy in (-0.55, 0.55):
        half = math.sqrt(1 - dy * dy) * s
        d.line([(cx - half, cy + dy * s), (cx + half, cy + dy * s)], fill=ink, width=w)


def emblem_gear(d, cx, cy, s, ink, field=None):
    teeth = 10
    pts = []
    for i in range(teeth * 2):
        ang = math.pi * i / teeth
        rad = s if i % 2 == 0 else s * 0.78
        for off in (-0.13, 0.13):
            pts.append((cx + rad * math.cos(ang + off), cy + rad * math.sin(ang + off)))
    d.polygon(pts, fill=ink)
    hole = s * 0.34
    d.ellipse([cx - hole, cy - hole, cx + hole, cy + hole], fill=field)


def emblem_tent(d, cx, cy, s, ink, field=None):
    d.polygon([(cx - s, cy + s * 0.8), (cx, cy - s * 0.9), (cx + s, cy + s * 0.8)], fill=ink)
    d.polygon([(cx - s * 0.25, cy + s * 0.8), (cx, cy + s * 0.05), (cx + s * 0.25, cy + s * 0.8)],
              fill=field)
    d.line([(cx, cy - s * 0.9), (cx, cy - s * 1.15)], fill=ink, width=int(s * 0.08))
    d.polygon([(cx, cy - s * 1.15), (cx + s * 0.35, cy - s * 1.05), (cx, cy - s * 0.95)], fill=ink)


def emblem_flask(d, cx, cy, s, ink, field=None):
    w = int(s * 0.1)
    d.rectangle([cx - s * 0.2, cy - s, cx + s * 0.2, cy - s * 0.3], outline=ink, width=w)
    d.polygon([(cx - s * 0.2, cy - s * 0.3), (cx + s * 0.2, cy - s * 0.3), (cx + s * 0.85, cy + s * 0.9),
               (cx - s * 0.85, cy + s * 0.9)], fill=ink)
    d.polygon([(cx - s * 0.1, cy - s * 0.15), (cx + s * 0.1, cy - s * 0.15), (cx + s * 0.42, cy + s * 0.4),
               (cx - s * 0.42, cy + s * 0.4)], fill=field)
    for bx, by, br in ((0.0, -0.45, 0.1), (0.25, -0.7, 0.07)):
        d.ellipse([cx + bx * s - br * s, cy + by * s - br * s, cx + bx * s + br * s, cy + by * s + br * s],
                  outline=ink, width=max(2, w // 2))


def emblem_leaf(d, cx, cy, s, ink, field=None):
    d.ellipse([cx - s * 0.55, cy - s, cx + s * 0.55, cy + s * 0.75], fill=ink)
    d.line([(cx, cy - s * 0.8), (cx, cy + s)], fill=field, width=int(s * 0.07))
    for i in range(4):
        y = cy - s * 0.5 + i * s * 0.32
        d.line([(cx, y + s * 0.15), (cx - s * 0.38, y - s * 0.08)], fill=field, width=int(s * 0.05))
        d.line([(cx, y + s * 0.15), (cx + s * 0.38, y - s * 0.08)], fill=field, width=int(s * 0.05))
    d.line([(cx, cy + s * 0.75), (cx, cy + s)], fill=ink, width=int(s * 0.08))


def emblem_house(d, cx, cy, s, ink, field=None):
    d.polygon([(cx - s, cy - s * 0.05), (cx, cy - s), (cx + s, cy - s * 0.05)], fill=ink)
    d.rectangle([cx - s * 0.72, cy - s * 0.1, cx + s * 0.72, cy + s * 0.9], fill=ink)
    d.rectangle([cx - s * 0.18, cy + s * 0.3, cx + s * 0.18, cy + s * 0.9], fill=field)
    d.rectangle([cx + s * 0.32, cy + s * 0.05, cx + s * 0.58, cy + s * 0.3], fill=field)
    d.rectangle([cx + s * 0.45, cy - s * 0.85, cx + s * 0.65, cy - s * 0.45], fill=ink)


def emblem_brush(d, cx, cy, s, ink, field=None):
    # a palette with paint wells and a brush across it
    d.ellipse([cx - s, cy - s * 0.7, cx + s * 0.9, cy + s * 0.75], fill=ink)
    d.ellipse([cx + s * 0.25, cy + s * 0.1, cx + s * 0.6, cy + s * 0.45], fill=field)
    for ang in (200, 240, 280, 320):
        px = cx - s * 0.05 + s * 0.6 * math.cos(math.radians(ang))
        py = cy + s * 0.6 * math.sin(math.radians(ang)) + s * 0.1
        d.ellipse([px - s * 0.12, py - s * 0.12, px + s * 0.12, py + s * 0.12], fill=field)
    d.line([(cx - s * 0.3, cy + s * 0.95), (cx + s, cy - s * 0.95)], fill=field, width=int(s * 0.2))
    d.line([(cx - s * 0.3, cy + s * 0.95), (cx + s, cy - s * 0.95)], fill=ink, width=int(s * 0.1))


EMBLEMS = {
    "sprout": emblem_sprout, "hands": emblem_hands, "globe": emblem_globe, "gear": emblem_gear,
    "tent": emblem_tent, "flask": emblem_flask, "leaf": emblem_leaf, "house": emblem_house,
    "brush": emblem_brush,
}


def draw_emblem(name, d, cx, cy, s, ink, field):
    fn = EMBLEMS[name]
    if fn in (emblem_sprout, emblem_hands, emblem_globe):
        fn(d, cx, cy, s, ink)
    else:
        fn(d, cx, cy, s, ink, field)


# --- the embroidered patch -----------------------------------------------------

def patch_outline(cx, cy, r, sides):
    """A regular polygon; many sides give the round patches."""
    rot = -math.pi / 2 + (math.pi / sides if sides % 2 == 0 else 0)
    return [(cx + r * math.cos(rot + 2 * math.pi * i / sides),
             cy + r * math.sin(rot + 2 * math.pi * i / sides)) for i in range(sides)]


def twill(d, box, colour, rng, step, spread):
    """Satin-stitch look: close diagonal threads of slightly varying shade."""
    x0, y0, x1, y1 = box
    span = (x1 - x0) + (y1 - y0)
    for k in range(0, int(span), step):
        f = 1 + rng.uniform(-spread, spread)
        d.line([(x0 + k, y0), (x0 + k - (y1 - y0), y1)], fill=shade(colour, f), width=step)


def stitch_ring(d, pts, colour, dash, width):
    """A running stitch along a closed outline."""
    n = len(pts)
    for i in range(n):
        (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % n]
        length = math.hypot(xb - xa, yb - ya)
        steps = max(1, int(length / (dash * 2)))
        for j in range(steps):
            t0, t1 = j / steps, (j + 0.55) / steps
            d.line([(xa + (xb - xa) * t0, ya + (yb - ya) * t0),
                    (xa + (xb - xa) * t1, ya + (yb - ya) * t1)], fill=colour, width=width)


def draw_specialty(area, number):
    count, field, border, emblem = AREAS[area]
    sigla = f"{area.upper()} {number:03d}"
    rng = random.Random(f"quarvo-badge-{sigla}")
    W, H = WIDTH * SCALE, HEIGHT * SCALE
    img = Image.new("RGB", (W, H), (255, 255, 255))
    mask = Image.new("L", (W, H), 0)
    d, md = ImageDraw.Draw(img), ImageDraw.Draw(mask)
    cx, cy = W // 2, H // 2
    r = (HEIGHT // 2 - 10) * SCALE
    # the areas keep their own outline: round, hexagon or octagon
    sides = {"aa": 8, "ad": 6, "ap": 6, "cs": 8, "hd": 6}.get(area, 72)
    outer = patch_outline(cx, cy, r, sides)
    md.polygon(outer, fill=255)
    # merrowed edge: the thick, dark, overlocked border of a woven patch
    d.polygon(outer, fill=border)
    edge = 18 * SCALE
    inner = patch_outline(cx, cy, r - edge, sides)
    d.polygon(inner, fill=field)
    box = (cx - r, cy - r, cx + r, cy + r)
    layer = Image.new("RGB", (W, H))
    twill(ImageDraw.Draw(layer), box, field, rng, 3 * SCALE, 0.05)
    inner_mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(inner_mask).polygon(inner, fill=255)
    img.paste(layer, (0, 0), inner_mask)
    # overlock threads across the border
    for i in range(len(outer)):
        (xa, ya), (xb, yb) = outer[i], outer[(i + 1) % len(outer)]
        (xc, yc), (xd, yd) = inner[i], inner[(i + 1) % len(inner)]
        segs = max(2, int(math.hypot(xb - xa, yb - ya) / (5 * SCALE)))
        for j in range(segs):
            t = j / segs
            d.line([(xa + (xb - xa) * t, ya + (yb - ya) * t), (xc + (xd - xc) * t, yc + (yd - yc) * t)],
                   fill=shade(border, 1.25 + rng.uniform(-0.08, 0.08)), width=SCALE)
    ink = ink_on(field)
    stitch_ring(d, patch_outline(cx, cy, r - edge - 12 * SCALE, sides), shade(border, 1.1), 7 * SCALE,
                2 * SCALE)
    # a ring of small stars, one more per ten numbers, tells neighbours apart at a glance
    stars = 1 + (number - 1) // 10
    for i in range(stars):
        ang = -math.pi / 2 + (i - (stars - 1) / 2) * 0.22
        sx, sy = cx + (r - edge - 40 * SCALE) * math.cos(ang), cy + (r - edge - 40 * SCALE) * math.sin(ang)
        star = [(sx + (9 if k % 2 == 0 else 4) * SCALE * math.cos(-math.pi / 2 + k * math.pi / 5),
                 sy + (9 if k % 2 == 0 else 4) * SCALE * math.sin(-math.pi / 2 + k * math.pi / 5))
                for k in range(10)]
        d.polygon(star, fill=border)
    draw_emblem(emblem, d, cx, cy - 40 * SCALE, 92 * SCALE, ink if area != "en" else border, field)
    # the sigla sits on a ribbon across the lower half
    rib_y0, rib_y1 = cy + 88 * SCALE, cy + 150 * SCALE
    half = int(r * 0.78)
    d.polygon([(cx - half - 26 * SCALE, rib_y0 + 10 * SCALE), (cx - half, rib_y0 + 10 * SCALE),
               (cx - half, rib_y1 + 10 * SCALE), (cx - half - 26 * SCALE, rib_y1 + 10 * SCALE),
               (cx - half - 10 * SCALE, (rib_y0 + rib_y1) / 2 + 10 * SCALE)], fill=shade(border, 0.8))
    d.polygon([(cx + half + 26 * SCALE, rib_y0 + 10 * SCALE), (cx + half, rib_y0 + 10 * SCALE),
               (cx + half, rib_y1 + 10 * SCALE), (cx + half + 26 * SCALE, rib_y1 + 10 * SCALE),
               (cx + half + 10 * SCALE, (rib_y0 + rib_y1) / 2 + 10 * SCALE)], fill=shade(border, 0.8))
    d.rectangle([cx - half, rib_y0, cx + half, rib_y1], fill=border)
    stitch_ring(d, [(cx - half + 8 * SCALE, rib_y0 + 7 * SCALE), (cx + half - 8 * SCALE, rib_y0 + 7 * SCALE),
                    (cx + half - 8 * SCALE, rib_y1 - 7 * SCALE), (cx - half + 8 * SCALE, rib_y1 - 7 * SCALE)],
                shade(border, 1.6), 5 * SCALE, SCALE)
    f = font(FONT_BOLD, 40 * SCALE)
    d.text((cx, (rib_y0 + rib_y1) // 2), sigla, font=f, fill=(250, 250, 244), anchor="mm")

    img = img.resize((WIDTH, HEIGHT), Image.LANCZOS)
    mask = mask.resize((WIDTH, HEIGHT), Image.LANCZOS).point(lambda v: 255 if v >= 128 else 0)
    pal = img.quantize(colors=PALETTE_COLOURS - 1, method=Image.MEDIANCUT, dither=Image.NONE)
    palette = pal.getpalette()[: 3 * (PALETTE_COLOURS - 1)]
    palette += [0, 0, 0] * (256 - len(palette) // 3)
    pal.putpalette(palette)
    clear = PALETTE_COLOURS - 1
    pal.paste(clear, (0, 0, WIDTH, HEIGHT), Image.eval(mask, lambda v: 255 - v))
    return pal, clear


def draw_class(stem):
    name, colour, edge = CLASSES[stem]
    W, H = CLASS_SIZE[0] * SCALE, CLASS_SIZE[1] * SCALE
    rng = random.Random(f"quarvo-class-{stem}")
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # a shield: flat top with rounded shoulders, tapering to a point
    m = 14 * SCALE
    shield = [(m, m + 40 * SCALE), (W / 2, m), (W - m, m + 40 * SCALE), (W - m, H * 0.52),
              (W / 2, H - m), (m, H * 0.52)]
    d.polygon(shield, fill=edge + (255,))
    inset = 20 * SCALE
    inner = [(m + inset, m + 40 * SCALE + inset * 0.6), (W / 2, m + inset), (W - m - inset, m + 40 * SCALE + inset * 0.6),
             (W - m - inset, H * 0.52 - 4 * SCALE), (W / 2, H - m - inset * 1.6), (m + inset, H * 0.52 - 4 * SCALE)]
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    twill(ImageDraw.Draw(layer), (0, 0, W, H), colour, rng, 3 * SCALE, 0.05)
    inner_mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(inner_mask).polygon(inner, fill=255)
    img.paste(layer, (0, 0), inner_mask)
    stitch_ring(d, inner, shade(edge, 1.5), 7 * SCALE, 2 * SCALE)
    ink = ink_on(colour)
    # the pathfinder triangle with a small flame, common to all classes
    tx, ty, ts = W / 2, H * 0.36, 95 * SCALE
    d.polygon([(tx - ts, ty + ts * 0.6), (tx, ty - ts), (tx + ts, ty + ts * 0.6)], fill=ink + (255,))
    d.polygon([(tx - ts * 0.6, ty + ts * 0.38), (tx, ty - ts * 0.55), (tx + ts * 0.6, ty + ts * 0.38)],
              fill=colour + (255,))
    d.ellipse([tx - ts * 0.2, ty - ts * 0.05, tx + ts * 0.2, ty + ts * 0.35], fill=ink + (255,))
    d.polygon([(tx - ts * 0.18, ty + ts * 0.12), (tx, ty - ts * 0.35), (tx + ts * 0.18, ty + ts * 0.12)],
              fill=ink + (255,))
    # name ribbon
    ry0, ry1 = H * 0.6, H * 0.6 + 64 * SCALE
    d.rectangle([m - 4 * SCALE, ry0, W - m + 4 * SCALE, ry1], fill=edge + (255,))
    stitch_ring(d, [(m + 4 * SCALE, ry0 + 7 * SCALE), (W - m - 4 * SCALE, ry0 + 7 * SCALE),
                    (W - m - 4 * SCALE, ry1 - 7 * SCALE), (m + 4 * SCALE, ry1 - 7 * SCALE)],
                shade(edge, 1.7), 5 * SCALE, SCALE)
    size = 40 * SCALE
    while size > 12 * SCALE:
        f = font(FONT_CONDENSED, size)
        if d.textlength(name, font=f) <= W - 2 * m - 40 * SCALE:
            break
        size -= 2 * SCALE
    d.text((W / 2, (ry0 + ry1) / 2), name, font=f, fill=(250, 250, 244, 255), anchor="mm")
    return img.resize(CLASS_SIZE, Image.LANCZOS)


def write_specialty(job):
    area, number, out = job
    image, clear = draw_specialty(area, number)
    image.save(Path(out) / "images" / f"{area}{number:03d}.png", transparency=clear)


def write_class(job):
    stem, out = job
    draw_class(stem).save(Path(out) / "classes" / f"{stem}.png")


def run(job):
    (write_class if len(job) == 2 else write_specialty)(job)


def script_hash():
    return hashlib.sha256(Path(__file__).read_bytes()).hexdigest()


def main(argv):
    if len(argv) != 2:
        print("usage: make_badges.py OUT_DIR", file=sys.stderr)
        return 2
    for f in (FONT_BOLD, FONT_CONDENSED):
        if not f.exists():
            print(f"missing font {f} (Debian package fonts-dejavu-core)", file=sys.stderr)
            return 1
    out = Path(argv[1])
    stamp = out / "badges.stamp"
    digest = script_hash()
    if stamp.exists() and stamp.read_text().strip() == digest and \
            all(p.exists() for p in expected_files(out)):
        print("badges up to date")
        return 0
    (out / "images").mkdir(parents=True, exist_ok=True)
    (out / "classes").mkdir(parents=True, exist_ok=True)
    stamp.unlink(missing_ok=True)  # a run cut short must not look complete
    jobs = [(stem, str(out)) for stem in CLASSES] + [(a, n, str(out)) for a, n in badge_jobs()]
    with multiprocessing.Pool(2) as pool:
        pool.map(run, jobs, chunksize=8)
    stamp.write_text(digest + "\n")
    print(f"{len(jobs)} badges written to {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
