"""Checks of a story in its file form (the JSON records the game reads).

Used by tools/make-story.py before it writes the story and by the asset tests
on the committed files. A story passes when every node names its class first,
every node id it leads to exists, every question offers the OK answer through a
"noChange" node and marks a word it contains, no question offers more options
than there are slots, and every keyword and BUG of the new player's tables can
be found and is offered somewhere. The wording checks (check_wording) catch
what a machine can see of a rewrite that does not read as Chinese.
"""
import collections
import json
import os
import re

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


# Punctuation the story writes full width; an ASCII one is a slip (names such as TCL-128 keep
# their hyphen).
ASCII_PUNCTUATION = re.compile(r"[!?,.;:()]")
# Two of these in a row are a rewrite that kept the sentence's mark after its own ("救我!!。",
# "所以？。"); runs of "！" or "？！" are fine.
STOPS = "，。？！、；："
ALLOWED_RUNS = {"！！", "？！", "！？"}
# A slot at the end of a clause filled with words that only lead on: the replaceText was written
# as an answer of its own ("一直在喂那只猫，所以？").
DANGLING = ("所以", "因为", "但是", "可是", "却", "就", "才", "，")
# Particles a slot must not double at its edges ("忘了" in a slot before "了": "忘了了").
PARTICLES = "了的地得着过"
# Stock lines said word for word by two characters are scaffolding ("判决成立。", "第二页。");
# cries of one or two characters ("喵喵喵。", "……") may repeat.
SHARED_LINE_CHARACTERS = 3


def _rewrites(content):
    """(where, node, sentence, word, option) for every question and verdict option."""
    for where, _, unit in events(content):
        for node_id, node in unit.get("Nodes", {}).items():
            cls = str(node.get("$type", "")).split(",")[0]
            if cls not in ("ObverseDialogueNode", "JudgeDialogueNode"):
                continue
            words = node.get("WordsToReplace") or [""]
            for choice in node.get("Bugs", {}).get("0", []):
                yield ("%s: %s/%s" % (where, unit.get("ID"), node_id), node,
                       node.get("dialogueText", ""), words[0], choice)


def _slot_problems(text, word, replace):
    """What is wrong where replace takes the place of word in text."""
    problems = []
    if not replace:
        return ["no replaceText: the slot goes blank"]
    result = text.replace(word, replace)
    for pair in re.findall("(?=([%s]{2}))" % STOPS, result):
        if pair not in ALLOWED_RUNS:
            problems.append("doubled punctuation \"%s\"" % pair)
    at = text.find(word)
    before, after = text[:at], text[at + len(word):]
    if after[:1] and after[0] in STOPS and replace.endswith(DANGLING):
        problems.append("the slot ends a clause on a word that leads on")
    if before[-1:] and before[-1] in PARTICLES and replace[0] == before[-1]:
        problems.append("\"%s\" doubled before the slot" % before[-1])
    if after[:1] and after[0] in PARTICLES and replace[-1] == after[0]:
        problems.append("\"%s\" doubled after the slot" % after[0])
    if len(after) >= 2 and after[:2] not in (word[:2], "") and after[:2] in replace and \
            not re.search("[%s]" % STOPS, after[:2]):
        problems.append("\"%s\" both in the slot and after it" % after[:2])
    if before.endswith(("为什么", "因为")) and replace.startswith("因为"):
        problems.append("an answer (\"因为…\") put in the question's slot")
    return problems


def check_wording(content):
    """Rules of the story's wording a machine can see."""
    problems = []
    for here, node, text, word, choice in _rewrites(content):
        replace = choice.get("replaceText", "")
        for problem in _slot_problems(text, word, replace):
            problems.append("%s: %s: %s" % (here, choice.get("text"), problem))
    outcome = {}
    for here, node, text, word, choice in _rewrites(content):
        # Options that make the same sentence must lead to the same outcome.
        key = (here, choice.get("replaceText", ""))
        if outcome.setdefault(key, choice.get("nextNodeId")) != choice.get("nextNodeId"):
            problems.append("%s: two options read \"%s\" and lead apart" % key)
    spoken = collections.defaultdict(set)
    for where, char, unit in events(content):
        for node_id, node in unit.get("Nodes", {}).items():
            here = "%s: %s/%s" % (where, unit.get("ID"), node_id)
            texts = [node.get("dialogueText", "")] + [c.get("replaceText", "") for c in node.get("Choices", [])]
            texts += [c.get("replaceText", "") for c in node.get("Bugs", {}).get("0", [])]
            texts += [node.get("Endtitle", ""), node.get("Enddescription", "")]
            for line in filter(None, texts):
                if ASCII_PUNCTUATION.search(line):
                    problems.append("%s: ASCII punctuation in \"%s\"" % (here, line))
                if re.search(r"[^\s“（]BUG|BUG[^\s”）。，？！]", line):
                    problems.append("%s: \"BUG\" not spaced from the words around it" % here)
            line = node.get("dialogueText", "")
            distinct = set(re.findall(r"[\u4e00-\u9fff]", line))
            if char is not None and len(distinct) >= SHARED_LINE_CHARACTERS and \
                    node.get("$type", "").startswith("PlotDialogueNode,"):
                spoken[line].add(char["ID"])
    for line, ids in sorted(spoken.items()):
        if len(ids) > 1:
            problems.append("\"%s\" is said word for word by %s" % (line, ", ".join(sorted(ids))))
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
    problems += check_wording(content)
    ids = {c["ID"] for c in content["chars"]}
    problems += ["character missing: " + c for c in REQUIRED_CHARACTERS if c not in ids]
    problems += ["ending event missing: " + e for e in REQUIRED_ENDINGS if e not in content["end"]]
    return problems
