#!/usr/bin/env python3
"""Writes the shipped story (assets/story) from its sources in tools/story/.

Usage: tools/make-story.py [--out DIR] [--lint-only]

The sources describe every event as steps (tools/story/dsl.py); this script
turns them into loop_events.json, end_events.json, character_list.json and one
file per character, 2-space indented, and refuses to write a story whose graph
has a dangling node id, a question without its "noChange" answer, a marked word
missing from its question, or a keyword or BUG that can never be found or used.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, os.path.join(HERE, "story"))

import dsl  # noqa: E402
import tables  # noqa: E402
import part0  # noqa: E402
import part1  # noqa: E402
import part2  # noqa: E402
import endings  # noqa: E402

MAX_SLOTS = 5


def all_events():
    """(file, event) pairs of the whole story."""
    for ev in part1.LOOP_EVENTS.values():
        yield "loop_events.json", ev
    for ev in endings.ENDINGS.values():
        yield "end_events.json", ev
    for ch in characters():
        for kind in dsl.Character.KINDS:
            for ev in ch.events[kind]:
                yield "Characters/%s.json" % ch.id, ev


def characters():
    return part0.CHARACTERS + part1.CHARACTERS + part2.CHARACTERS


def lint():
    problems = []
    keywords = {k for k, _ in tables.KEYWORDS}
    bugs = {b for b, _ in tables.BUGS}
    granted_keys = {k for k, held in tables.KEYWORDS if held}
    granted_bugs = {b for b, held in tables.BUGS if held}
    offered_keys, offered_bugs = set(), set()
    event_ids = {}
    for where, ev in all_events():
        ids = ev.node_ids()
        if len(ids) != len(set(ids)):
            problems.append("%s: %s: a node id is used twice" % (where, ev.id))
        known = set(ids)
        has_question = False
        for node in ev.to_json()["Nodes"].values():
            cls = node["$type"].split(",")[0]
            targets = [node.get("NextNodeId")]
            if cls == "IfNode":
                targets += [node["TrueNodeId"], node["FalseNodeId"]]
            for choice in node.get("Choices", []):
                targets.append(choice["nextNodeId"])
            if cls in ("ObverseDialogueNode", "JudgeDialogueNode"):
                has_question = True
                word = node["WordsToReplace"][0]
                if word not in node["dialogueText"]:
                    problems.append("%s: %s/%s: marked word %s not in the question"
                                    % (where, ev.id, node["Id"], word))
                options = node["Bugs"]["0"]
                if len(options) > MAX_SLOTS:
                    problems.append("%s: %s/%s: more options than slots" % (where, ev.id, node["Id"]))
                table, offered = (keywords, offered_keys) if cls == "ObverseDialogueNode" else (bugs, offered_bugs)
                for choice in options:
                    targets.append(choice["nextNodeId"])
                    if choice["text"] not in table:
                        problems.append("%s: %s/%s: %s is not in the table"
                                        % (where, ev.id, node["Id"], choice["text"]))
                    offered.add(choice["text"])
            if cls == "ChraNode" and node["changeType"] == dsl.CH_KEYWORD:
                if node["ChraId"] not in keywords:
                    problems.append("%s: %s: grants unknown keyword %s" % (where, ev.id, node["ChraId"]))
                granted_keys.add(node["ChraId"])
            if cls == "ChraNode" and node["changeType"] == dsl.CH_BUG:
                if node["ChraId"] not in bugs:
                    problems.append("%s: %s: grants unknown BUG %s" % (where, ev.id, node["ChraId"]))
                granted_bugs.add(node["ChraId"])
            for target in targets:
                if target and target not in known:
                    problems.append("%s: %s/%s: leads to missing node %s"
                                    % (where, ev.id, node["Id"], target))
        if has_question and "noChange" not in known:
            problems.append("%s: %s: offers the OK answer but has no noChange node" % (where, ev.id))
        event_ids.setdefault(where, set()).add(ev.id)
    for name in sorted(keywords - granted_keys):
        problems.append("keyword never granted: " + name)
    for name in sorted(keywords - offered_keys):
        problems.append("keyword never offered: " + name)
    for name in sorted(bugs - granted_bugs):
        problems.append("BUG never granted: " + name)
    for name in sorted(bugs - offered_bugs):
        problems.append("BUG never offered: " + name)
    for ending in ("1", "2", "3", "8", "9", "10"):
        if ending not in endings.ENDINGS:
            problems.append("ending event missing: " + ending)
    ids = [ch.id for ch in characters()]
    for needed in ("cat0", "limingzhi0"):
        if needed not in ids:
            problems.append("character missing: " + needed)
    return problems


def write(path, record):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(record, ensure_ascii=False, indent=2) + "\n"
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(HERE, "..", "assets", "story"))
    parser.add_argument("--lint-only", action="store_true")
    args = parser.parse_args()
    problems = lint()
    for problem in problems:
        print("problem: " + problem, file=sys.stderr)
    if problems:
        return 1
    if args.lint_only:
        return 0
    out = os.path.abspath(args.out)
    loop = {"Events": [{"LoopNumber": n, "PlotUnit": ev.to_json()}
                       for n, ev in sorted(part1.LOOP_EVENTS.items())]}
    write(os.path.join(out, "loop_events.json"), loop)
    ends = {"EndEvents": [{"EndId": end_id, "PlotUnit": ev.to_json()}
                          for end_id, ev in endings.ENDINGS.items()]}
    write(os.path.join(out, "end_events.json"), ends)
    chars = characters()
    write(os.path.join(out, "character_list.json"),
          {"CharacterIDs": ["%s.json" % ch.id for ch in chars]})
    for ch in chars:
        write(os.path.join(out, "Characters", ch.id + ".json"), ch.to_json())
    print("wrote %d characters, %d loop events, %d ending events to %s"
          % (len(chars), len(part1.LOOP_EVENTS), len(endings.ENDINGS), out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
