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
import prologue  # noqa: E402
import second_night  # noqa: E402
import third_night  # noqa: E402
import endings  # noqa: E402
import checks  # noqa: E402


def characters():
    return prologue.CHARACTERS + second_night.CHARACTERS + third_night.CHARACTERS


def content():
    """The story as the records its files hold."""
    return {"loop": {n: ev.to_json() for n, ev in sorted(second_night.LOOP_EVENTS.items())},
            "end": {end_id: ev.to_json() for end_id, ev in endings.ENDINGS.items()},
            "chars": [ch.to_json() for ch in characters()]}


def lint():
    problems = []
    for ch in characters():
        for kind in dsl.Character.KINDS:
            for ev in ch.events[kind]:
                ids = ev.node_ids()
                if len(ids) != len(set(ids)):
                    problems.append("%s: %s: a node id is used twice" % (ch.id, ev.id))
    return problems + checks.check(content())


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
    story = content()
    write(os.path.join(out, "loop_events.json"),
          {"Events": [{"LoopNumber": n, "PlotUnit": unit} for n, unit in story["loop"].items()]})
    write(os.path.join(out, "end_events.json"),
          {"EndEvents": [{"EndId": end_id, "PlotUnit": unit} for end_id, unit in story["end"].items()]})
    write(os.path.join(out, "character_list.json"),
          {"CharacterIDs": ["%s.json" % ch["ID"] for ch in story["chars"]]})
    for ch in story["chars"]:
        write(os.path.join(out, "Characters", ch["ID"] + ".json"), ch)
    print("wrote %d characters, %d loop events, %d ending events to %s"
          % (len(story["chars"]), len(story["loop"]), len(story["end"]), out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
