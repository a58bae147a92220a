#!/usr/bin/env python3
"""The shipped story files pass the story checks and are exactly what their sources make.

Usage: story_files.py REPO_ROOT
"""
import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leave no caches in the source tree
ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
STORY = os.path.join(ROOT, "assets", "story")
sys.path.insert(0, os.path.join(ROOT, "tools", "story"))

import checks  # noqa: E402

# Folders inside the content folder that the story sources do not write.
NOT_GENERATED = {"schema"}


def story_files(folder):
    out = set()
    for top, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if os.path.relpath(os.path.join(top, d), folder) not in NOT_GENERATED]
        out |= {os.path.relpath(os.path.join(top, f), folder) for f in files}
    return out


class ShippedStory(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.content = checks.load(STORY)

    def test_passes_every_story_check(self):
        self.assertEqual(checks.check(self.content), [])

    def test_manifest_names_every_character_file(self):
        listed = {c["ID"] + ".json" for c in self.content["chars"]}
        on_disk = {f for f in os.listdir(os.path.join(STORY, "Characters")) if f.endswith(".json")}
        self.assertEqual(listed, on_disk)

    def test_every_node_opens_with_its_type(self):
        # The reader takes the class from the first member; json keeps member order.
        for where, _, unit in checks.events(self.content):
            for node_id, node in unit["Nodes"].items():
                self.assertEqual(list(node)[0], "$type", "%s %s/%s" % (where, unit["ID"], node_id))

    def test_part_zero_opens_with_the_teacher_and_turns_on_the_cat(self):
        chars = {c["ID"]: c for c in self.content["chars"]}
        self.assertTrue(chars["cat0"]["IsKeyCharacter"])
        self.assertEqual(chars["cat0"]["PartNumber"], 0)
        self.assertEqual(chars["limingzhi0"]["PartNumber"], 0)
        # The cat must not start saved, or the prologue would end after the teacher.
        self.assertNotEqual(chars["cat0"]["Statue"].get("IsAlive"), 1)

    def test_every_ending_event_ends_on_a_card(self):
        for end_id, unit in self.content["end"].items():
            types = [n["$type"].split(",")[0] for n in unit["Nodes"].values()]
            self.assertIn("EndNode", types, "ending " + end_id)

    def test_a_broken_check_is_reported(self):
        # The checks themselves must catch the faults they are there for.
        bad = checks.load(STORY)
        unit = bad["chars"][0]["ObserveEvents"][bad["chars"][0]["ObserveEventIds"][0]]
        del unit["Nodes"]["noChange"]
        problems = checks.check(bad)
        self.assertTrue(any("noChange" in p for p in problems), problems)
        self.assertTrue(any("missing node noChange" in p for p in problems), problems)


class GeneratedFromSources(unittest.TestCase):
    def test_committed_files_match_the_sources(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make-story.py"), "--out", out],
                           check=True, stdout=subprocess.DEVNULL)
            self.assertEqual(story_files(out), story_files(STORY))
            for name in sorted(story_files(out)):
                self.assertTrue(filecmp.cmp(os.path.join(out, name), os.path.join(STORY, name), shallow=False),
                                "%s differs from what tools/make-story.py writes" % name)


if __name__ == "__main__":
    unittest.main(verbosity=2)
