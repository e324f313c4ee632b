#!/usr/bin/env python3
"""Checks the generated badges the way the page uses them: the exact file
names it asks for, the PNG kinds and the sizes.

    badges.test.py OUT_DIR     (OUT_DIR as given to make_badges.py)
"""
import sys
import unittest
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # keep the source tree clean when CTest runs this
sys.path.insert(0, str(HERE))
import make_badges  # noqa: E402

# badge numbers per area letters, as the page's image requests name them
NUMBERS = {"aa": 15, "ad": 9, "am": 52, "ap": 64, "ar": 111, "cs": 35, "en": 95, "hd": 12, "hm": 88}
CLASSES = ["b_amigo", "b_companheiro", "b_pesquisador", "b_pioneiro", "b_excursionista", "b_guia"]

# (folder, expected file names, PNG mode, size)
KINDS = [
    ("images", {f"{a}{n:03d}.png" for a, c in NUMBERS.items() for n in range(1, c + 1)}, "P", (576, 480)),
    ("classes", {f"{c}.png" for c in CLASSES}, "RGBA", (420, 450)),
]


class GeneratedBadges(unittest.TestCase):
    out = None

    def test_names_kinds_and_sizes(self):
        self.assertEqual(sum(len(names) for _, names, _, _ in KINDS), 487)
        for folder, names, mode, size in KINDS:
            with self.subTest(folder=folder):
                found = {p.name for p in (self.out / folder).iterdir()}
                self.assertEqual(found, names)
                for name in sorted(names):
                    with Image.open(self.out / folder / name) as im:
                        self.assertEqual((im.format, im.mode, im.size), ("PNG", mode, size), name)

    def test_specialty_badges_are_patches_on_a_clear_ground(self):
        with Image.open(self.out / "images" / "ad001.png") as im:
            clear = im.info.get("transparency")
            self.assertIsNotNone(clear, "no transparent palette entry")
            self.assertEqual(im.getpixel((0, 0)), clear)  # corner outside the patch
            self.assertNotEqual(im.getpixel((288, 240)), clear)  # centre of the patch

    def test_stamp_names_the_script_that_drew_them(self):
        self.assertEqual((self.out / "badges.stamp").read_text().strip(), make_badges.script_hash())


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: badges.test.py OUT_DIR")
    GeneratedBadges.out = Path(sys.argv.pop(1))
    unittest.main()
