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


def one_question(text, word, *options, lines=()):
    """A story in file form with one observation question and the given lines, for the wording
    checks: options are (keyword, replaceText, next node)."""
    nodes = {"q": {"$type": "ObverseDialogueNode, loopverdict", "dialogueText": text,
                   "WordsToReplace": [word],
                   "Bugs": {"0": [{"text": k, "replaceText": r, "nextNodeId": n} for k, r, n in options]}}}
    chars = [{"ID": "a", "ObserveEvents": {"e": {"ID": "e", "Nodes": nodes}}}]
    for index, line in enumerate(lines):
        unit = {"ID": "l", "Nodes": {"n": {"$type": "PlotDialogueNode, loopverdict", "dialogueText": line}}}
        chars.append({"ID": "c%d" % index, "OtherEvents": {"l": unit}})
    return {"loop": {}, "end": {}, "chars": chars}


class WordingChecks(unittest.TestCase):
    def test_rewrites_that_do_not_fit_their_slot_are_reported(self):
        cases = [
            ("李老师，你今天怎么这么着急？", "着急", "一直在喂那只猫，所以", "leads on"),
            ("判决：李明之忘却了他的学生重黎。", "忘却", "罪有应得地忘了", "\"了\" doubled after"),
            ("林微说：“我没事。”", "我没事", "救我!!", "ASCII punctuation"),
            ("林微说：“我没事。”", "我没事", "救我！！", "doubled punctuation \"！。\""),
            ("你为什么要躲着家人？", "躲着", "让家人忧心", "\"家人\" both in the slot and after it"),
            ("你为什么不回来？", "不回来", "因为嫉妒", "an answer"),
            ("你为什么不回来？", "不回来", "", "no replaceText"),
        ]
        for text, word, replace, expected in cases:
            problems = checks.check_wording(one_question(text, word, ("k", replace, "a0")))
            self.assertEqual(len(problems), 1, (replace, problems))
            self.assertIn(expected, problems[0])

    def test_rewrites_that_fit_pass(self):
        cases = [("你为什么要躲着家人？", "躲着家人", "让家人这么忧心"),
                 ("林微说：“我没事。”", "我没事。", "救我！！"),
                 ("判决：李明之忘却了他的学生重黎。", "忘却了", "一直铭记着")]
        for text, word, replace in cases:
            self.assertEqual(checks.check_wording(one_question(text, word, ("k", replace, "a0"))), [])

    def test_options_that_read_the_same_must_lead_the_same_way(self):
        story = one_question("周衡是凡人。", "凡人", ("半人神", "半人神", "broke"), ("半人半神", "半人神", "miss0"))
        problems = checks.check_wording(story)
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("lead apart", problems[0])

    def test_stock_lines_and_bug_spacing_are_reported(self):
        story = one_question("他在哪里？", "哪里", ("k", "神庙", "a0"),
                             lines=["判决成立。", "判决成立。", "喵喵喵。", "喵喵喵。", "这个BUG不对。"])
        problems = checks.check_wording(story)
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("not spaced", problems[0])
        self.assertIn("\"判决成立。\" is said word for word by c0, c1", problems[1])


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
