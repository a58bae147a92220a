#!/usr/bin/env python3
"""Every sprite the story names and every sound the game plays exists and is well formed.

Usage: media_files.py REPO_ROOT
"""
import filecmp
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # leave no caches in the source tree
ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
AUDIO = os.path.join(ROOT, "assets", "audio")
sys.path.insert(0, os.path.join(ROOT, "tools", "story"))

import checks  # noqa: E402

MUSIC = ("IntroBgm", "DailyBgm", "SusBgm", "JudgeBgm", "BossBgm")
EFFECTS = ("StartGame", "ClickContinue", "MoveQuestion", "MoveJudge", "Hit", "Break", "Error",
           "PanelMove", "Flip", "Hover")
FOLDERS = {0: "characters", 1: "backgrounds"}
FALLBACKS = {"characters": "transparent", "backgrounds": "黑"}
SIZES = {"characters": (600, 800), "backgrounds": (1080, 1920)}


def named_sprites():
    """Folder and name of every portrait and background the story's change nodes use."""
    content = checks.load(os.path.join(ROOT, "assets", "story"))
    names = set()
    for _, _, unit in checks.events(content):
        for node in unit["Nodes"].values():
            if node["$type"].startswith("ChraNode,") and node.get("changeType") in FOLDERS:
                names.add((FOLDERS[node["changeType"]], node["ChraId"]))
    return names


def ogg_info(path):
    """Channels, sample rate and length in seconds of an Ogg Vorbis file."""
    with open(path, "rb") as handle:
        data = handle.read()
    if data[:4] != b"OggS":
        raise ValueError("not an Ogg stream")
    ident = data.find(b"\x01vorbis")
    if ident < 0:
        raise ValueError("no Vorbis stream")
    channels, rate = struct.unpack("<BI", data[ident + 11:ident + 16])
    last = data.rfind(b"OggS")
    (granule,) = struct.unpack("<q", data[last + 6:last + 14])
    return channels, rate, granule / float(rate)


class Sprites(unittest.TestCase):
    def test_every_named_sprite_and_fallback_exists(self):
        wanted = named_sprites() | {(folder, name) for folder, name in FALLBACKS.items()}
        self.assertTrue(any(folder == "backgrounds" for folder, _ in wanted))
        for folder, name in sorted(wanted):
            with self.subTest(sprite=name):
                self.assertTrue(os.path.isfile(os.path.join(SPRITES, folder, name + ".svg")),
                                "%s/%s.svg is missing" % (folder, name))

    def test_every_sprite_is_an_svg_of_its_folder_size(self):
        for folder, (width, height) in SIZES.items():
            files = [f for f in os.listdir(os.path.join(SPRITES, folder)) if f.endswith(".svg")]
            self.assertTrue(files)
            for name in files:
                with self.subTest(sprite=name):
                    root = ET.parse(os.path.join(SPRITES, folder, name)).getroot()
                    self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
                    self.assertEqual((int(root.get("width")), int(root.get("height"))), (width, height))
                    self.assertEqual(root.get("viewBox"), "0 0 %d %d" % (width, height))

    def test_committed_sprites_match_their_generator(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make-sprites.py"), "--out", out],
                           check=True, stdout=subprocess.DEVNULL)
            for folder in list(SIZES) + ["ui"]:
                made = sorted(os.listdir(os.path.join(out, folder)))
                self.assertEqual(made, sorted(os.listdir(os.path.join(SPRITES, folder))))
                for name in made:
                    self.assertTrue(filecmp.cmp(os.path.join(out, folder, name),
                                                os.path.join(SPRITES, folder, name), shallow=False),
                                    "%s/%s differs from what tools/make-sprites.py draws" % (folder, name))

    def test_interface_pieces_are_svg(self):
        names = [f for f in os.listdir(os.path.join(SPRITES, "ui")) if f.endswith(".svg")]
        self.assertIn("token.svg", names)
        for name in names:
            with self.subTest(sprite=name):
                root = ET.parse(os.path.join(SPRITES, "ui", name)).getroot()
                self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
                self.assertEqual(root.get("viewBox"), "0 0 %s %s" % (root.get("width"), root.get("height")))

    def test_every_drawing_carries_the_red_accent(self):
        # One look for the game: ink on paper, one red. The empty portrait and the black
        # background are the fallbacks and stay plain.
        for folder in SIZES:
            for name in os.listdir(os.path.join(SPRITES, folder)):
                if name[:-4] in FALLBACKS.values():
                    continue
                with self.subTest(sprite=name):
                    with open(os.path.join(SPRITES, folder, name), encoding="utf-8") as handle:
                        self.assertIn("#b3261e", handle.read())


class Sounds(unittest.TestCase):
    def test_every_sound_name_has_a_small_mono_vorbis_file(self):
        for name in MUSIC + EFFECTS:
            with self.subTest(sound=name):
                path = os.path.join(AUDIO, name + ".ogg")
                channels, rate, seconds = ogg_info(path)
                self.assertEqual(channels, 1)
                self.assertLessEqual(rate, 32000)
                self.assertLess(os.path.getsize(path), 200 * 1024)
                if name in MUSIC:
                    self.assertGreaterEqual(seconds, 6.0, "a music loop this short repeats too often")
                else:
                    self.assertLessEqual(seconds, 1.5, "a sound effect must stay short")

    def test_the_reader_rejects_what_is_not_vorbis(self):
        with self.assertRaises(ValueError):
            ogg_info(os.path.join(SPRITES, "backgrounds", "黑.svg"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
