"""Collects every character the game can put on screen.

Shared by tools/make-font.py (which cuts the font to these characters) and by
the asset test that checks the committed font still covers them:
- the texts of the shipped story (every string in assets/story);
- the non-ASCII characters of string literals in the game's sources (src/, apps/);
- GB2312, printable ASCII and the CJK punctuation blocks, so that names and
  texts written later are covered without recutting the font.
Comments in the sources are skipped: only literals can reach the screen.
"""
import json
import os

SOURCE_DIRS = ("src", "apps")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
# Blocks kept whole: Latin-1 signs (the middle dot), general punctuation, CJK symbols
# and punctuation, fullwidth forms.
BLOCKS = ((0x00A0, 0x00FF), (0x2000, 0x206F), (0x3000, 0x303F), (0xFF00, 0xFFEF))


def gb2312():
    chars = set()
    for first in range(0xA1, 0xF8):
        for second in range(0xA1, 0xFF):
            try:
                chars.add(bytes([first, second]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def ascii_printable():
    return {chr(c) for c in range(0x20, 0x7F)}


def blocks(cmap=None):
    """The punctuation blocks; with a cmap, only what that font has."""
    return {chr(c) for lo, hi in BLOCKS for c in range(lo, hi + 1) if cmap is None or c in cmap}


def _strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from _strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from _strings(item)


def story_chars(root):
    """Every character of every string (member names and ids included) in assets/story."""
    chars = set()
    story = os.path.join(root, "assets", "story")
    for folder, _, files in os.walk(story):
        for name in files:
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as handle:
                    for text in _strings(json.load(handle)):
                        chars.update(text)
    return chars


def literals(code):
    """The contents of the C++ string literals of a source text, comments skipped."""
    out, i, n = [], 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            i = code.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "R" and code.startswith('R"', i) and (i == 0 or not (code[i - 1].isalnum() or code[i - 1] == "_") or code[i - 1] in "8uUL"):
            open_paren = code.find("(", i + 2)
            if open_paren < 0:
                break
            delim = ")" + code[i + 2:open_paren] + '"'
            end = code.find(delim, open_paren + 1)
            end = n if end < 0 else end
            out.append(code[open_paren + 1:end])
            i = end + len(delim)
        elif c in "\"'":
            j = i + 1
            while j < n and code[j] != c and code[j] != "\n":
                j += 2 if code[j] == "\\" else 1
            if c == '"':
                out.append(code[i + 1:j])
            i = j + 1
        else:
            i += 1
    return out


# Ranges of Chinese writing: CJK radicals to unified ideographs, compatibility ideographs,
# the extension planes. Other non-ASCII signs in literals (box drawing for the terminal
# tool, say) never reach the game's text labels.
CJK = ((0x2E80, 0x9FFF), (0xF900, 0xFAFF), (0x20000, 0x3FFFF))


def is_chinese_text(ch):
    code = ord(ch)
    return any(lo <= code <= hi for lo, hi in CJK + BLOCKS)


def source_chars(root):
    """Chinese characters and punctuation of the string literals under src/ and apps/."""
    chars = set()
    for top in SOURCE_DIRS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if name.endswith(SOURCE_SUFFIXES):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as handle:
                        for text in literals(handle.read()):
                            chars.update(ch for ch in text if is_chinese_text(ch))
    return chars


def required(root):
    """Characters the font must hold, by where they come from."""
    return {
        "story": story_chars(root) - {"\n", "\t", "\r"},
        "sources": source_chars(root) - {"\ufffd"},
        "GB2312": gb2312(),
        "ASCII": ascii_printable(),
    }
