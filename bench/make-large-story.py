#!/usr/bin/env python3
"""Writes a story SCALE times as large as the shipped one, for the story loading benchmark.

Usage: bench/make-large-story.py SCALE OUT_DIR [--story DIR]

Copy k of every character gets the id "<id>~k" and its own file; the loop and ending events are
repeated with their loop numbers and ending ids made unique the same way, so the game's loader
keeps every copy. The result is built into the build folder, never committed.
"""
import argparse
import copy
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
STORY = os.path.join(HERE, "..", "assets", "story")


def read(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)


def scaled_events(events, scale, rename):
    result = []
    for k in range(scale):
        for event in events:
            event = copy.deepcopy(event)
            if k > 0:
                rename(event, k)
            result.append(event)
    return result


def rename_loop_event(event, k):
    event["LoopNumber"] = event["LoopNumber"] + 1000 * k


def rename_end_event(event, k):
    event["EndId"] = "%s~%d" % (event["EndId"], k)
    event["PlotUnit"]["ID"] = "%s~%d" % (event["PlotUnit"]["ID"], k)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scale", type=int)
    parser.add_argument("out")
    parser.add_argument("--story", default=STORY)
    args = parser.parse_args()
    if args.scale < 1:
        sys.exit("scale must be at least 1")
    if os.path.exists(args.out):
        shutil.rmtree(args.out)
    os.makedirs(os.path.join(args.out, "Characters"))

    loop = read(os.path.join(args.story, "loop_events.json"))
    loop["Events"] = scaled_events(loop["Events"], args.scale, rename_loop_event)
    write(os.path.join(args.out, "loop_events.json"), loop)
    ends = read(os.path.join(args.story, "end_events.json"))
    ends["EndEvents"] = scaled_events(ends["EndEvents"], args.scale, rename_end_event)
    write(os.path.join(args.out, "end_events.json"), ends)

    files = []
    for name in read(os.path.join(args.story, "character_list.json"))["CharacterIDs"]:
        character = read(os.path.join(args.story, "Characters", name))
        for k in range(args.scale):
            copied = copy.deepcopy(character)
            stem = os.path.splitext(name)[0]
            if k > 0:
                copied["ID"] = "%s~%d" % (copied["ID"], k)
                stem = "%s~%d" % (stem, k)
            files.append(stem + ".json")
            write(os.path.join(args.out, "Characters", files[-1]), copied)
    write(os.path.join(args.out, "character_list.json"), {"CharacterIDs": files})


if __name__ == "__main__":
    main()
