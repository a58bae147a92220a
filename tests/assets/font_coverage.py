#!/usr/bin/env python3
"""The committed font covers every character the story and the game put on screen.

Usage: font_coverage.py REPO_ROOT

Reads the font's character map with a small OpenType reader of its own (cmap
formats 4 and 12), so the test needs nothing beyond the standard library.
When it fails, run tools/make-font.py to cut the font again.
"""
import os
import struct
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leave no caches in the source tree
ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
FONT = os.path.join(ROOT, "assets", "fonts", "NotoSansCJKsc-Subset.otf")
sys.path.insert(0, os.path.join(ROOT, "tools"))

import game_texts  # noqa: E402


def read_cmap(data):
    """The code points an OpenType font maps to a glyph other than .notdef."""
    if data[:4] not in (b"OTTO", b"\x00\x01\x00\x00", b"true"):
        raise ValueError("not an OpenType font")
    (num_tables,) = struct.unpack(">H", data[4:6])
    tables = {}
    for i in range(num_tables):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = (offset, length)
    base = tables[b"cmap"][0]
    _, count = struct.unpack(">HH", data[base:base + 4])
    subtables = [struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i]) for i in range(count)]
    codes = set()
    for _, _, offset in subtables:
        at = base + offset
        (fmt,) = struct.unpack(">H", data[at:at + 2])
        if fmt == 12:
            (groups,) = struct.unpack(">I", data[at + 12:at + 16])
            for g in range(groups):
                start, end, glyph = struct.unpack(">III", data[at + 16 + 12 * g:at + 28 + 12 * g])
                codes.update(c for c in range(start, end + 1) if glyph + (c - start) != 0)
        elif fmt == 4:
            (seg2,) = struct.unpack(">H", data[at + 6:at + 8])
            ends = struct.unpack(">%dH" % (seg2 // 2), data[at + 14:at + 14 + seg2])
            starts_at = at + 16 + seg2
            starts = struct.unpack(">%dH" % (seg2 // 2), data[starts_at:starts_at + seg2])
            deltas = struct.unpack(">%dh" % (seg2 // 2), data[starts_at + seg2:starts_at + 2 * seg2])
            ranges_at = starts_at + 2 * seg2
            offsets = struct.unpack(">%dH" % (seg2 // 2), data[ranges_at:ranges_at + seg2])
            for s, (start, end, delta, ro) in enumerate(zip(starts, ends, deltas, offsets)):
                for c in range(start, end + 1):
                    if c == 0xFFFF:
                        continue
                    if ro == 0:
                        glyph = (c + delta) & 0xFFFF
                    else:
                        where = ranges_at + 2 * s + ro + 2 * (c - start)
                        (glyph,) = struct.unpack(">H", data[where:where + 2])
                        glyph = (glyph + delta) & 0xFFFF if glyph else 0
                    if glyph:
                        codes.add(c)
    return codes


class FontCoverage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(FONT, "rb") as handle:
            cls.codes = read_cmap(handle.read())

    def missing(self, chars):
        return "".join(sorted(c for c in chars if ord(c) not in self.codes and c != " "))

    def test_covers_every_text_by_origin(self):
        for origin, chars in game_texts.required(ROOT).items():
            with self.subTest(origin=origin):
                if origin != "sources":  # the sources may hold no Chinese text yet
                    self.assertTrue(chars, "no %s characters were collected" % origin)
                self.assertEqual(self.missing(chars), "",
                                 "%s characters missing from the font; run tools/make-font.py" % origin)

    def test_covers_the_cjk_punctuation(self):
        self.assertEqual(self.missing("，。、：；！？「」『』《》“”‘’（）…—·【】～"), "")

    def test_the_reader_finds_no_glyph_for_a_character_left_out(self):
        # A character that no Chinese text needs must not be in the subset, or
        # the reader (and so this test) could not tell covered from missing.
        self.assertNotIn(ord("\u0e01"), self.codes)  # THAI CHARACTER KO KAI
        self.assertIn(ord("判"), self.codes)

    def test_literal_scanner_skips_comments(self):
        code = '// 注释\nauto a = "这是你的第"; /* 块注释 */ auto b = R"(原始)"; char c = \'x\';'
        self.assertEqual(game_texts.literals(code), ["这是你的第", "原始"])

    def test_scans_the_sources_for_texts(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "src", "game"))
            with open(os.path.join(root, "src", "game", "Panel.cpp"), "w", encoding="utf-8") as f:
                f.write('// 龘\nconst char* t = "本轮你新发现了";\nconst char* box = "═✦";\n')
            self.assertEqual(game_texts.source_chars(root), set("本轮你新发现了"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
