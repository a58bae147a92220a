#!/usr/bin/env python3
"""Plays the shipped story many times with random answers and checks where it leads.

Usage: story_paths.py REPO_ROOT

A compact model of the loop rules (characters in order, intro, observation,
judgement, hidden judgement, the ending table, the danger level) walks the
story's graphs from a new game, choosing options at random with a fixed seed.
It must reach every ending, find every keyword and BUG, visit every node, and
never stop without an ending.
"""
import os
import random
import sys
import unittest

sys.dont_write_bytecode = True  # leave no caches in the source tree
ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "story"))

import checks  # noqa: E402
import tables  # noqa: E402

UNKNOWN = -2147483648
MAX_DANGER = 10
RUNS, LOOPS_PER_RUN, SEED = 300, 14, 7


class Stuck(Exception):
    pass


class Ending(Exception):
    def __init__(self, end_id):
        super().__init__(end_id)
        self.end_id = end_id


class Game:
    """One new game: the player, the characters' status and the loop in progress."""

    def __init__(self, content, rng, seen, policy=None):
        self.content, self.rng, self.seen, self.policy = content, rng, seen, policy
        self.chars = {c["ID"]: c for c in content["chars"]}
        self.status = {cid: dict(c.get("Statue", {})) for cid, c in self.chars.items()}
        self.player = {"Statue": {}, "Part": 0, "Loop": 0,
                       "keyword": {k for k, held in tables.KEYWORDS if held},
                       "BUG": {b for b, held in tables.BUGS if held}}
        self.current = None

    # -- variables and effects -------------------------------------------------
    def value(self, name, scope):
        if name == "loopNumber":
            return self.player["Loop"]
        table = {0: self.player["Statue"], 1: self.status[self.current]}.get(scope, {})
        return table.get(name, UNKNOWN)

    @staticmethod
    def passes(cond, v):
        kind, target = cond.get("Type"), cond.get("Value")
        return (kind == 0 and v >= target) or (kind == 1 and v <= target) or (kind == 2 and v == target)

    def unlocked(self, choice):
        for cond in choice.get("RequiredFlags") or []:
            v = self.value(cond["VarName"], cond["ValueType"])
            if v == UNKNOWN or not self.passes(cond, v):
                return False
        return True

    def apply(self, effect):
        scope = effect.get("ValueType")
        table = {0: self.player["Statue"], 1: self.status[self.current]}.get(scope)
        if table is None:
            return
        name, value = effect["Name"], effect["Value"]
        table[name] = value if effect.get("IsEqual") or name not in table else table[name] + value
        if scope == 1 and name == "IsAlive":
            if value >= 1:
                self.danger = min(MAX_DANGER, self.danger + 1)
            else:
                self.alive = False

    def branch(self, node):
        for cond in node.get("Conditions", []):
            v = self.value(cond["VarName"], cond["ValueType"])
            if v == UNKNOWN:
                if node.get("IsAnd"):
                    return node["FalseNodeId"]
                continue
            ok = self.passes(cond, v)
            if node.get("IsAnd") and not ok:
                return node["FalseNodeId"]
            if not node.get("IsAnd") and ok:
                return node["TrueNodeId"]
        return node["TrueNodeId"] if node.get("IsAnd") else node["FalseNodeId"]

    # -- walking an event --------------------------------------------------------
    def answer(self, node, cls):
        """The player's answer to what a node shows: a node id, or None to go on."""
        if cls == "PlotDialogueNode":
            choices = [c for c in node.get("Choices", []) if self.unlocked(c)]
            if not choices:
                return node.get("NextNodeId")
            return (choices[-1] if self.policy else self.rng.choice(choices))["nextNodeId"]
        held = self.player["keyword" if cls == "ObverseDialogueNode" else "BUG"]
        options = [c for c in node.get("Bugs", {}).get("0", []) if c["text"] in held][:5]
        if self.policy:
            return self.policy(self, cls, options)
        breaking = [c for c in options if c["nextNodeId"] == "broke"]
        if breaking and self.rng.random() < 0.4:
            return breaking[0]["nextNodeId"]  # a player who reads the verdict closely
        if options and self.rng.random() < 0.8:
            return self.rng.choice(options)["nextNodeId"]
        return "noChange"

    def walk(self, unit, ending=False):
        """Walks one event; returns the ending card's title for an ending event."""
        node_id, steps = unit["StartNodeId"], 0
        while True:
            steps += 1
            if steps > 1000:
                raise Stuck("no end to event %s" % unit["ID"])
            node = unit["Nodes"].get(node_id) if node_id else None
            if node is None:
                return None
            self.seen["nodes"].add((id(unit), node_id))
            cls = node["$type"].split(",")[0]
            if cls == "EffectNode":
                for effect in node.get("Effects", []):
                    self.apply(effect)
                node_id = node.get("NextNodeId")
            elif cls == "ChraNode":
                kind = {3: "BUG", 4: "keyword"}.get(node.get("changeType"))
                if kind:
                    self.player[kind].add(node["ChraId"])
                node_id = node.get("NextNodeId")
            elif cls == "ActionNode":
                node_id = node.get("NextNodeId")
            elif cls == "IfNode":
                node_id = self.branch(node)
            elif cls == "NavigateNode":
                if node["NavigateType"] == 5:
                    raise Ending(node["TargetEventId"])
                kind = checks.KINDS[node["NavigateType"]]
                unit = self.chars[self.current][kind + "Events"].get(node["TargetEventId"])
                if unit is None:
                    return None
                node_id = unit["StartNodeId"]
            elif cls == "EndNode":
                if not ending:
                    raise Stuck("an ending card outside an ending event: %s" % unit["ID"])
                return node.get("Endtitle")
            else:
                if not ending and not self.policy and self.rng.random() < 0.002:
                    raise Ending("10")  # the player abandons the loop
                node_id = self.answer(node, cls)

    # -- one loop ------------------------------------------------------------------
    def loop(self):
        self.danger = 0
        part = self.player["Part"]
        if part <= 0:
            order, keys = ["cat0", "limingzhi0"], ["cat0"]
        else:
            ids = [c["ID"] for c in self.content["chars"] if c["PartNumber"] == part]
            keys = [cid for cid in ids if self.chars[cid]["IsKeyCharacter"]]
            order = ids[:]
            self.rng.shuffle(order)
        if not order:
            raise Stuck("part %d has no characters" % part)
        try:
            if part == 1 and self.player["Loop"] <= 1 and part in self.content["loop"]:
                self.current = order[-1]
                self.walk(self.content["loop"][part])
            end_id = self.characters(order, keys, part)
        except Ending as chosen:
            end_id = chosen.end_id
        unit = self.content["end"].get(end_id)
        if unit is None:
            raise Stuck("no ending event " + end_id)
        title = self.walk(unit, ending=True)
        if title is None:
            raise Stuck("ending %s shows no card" % end_id)
        self.seen["endings"].add(end_id)
        self.seen["cards"].add((end_id, title))
        self.player["Loop"] += 1
        return end_id

    def characters(self, order, keys, part):
        while True:
            self.current = order[-1]
            char, status = self.chars[self.current], self.status[self.current]
            self.alive = True
            if char["IntroEventIds"]:
                self.walk(char["IntroEvents"][self.rng.choice(char["IntroEventIds"])])
            for event_id in char["ObserveEventIds"]:
                self.walk(char["ObserveEvents"][event_id])
            judges = char["JudgeEventIds"]
            for index, event_id in enumerate(judges):
                if index == len(judges) - 1 and not self.alive:
                    status["IsAlive"] = 0
                self.walk(char["JudgeEvents"][event_id])
            if status.get("IsAlive", UNKNOWN) >= 1 and self.alive:
                for event_id in char["HidenJudgeEventIds"]:
                    self.walk(char["HidenJudgeEvents"][event_id])
            if not (status.get("IsAlive") == 1 and self.alive) and (status.get("IsAlive") == 0 or not self.alive):
                status["IsAlive"] = 0
            if all(self.status[k].get("IsAlive") == 1 for k in keys):
                self.player["Part"] = {0: 1, 1: 2, 2: 2}[part]
                return {0: "1", 1: "3", 2: "1"}[part]
            if self.danger >= MAX_DANGER:
                if part == 1:
                    self.seen["danger_eight"] = True
                    return "8"
                raise Stuck("danger full in part %d: the loop stops without an ending" % part)
            if len(order) > 1:
                if status.get("IsAlive") == 1:
                    self.danger = min(MAX_DANGER, self.danger + 1)
                order.pop()
                continue
            if part == 0:
                self.player["Part"] = 1
            return {0: "2", 1: "9", 2: "2"}[part]


class StoryPaths(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        content = checks.load(os.path.join(ROOT, "assets", "story"))
        cls.content = content
        cls.seen = {"nodes": set(), "endings": set(), "cards": set(), "danger_eight": False,
                    "stuck": [], "keyword": set(), "BUG": set()}
        rng = random.Random(SEED)
        for _ in range(RUNS):
            game = Game(content, rng, cls.seen)
            try:
                for _ in range(LOOPS_PER_RUN):
                    game.loop()
            except Stuck as stuck:
                cls.seen["stuck"].append(str(stuck))
            cls.seen["keyword"] |= game.player["keyword"]
            cls.seen["BUG"] |= game.player["BUG"]

    def test_never_stops_without_an_ending(self):
        self.assertEqual(self.seen["stuck"], [])

    def test_reaches_every_ending(self):
        self.assertEqual(self.seen["endings"], set(checks.REQUIRED_ENDINGS))

    def test_shows_every_ending_card(self):
        titles = {node["Endtitle"] for unit in self.content["end"].values()
                  for node in unit["Nodes"].values() if node["$type"].startswith("EndNode,")}
        self.assertEqual({title for _, title in self.seen["cards"]}, titles)

    def test_finds_every_keyword_and_bug(self):
        self.assertEqual(sorted(k for k, _ in tables.KEYWORDS if k not in self.seen["keyword"]), [])
        self.assertEqual(sorted(b for b, _ in tables.BUGS if b not in self.seen["BUG"]), [])

    def test_sparing_all_but_the_key_character_fills_the_danger_gauge(self):
        # A player who holds every BUG and breaks every verdict of part one except
        # the key character's is caught by the danger level, whatever the order.
        # (Dialogue choices take the last option, which never leaves the event.)
        def spare_all_but_key(game, cls, options):
            spare = cls != "JudgeDialogueNode" or not game.chars[game.current]["IsKeyCharacter"]
            breaking = [c for c in options if c["nextNodeId"] == "broke"]
            return breaking[0]["nextNodeId"] if spare and breaking else "noChange"

        for seed in range(10):
            seen = {"nodes": set(), "endings": set(), "cards": set(), "danger_eight": False}
            game = Game(self.content, random.Random(seed), seen, spare_all_but_key)
            game.player.update({"Part": 1, "Loop": 2, "keyword": {k for k, _ in tables.KEYWORDS},
                                "BUG": {b for b, _ in tables.BUGS}})
            self.assertEqual(game.loop(), "8", "seed %d" % seed)
            self.assertTrue(seen["danger_eight"])

    def test_visits_every_node(self):
        missed = [(where, unit["ID"], node_id) for where, _, unit in checks.events(self.content)
                  for node_id in unit["Nodes"] if (id(unit), node_id) not in self.seen["nodes"]]
        self.assertEqual(missed, [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
