"""Checks of a story in its file form (the JSON records the game reads).

Used by tools/make-story.py before it writes the story and by the asset tests
on the committed files. A story passes when every node names its class first,
every node id it leads to exists, every question offers the OK answer through a
"noChange" node and marks a word it contains, no question offers more options
than there are slots, and every keyword and BUG of the new player's tables can
be found and is offered somewhere.
"""
import json
import os

import tables

MODULE = "loopverdict"
NODE_CLASSES = {"ActionNode", "ChraNode", "PlotDialogueNode", "ObverseDialogueNode",
                "JudgeDialogueNode", "EffectNode", "EndNode", "IfNode", "NavigateNode"}
KINDS = ("Intro", "Observe", "Judge", "HidenJudge", "Other")
MAX_SLOTS = 5
REQUIRED_CHARACTERS = ("cat0", "limingzhi0")
REQUIRED_ENDINGS = ("1", "2", "3", "8", "9", "10")
CH_BUG, CH_KEYWORD = 3, 4


def load(folder):
    """Reads a content folder into {"loop": {n: unit}, "end": {id: unit}, "chars": [...]}."""
    def read(name):
        with open(os.path.join(folder, name), encoding="utf-8") as handle:
            return json.load(handle)
    loop = {e["LoopNumber"]: e["PlotUnit"] for e in read("loop_events.json")["Events"]}
    end = {e["EndId"]: e["PlotUnit"] for e in read("end_events.json")["EndEvents"]}
    chars = [read(os.path.join("Characters", name))
             for name in read("character_list.json")["CharacterIDs"]]
    return {"loop": loop, "end": end, "chars": chars}


def events(content):
    """(where, character or None, event) for every event of the story."""
    for unit in content["loop"].values():
        yield "loop_events.json", None, unit
    for unit in content["end"].values():
        yield "end_events.json", None, unit
    for char in content["chars"]:
        for kind in KINDS:
            for unit in char.get(kind + "Events", {}).values():
                yield "Characters/%s.json" % char["ID"], char, unit


def _targets(node):
    cls = node["$type"].split(",")[0]
    out = [node.get("NextNodeId")]
    if cls == "IfNode":
        out += [node.get("TrueNodeId"), node.get("FalseNodeId")]
    out += [c.get("nextNodeId") for c in node.get("Choices", [])]
    out += [c.get("nextNodeId") for c in node.get("Bugs", {}).get("0", [])]
    return [t for t in out if t]


def _alive_effects(unit):
    """The IsAlive values that the event's effect nodes set on the current character."""
    values = []
    for node in unit.get("Nodes", {}).values():
        for effect in node.get("Effects", []) if node.get("$type", "").startswith("EffectNode,") else []:
            if effect.get("ValueType") == 1 and effect.get("Name") == "IsAlive":
                values.append(effect.get("Value"))
    return values


def danger_bound(chars):
    """The most danger one loop of these characters can raise.

    Each effect setting IsAlive to 1 or more raises the danger once (every one
    of them sits on a path that ends its event), and each character passed on
    alive raises it once more.
    """
    raises = sum(1 for char in chars for kind in KINDS
                 for unit in char.get(kind + "Events", {}).values()
                 for value in _alive_effects(unit) if value >= 1)
    return raises + max(len(chars) - 1, 0)


def check_characters(chars):
    """Rules of the loop that the characters must fit."""
    problems = []
    for char in chars:
        for kind in ("Intro", "Observe", "Judge"):
            if not char.get(kind + "EventIds"):
                problems.append("%s: has no %s event" % (char["ID"], kind))
        for kind in ("Judge", "HidenJudge"):
            for unit in char.get(kind + "Events", {}).values():
                values = set(_alive_effects(unit))
                if not {0, 1} <= values:
                    problems.append("%s: %s: a verdict must be able to break (IsAlive 1) and to "
                                    "stand (IsAlive 0)" % (char["ID"], unit.get("ID")))
    for part in (1, 2):
        members = [c for c in chars if c.get("PartNumber") == part]
        if len(members) < 3 or not any(c.get("IsKeyCharacter") for c in members):
            problems.append("part %d needs three characters, one of them a key character" % part)
    for part in (0, 2):
        # Outside part one a full danger gauge ends nothing: the loop would stop dead.
        members = [c for c in chars if c.get("PartNumber") == part]
        if danger_bound(members) >= 10:
            problems.append("part %d can raise the danger to %d; it must stay below 10"
                            % (part, danger_bound(members)))
    return problems


def check(content):
    problems = []
    keywords = {k for k, _ in tables.KEYWORDS}
    bugs = {b for b, _ in tables.BUGS}
    found = {"keyword": {k for k, held in tables.KEYWORDS if held},
             "BUG": {b for b, held in tables.BUGS if held}}
    offered = {"keyword": set(), "BUG": set()}
    for where, char, unit in events(content):
        nodes = unit.get("Nodes", {})
        here = "%s: %s" % (where, unit.get("ID"))
        if unit.get("StartNodeId") not in nodes:
            problems.append("%s: the start node is missing" % here)
        asks = False
        for node_id, node in nodes.items():
            first = next(iter(node), None)
            cls, _, module = str(node.get("$type", "")).partition(", ")
            if first != "$type" or cls not in NODE_CLASSES or module != MODULE:
                problems.append("%s/%s: does not open with a known \"$type\"" % (here, node_id))
                continue
            for target in _targets(node):
                if target not in nodes:
                    problems.append("%s/%s: leads to missing node %s" % (here, node_id, target))
            if cls in ("ObverseDialogueNode", "JudgeDialogueNode"):
                asks = True
                kind, table = ("keyword", keywords) if cls[0] == "O" else ("BUG", bugs)
                words = node.get("WordsToReplace") or [""]
                if not words[0] or words[0] not in node.get("dialogueText", ""):
                    problems.append("%s/%s: the marked word is not in the question" % (here, node_id))
                if "<color" in node.get("dialogueText", ""):
                    problems.append("%s/%s: the question marks its word itself; the scene does that"
                                    % (here, node_id))
                options = node.get("Bugs", {}).get("0", [])
                if len(options) > MAX_SLOTS:
                    problems.append("%s/%s: %d options, %d slots" % (here, node_id, len(options), MAX_SLOTS))
                for choice in options:
                    if choice.get("text") not in table:
                        problems.append("%s/%s: %s is not a %s" % (here, node_id, choice.get("text"), kind))
                    offered[kind].add(choice.get("text"))
            if cls == "ChraNode" and node.get("changeType") in (CH_BUG, CH_KEYWORD):
                kind, table = ("BUG", bugs) if node["changeType"] == CH_BUG else ("keyword", keywords)
                if node.get("ChraId") not in table:
                    problems.append("%s/%s: grants unknown %s %s" % (here, node_id, kind, node.get("ChraId")))
                found[kind].add(node.get("ChraId"))
        if asks and "noChange" not in nodes:
            problems.append("%s: offers the OK answer without a noChange node" % here)
    for kind, table in (("keyword", keywords), ("BUG", bugs)):
        for name in sorted(table - found[kind]):
            problems.append("%s never granted: %s" % (kind, name))
        for name in sorted(table - offered[kind]):
            problems.append("%s never offered: %s" % (kind, name))
    problems += check_characters(content["chars"])
    ids = {c["ID"] for c in content["chars"]}
    problems += ["character missing: " + c for c in REQUIRED_CHARACTERS if c not in ids]
    problems += ["ending event missing: " + e for e in REQUIRED_ENDINGS if e not in content["end"]]
    return problems
