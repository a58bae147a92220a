#!/usr/bin/env python3
"""Cuts the game's font from Noto Sans CJK SC (Debian: fonts-noto-cjk).

Usage: tools/make-font.py [--source TTC] [--out FILE]   (needs python3-fonttools)

The subset holds GB2312, printable ASCII, the punctuation blocks and every
character that the story and the game's sources put on screen (see
tools/game_texts.py), so the committed file stays a few megabytes instead of
the whole collection. Run it again after writing texts with new characters;
the asset test says when that is needed.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import game_texts  # noqa: E402

DEFAULT_SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FAMILY = "Noto Sans CJK SC"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=DEFAULT_SOURCE)
    parser.add_argument("--out", default=os.path.join(HERE, "..", "assets", "fonts",
                                                      "NotoSansCJKsc-Subset.otf"))
    args = parser.parse_args()
    try:
        from fontTools import subset
        from fontTools.ttLib import TTCollection
    except ImportError:
        raise SystemExit("python3-fonttools is needed: apt-get install python3-fonttools")

    fonts = TTCollection(args.source).fonts
    index = next((i for i, f in enumerate(fonts) if f["name"].getDebugName(1) == FAMILY), None)
    if index is None:
        raise SystemExit("%s holds no face named %s" % (args.source, FAMILY))
    cmap = fonts[index].getBestCmap()

    root = os.path.join(HERE, "..")
    wanted = set()
    for origin, chars in game_texts.required(root).items():
        missing = sorted(c for c in chars if ord(c) not in cmap and c != " ")
        if missing and origin in ("story", "sources"):
            print("warning: the source font lacks %d %s characters: %s"
                  % (len(missing), origin, "".join(missing)), file=sys.stderr)
        wanted |= chars
    wanted |= game_texts.blocks(cmap)
    unicodes = sorted(ord(c) for c in wanted if ord(c) in cmap)

    options = subset.Options()
    options.font_number = index
    options.layout_features = ["ccmp", "locl", "kern", "palt", "liga"]  # horizontal text only
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = False
    font = subset.load_font(args.source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    subset.save_font(font, args.out, options)
    print("wrote %s: %d characters, %d bytes" % (args.out, len(unicodes), os.path.getsize(args.out)))


if __name__ == "__main__":
    main()
