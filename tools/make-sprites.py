#!/usr/bin/env python3
"""Draws the UI sprites into data/ui/atlas.png and data/ui/atlas.json.

Every sprite is made of flat shapes (circles, rounded boxes, polygons, strokes) described by
signed distance functions, painted with one pixel of anti-aliasing. Standard library only
(zlib + struct for the PNG), no randomness: the output is the same on every run.

    python3 tools/make-sprites.py            # writes data/ui/atlas.png and atlas.json
    python3 tools/make-sprites.py --out DIR  # somewhere else

atlas.json: {"image": "atlas.png", "width": W, "height": H,
             "sprites": {name: {"rect": [x, y, w, h], "size": [w, h], "border": [l, b, r, t]}}}
rect is in pixels from the top-left corner of atlas.png; size is the native size in canvas units
(equal to the pixel size here); border (9-slice, pixels) only for frames.
"""

import argparse
import json
import math
import os
import struct
import zlib

ATLAS_W = 1024
ATLAS_H = 1024
PAD = 2


def hexrgba(h, a=1.0):
    h = h.lstrip('#')
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


# Palette: bright and friendly.
OUTLINE = hexrgba('#3B2A4A')
WHITE = hexrgba('#FFFFFF')
GOLD = hexrgba('#FFC83D')
GOLD_DARK = hexrgba('#E08E0B')
GOLD_LIGHT = hexrgba('#FFE58A')
BRICK = hexrgba('#E8663D')
BRICK_DARK = hexrgba('#B4441F')
SILVER = hexrgba('#CBD5E1')
SILVER_DARK = hexrgba('#8C9AAE')
DIAMOND = hexrgba('#4FD8F5')
DIAMOND_DARK = hexrgba('#1E9CC8')
DIAMOND_LIGHT = hexrgba('#B9F3FF')
GREEN = hexrgba('#5CCB4B')
GREEN_DARK = hexrgba('#2F8F2A')
BLUE = hexrgba('#3FA2F7')
BLUE_DARK = hexrgba('#1F6FC4')
RED = hexrgba('#F25555')
RED_DARK = hexrgba('#B52B33')
GREY = hexrgba('#A8B0BC')
GREY_DARK = hexrgba('#6F7885')
PURPLE = hexrgba('#A66CF0')
PURPLE_DARK = hexrgba('#6E3FB8')
ORANGE = hexrgba('#FF9F2E')
PINK = hexrgba('#FF7AA8')
BROWN = hexrgba('#9A6338')
BROWN_DARK = hexrgba('#6B4024')
PANEL = hexrgba('#FFF6E3')
PANEL_EDGE = hexrgba('#E7C98F')
SHADOW = (0.0, 0.0, 0.0, 0.18)
STEEL = hexrgba('#DDE6EE')
STEEL_DARK = hexrgba('#98A7B6')


# ---------------------------------------------------------------- distance functions


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rrect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def f(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return f


def ring(cx, cy, r, w):
    c = circle(cx, cy, r)
    return lambda x, y: abs(c(x, y)) - w / 2.0


def segment(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def f(x, y):
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r
    return f


def polygon(points):
    pts = list(points)
    n = len(pts)

    def f(x, y):
        d = float('inf')
        inside = False
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            ll = ex * ex + ey * ey
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / ll))
            d = min(d, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (by - ay):
                inside = not inside
        return -d if inside else d
    return f


def inflate(f, r):
    return lambda x, y: f(x, y) - r


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def union(*fs):
    return lambda x, y: min(g(x, y) for g in fs)


def halfplane(nx, ny, c):
    """Inside where nx*x + ny*y < c."""
    ln = math.hypot(nx, ny)
    return lambda x, y: (nx * x + ny * y - c) / ln


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------- painting


class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def paint(self, f, color, bbox=None):
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(math.ceil(x1)) + 1), min(self.h, int(math.ceil(y1)) + 1)
        cr, cg, cb, ca = color
        for y in range(y0, y1):
            row = y * self.w
            fy = y + 0.5
            for x in range(x0, x1):
                d = f(x + 0.5, fy)
                if d >= 0.5:
                    continue
                a = ca * (1.0 if d <= -0.5 else 0.5 - d)
                p = self.px[row + x]
                da = p[3]
                oa = a + da * (1.0 - a)
                if oa <= 0:
                    continue
                k = da * (1.0 - a)
                p[0] = (cr * a + p[0] * k) / oa
                p[1] = (cg * a + p[1] * k) / oa
                p[2] = (cb * a + p[2] * k) / oa
                p[3] = oa

    def outlined(self, f, fill, bbox=None, width=5.0, outline=OUTLINE):
        """The shape with a dark outline around it (drawn outside the fill)."""
        grown = (bbox[0] - width, bbox[1] - width, bbox[2] + width, bbox[3] + width) if bbox else None
        self.paint(inflate(f, width), outline, grown)
        self.paint(f, fill, bbox)


def bb(cx, cy, r):
    return (cx - r, cy - r, cx + r, cy + r)


# ---------------------------------------------------------------- the sprites


def coin(p, s, body=GOLD, dark=GOLD_DARK, light=GOLD_LIGHT):
    c = s / 2.0
    r = s * 0.40
    p.outlined(circle(c, c + 2, r), dark, bb(c, c + 2, r))
    p.paint(circle(c, c - 2, r), body, bb(c, c - 2, r))
    p.paint(ring(c, c - 2, r * 0.72, s * 0.05), dark, bb(c, c - 2, r))
    p.paint(circle(c - r * 0.35, c - r * 0.45, r * 0.16), light, bb(c, c, r))


def icon_coin(p, s):
    coin(p, s)
    c = s / 2.0
    p.paint(rrect(c - 5, c - 22, c + 5, c + 18, 4), GOLD_DARK, (c - 6, c - 23, c + 6, c + 19))


def icon_brick(p, s):
    for (x0, y0, x1, y1) in [(14, 62, 62, 98), (66, 62, 114, 98), (40, 26, 88, 62)]:
        f = rrect(x0, y0, x1, y1, 6)
        p.outlined(f, BRICK, (x0, y0, x1, y1))
        p.paint(rrect(x0 + 5, y0 + 5, x1 - 5, y0 + 12, 3), hexrgba('#FF9A73'), (x0, y0, x1, y1))
        p.paint(rrect(x0 + 5, y1 - 10, x1 - 5, y1 - 5, 2), BRICK_DARK, (x0, y0, x1, y1))


def icon_silver(p, s):
    coin(p, s, SILVER, SILVER_DARK, WHITE)
    c = s / 2.0
    p.paint(polygon(star_points(c, c - 2, 20, 9)), WHITE, bb(c, c, 22))


def icon_gold(p, s):
    # A gold bar.
    top = polygon([(34, 44), (94, 44), (112, 88), (16, 88)])
    p.outlined(top, GOLD, (16, 44, 112, 88))
    p.paint(polygon([(40, 50), (88, 50), (92, 62), (36, 62)]), GOLD_LIGHT, (36, 50, 92, 62))
    p.paint(polygon([(16, 88), (112, 88), (108, 96), (20, 96)]), GOLD_DARK, (16, 88, 112, 96))


def icon_diamond(p, s):
    outer = polygon([(32, 40), (96, 40), (116, 60), (64, 112), (12, 60)])
    p.outlined(outer, DIAMOND, (12, 40, 116, 112))
    p.paint(polygon([(32, 40), (96, 40), (116, 60), (12, 60)]), DIAMOND_LIGHT, (12, 40, 116, 60))
    p.paint(polygon([(44, 60), (84, 60), (64, 108)]), DIAMOND_DARK, (44, 60, 84, 108))
    p.paint(polygon([(50, 44), (64, 58), (78, 44)]), WHITE, (50, 44, 78, 58))


def booster_frame(p, s, color, dark):
    f = rrect(8, 8, s - 8, s - 8, 24)
    p.outlined(f, color, (8, 8, s - 8, s - 8))
    p.paint(rrect(16, 14, s - 16, s * 0.45, 16), (1, 1, 1, 0.22), (16, 14, s - 16, s * 0.45))
    p.paint(rrect(16, s - 26, s - 16, s - 14, 6), dark, (16, s - 26, s - 16, s - 14))


def chevron(p, x, y, w, color):
    f = polygon([(x, y - w), (x + w, y), (x, y + w), (x - w * 0.5, y + w), (x + w * 0.5, y), (x - w * 0.5, y - w)])
    p.outlined(f, color, (x - w, y - w, x + w, y + w), width=3.0)


def booster_double_resources(p, s):
    booster_frame(p, s, GREEN, GREEN_DARK)
    for (cx, cy) in [(50, 70), (74, 52)]:
        p.outlined(circle(cx, cy, 24), GOLD, bb(cx, cy, 24), width=4.0)
        p.paint(ring(cx, cy, 16, 4), GOLD_DARK, bb(cx, cy, 24))
    chevron(p, 100, 96, 10, WHITE)


def booster_speed(p, s):
    booster_frame(p, s, BLUE, BLUE_DARK)
    bolt = polygon([(72, 18), (36, 70), (60, 70), (48, 112), (92, 52), (66, 52), (80, 18)])
    p.outlined(bolt, GOLD, (36, 18, 92, 112))


def sword(p, ax, ay, bx, by, blade=STEEL, width=7.0):
    """A sword from the pommel (a) to the tip (b)."""
    dx, dy = bx - ax, by - ay
    ln = math.hypot(dx, dy)
    ux, uy = dx / ln, dy / ln
    nx, ny = -uy, ux
    gx, gy = ax + ux * ln * 0.28, ay + uy * ln * 0.28
    tip = (bx, by)
    b0 = (gx + nx * width, gy + ny * width)
    b1 = (gx - nx * width, gy - ny * width)
    b2 = (bx - ux * width * 2 - nx * width, by - uy * width * 2 - ny * width)
    b3 = (bx - ux * width * 2 + nx * width, by - uy * width * 2 + ny * width)
    box = (min(ax, bx) - 20, min(ay, by) - 20, max(ax, bx) + 20, max(ay, by) + 20)
    p.outlined(polygon([b0, b3, tip, b2, b1]), blade, box, width=3.5)
    p.outlined(segment(ax, ay, gx, gy, 4.5), BROWN, box, width=3.5)
    p.outlined(segment(gx + nx * 16, gy + ny * 16, gx - nx * 16, gy - ny * 16, 4.5), GOLD, box, width=3.5)


def booster_double_attack_speed(p, s):
    booster_frame(p, s, RED, RED_DARK)
    sword(p, 34, 96, 92, 26)
    chevron(p, 92, 86, 9, WHITE)
    chevron(p, 104, 86, 9, WHITE)


def booster_super_weapon(p, s):
    booster_frame(p, s, PURPLE, PURPLE_DARK)
    body = rrect(40, 30, 88, 96, 22)
    p.outlined(body, STEEL, (40, 30, 88, 96))
    p.paint(circle(64, 56, 9), BLUE, bb(64, 56, 10))
    p.outlined(polygon([(40, 70), (26, 96), (44, 92)]), RED, (26, 70, 44, 96), width=3)
    p.outlined(polygon([(88, 70), (102, 96), (84, 92)]), RED, (84, 70, 102, 96), width=3)
    p.outlined(polygon([(52, 96), (76, 96), (64, 116)]), ORANGE, (52, 96, 76, 116), width=3)


HAT_COLORS = [RED, BLUE, BROWN, GOLD, GREY, GREEN]


def hat(p, s, i):
    color = HAT_COLORS[i - 1]
    dark = [RED_DARK, BLUE_DARK, BROWN_DARK, GOLD_DARK, GREY_DARK, GREEN_DARK][i - 1]
    if i == 1:  # cap
        p.outlined(intersect(circle(64, 80, 40), halfplane(0, 1, 80)), color, (24, 40, 104, 80))
        p.outlined(rrect(54, 74, 118, 88, 7), dark, (54, 74, 118, 88))
        p.paint(circle(64, 42, 6), WHITE, bb(64, 42, 6))
    elif i == 2:  # top hat
        p.outlined(rrect(40, 22, 88, 92, 6), color, (40, 22, 88, 92))
        p.paint(rrect(40, 70, 88, 82, 2), dark, (40, 70, 88, 82))
        p.outlined(rrect(18, 88, 110, 102, 7), color, (18, 88, 110, 102))
    elif i == 3:  # wide-brim hat
        p.outlined(rrect(12, 78, 116, 94, 8), color, (12, 78, 116, 94))
        p.outlined(rrect(38, 36, 90, 84, 18), color, (38, 36, 90, 84))
        p.paint(rrect(38, 68, 90, 78, 2), dark, (38, 68, 90, 78))
    elif i == 4:  # crown
        crown = polygon([(20, 96), (20, 40), (44, 66), (64, 30), (84, 66), (108, 40), (108, 96)])
        p.outlined(crown, color, (20, 30, 108, 96))
        p.paint(rrect(20, 82, 108, 96, 2), dark, (20, 82, 108, 96))
        for cx in (40, 64, 88):
            p.paint(circle(cx, 89, 5), RED, bb(cx, 89, 5))
    elif i == 5:  # helmet
        p.outlined(intersect(circle(64, 86, 48), halfplane(0, 1, 86)), color, (16, 38, 112, 86))
        p.outlined(rrect(12, 82, 116, 96, 7), dark, (12, 82, 116, 96))
        p.paint(rrect(60, 40, 68, 84, 3), WHITE, (60, 40, 68, 84))
    else:  # beanie
        p.outlined(intersect(circle(64, 84, 44), halfplane(0, 1, 84)), color, (20, 40, 108, 84))
        p.outlined(rrect(18, 78, 110, 100, 9), dark, (18, 78, 110, 100))
        p.outlined(circle(64, 34, 12), WHITE, bb(64, 34, 12))


def weapon(p, s, i):
    # The shop's weapons in id order: frying pan, driftwood club, flare gun, boat anchor, harpoon gun.
    if i == 1:  # frying pan
        p.outlined(segment(22, 106, 56, 72, 7), BROWN, (10, 60, 68, 118))
        p.outlined(circle(78, 50, 34), GREY_DARK, bb(78, 50, 34))
        p.paint(circle(78, 50, 24), STEEL_DARK, bb(78, 50, 24))
    elif i == 2:  # driftwood club
        club = union(segment(30, 106, 66, 62, 7), circle(80, 44, 22))
        p.outlined(club, BROWN, (16, 18, 106, 116))
        p.outlined(rrect(84, 30, 100, 46, 3), STEEL, (84, 30, 100, 46), width=2.5)
    elif i == 3:  # flare gun
        p.outlined(polygon([(30, 60), (50, 60), (56, 104), (34, 108)]), GREY_DARK, (28, 58, 58, 110))
        p.outlined(rrect(26, 40, 96, 64, 8), ORANGE, (26, 40, 96, 64))
        p.outlined(rrect(92, 36, 108, 68, 4), GOLD, (92, 36, 108, 68))
    elif i == 4:  # boat anchor
        p.outlined(ring(64, 22, 12, 4), STEEL, (48, 6, 80, 38), width=2.5)
        p.outlined(rrect(58, 32, 70, 104, 4), STEEL, (58, 32, 70, 104))
        p.outlined(rrect(38, 42, 90, 52, 4), BROWN, (38, 42, 90, 52))
        arms = intersect(ring(64, 70, 40, 7), halfplane(0, -1, -82))
        p.outlined(arms, STEEL, (16, 74, 112, 118))
    elif i == 5:  # harpoon gun
        p.outlined(segment(14, 92, 104, 30, 3), STEEL, (8, 22, 112, 100), width=2.5)
        p.outlined(polygon([(100, 22), (120, 18), (112, 38)]), RED, (98, 16, 122, 40), width=2.5)
        p.outlined(segment(26, 96, 74, 62, 9), STEEL_DARK, (12, 50, 88, 110))
        p.outlined(polygon([(24, 92), (40, 106), (30, 118), (14, 104)]), BROWN, (12, 90, 42, 120))
    else:  # spiked club
        club = union(segment(34, 104, 70, 58, 7), circle(80, 44, 24))
        p.outlined(club, BROWN, (20, 16, 108, 116))
        for a in range(0, 360, 45):
            x = 80 + 26 * math.cos(math.radians(a))
            y = 44 + 26 * math.sin(math.radians(a))
            p.outlined(circle(x, y, 5), STEEL, bb(x, y, 5), width=2.5)


def frame(p, w, h, r, fill, edge, width=5.0, shine=True):
    f = rrect(width, width, w - width, h - width, r)
    p.outlined(f, fill, (width, width, w - width, h - width), width=width, outline=edge)
    if shine:
        p.paint(rrect(width + 6, width + 5, w - width - 6, h * 0.42, max(2, r - 6)), (1, 1, 1, 0.25),
                (width, width, w - width, h * 0.45))


def button(p, w, h, color, dark):
    # The lower lip gives the button its depth.
    p.paint(rrect(3, 8, w - 3, h - 3, 22), dark, (3, 8, w - 3, h - 3))
    p.paint(rrect(3, 3, w - 3, h - 10, 22), color, (3, 3, w - 3, h - 10))
    p.paint(rrect(12, 9, w - 12, h * 0.40, 14), (1, 1, 1, 0.28), (12, 9, w - 12, h * 0.42))


def checkmark(p, s, color=GREEN, width=5.0):
    f = union(segment(24, 52, 42, 72, 8), segment(42, 72, 74, 26, 8))
    p.outlined(f, color, (12, 16, 84, 84), width=width)


SPRITES = []  # (name, w, h, draw(picture), border or None)


def build_list():
    def add(name, w, h, fn, border=None):
        SPRITES.append((name, w, h, fn, border))
    add('icon_coin', 128, 128, lambda p: icon_coin(p, 128))
    add('icon_brick', 128, 128, lambda p: icon_brick(p, 128))
    add('icon_silver', 128, 128, lambda p: icon_silver(p, 128))
    add('icon_gold', 128, 128, lambda p: icon_gold(p, 128))
    add('icon_diamond', 128, 128, lambda p: icon_diamond(p, 128))
    add('booster_double_resources', 128, 128, lambda p: booster_double_resources(p, 128))
    add('booster_speed', 128, 128, lambda p: booster_speed(p, 128))
    add('booster_double_attack_speed', 128, 128, lambda p: booster_double_attack_speed(p, 128))
    add('booster_super_weapon', 128, 128, lambda p: booster_super_weapon(p, 128))
    for i in range(1, 7):
        add('hat_%d' % i, 128, 128, (lambda k: lambda p: hat(p, 128, k))(i))
    for i in range(1, 7):
        add('weapon_%d' % i, 128, 128, (lambda k: lambda p: weapon(p, 128, k))(i))
    add('panel', 96, 96, lambda p: frame(p, 96, 96, 22, PANEL, PANEL_EDGE, shine=False), [32, 32, 32, 32])
    add('popup_frame', 160, 160, lambda p: popup(p), [56, 40, 56, 56])
    add('button_green', 128, 96, lambda p: button(p, 128, 96, GREEN, GREEN_DARK), [32, 36, 32, 32])
    add('button_blue', 128, 96, lambda p: button(p, 128, 96, BLUE, BLUE_DARK), [32, 36, 32, 32])
    add('button_red', 128, 96, lambda p: button(p, 128, 96, RED, RED_DARK), [32, 36, 32, 32])
    add('button_grey', 128, 96, lambda p: button(p, 128, 96, GREY, GREY_DARK), [32, 36, 32, 32])
    add('bar_background', 64, 32, lambda p: bar(p, 64, 32, hexrgba('#3B2A4A', 0.85), OUTLINE), [15, 15, 15, 15])
    add('bar_fill', 64, 32, lambda p: bar(p, 64, 32, GREEN, GREEN_DARK, inset=4), [15, 15, 15, 15])
    add('circle', 128, 128, lambda p: p.paint(circle(64, 64, 62), WHITE, (0, 0, 128, 128)))
    add('joystick_base', 256, 256, lambda p: joystick_base(p))
    add('joystick_knob', 128, 128, lambda p: joystick_knob(p))
    add('close_x', 96, 96, lambda p: close_x(p))
    add('checkmark', 96, 96, lambda p: checkmark(p, 96))
    add('tick', 96, 96, lambda p: tick(p))
    add('arrow', 96, 96, lambda p: arrow(p))
    add('ad_icon', 128, 128, lambda p: ad_icon(p))
    add('heart', 96, 96, lambda p: heart(p))
    add('star', 96, 96, lambda p: p.outlined(polygon(star_points(48, 52, 40, 18)), GOLD, (4, 8, 92, 96)))
    add('lock', 96, 96, lambda p: lock(p))
    # The in-game HUD's buttons and the first-touch hand.
    add('icon_settings', 128, 128, lambda p: icon_settings(p))
    add('icon_trophy', 128, 128, lambda p: icon_trophy(p))
    add('icon_shop', 128, 128, lambda p: icon_shop(p))
    add('hand_pointer', 128, 128, lambda p: hand_pointer(p))
    # The building boards: home base, survivors, loot capacity and speed.
    add('icon_home', 128, 128, lambda p: icon_home(p))
    add('icon_survivor', 128, 128, lambda p: icon_survivor(p))
    add('icon_backpack', 128, 128, lambda p: icon_backpack(p))
    add('icon_speed', 128, 128, lambda p: icon_speed(p))
    # The HUD's hurt flash: stretched over the whole screen, red at the edges, clear in the middle.
    add('hurt_vignette', 128, 128, lambda p: hurt_vignette(p))


def hurt_vignette(p):
    r, g, b, _ = hexrgba('#E53935')
    for y in range(p.h):
        for x in range(p.w):
            nx = (x + 0.5 - p.w / 2.0) / (p.w / 2.0)
            ny = (y + 0.5 - p.h / 2.0) / (p.h / 2.0)
            t = min(1.0, max(0.0, (math.sqrt(nx * nx + ny * ny) - 0.5) / 0.6))
            p.px[y * p.w + x] = [r, g, b, 0.85 * t * t * (3.0 - 2.0 * t)]


def popup(p):
    frame(p, 160, 160, 30, PANEL, OUTLINE, width=6.0, shine=False)
    p.paint(rrect(6, 6, 154, 44, 26), BLUE, (6, 6, 154, 44))
    p.paint(rrect(6, 28, 154, 44, 2), BLUE, (6, 28, 154, 44))
    p.paint(rrect(14, 10, 146, 24, 8), (1, 1, 1, 0.25), (14, 10, 146, 24))


def bar(p, w, h, fill, edge, inset=0):
    f = rrect(inset + 2, inset + 2, w - inset - 2, h - inset - 2, (h - 2 * inset - 4) / 2.0)
    p.paint(inflate(f, 2), edge, (0, 0, w, h))
    p.paint(f, fill, (0, 0, w, h))
    if inset:
        p.paint(rrect(inset + 8, inset + 4, w - inset - 8, h * 0.45, 4), (1, 1, 1, 0.35), (0, 0, w, h))


def joystick_base(p):
    p.paint(circle(128, 128, 124), (1, 1, 1, 0.22), (0, 0, 256, 256))
    p.paint(ring(128, 128, 118, 8), (1, 1, 1, 0.65), (0, 0, 256, 256))
    for a in (0, 90, 180, 270):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        x, y = 128 + ca * 96, 128 + sa * 96
        tri = polygon([(x + ca * 12, y + sa * 12), (x - sa * 12, y + ca * 12), (x + sa * 12, y - ca * 12)])
        p.paint(tri, (1, 1, 1, 0.6), (x - 14, y - 14, x + 14, y + 14))


def joystick_knob(p):
    p.paint(circle(64, 68, 58), (0, 0, 0, 0.2), (0, 0, 128, 128))
    p.paint(circle(64, 62, 56), WHITE, (0, 0, 128, 128))
    p.paint(circle(64, 62, 44), hexrgba('#EAF1F8'), (0, 0, 128, 128))


def close_x(p):
    p.outlined(circle(48, 48, 40), RED, (8, 8, 88, 88), width=4.0)
    f = union(segment(32, 32, 64, 64, 6), segment(64, 32, 32, 64, 6))
    p.paint(f, WHITE, (20, 20, 76, 76))


def tick(p):
    p.outlined(circle(48, 48, 40), GREEN, (8, 8, 88, 88), width=4.0)
    f = union(segment(30, 50, 43, 63, 6), segment(43, 63, 66, 34, 6))
    p.paint(f, WHITE, (20, 20, 76, 76))


def arrow(p):
    f = polygon([(14, 38), (50, 38), (50, 16), (86, 48), (50, 80), (50, 58), (14, 58)])
    p.outlined(inflate(f, 3), GOLD, (10, 12, 90, 84), width=4.0)


def ad_icon(p):
    p.outlined(rrect(14, 26, 114, 100, 14), PURPLE, (14, 26, 114, 100))
    p.paint(polygon([(54, 44), (86, 63), (54, 82)]), WHITE, (54, 44, 86, 82))
    p.outlined(segment(46, 12, 60, 26, 3), PURPLE_DARK, (40, 6, 66, 30), width=2.5)
    p.outlined(segment(82, 12, 68, 26, 3), PURPLE_DARK, (62, 6, 88, 30), width=2.5)


def heart(p):
    f = union(circle(33, 36, 21), circle(63, 36, 21), polygon([(14, 44), (82, 44), (48, 84)]))
    p.outlined(f, RED, (8, 10, 88, 88), width=4.5)
    p.paint(circle(30, 30, 7), (1, 1, 1, 0.5), bb(30, 30, 7))


def lock(p):
    shackle = intersect(ring(48, 40, 20, 9), halfplane(0, 1, 44))
    p.outlined(shackle, STEEL_DARK, (20, 12, 76, 48), width=4.0)
    p.outlined(rrect(18, 40, 78, 88, 10), GOLD, (18, 40, 78, 88), width=4.0)
    p.paint(circle(48, 58, 7), GOLD_DARK, bb(48, 58, 7))
    p.paint(rrect(45, 58, 51, 74, 2), GOLD_DARK, (45, 58, 51, 74))


def icon_settings(p):
    teeth = [rrect(-9, -50, 9, 50, 5)]
    shapes = []
    for k in range(4):
        a = k * math.pi / 4
        ca, sa = math.cos(a), math.sin(a)
        # A bar through the centre, turned by a, makes two opposite teeth.
        shapes.append((lambda ca, sa: lambda x, y: teeth[0](ca * (x - 64) + sa * (y - 64),
                                                           -sa * (x - 64) + ca * (y - 64)))(ca, sa))
    gear = subtract(union(circle(64, 64, 38), *shapes), circle(64, 64, 16))
    p.outlined(gear, STEEL, (10, 10, 118, 118), width=5.0)
    p.paint(ring(64, 64, 27, 3), STEEL_DARK, (30, 30, 98, 98))


def icon_trophy(p):
    cup = union(intersect(circle(64, 40, 36), halfplane(0, -1, -40)), rrect(28, 22, 100, 44, 4))
    handles = union(ring(28, 48, 14, 6), ring(100, 48, 14, 6))
    stem = union(polygon([(56, 74), (72, 74), (78, 94), (50, 94)]), rrect(36, 94, 92, 110, 5))
    p.outlined(union(cup, handles, stem), GOLD, (8, 14, 120, 114), width=4.5)
    p.paint(rrect(40, 30, 50, 60, 4), (1, 1, 1, 0.45), (40, 30, 50, 60))
    p.paint(polygon(star_points(64, 50, 14, 6)), GOLD_DARK, (48, 34, 80, 66))


def icon_shop(p):
    bag = rrect(22, 44, 106, 114, 12)
    p.outlined(intersect(ring(64, 44, 22, 7), halfplane(0, 1, 46)), OUTLINE, (36, 16, 92, 50), width=1.0)
    p.outlined(bag, ORANGE, (22, 44, 106, 114), width=5.0)
    p.paint(rrect(30, 52, 98, 60, 3), (1, 1, 1, 0.35), (30, 52, 98, 60))
    p.paint(polygon(star_points(64, 84, 18, 8)), WHITE, (44, 64, 84, 104))


def hand_pointer(p):
    palm = rrect(40, 60, 100, 118, 18)
    finger = segment(52, 20, 52, 66, 10)
    knuckles = union(segment(68, 58, 68, 72, 9), segment(84, 62, 84, 76, 9))
    thumb = segment(30, 70, 44, 88, 9)
    p.outlined(union(palm, finger, knuckles, thumb), WHITE, (18, 8, 112, 122), width=5.0)
    p.paint(rrect(46, 16, 58, 26, 5), hexrgba('#F3D9C8'), (46, 16, 58, 26))


def icon_home(p):
    roof = polygon([(14, 62), (64, 18), (114, 62)])
    walls = rrect(26, 56, 102, 112, 6)
    p.outlined(walls, PANEL, (26, 56, 102, 112), width=5.0)
    p.outlined(roof, RED, (14, 18, 114, 62), width=5.0)
    p.paint(rrect(52, 76, 76, 112, 4), BROWN, (52, 76, 76, 112))
    p.paint(circle(71, 95, 2.5), GOLD, bb(71, 95, 3))


def icon_survivor(p):
    head = circle(64, 38, 20)
    body = intersect(circle(64, 112, 44), halfplane(0, 1, 112))
    p.outlined(body, BLUE, (20, 68, 108, 112), width=5.0)
    p.outlined(head, hexrgba('#F3C9A5'), bb(64, 38, 20), width=5.0)
    p.paint(rrect(56, 72, 72, 112, 3), BLUE_DARK, (56, 72, 72, 112))


def icon_backpack(p):
    straps = intersect(ring(64, 34, 18, 6), halfplane(0, 1, 36))
    bag = rrect(28, 30, 100, 114, 18)
    p.outlined(straps, BROWN_DARK, (40, 10, 88, 40), width=1.0)
    p.outlined(bag, ORANGE, (28, 30, 100, 114), width=5.0)
    p.paint(rrect(40, 70, 88, 104, 8), BROWN, (40, 70, 88, 104))
    p.paint(rrect(40, 66, 88, 74, 3), BROWN_DARK, (40, 66, 88, 74))
    p.paint(rrect(36, 38, 46, 60, 4), (1, 1, 1, 0.35), (36, 38, 46, 60))


def icon_speed(p):
    boot = union(rrect(40, 22, 72, 92, 8), rrect(40, 76, 112, 108, 12))
    p.outlined(boot, BLUE, (40, 22, 112, 108), width=5.0)
    p.paint(rrect(40, 98, 112, 108, 5), WHITE, (40, 98, 112, 108))
    wing = polygon([(38, 40), (8, 30), (14, 44), (4, 52), (38, 60)])
    p.outlined(wing, WHITE, (4, 30, 38, 60), width=4.0)


# ---------------------------------------------------------------- packing and output


def pack(items):
    """Shelf packing, tallest first; returns name -> (x, y)."""
    order = sorted(items, key=lambda it: (-it[2], it[0]))
    places = {}
    x = y = shelf = 0
    for name, w, h, _, _ in order:
        if x + w + PAD > ATLAS_W:
            x = 0
            y += shelf + PAD
            shelf = 0
        if y + h + PAD > ATLAS_H:
            raise SystemExit('make-sprites: the sprites do not fit in %dx%d' % (ATLAS_W, ATLAS_H))
        places[name] = (x + PAD, y + PAD)
        x += w + PAD
        shelf = max(shelf, h)
    return places


def write_png(path, w, h, rgba):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        raw.extend(rgba[y * w * 4:(y + 1) * w * 4])

    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=os.path.join(here, '..', 'data', 'ui'))
    args = parser.parse_args()
    build_list()
    places = pack(SPRITES)
    atlas = bytearray(ATLAS_W * ATLAS_H * 4)
    meta = {}
    for name, w, h, draw, border in SPRITES:
        pic = Picture(w, h)
        draw(pic)
        ox, oy = places[name]
        for y in range(h):
            for x in range(w):
                r, g, b, a = pic.px[y * w + x]
                i = ((oy + y) * ATLAS_W + ox + x) * 4
                atlas[i:i + 4] = bytes((int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5), int(a * 255 + 0.5)))
        entry = {'rect': [ox, oy, w, h], 'size': [w, h]}
        if border:
            entry['border'] = border
        meta[name] = entry
    os.makedirs(args.out, exist_ok=True)
    write_png(os.path.join(args.out, 'atlas.png'), ATLAS_W, ATLAS_H, atlas)
    doc = {'image': 'atlas.png', 'width': ATLAS_W, 'height': ATLAS_H,
           'sprites': {k: meta[k] for k in sorted(meta)}}
    with open(os.path.join(args.out, 'atlas.json'), 'w') as f:
        f.write('{\n  "image": "atlas.png",\n  "width": %d,\n  "height": %d,\n  "sprites": {\n' % (ATLAS_W, ATLAS_H))
        names = sorted(meta)
        for i, k in enumerate(names):
            f.write('    %s: %s%s\n' % (json.dumps(k), json.dumps(meta[k]), ',' if i + 1 < len(names) else ''))
        f.write('  }\n}\n')
    print('make-sprites: %d sprites -> %s' % (len(SPRITES), os.path.normpath(args.out)))


if __name__ == '__main__':
    main()
