#!/usr/bin/env python3
"""Recompresses the drawn badge PNGs with zopflipng, losslessly.

A recompressed file replaces the drawn one only when it is smaller and decodes to
exactly the same pixels; a file whose pixels would change stops the build.
"""
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from PIL import Image


def pixels(path):
    with Image.open(path) as image:
        return image.size, image.convert("RGBA").tobytes()


def recompress(path):
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "out.png")
        subprocess.run(["zopflipng", "-y", "-q", path, out], check=True, stdout=subprocess.DEVNULL)
        if pixels(out) != pixels(path):
            raise SystemExit(f"recompress: {path} would change its pixels")
        saved = os.path.getsize(path) - os.path.getsize(out)
        if saved > 0:
            shutil.move(out, path)
        return max(saved, 0)


def main(root):
    files = sorted(os.path.join(d, f) for d, _, names in os.walk(root) for f in names if f.endswith(".png"))
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        saved = sum(pool.map(recompress, files))
    print(f"recompress: {len(files)} PNG files, {saved} bytes saved, same pixels")


if __name__ == "__main__":
    main(sys.argv[1])
