#!/usr/bin/env python3
"""Draws the portraits and backgrounds of the story as SVG files.

Usage: tools/make-sprites.py [--out DIR]   (default: assets/sprites)

One look for the whole game: flat ink shapes on paper tones, with a single red
accent in every picture. Portraits are 600 x 800 busts on a transparent ground
(the scene's background shows around them); backgrounds are 1080 x 1920, the
reference screen. Every name the story's change nodes use has a drawing here,
plus the fallbacks "transparent" (portraits) and "黑" (backgrounds).
"""
import argparse
import os

PAPER = "#efe6d2"
PAPER_DARK = "#ded2b8"
WASH = "#c9b896"
SKIN = "#f6eedf"
INK = "#2b2622"
INK_SOFT = "#5d544c"
INK_PALE = "#8f857a"
# The judgement plates: light enough that the marked word's pure red stands out from them by
# more than 3:1 (on no light plate does pure red reach 4.5:1).
PAPER_LIGHT = "#faf6ec"
# The plate a question turns to while an answer is previewed: dark enough that the question's
# white and its marked word's pure red both read on it.
INK_DEEP = "#14110f"
RED = "#b3261e"

PORTRAIT_W, PORTRAIT_H = 600, 800
SCREEN_W, SCREEN_H = 1080, 1920


def svg(width, height, body, title):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <title>%s</title>\n%s\n</svg>\n' % (width, height, width, height, title, body))


# -- portraits ----------------------------------------------------------------
def body(coat, collar=INK):
    """Shoulders and neck of a bust, in the coat's tone."""
    return (
        '  <path d="M60 800 C70 640 170 590 250 575 L350 575 C430 590 530 640 540 800 Z" '
        'fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <rect x="262" y="470" width="76" height="120" rx="20" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <path d="M250 575 L300 660 L350 575" fill="none" stroke="%s" stroke-width="8"/>\n'
        % (coat, INK, SKIN, INK, collar))


def head(rx=118, ry=148):
    return ('  <ellipse cx="300" cy="330" rx="%d" ry="%d" fill="%s" stroke="%s" stroke-width="6"/>\n'
            % (rx, ry, SKIN, INK))


def face(mood="calm"):
    """Eyes, brows and mouth; the mood bends the brows and the mouth."""
    brow = {"calm": "M232 292 Q255 282 278 292 M322 292 Q345 282 368 292",
            "sad": "M232 286 Q255 292 278 298 M322 298 Q345 292 368 286",
            "stern": "M230 298 L280 288 M320 288 L370 298",
            "bright": "M232 288 Q255 272 278 286 M322 286 Q345 272 368 288"}[mood]
    mouth = {"calm": "M275 418 Q300 428 325 418",
             "sad": "M278 426 Q300 414 322 426",
             "stern": "M276 420 L324 420",
             "bright": "M270 412 Q300 444 330 412"}[mood]
    return ('  <path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>\n'
            '  <ellipse cx="255" cy="330" rx="11" ry="14" fill="%s"/>\n'
            '  <ellipse cx="345" cy="330" rx="11" ry="14" fill="%s"/>\n'
            '  <path d="M300 340 L292 382 L306 384" fill="none" stroke="%s" stroke-width="4"/>\n'
            '  <path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>\n'
            % (brow, INK, INK, INK, INK_SOFT, mouth, INK))


def glasses():
    return ('  <g fill="none" stroke="%s" stroke-width="5">\n'
            '    <circle cx="255" cy="332" r="32"/><circle cx="345" cy="332" r="32"/>\n'
            '    <path d="M287 332 L313 332 M223 326 L184 312 M377 326 L416 312"/>\n  </g>\n' % INK)


HAIR = {
    "short": '  <path d="M182 318 C176 190 250 150 306 152 C380 154 428 210 418 318 '
             'C400 250 350 218 300 222 C250 222 204 250 182 318 Z" fill="%s"/>\n' % INK,
    "grey": '  <path d="M182 318 C176 190 250 150 306 152 C380 154 428 210 418 318 '
            'C400 250 350 218 300 222 C250 222 204 250 182 318 Z" fill="%s"/>\n' % INK_PALE,
    "messy": '  <path d="M180 320 L170 230 L210 250 L215 170 L255 215 L290 150 L320 210 L360 160 '
             'L370 225 L420 200 L420 320 C400 250 350 228 300 230 C250 230 205 255 180 320 Z" '
             'fill="%s"/>\n' % INK,
    "parted": '  <path d="M182 320 C170 200 236 150 300 150 C372 150 432 200 418 320 '
              'C410 260 380 232 330 226 L300 168 L286 226 C240 232 200 260 182 320 Z" fill="%s"/>\n'
              '  <path d="M300 168 L330 226" stroke="%s" stroke-width="4"/>\n' % (INK, INK_PALE),
    "long": '  <path d="M178 330 C160 190 240 150 300 150 C370 150 445 195 422 330 L440 560 '
            'L380 560 L392 300 C360 240 240 240 208 300 L220 560 L160 560 Z" fill="%s"/>\n' % INK,
    "bun": '  <circle cx="300" cy="150" r="52" fill="%s"/>\n'
           '  <path d="M182 318 C176 200 240 170 300 170 C365 170 428 205 418 318 '
           'C398 252 350 226 300 228 C250 228 204 252 182 318 Z" fill="%s"/>\n' % (INK_SOFT, INK_SOFT),
    "topknot": '  <path d="M186 300 C190 220 240 190 300 190 C362 190 410 222 414 300 '
               'C390 262 350 246 300 246 C252 246 210 262 186 300 Z" fill="%s"/>\n'
               '  <ellipse cx="300" cy="172" rx="30" ry="24" fill="%s"/>\n' % (INK_PALE, INK_PALE),
}


def bust(hair, coat, mood, extra="", collar=INK, with_glasses=False, rx=118, ry=148):
    parts = body(coat, collar) + head(rx, ry) + HAIR[hair] + face(mood)
    if with_glasses:
        parts += glasses()
    return parts + extra


def portrait_li(tired):
    # The teacher: glasses, old sweater, a red pen clipped to the collar.
    pen = ('  <rect x="380" y="630" width="14" height="90" rx="6" fill="%s"/>\n' % RED)
    lines = ('  <path d="M230 372 Q255 384 280 372 M320 372 Q345 384 370 372" fill="none" '
             'stroke="%s" stroke-width="4"/>\n' % INK_PALE) if tired else ""
    return bust("grey" if tired else "short", WASH, "sad" if tired else "calm",
                pen + lines, with_glasses=True)


def portrait_cat():
    # 年糕: a round school cat in pale wash, ink outline, red collar and bell.
    return (
        '  <ellipse cx="300" cy="640" rx="210" ry="160" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <path d="M470 700 C560 660 570 560 520 520" fill="none" stroke="%s" stroke-width="26" '
        'stroke-linecap="round"/>\n'
        '  <path d="M150 300 L175 150 L250 240 Z M450 300 L425 150 L350 240 Z" fill="%s" '
        'stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n'
        '  <ellipse cx="300" cy="350" rx="170" ry="140" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <path d="M240 250 L250 290 M300 240 L300 285 M360 250 L350 290" stroke="%s" '
        'stroke-width="8" stroke-linecap="round"/>\n'
        '  <ellipse cx="245" cy="350" rx="16" ry="22" fill="%s"/>\n'
        '  <ellipse cx="355" cy="350" rx="16" ry="22" fill="%s"/>\n'
        '  <path d="M288 392 L312 392 L300 406 Z" fill="%s"/>\n'
        '  <path d="M300 406 Q285 428 268 420 M300 406 Q315 428 332 420" fill="none" stroke="%s" '
        'stroke-width="5"/>\n'
        '  <path d="M140 392 L225 402 M140 420 L225 414 M460 392 L375 402 M460 420 L375 414" '
        'stroke="%s" stroke-width="4"/>\n'
        '  <path d="M175 475 Q300 530 425 475" fill="none" stroke="%s" stroke-width="18"/>\n'
        '  <circle cx="300" cy="515" r="20" fill="%s" stroke="%s" stroke-width="4"/>\n'
        % (WASH, INK, INK, WASH, INK, WASH, INK, INK_SOFT, INK, INK, RED, INK, INK_SOFT, RED, RED, INK))


def portrait_tianshu():
    # The book itself: open pages, dense ink lines, a red seal like a half-open eye.
    rows = "".join('  <path d="M%d %d L%d %d" stroke="%s" stroke-width="5"/>\n'
                   % (x, y, x + 150, y - 10 if x < 300 else y + 10, INK_PALE)
                   for x in (110, 340) for y in range(300, 600, 42))
    return (
        '  <path d="M60 250 Q180 200 300 260 Q420 200 540 250 L540 650 Q420 600 300 660 '
        'Q180 600 60 650 Z" fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"/>\n'
        '  <path d="M300 260 L300 660" stroke="%s" stroke-width="6"/>\n%s'
        '  <path d="M220 170 Q300 110 380 170 Q300 230 220 170 Z" fill="%s"/>\n'
        '  <circle cx="300" cy="170" r="20" fill="%s"/>\n'
        % (PAPER, INK, INK, rows, RED, INK))


def portrait_shen():
    coat = PAPER
    cross = ('  <path d="M300 600 L300 800" stroke="%s" stroke-width="6"/>\n'
             '  <rect x="360" y="650" width="70" height="14" fill="%s"/>\n' % (INK, RED))
    return bust("parted", coat, "stern", cross, with_glasses=True, rx=108, ry=152)


def portrait_zhou():
    beads = "".join('  <circle cx="%d" cy="%d" r="13" fill="%s" stroke="%s" stroke-width="3"/>\n'
                    % (300 + int(110 * c), 640 + int(60 * s), RED if i == 0 else INK_SOFT, INK)
                    for i, (c, s) in enumerate([(0, 1), (-0.5, 0.87), (-0.87, 0.5), (-1, 0),
                                                (0.5, 0.87), (0.87, 0.5), (1, 0)]))
    beard = ('  <path d="M250 430 Q300 540 350 430 Q300 470 250 430 Z" fill="%s"/>\n' % INK_PALE)
    return bust("topknot", INK_SOFT, "calm", beard + beads, collar=PAPER)


def portrait_qian():
    dots = "".join('  <circle cx="%d" cy="%d" r="16" fill="%s"/>\n' % (x, y, RED if (x + y) % 3 == 0 else PAPER)
                   for x, y in ((140, 700), (210, 650), (200, 760), (400, 660), (460, 720), (380, 760)))
    sweat = ('  <path d="M420 260 Q432 285 420 300 Q408 285 420 260 Z" fill="%s"/>\n' % INK_PALE)
    return bust("messy", INK_SOFT, "bright", dots + sweat, collar=PAPER)


def portrait_he():
    cap = ('  <path d="M200 200 L400 200 L390 150 Q300 120 210 150 Z" fill="%s" stroke="%s" '
           'stroke-width="6"/>\n'
           '  <path d="M290 152 L310 152 L310 168 L326 168 L326 186 L310 186 L310 200 L290 200 '
           'L290 186 L274 186 L274 168 L290 168 Z" fill="%s"/>\n'
           '  <path d="M214 440 Q300 480 386 440" fill="none" stroke="%s" stroke-width="5"/>\n'
           % (PAPER, INK, RED, INK_PALE))
    return bust("bun", PAPER, "sad", cap)


def portrait_linwei():
    tie = ('  <path d="M404 262 L440 238 L446 282 Z M404 262 L444 300 L412 310 Z" fill="%s"/>\n' % RED)
    return bust("long", PAPER_DARK, "sad", tie, rx=112, ry=142)


def portrait_linshu():
    scarf = ('  <path d="M240 580 Q300 640 360 580 L372 620 Q300 690 228 620 Z" fill="%s"/>\n'
             '  <circle cx="184" cy="360" r="10" fill="%s"/><circle cx="416" cy="360" r="10" '
             'fill="%s"/>\n' % (RED, RED, RED))
    return bust("bun", INK, "stern", scarf, collar=PAPER_DARK, rx=110, ry=146)


PORTRAITS = {
    "transparent": lambda: "",
    "tianshu": portrait_tianshu,
    "cat": portrait_cat,
    "li": lambda: portrait_li(False),
    "li_tired": lambda: portrait_li(True),
    "shen": portrait_shen,
    "zhou": portrait_zhou,
    "qian": portrait_qian,
    "he": portrait_he,
    "linwei": portrait_linwei,
    "linshu": portrait_linshu,
}


# -- backgrounds -----------------------------------------------------------------
def ground(top=PAPER, bottom=PAPER_DARK, floor=1300):
    return ('  <rect width="%d" height="%d" fill="%s"/>\n'
            '  <rect y="%d" width="%d" height="%d" fill="%s"/>\n'
            % (SCREEN_W, SCREEN_H, top, floor, SCREEN_W, SCREEN_H - floor, bottom))


def bg_office():
    shelves = "".join('  <rect x="%d" y="%d" width="%d" height="110" fill="%s"/>\n'
                      % (80 + 46 * i, 420 + 180 * row, 34, INK_SOFT if (i + row) % 2 else INK_PALE)
                      for row in range(3) for i in range(7))
    return (ground() +
            '  <rect x="60" y="380" width="360" height="560" fill="none" stroke="%s" stroke-width="10"/>\n%s'
            '  <rect x="620" y="300" width="380" height="520" fill="%s" stroke="%s" stroke-width="10"/>\n'
            '  <circle cx="860" cy="470" r="70" fill="%s"/>\n'
            '  <path d="M810 300 L810 820 M620 560 L1000 560" stroke="%s" stroke-width="8"/>\n'
            '  <rect x="0" y="1240" width="1080" height="60" fill="%s"/>\n'
            '  <path d="M140 1300 L110 1920 M940 1300 L970 1920" stroke="%s" stroke-width="28"/>\n'
            '  <path d="M760 1240 L800 1080 L880 1080 L920 1240 Z" fill="%s"/>\n'
            '  <circle cx="840" cy="1060" r="30" fill="%s"/>\n'
            % (INK, shelves, INK_SOFT, INK, PAPER, INK, INK, INK, INK_SOFT, RED))


def bg_temple():
    return (ground(PAPER, WASH, 1400) +
            '  <path d="M80 760 Q540 560 1000 760 L920 800 L160 800 Z" fill="%s"/>\n'
            '  <rect x="200" y="800" width="680" height="600" fill="%s"/>\n'
            '  <rect x="440" y="980" width="200" height="420" fill="%s"/>\n'
            '  <path d="M240 800 L240 1400 M840 800 L840 1400" stroke="%s" stroke-width="36"/>\n'
            '  <ellipse cx="320" cy="920" rx="46" ry="64" fill="%s"/>\n'
            '  <path d="M320 856 L320 830 M320 984 L320 1020" stroke="%s" stroke-width="6"/>\n'
            '  <path d="M540 1500 L540 1620 M500 1500 L500 1600 M580 1500 L580 1600" stroke="%s" '
            'stroke-width="6"/>\n'
            '  <rect x="440" y="1600" width="200" height="80" fill="%s"/>\n'
            % (INK, INK_SOFT, INK, INK, RED, INK, INK_PALE, INK))


def bg_school():
    windows = "".join('  <rect x="%d" y="%d" width="110" height="130" fill="%s"/>\n'
                      % (150 + 170 * i, 760 + 220 * j, PAPER if (i + j) % 3 else INK_PALE)
                      for i in range(5) for j in range(3))
    return (ground(PAPER, WASH, 1460) +
            '  <rect x="100" y="680" width="880" height="780" fill="%s"/>\n%s'
            '  <path d="M540 680 L540 420" stroke="%s" stroke-width="10"/>\n'
            '  <path d="M540 420 L700 460 L540 500 Z" fill="%s"/>\n'
            '  <rect x="460" y="1300" width="160" height="160" fill="%s"/>\n'
            % (INK_SOFT, windows, INK, RED, INK))


def bg_lab():
    flasks = "".join('  <path d="M%d 1060 L%d 1160 L%d 1240 L%d 1240 L%d 1160 L%d 1060 Z" fill="%s" '
                     'stroke="%s" stroke-width="6"/>\n'
                     % (x, x, x - 40, x + 70, x + 30, x + 30, RED if x == 560 else PAPER, INK)
                     for x in (200, 380, 560, 740))
    return (ground(PAPER, PAPER_DARK, 1240) +
            '  <rect x="80" y="300" width="920" height="500" fill="%s"/>\n'
            '  <path d="M80 420 L1000 420 M80 560 L1000 560 M80 700 L1000 700" stroke="%s" '
            'stroke-width="6"/>\n%s'
            '  <rect x="40" y="1240" width="1000" height="70" fill="%s"/>\n'
            '  <path d="M120 1310 L120 1920 M960 1310 L960 1920" stroke="%s" stroke-width="30"/>\n'
            % (WASH, INK_PALE, flasks, INK, INK))


def bg_street():
    rain = "".join('  <path d="M%d %d L%d %d" stroke="%s" stroke-width="3"/>\n'
                   % (x, y, x - 30, y + 90, INK_PALE)
                   for x in range(40, 1080, 90) for y in range(100, 1800, 260))
    return (ground(PAPER_DARK, WASH, 1500) +
            '  <rect x="0" y="500" width="300" height="1000" fill="%s"/>\n'
            '  <rect x="320" y="700" width="260" height="800" fill="%s"/>\n'
            '  <rect x="600" y="400" width="480" height="1100" fill="%s"/>\n'
            '  <rect x="680" y="560" width="60" height="260" fill="%s"/>\n'
            '  <path d="M0 1500 L1080 1500" stroke="%s" stroke-width="10"/>\n%s'
            % (INK, INK_SOFT, INK, RED, INK, rain))


def bg_hospital():
    doors = "".join('  <rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>\n'
                    % (x, 700 + d, w, 600 - 2 * d, INK_SOFT)
                    for x, w, d in ((60, 180, 0), (300, 120, 80), (660, 120, 80), (840, 180, 0)))
    return (ground(PAPER, PAPER_DARK, 1300) +
            '  <path d="M0 300 L420 900 L660 900 L1080 300" fill="none" stroke="%s" stroke-width="8"/>\n'
            '  <path d="M0 1920 L420 1100 L660 1100 L1080 1920" fill="%s"/>\n%s'
            '  <rect x="420" y="900" width="240" height="200" fill="%s"/>\n'
            '  <path d="M520 420 L560 420 L560 480 L620 480 L620 520 L560 520 L560 580 L520 580 '
            'L520 520 L460 520 L460 480 L520 480 Z" fill="%s"/>\n'
            % (INK, WASH, doors, PAPER, RED))


def bg_rooftop():
    skyline = ('  <path d="M0 1200 L0 980 L120 980 L120 900 L220 900 L220 1040 L330 1040 L330 820 '
               'L430 820 L430 1000 L560 1000 L560 880 L680 880 L680 1060 L800 1060 L800 940 L920 940 '
               'L920 1020 L1080 1020 L1080 1200 Z" fill="%s"/>\n' % INK_SOFT)
    rail = "".join('  <path d="M%d 1320 L%d 1480" stroke="%s" stroke-width="10"/>\n' % (x, x, INK)
                   for x in range(40, 1080, 80))
    return (ground(PAPER_DARK, INK_SOFT, 1480) +
            '  <circle cx="780" cy="420" r="120" fill="%s"/>\n%s'
            '  <rect x="0" y="1200" width="1080" height="300" fill="%s"/>\n'
            '  <path d="M0 1320 L1080 1320" stroke="%s" stroke-width="14"/>\n%s'
            % (RED, skyline, WASH, INK, rail))


def bg_home():
    return (ground(PAPER, WASH, 1350) +
            '  <rect x="620" y="380" width="340" height="460" fill="%s" stroke="%s" stroke-width="12"/>\n'
            '  <path d="M790 380 L790 840 M620 610 L960 610" stroke="%s" stroke-width="8"/>\n'
            '  <rect x="120" y="1150" width="520" height="40" fill="%s"/>\n'
            '  <path d="M160 1190 L160 1500 M600 1190 L600 1500" stroke="%s" stroke-width="20"/>\n'
            '  <rect x="720" y="1300" width="230" height="330" rx="20" fill="%s"/>\n'
            '  <path d="M790 1300 L790 1250 L880 1250 L880 1300" fill="none" stroke="%s" '
            'stroke-width="12"/>\n'
            '  <path d="M300 1150 Q330 1060 380 1150" fill="none" stroke="%s" stroke-width="10"/>\n'
            % (PAPER_DARK, INK, INK, INK, INK, INK_SOFT, INK, RED))


def bg_dawn():
    return (ground(PAPER, PAPER_DARK, 1150) +
            '  <circle cx="540" cy="1150" r="220" fill="%s"/>\n'
            '  <rect x="0" y="1150" width="1080" height="770" fill="%s"/>\n'
            '  <path d="M0 1300 Q540 1240 1080 1300 M0 1460 Q540 1400 1080 1460" fill="none" '
            'stroke="%s" stroke-width="8"/>\n'
            '  <path d="M120 500 Q300 460 480 500 M640 420 Q820 380 980 420" fill="none" '
            'stroke="%s" stroke-width="10" stroke-linecap="round"/>\n'
            % (RED, PAPER_DARK, WASH, INK_PALE))


def bg_black():
    return '  <rect width="%d" height="%d" fill="#0d0b0a"/>\n' % (SCREEN_W, SCREEN_H)


def cut(x, y, body):
    """A piece of a larger picture: the body drawn in the picture's coordinates, moved so that
    the picture's point (x, y) is the piece's top left corner."""
    return '  <g transform="translate(%g %g)">\n%s  </g>\n' % (-x, -y, body)


# The menu: the desk at night, the book open under a red lamp, on a sky of INK_SOFT over a floor
# of INK from y 1250 down. The sky and the floor are plain rectangles of the menu scene; these
# are the pieces drawn over them, each cut to its own box (in the 1080 x 1920 picture: its left,
# top, width and height; heights are multiples of 16 and the boxes leave room for strokes and
# joins), so that no screen-sized texture is made for what is mostly two flat colours. Each box
# keeps the sky and the floor behind its piece, so that it is opaque and drawn without blending.
# The menu scene (src/game/menu/MenuScene.cpp) places each piece at its box.
MENU_MOON_BOX = (228, 308, 624, 624)
MENU_BOOK_BOX = (164, 1164, 752, 432)
MENU_LAMP_BOX = (820, 1080, 80, 80)


def menu_moon():
    return cut(*MENU_MOON_BOX[:2], body=ground(INK_SOFT, INK, 1250) + (
        '  <circle cx="540" cy="620" r="300" fill="%s"/>\n'
        '  <circle cx="540" cy="620" r="300" fill="none" stroke="%s" stroke-width="14"/>\n'
        % (PAPER_DARK, RED)))


def menu_book():
    return cut(*MENU_BOOK_BOX[:2], body=ground(INK_SOFT, INK, 1250) + (
        '  <path d="M200 1250 Q540 1150 880 1250 L880 1560 Q540 1470 200 1560 Z" fill="%s" '
        'stroke="%s" stroke-width="10"/>\n'
        '  <path d="M540 1190 L540 1500" stroke="%s" stroke-width="8"/>\n' % (PAPER, INK, INK)))


def menu_lamp():
    return cut(*MENU_LAMP_BOX[:2],
               body=ground(INK_SOFT, INK, 1250) + '  <circle cx="860" cy="1120" r="34" fill="%s"/>\n' % RED)


BACKGROUNDS = {
    "黑": bg_black,
    "office": bg_office,
    "temple": bg_temple,
    "school": bg_school,
    "lab": bg_lab,
    "street": bg_street,
    "hospital": bg_hospital,
    "rooftop": bg_rooftop,
    "home": bg_home,
    "dawn": bg_dawn,
}


# -- interface pieces -------------------------------------------------------------
# Sizes are in reference-screen pixels (1080 x 1920); the scene scales them.
def plate(width, height, fill, edge=INK, accent=None, radius=18):
    body = ('  <rect x="6" y="6" width="%d" height="%d" rx="%d" fill="%s" stroke="%s" '
            'stroke-width="8"/>\n' % (width - 12, height - 12, radius, fill, edge))
    if accent:
        body += ('  <rect x="26" y="26" width="%d" height="%d" rx="%d" fill="none" stroke="%s" '
                 'stroke-width="4"/>\n' % (width - 52, height - 52, max(radius - 8, 4), accent))
    return body


def seal(size, fill=RED, mark="ring"):
    """A square seal stamp: a ring for the drag token, a tick for the OK control."""
    c = size / 2
    if mark == "ring":
        inner = ('  <circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="10"/>\n'
                 % (c, c, size * 0.2, PAPER))
    else:
        inner = ('  <path d="M%d %d L%d %d L%d %d" fill="none" stroke="%s" stroke-width="12" '
                 'stroke-linecap="round" stroke-linejoin="round"/>\n'
                 % (size * 0.3, size * 0.52, size * 0.45, size * 0.66, size * 0.72, size * 0.36, PAPER))
    return ('  <rect x="8" y="8" width="%d" height="%d" rx="14" fill="%s"/>\n'
            '  <rect x="22" y="22" width="%d" height="%d" rx="8" fill="none" stroke="%s" '
            'stroke-width="6"/>\n%s'
            % (size - 16, size - 16, fill, size - 44, size - 44, PAPER, inner))


def torn_half(width, height, left):
    """One half of a verdict torn down the middle, with a ragged edge at the tear."""
    steps = range(13)
    if left:
        tear = [(width - 40 if i % 2 else width - 8, i * height / 12) for i in steps]
        outline = [(6, 0)] + tear + [(6, height)]
        lines_from, lines_to = 40, width - 100
    else:
        tear = [(40 if i % 2 else 8, i * height / 12) for i in steps]
        outline = [(width - 6, 0), (width - 6, height)] + tear[::-1]
        lines_from, lines_to = 80, width - 40
    points = " ".join("%d,%d" % p for p in outline)
    rows = "".join('  <path d="M%d %d L%d %d" stroke="%s" stroke-width="10"/>\n'
                   % (lines_from, y, lines_to, y, INK_PALE) for y in (120, 200, 280))
    return ('  <polygon points="%s" fill="%s" stroke="%s" stroke-width="6"/>\n' % (points, PAPER, INK)
            + rows)


def lock(size):
    return ('  <path d="M%d %d L%d %d A%d %d 0 0 1 %d %d L%d %d" fill="none" stroke="%s" '
            'stroke-width="14"/>\n'
            '  <rect x="%d" y="%d" width="%d" height="%d" rx="12" fill="%s"/>\n'
            '  <circle cx="%d" cy="%d" r="12" fill="%s"/>\n'
            % (size * 0.3, size * 0.5, size * 0.3, size * 0.35, size * 0.2, size * 0.2,
               size * 0.7, size * 0.35, size * 0.7, size * 0.5, INK,
               size * 0.18, size * 0.48, size * 0.64, size * 0.42, INK_SOFT,
               size * 0.5, size * 0.68, RED))


def arrow(size, fill=PAPER, mark=RED):
    """The continue arrow in a disc; pressed, the disc turns red and the arrow paper."""
    return ('  <circle cx="%d" cy="%d" r="%d" fill="%s" stroke="%s" stroke-width="6"/>\n'
            '  <path d="M%d %d L%d %d L%d %d" fill="none" stroke="%s" stroke-width="12" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n'
            % (size / 2, size / 2, size / 2 - 8, fill, INK,
               size * 0.42, size * 0.3, size * 0.62, size * 0.5, size * 0.42, size * 0.7, mark))


UI = {
    # name: (width, height, drawing)
    # game scene: the head of the verdict that drops away, the verdict notes and the pressed
    # continue arrow
    "verdict_head": (400, 140, lambda: plate(400, 140, RED, accent=PAPER, radius=10)),
    "note": (800, 220, lambda: plate(800, 220, PAPER, edge=RED, accent=INK, radius=14)),
    "continue_pressed": (180, 180, lambda: arrow(180, RED, PAPER)),
    "dialogue_panel": (1000, 380, lambda: plate(1000, 380, PAPER, accent=PAPER_DARK)),
    "question_plate": (1000, 300, lambda: plate(1000, 300, PAPER, accent=WASH)),
    "question_plate_change": (1000, 300, lambda: plate(1000, 300, INK_DEEP, accent=RED)),
    "judge_plate": (1000, 340, lambda: plate(1000, 340, PAPER, accent=RED, radius=6)),
    "judge_plate_change": (1000, 340, lambda: plate(1000, 340, PAPER_LIGHT, edge=RED, accent=RED, radius=6)),
    "choice": (300, 140, lambda: plate(300, 140, PAPER, radius=30)),
    "choice_highlight": (300, 140, lambda: plate(300, 140, PAPER_DARK, edge=RED, accent=RED, radius=30)),
    "token": (160, 160, lambda: seal(160)),
    "ok": (180, 180, lambda: seal(180, INK_SOFT, "tick")),
    "continue": (180, 180, lambda: arrow(180)),
    "broke_left": (500, 340, lambda: torn_half(500, 340, True)),
    "broke_right": (500, 340, lambda: torn_half(500, 340, False)),
    "lock": (120, 120, lambda: lock(120)),
    "end_card": (900, 1300, lambda: plate(900, 1300, PAPER, accent=RED, radius=10)),
    "result_panel": (900, 900, lambda: plate(900, 900, PAPER, accent=INK_PALE)),
    "button": (400, 140, lambda: plate(400, 140, INK_SOFT, accent=PAPER_DARK, radius=24)),
    # menu decoration: parallax layers, floating pieces and the logo seal
    # (the layers were drawn on 1080 x 600 and 1080 x 400 boxes; each piece is cut to what it
    # covers, the mountains from y 138 of theirs down, each cloud to its own box)
    "menu_mountains": (1080, 462, lambda: cut(0, 138, (
        '  <path d="M0 600 L0 380 L160 220 L300 360 L470 140 L640 330 L800 200 L1080 420 L1080 600 Z" '
        'fill="%s"/>\n  <path d="M0 600 L0 470 L220 360 L420 480 L650 380 L880 500 L1080 440 L1080 600 Z" '
        'fill="%s"/>\n' % (INK_PALE, INK_SOFT)))),
    "menu_cloud_left": (468, 134, lambda: cut(36, 190, (
        '  <path d="M40 260 Q140 160 260 240 Q360 150 470 250 Q520 320 40 320 Z" fill="%s"/>\n'
        % PAPER))),
    "menu_cloud_right": (458, 134, lambda: cut(596, 146, (
        '  <path d="M600 200 Q700 110 820 190 Q930 120 1040 210 Q1060 280 600 270 Z" fill="%s"/>\n'
        % PAPER_DARK))),
    "menu_moon": MENU_MOON_BOX[2:] + (menu_moon,),
    "menu_book": MENU_BOOK_BOX[2:] + (menu_book,),
    "menu_lamp": MENU_LAMP_BOX[2:] + (menu_lamp,),
    "float_page": (120, 160, lambda: (
        '  <path d="M10 10 L90 10 L110 30 L110 150 L10 150 Z" fill="%s" stroke="%s" stroke-width="5"/>\n'
        '  <path d="M28 50 L92 50 M28 80 L92 80 M28 110 L70 110" stroke="%s" stroke-width="6"/>\n'
        % (PAPER, INK, INK_PALE))),
    "float_ink": (80, 80, lambda: (
        '  <path d="M40 6 Q70 44 62 56 Q52 76 40 76 Q28 76 18 56 Q10 44 40 6 Z" fill="%s"/>\n' % INK)),
    "logo_seal": (400, 400, lambda: (
        '  <rect x="20" y="20" width="360" height="360" rx="40" fill="%s"/>\n'
        '  <rect x="50" y="50" width="300" height="300" rx="20" fill="none" stroke="%s" stroke-width="12"/>\n'
        '  <path d="M80 200 Q200 90 320 200 Q200 310 80 200 Z" fill="none" stroke="%s" stroke-width="16"/>\n'
        '  <circle cx="200" cy="200" r="44" fill="%s"/>\n'
        % (RED, PAPER, PAPER, PAPER))),
    "danger_frame": (600, 60, lambda: plate(600, 60, PAPER, radius=28)),
    "danger_fill": (600, 60, lambda: '  <rect x="14" y="14" width="572" height="32" rx="16" fill="%s"/>\n' % RED),
}


# -- animated widgets --------------------------------------------------------------
# The openings' blocks, panels, effect marks and rising bar, the keyword and BUG banners, and
# the error flash and popup. World pieces are drawn at 160 pixels per world unit.
def eye_mark(size):
    """The observation opening's effect: an open eye in a red ring."""
    c = size / 2
    return ('  <circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="26"/>\n'
            '  <path d="M%d %d Q%d %d %d %d Q%d %d %d %d Z" fill="%s" stroke="%s" stroke-width="14"/>\n'
            '  <circle cx="%d" cy="%d" r="%d" fill="%s"/>\n'
            '  <circle cx="%d" cy="%d" r="%d" fill="%s"/>\n'
            % (c, c, c - 30, RED,
               size * 0.18, c, c, size * 0.22, size * 0.82, c, c, size * 0.78, size * 0.18, c,
               PAPER, INK,
               c, c, size * 0.13, INK, c, c, size * 0.05, RED))


def gavel_mark(size):
    """The judgement opening's effect: a red seal crossed by a verdict stroke."""
    c = size / 2
    return ('  <circle cx="%d" cy="%d" r="%d" fill="%s" fill-opacity="0.9"/>\n'
            '  <circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="14"/>\n'
            '  <path d="M%d %d L%d %d" stroke="%s" stroke-width="40" stroke-linecap="round"/>\n'
            '  <path d="M%d %d L%d %d" stroke="%s" stroke-width="18" stroke-linecap="round"/>\n'
            % (c, c, c - 20, RED, c, c, c - 64, PAPER,
               size * 0.3, size * 0.7, size * 0.7, size * 0.3, PAPER,
               size * 0.3, size * 0.3, size * 0.7, size * 0.7, INK))


def banner(width, height, fill, edge):
    """A ribbon banner with notched ends, for the keyword and BUG news."""
    n = height * 0.35
    return ('  <polygon points="0,0 %d,0 %d,%d %d,%d 0,%d %d,%d" fill="%s" stroke="%s" stroke-width="8"/>\n'
            '  <path d="M%d 24 L%d 24 M%d %d L%d %d" stroke="%s" stroke-width="4"/>\n'
            % (width, width - n, height / 2, width, height, height, n, height / 2, fill, edge,
               n + 20, width - n - 20, n + 20, height - 24, width - n - 20, height - 24, edge))


def error_mark(width, height):
    """The syntax error picture, drawn for a dark ground: a cracked red bracket pair around a
    pale cross."""
    cx, cy = width / 2, height / 2
    return ('  <path d="M%d %d L%d %d L%d %d L%d %d" fill="none" stroke="%s" stroke-width="22" '
            'stroke-linejoin="round"/>\n'
            '  <path d="M%d %d L%d %d L%d %d L%d %d" fill="none" stroke="%s" stroke-width="22" '
            'stroke-linejoin="round"/>\n'
            '  <path d="M%d %d L%d %d M%d %d L%d %d" stroke="%s" stroke-width="30" stroke-linecap="round"/>\n'
            '  <path d="M%d %d L%d %d L%d %d" fill="none" stroke="%s" stroke-width="8"/>\n'
            % (cx - 150, 30, cx - 230, 30, cx - 230, height - 30, cx - 150, height - 30, RED,
               cx + 150, 30, cx + 230, 30, cx + 230, height - 30, cx + 150, height - 30, RED,
               cx - 70, cy - 70, cx + 70, cy + 70, cx + 70, cy - 70, cx - 70, cy + 70, PAPER,
               cx - 230, cy - 40, cx - 200, cy, cx - 230, cy + 30, PAPER))


def opening_panel(width, height, mark):
    """A panel the openings push up: an ink plate with the opening's mark at its centre, so that
    it reads as part of the opening and never as an empty answer slot."""
    size = height - 64
    return (plate(width, height, INK, edge=INK, accent=RED, radius=10)
            + '  <g transform="translate(%d %d) scale(%.4f)">\n%s  </g>\n'
            % ((width - size) / 2, (height - size) / 2, size / 640.0, mark(640)))


WIDGETS = {
    "block": (560, 320, lambda: '  <rect width="560" height="320" fill="#0d0b0a"/>\n'
              '  <rect x="14" y="14" width="532" height="292" fill="none" stroke="%s" '
              'stroke-width="6"/>\n' % RED),
    "intro_panel": (288, 160, lambda: opening_panel(288, 160, eye_mark)),
    "judge_panel": (288, 160, lambda: opening_panel(288, 160, gavel_mark)),
    "judge_rising": (992, 224, lambda: plate(992, 224, INK_SOFT, edge=INK, accent=RED, radius=8)),
    "intro_fx": (640, 640, lambda: eye_mark(640)),
    "judge_fx": (640, 640, lambda: gavel_mark(640)),
    "banner_key": (704, 144, lambda: banner(704, 144, PAPER, INK)),
    "banner_bug": (704, 144, lambda: banner(704, 144, PAPER_DARK, RED)),
    "error_flash_bg": (820, 380, lambda: plate(820, 380, INK, edge=RED, accent=RED, radius=10)),
    "syntax_error": (700, 260, lambda: error_mark(700, 260)),
    "error_popup": (760, 300, lambda: plate(760, 300, PAPER, edge=RED, accent=RED, radius=12)),
}
UI.update(WIDGETS)

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sprites"))
    args = parser.parse_args()
    for folder, table, (w, h) in (("characters", PORTRAITS, (PORTRAIT_W, PORTRAIT_H)),
                                  ("backgrounds", BACKGROUNDS, (SCREEN_W, SCREEN_H))):
        path = os.path.join(args.out, folder)
        os.makedirs(path, exist_ok=True)
        for name, draw in table.items():
            with open(os.path.join(path, name + ".svg"), "w", encoding="utf-8") as out:
                out.write(svg(w, h, draw().rstrip("\n"), name))
    path = os.path.join(args.out, "ui")
    os.makedirs(path, exist_ok=True)
    for name, (w, h, draw) in UI.items():
        with open(os.path.join(path, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(svg(w, h, draw().rstrip("\n"), name))
    print("wrote %d portraits, %d backgrounds and %d interface pieces"
          % (len(PORTRAITS), len(BACKGROUNDS), len(UI)))


if __name__ == "__main__":
    main()
