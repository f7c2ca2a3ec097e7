#!/usr/bin/env python3
"""Draws the recipe scenes' sprites into assets/sprites/recipes/.

One drawing per object; the slime-coloured ones are drawn once per colour of the game's palette
(the order of SlimePalette::colours in src/shell/SlimePalette.cpp), named <object>_<colour
number>. Run it again after changing a drawing: python3 scripts/recipe-art/generate.py
"""
import math
import os

PALETTE = [
    ("Pink", (1.00, 0.45, 0.70)), ("Sky", (0.35, 0.72, 1.00)), ("Lime", (0.55, 0.92, 0.30)),
    ("Lemon", (1.00, 0.90, 0.30)), ("Tangerine", (1.00, 0.60, 0.25)), ("Grape", (0.62, 0.42, 0.95)),
    ("Mint", (0.40, 0.95, 0.78)), ("Cherry", (0.95, 0.25, 0.35)), ("Ocean", (0.20, 0.45, 0.90)),
    ("Bubblegum", (0.98, 0.62, 0.88)), ("Peach", (1.00, 0.75, 0.60)), ("Pearl", (0.94, 0.94, 0.98)),
]
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites", "recipes")


def hexc(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(c * 255))) for c in rgb)


def shade(rgb, f):
    return tuple(c * f for c in rgb)


def tint(rgb, f):
    return tuple(c + (1 - c) * f for c in rgb)


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def radial(id_, inner, outer, cx="38%", cy="32%", r="75%"):
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"><stop offset="0" stop-color="{inner}"/>'
            f'<stop offset="1" stop-color="{outer}"/></radialGradient>')


def linear(id_, top, bottom, x2="0", y2="1"):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def highlight(cx, cy, rx, ry, angle=-25, opacity=0.85):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#fff" opacity="{opacity}" '
            f'transform="rotate({angle} {cx} {cy})"/>')


def shadow(cx, cy, rx, ry, opacity=0.18):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#3a2340" opacity="{opacity}"/>'


def blob_path(w, h, bumps=0.0, seed=0):
    """A soft slime mound: flat base, round top; bumps make it lumpy."""
    pts = []
    n = 28
    for i in range(n):
        a = math.pi * i / (n - 1)
        r = 1 + bumps * math.sin(a * 5 + seed) * math.sin(a * 3 + seed * 2)
        pts.append((w / 2 - math.cos(a) * w * 0.47 * r, h * 0.86 - math.sin(a) * h * 0.74 * r))
    d = f"M{w*0.06:.1f} {h*0.86:.1f} "
    for x, y in pts:
        d += f"L{x:.1f} {y:.1f} "
    d += f"C{w*0.94:.1f} {h*0.97:.1f} {w*0.06:.1f} {h*0.97:.1f} {w*0.06:.1f} {h*0.86:.1f} Z"
    return d


def slime(w, h, rgb, bumps=0.0, seed=0, gloss=1.0, flat_shadow=True):
    g = radial("s", hexc(tint(rgb, 0.45)), hexc(shade(rgb, 0.92)))
    body = shadow(w / 2, h * 0.9, w * 0.44, h * 0.07) if flat_shadow else ""
    body += (f'<path d="{blob_path(w, h, bumps, seed)}" fill="url(#s)" stroke="{hexc(shade(rgb, 0.62))}" '
             f'stroke-width="{max(4, w * 0.025):.1f}" stroke-linejoin="round" opacity="0.96"/>')
    body += highlight(w * 0.32, h * 0.36, w * 0.11 * gloss, h * 0.06 * gloss)
    body += f'<circle cx="{w*0.46:.1f}" cy="{h*0.28:.1f}" r="{w*0.025:.1f}" fill="#fff" opacity="0.9"/>'
    return svg(w, h, body, g)


def drop(w, h, rgb, front=False):
    g = radial("d", hexc(tint(rgb, 0.5)), hexc(rgb))
    d = f"M{w/2} {h*0.08} C{w*0.95} {h*0.45} {w*0.95} {h*0.92} {w/2} {h*0.92} C{w*0.05} {h*0.92} {w*0.05} {h*0.45} {w/2} {h*0.08} Z"
    if front:
        d = f"M{w*0.08} {h*0.7} C{w*0.1} {h*0.2} {w*0.9} {h*0.2} {w*0.92} {h*0.7} C{w*0.9} {h*0.95} {w*0.1} {h*0.95} {w*0.08} {h*0.7} Z"
    body = (f'<path d="{d}" fill="url(#d)" stroke="{hexc(shade(rgb, 0.62))}" stroke-width="5"/>'
            + highlight(w * 0.38, h * 0.42, w * 0.1, h * 0.06))
    return svg(w, h, body, g)


def finger_print(w, h, rgb, fingers):
    body = ""
    col = hexc(shade(rgb, 0.75))
    if fingers == 1:
        spots = [(w / 2, h / 2, w * 0.3, h * 0.38)]
    else:
        spots = [(w * (0.16 + 0.22 * i), h * (0.42 + (0.08 if i in (0, 3) else 0)), w * 0.1, h * 0.26) for i in range(4)]
    for cx, cy, rx, ry in spots:
        body += f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{col}" opacity="0.75"/>'
        for k in range(1, 4):
            body += (f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx*k/4:.1f}" ry="{ry*k/4:.1f}" fill="none" '
                     f'stroke="{hexc(tint(rgb, 0.5))}" stroke-width="3" opacity="0.8"/>')
    return svg(w, h, body)


def spoon_hand(w, h):
    """A fist holding a mixing spoon whose bowl points down into the bowl."""
    g = radial("k", "#ffe6d4", SKIN, "40%", "30%", "80%")
    stroke = f'fill="url(#k)" stroke="{SKIN_DARK}" stroke-width="6" stroke-linejoin="round"'
    body = f'<rect x="{w*0.44}" y="{h*0.3}" width="{w*0.12}" height="{h*0.5}" rx="{w*0.06}" fill="#ff9fcf" stroke="#c2508a" stroke-width="5"/>'
    body += f'<ellipse cx="{w*0.5}" cy="{h*0.86}" rx="{w*0.16}" ry="{h*0.1}" fill="#ff9fcf" stroke="#c2508a" stroke-width="5"/>'
    body += highlight(w * 0.45, h * 0.83, w * 0.04, h * 0.03, 0, 0.7)
    body += f'<rect x="{w*0.3}" y="0" width="{w*0.4}" height="{h*0.14}" rx="8" fill="#7ec8ff" stroke="#4a90c2" stroke-width="5"/>'
    body += f'<rect x="{w*0.2}" y="{h*0.1}" width="{w*0.6}" height="{h*0.3}" rx="{w*0.2}" {stroke}/>'
    for i in range(4):
        body += f'<rect x="{w*(0.22 + 0.14*i):.1f}" y="{h*0.3:.1f}" width="{w*0.15:.1f}" height="{h*0.13:.1f}" rx="{w*0.07:.1f}" {stroke}/>'
    body += f'<rect x="{w*0.7}" y="{h*0.18}" width="{w*0.2}" height="{h*0.12}" rx="{w*0.06}" {stroke}/>'
    return svg(w, h, body, g)


def bowl(w, h, inner=None):
    g = linear("b", "#e8f6ff", "#a9d8f5") + radial("i", "#ffffff", "#cfe9fa", "50%", "40%", "60%")
    body = shadow(w / 2, h * 0.93, w * 0.4, h * 0.06, 0.22)
    body += f'<ellipse cx="{w/2}" cy="{h*0.3}" rx="{w*0.47}" ry="{h*0.16}" fill="url(#i)" stroke="#7db7dc" stroke-width="6"/>'
    if inner:
        body += f'<ellipse cx="{w/2}" cy="{h*0.33}" rx="{w*0.4}" ry="{h*0.11}" fill="{inner}"/>'
    body += (f'<path d="M{w*0.03} {h*0.3} C{w*0.05} {h*0.85} {w*0.25} {h*0.92} {w/2} {h*0.92} '
             f'C{w*0.75} {h*0.92} {w*0.95} {h*0.85} {w*0.97} {h*0.3} C{w*0.85} {h*0.5} {w*0.15} {h*0.5} {w*0.03} {h*0.3} Z" '
             f'fill="url(#b)" stroke="#7db7dc" stroke-width="6" stroke-linejoin="round" opacity="0.92"/>')
    body += highlight(w * 0.2, h * 0.58, w * 0.05, h * 0.14, 20, 0.7)
    return svg(w, h, body, g)


SKIN, SKIN_DARK = "#ffd2b3", "#d98e6a"


def hand(w, h, pose):
    """A cartoon hand seen from above; pose is open, press, point or spoon."""
    g = radial("k", "#ffe6d4", SKIN, "40%", "30%", "80%")
    stroke = f'fill="url(#k)" stroke="{SKIN_DARK}" stroke-width="6" stroke-linejoin="round"'
    body = ""
    palm_y = h * 0.55
    if pose == "point":
        body += f'<rect x="{w*0.42}" y="{h*0.04}" width="{w*0.16}" height="{h*0.5}" rx="{w*0.08}" {stroke}/>'
        body += f'<rect x="{w*0.22}" y="{h*0.42}" width="{w*0.56}" height="{h*0.44}" rx="{w*0.2}" {stroke}/>'
        body += f'<rect x="{w*0.08}" y="{h*0.5}" width="{w*0.24}" height="{h*0.14}" rx="{w*0.07}" {stroke}/>'
    else:
        fingers = 4 if pose != "press" else 4
        length = h * (0.42 if pose == "open" else 0.3)
        for i in range(fingers):
            fx = w * (0.2 + 0.17 * i)
            fy = palm_y - length - (h * 0.04 if i in (1, 2) else 0)
            body += f'<rect x="{fx:.1f}" y="{fy:.1f}" width="{w*0.14:.1f}" height="{length + h*0.1:.1f}" rx="{w*0.07:.1f}" {stroke}/>'
        body += f'<rect x="{w*0.17}" y="{palm_y - h*0.05}" width="{w*0.66}" height="{h*0.42}" rx="{w*0.22}" {stroke}/>'
        body += (f'<rect x="{w*0.02}" y="{palm_y}" width="{w*0.3}" height="{h*0.14}" rx="{w*0.07}" {stroke} '
                 f'transform="rotate(-30 {w*0.2} {palm_y + h*0.07})"/>')
        if pose == "spoon":
            body += (f'<rect x="{w*0.46}" y="{h*0.6}" width="{w*0.08}" height="{h*0.38}" rx="{w*0.04}" fill="#ff9fcf" '
                     f'stroke="#c2508a" stroke-width="5"/>')
    body += f'<rect x="{w*0.3}" y="{h*0.86}" width="{w*0.4}" height="{h*0.14}" rx="8" fill="#7ec8ff" stroke="#4a90c2" stroke-width="5"/>'
    return svg(w, h, body, g)


def bottle(w, h, rgb, label=None, cap="#ff8a3d"):
    g = linear("bt", hexc(tint(rgb, 0.35)), hexc(rgb), "1", "0")
    body = shadow(w / 2, h * 0.96, w * 0.36, h * 0.03)
    body += f'<rect x="{w*0.36}" y="{h*0.02}" width="{w*0.28}" height="{h*0.2}" rx="10" fill="{cap}" stroke="{hexc(shade((1,0.54,0.24),0.7))}" stroke-width="5"/>'
    body += (f'<path d="M{w*0.3} {h*0.2} L{w*0.7} {h*0.2} C{w*0.96} {h*0.3} {w*0.96} {h*0.35} {w*0.94} {h*0.5} '
             f'L{w*0.94} {h*0.88} C{w*0.94} {h*0.95} {w*0.06} {h*0.95} {w*0.06} {h*0.88} L{w*0.06} {h*0.5} '
             f'C{w*0.04} {h*0.35} {w*0.04} {h*0.3} {w*0.3} {h*0.2} Z" fill="url(#bt)" '
             f'stroke="{hexc(shade(rgb, 0.62))}" stroke-width="6" stroke-linejoin="round"/>')
    if label:
        body += f'<rect x="{w*0.16}" y="{h*0.5}" width="{w*0.68}" height="{h*0.26}" rx="14" fill="#fff" opacity="0.9"/>'
        body += label
    body += highlight(w * 0.24, h * 0.42, w * 0.05, h * 0.12, 5, 0.75)
    return svg(w, h, body, g)


def heart(cx, cy, s, col):
    return (f'<path d="M{cx} {cy+s*0.35} C{cx-s} {cy-s*0.3} {cx-s*0.4} {cy-s} {cx} {cy-s*0.45} '
            f'C{cx+s*0.4} {cy-s} {cx+s} {cy-s*0.3} {cx} {cy+s*0.35} Z" fill="{col}"/>')


def pump(w, h):
    base = bottle(w, h * 1.0, (0.55, 0.85, 1.0), heart(w / 2, h * 0.64, w * 0.16, "#ff6fa8"), "#ffffff")
    head = (f'<rect x="{w*0.44}" y="0" width="{w*0.12}" height="{h*0.14}" fill="#fff" stroke="#9ab" stroke-width="4"/>'
            f'<rect x="{w*0.2}" y="0" width="{w*0.4}" height="{h*0.06}" rx="8" fill="#fff" stroke="#9ab" stroke-width="4"/>')
    return base.replace("</defs>", "</defs>" + head, 1)


def can(w, h):
    g = linear("c", "#ffffff", "#9fd3ff", "1", "0")
    body = shadow(w / 2, h * 0.96, w * 0.36, h * 0.03)
    body += f'<rect x="{w*0.3}" y="{h*0.02}" width="{w*0.4}" height="{h*0.12}" rx="10" fill="#ff6fa8" stroke="#c2406f" stroke-width="5"/>'
    body += f'<rect x="{w*0.52}" y="0" width="{w*0.3}" height="{h*0.06}" rx="6" fill="#ff6fa8" stroke="#c2406f" stroke-width="4"/>'
    body += f'<rect x="{w*0.12}" y="{h*0.12}" width="{w*0.76}" height="{h*0.82}" rx="{w*0.16}" fill="url(#c)" stroke="#4a90c2" stroke-width="6"/>'
    for i, (x, y, r) in enumerate([(0.4, 0.45, 0.12), (0.6, 0.55, 0.1), (0.45, 0.62, 0.09), (0.55, 0.4, 0.08)]):
        body += f'<circle cx="{w*x}" cy="{h*y}" r="{w*r}" fill="#fff" stroke="#cde" stroke-width="3"/>'
    body += highlight(w * 0.26, h * 0.35, w * 0.05, h * 0.14, 0, 0.8)
    return svg(w, h, body, g)


def glue_hand(w, h):
    b = bottle(w, h * 0.9, (0.98, 0.98, 1.0),
               f'<path d="M{w/2} {h*0.5} C{w*0.62} {h*0.58} {w*0.64} {h*0.64} {w/2} {h*0.68} C{w*0.36} {h*0.64} {w*0.38} {h*0.58} {w/2} {h*0.5} Z" fill="#ff8a3d"/>')
    hand_layer = (f'<rect x="{w*0.02}" y="{h*0.45}" width="{w*0.96}" height="{h*0.2}" rx="{h*0.1}" fill="{SKIN}" stroke="{SKIN_DARK}" stroke-width="6"/>'
                  f'<rect x="{w*0.62}" y="{h*0.4}" width="{w*0.3}" height="{h*0.28}" rx="{w*0.12}" fill="{SKIN}" stroke="{SKIN_DARK}" stroke-width="6"/>')
    return b.replace("</svg>", hand_layer + "</svg>")


def pool(w, h, col, opacity=0.9, foam=False):
    body = f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*0.46}" ry="{h*0.4}" fill="{col}" opacity="{opacity}" stroke="#ffffff" stroke-width="4"/>'
    if foam:
        for i in range(9):
            a = i / 9 * math.tau
            body += f'<circle cx="{w/2 + math.cos(a)*w*0.3:.1f}" cy="{h/2 + math.sin(a)*h*0.22:.1f}" r="{h*0.2:.1f}" fill="#fff" stroke="#dde8f2" stroke-width="3"/>'
        body += f'<circle cx="{w/2}" cy="{h/2}" r="{h*0.3}" fill="#fff"/>'
    body += highlight(w * 0.35, h * 0.35, w * 0.1, h * 0.06, -10, 0.7)
    return svg(w, h, body)


def splash(w, h, rgb):
    body = ""
    for i in range(7):
        a = i / 7 * math.tau
        body += f'<circle cx="{w/2 + math.cos(a)*w*0.32:.1f}" cy="{h/2 + math.sin(a)*h*0.3:.1f}" r="{h*0.14:.1f}" fill="{hexc(rgb)}" opacity="0.9"/>'
    body += f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*0.34}" ry="{h*0.3}" fill="{hexc(rgb)}" stroke="{hexc(shade(rgb,0.7))}" stroke-width="4"/>'
    body += highlight(w * 0.38, h * 0.38, w * 0.08, h * 0.05)
    return svg(w, h, body)


def mix_frame(w, h, k, frames):
    """The bowl's contents while mixing: white swirls that smooth out as k grows."""
    t = k / (frames - 1)
    body = f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*0.46}" ry="{h*0.4}" fill="#f4f8ff" stroke="#dbe6f5" stroke-width="4"/>'
    for i in range(4):
        r = (0.12 + 0.08 * i) * (1 - 0.5 * t)
        body += (f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*r*2:.1f}" ry="{h*r*1.6:.1f}" fill="none" stroke="#d6e3f7" '
                 f'stroke-width="{6 - 4*t:.1f}" stroke-dasharray="{30 + 40*t:.0f} 18" transform="rotate({k*40 + i*25} {w/2} {h/2})"/>')
    return svg(w, h, body)


def gauge(w, h):
    body = shadow(w / 2, h * 0.95, w * 0.4, h * 0.04)
    body += f'<path d="M{w*0.05} {h*0.85} A{w*0.45} {w*0.45} 0 0 1 {w*0.95} {h*0.85} Z" fill="#fff" stroke="#8a6bb8" stroke-width="8"/>'
    cols = ["#7be07b", "#ffe14d", "#ff9b4d", "#ff5d7a"]
    for i, c in enumerate(cols):
        a0, a1 = math.pi * (1 - i / 4), math.pi * (1 - (i + 1) / 4)
        r = w * 0.38
        x0, y0 = w / 2 + math.cos(a0) * r, h * 0.85 - math.sin(a0) * r
        x1, y1 = w / 2 + math.cos(a1) * r, h * 0.85 - math.sin(a1) * r
        body += f'<path d="M{x0:.1f} {y0:.1f} A{r:.1f} {r:.1f} 0 0 1 {x1:.1f} {y1:.1f}" fill="none" stroke="{c}" stroke-width="{w*0.08:.1f}"/>'
    return svg(w, h, body)


def needle(w, h):
    # Pivot at the centre of the picture; at rotation 0 it points left, 180 turns it right.
    body = (f'<path d="M{w*0.05} {h/2} L{w/2} {h*0.35} L{w/2} {h*0.65} Z" fill="#5b3f8c"/>'
            f'<circle cx="{w/2}" cy="{h/2}" r="{h*0.22}" fill="#8a6bb8" stroke="#5b3f8c" stroke-width="5"/>')
    return svg(w, h, body)


def press(w, h, rod=600):
    """The rod reaches `rod` pixels higher, past the top of the tallest (4:3) view even with the
    press down; as much empty room below keeps the plate at the picture's centre."""
    body = f'<rect x="{w*0.42}" y="-10" width="{w*0.16}" height="{rod + 10 + h*0.6}" fill="#b9c6d6" stroke="#6f8196" stroke-width="6"/>'
    body += f'<rect x="{w*0.05}" y="{rod + h*0.58}" width="{w*0.9}" height="{h*0.22}" rx="20" fill="#ff9fcf" stroke="#c2508a" stroke-width="7"/>'
    body += f'<rect x="{w*0.1}" y="{rod + h*0.78}" width="{w*0.8}" height="{h*0.14}" rx="14" fill="#ffd1e8" stroke="#c2508a" stroke-width="6"/>'
    body += highlight(w * 0.25, rod + h * 0.65, w * 0.12, h * 0.03, 0, 0.7)
    return svg(w, h + 2 * rod, body)


def round_button(w, icon, col):
    g = radial("r", hexc(tint(col, 0.45)), hexc(col))
    body = shadow(w / 2, w * 0.94, w * 0.36, w * 0.05, 0.25)
    body += f'<circle cx="{w/2}" cy="{w*0.47}" r="{w*0.44}" fill="url(#r)" stroke="{hexc(shade(col,0.65))}" stroke-width="{w*0.035:.1f}"/>'
    body += icon
    body += highlight(w * 0.34, w * 0.24, w * 0.14, w * 0.06, -20, 0.7)
    return svg(w, w, body, g)


def restart_icon(w):
    c = w / 2
    return (f'<path d="M{c+w*0.2} {w*0.32} A{w*0.22} {w*0.22} 0 1 0 {c+w*0.22} {w*0.55}" fill="none" stroke="#fff" '
            f'stroke-width="{w*0.08:.1f}" stroke-linecap="round"/><path d="M{c+w*0.08} {w*0.3} L{c+w*0.27} {w*0.22} L{c+w*0.26} {w*0.42} Z" fill="#fff"/>')


def star_icon(w):
    pts = []
    for i in range(10):
        r = w * (0.26 if i % 2 == 0 else 0.11)
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{w/2 + math.cos(a)*r:.1f},{w*0.47 + math.sin(a)*r:.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>'


def press_icon(w):
    return (f'<path d="M{w*0.5} {w*0.22} L{w*0.5} {w*0.6} M{w*0.34} {w*0.46} L{w*0.5} {w*0.64} L{w*0.66} {w*0.46}" '
            f'fill="none" stroke="#fff" stroke-width="{w*0.08:.1f}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<rect x="{w*0.28}" y="{w*0.68}" width="{w*0.44}" height="{w*0.07}" rx="6" fill="#fff"/>')


# The wall and the counter reach past the widest (21:9) and the tallest (4:3) view; the window and
# hearts keep their places around the middle of the wall's bottom edge, where a 16:9 view frames them.
def backdrop_top(w, h):
    dx, dy = (w - 1800) / 2, h - 600
    g = linear("w", "#ffe9f4", "#fbd3e8")
    body = f'<rect width="{w}" height="{h}" fill="url(#w)"/>'
    for i in range(int(dx % 120) - 120, w, 120):
        body += f'<rect x="{i}" y="0" width="60" height="{h}" fill="#ffffff" opacity="0.25"/>'
    for x, y, s in [(180, 160, 40), (1500, 120, 32), (1300, 320, 24), (420, 360, 22), (900, 110, 28)]:
        body += heart(x + dx, y + dy, s, "#ffb3d4")
    body += f'<rect x="{1180 + dx}" y="{70 + dy}" width="360" height="230" rx="30" fill="#bfe6ff" stroke="#e49bc2" stroke-width="12"/>'
    body += f'<line x1="{1360 + dx}" y1="{70 + dy}" x2="{1360 + dx}" y2="{300 + dy}" stroke="#e49bc2" stroke-width="10"/>'
    body += f'<circle cx="{1270 + dx}" cy="{150 + dy}" r="34" fill="#fff6a8"/>'
    return svg(w, h, body, g)


def backdrop_bottom(w, h):
    g = linear("t", "#ffd8a8", "#f0b27a")
    body = f'<rect width="{w}" height="{h}" fill="url(#t)"/>'
    body += f'<rect width="{w}" height="26" fill="#e69a5e"/>'
    for y in range(70, h, 90):
        body += f'<path d="M0 {y} C{w*0.3} {y-14} {w*0.6} {y+14} {w} {y}" fill="none" stroke="#e9a46a" stroke-width="6" opacity="0.6"/>'
    return svg(w, h, body, g)


def stage(w, h, rgb, k):
    """Drawn 2.5 times as wide as it looks: the scene shows it squeezed to 0.4 across and widens
    it to 0.7 as the press flattens it."""
    inner = slime(w, h, rgb, bumps=(0.12, 0.05, 0.0)[k], seed=k + 1, gloss=(0.7, 1.0, 1.4)[k])
    defs = inner[inner.index("<defs>"):inner.index("</defs>") + 7]
    body = inner[inner.index("</defs>") + 7:inner.rindex("</svg>")]
    if k == 2:
        body += "".join(f'<circle cx="{w*x:.1f}" cy="{h*y:.1f}" r="{w*0.018:.1f}" fill="#fff" opacity="0.95"/>'
                        for x, y in [(0.6, 0.35), (0.7, 0.55), (0.3, 0.6), (0.5, 0.7)])
    sw = round(w * 2.5)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{sw}" height="{h}" viewBox="0 0 {sw} {h}">'
            f'{defs}<g transform="scale(2.5 1)">{body}</g></svg>\n')


def mold(w, h, shadow_only=False):
    if shadow_only:
        return svg(w, h, f'<ellipse cx="{w/2}" cy="{h*0.6}" rx="{w*0.45}" ry="{h*0.3}" fill="#3a2340" opacity="0.22"/>')
    body = heart(w / 2, h * 0.62, w * 0.5, "#ff8fc0")
    body += heart(w / 2, h * 0.6, w * 0.36, "#ffd1e6")
    body += highlight(w * 0.34, h * 0.34, w * 0.08, h * 0.05)
    return svg(w, h, body)


def spray(w, h):
    return can(w, h).replace("#ff6fa8", "#7be0c0").replace("#c2406f", "#3fa585")


def roller(w, h):
    body = f'<rect x="0" y="{h*0.38}" width="{w*0.16}" height="{h*0.24}" rx="12" fill="#d8935a" stroke="#9a5b2e" stroke-width="6"/>'
    body += f'<rect x="{w*0.84}" y="{h*0.38}" width="{w*0.16}" height="{h*0.24}" rx="12" fill="#d8935a" stroke="#9a5b2e" stroke-width="6"/>'
    body += f'<rect x="{w*0.14}" y="{h*0.15}" width="{w*0.72}" height="{h*0.7}" rx="{h*0.3}" fill="#f6c892" stroke="#9a5b2e" stroke-width="7"/>'
    body += highlight(w * 0.35, h * 0.32, w * 0.15, h * 0.06, 0, 0.6)
    return svg(w, h, body)


def dough(w, h):
    return slime(w, h, (1.0, 0.88, 0.7), bumps=0.04)


def cutter(w, h):
    body = f'<circle cx="{w/2}" cy="{h/2}" r="{w*0.4}" fill="none" stroke="#8fd0ff" stroke-width="{w*0.09:.1f}"/>'
    body += f'<circle cx="{w/2}" cy="{h/2}" r="{w*0.4}" fill="none" stroke="#4a90c2" stroke-width="5"/>'
    return svg(w, h, body)


def piping_bag(w, h):
    body = f'<path d="M{w*0.08} {h*0.05} L{w*0.92} {h*0.05} L{w*0.56} {h*0.86} L{w*0.44} {h*0.86} Z" fill="#ffe3f1" stroke="#d46aa0" stroke-width="7" stroke-linejoin="round"/>'
    body += f'<path d="M{w*0.2} {h*0.1} L{w*0.8} {h*0.1} L{w*0.55} {h*0.7} L{w*0.45} {h*0.7} Z" fill="#ffb3d6"/>'
    body += f'<rect x="{w*0.42}" y="{h*0.84}" width="{w*0.16}" height="{h*0.14}" rx="6" fill="#c8d3e0" stroke="#6f8196" stroke-width="5"/>'
    return svg(w, h, body)


def tray_cream(w, h):
    body = f'<rect x="{w*0.02}" y="{h*0.3}" width="{w*0.96}" height="{h*0.6}" rx="30" fill="#fff6e0" stroke="#e0b070" stroke-width="7"/>'
    for i in range(5):
        body += f'<circle cx="{w*(0.16 + 0.17*i)}" cy="{h*0.5}" r="{h*0.22}" fill="#fff" stroke="#f0d9b0" stroke-width="4"/>'
    return svg(w, h, body)


def shelf(w, h):
    g = linear("sh", "#fff7fb", "#ffd9ec")
    body = shadow(w / 2, h * 0.92, w * 0.48, h * 0.06, 0.2)
    body += f'<rect x="6" y="6" width="{w-12}" height="{h-20}" rx="{h*0.3}" fill="url(#sh)" stroke="#e58fbd" stroke-width="8"/>'
    body += highlight(w * 0.12, h * 0.25, w * 0.06, h * 0.06, 0, 0.6)
    return svg(w, h, body, g)


def shine(w, h):
    """A colourless gloss laid over a slime, so it can wobble on its own."""
    body = highlight(w * 0.33, h * 0.36, w * 0.12, h * 0.07, -20, 0.75)
    body += highlight(w * 0.7, h * 0.5, w * 0.05, h * 0.03, -10, 0.5)
    body += f'<circle cx="{w*0.47:.1f}" cy="{h*0.27:.1f}" r="{w*0.022:.1f}" fill="#fff" opacity="0.9"/>'
    return svg(w, h, body)


def shaker(w, h):
    body = shadow(w / 2, h * 0.96, w * 0.36, h * 0.03)
    body += f'<rect x="{w*0.2}" y="{h*0.02}" width="{w*0.6}" height="{h*0.22}" rx="16" fill="#ff9fcf" stroke="#c2508a" stroke-width="6"/>'
    for x in (0.35, 0.5, 0.65):
        body += f'<circle cx="{w*x}" cy="{h*0.1}" r="{w*0.04}" fill="#c2508a"/>'
    body += f'<rect x="{w*0.12}" y="{h*0.22}" width="{w*0.76}" height="{h*0.74}" rx="{w*0.2}" fill="#ffffff" stroke="#9ab" stroke-width="6" opacity="0.95"/>'
    for i, c in enumerate(["#ff6fa8", "#59b8ff", "#8ceb4d", "#ffe64d", "#9e6bf2", "#ff9940"] * 2):
        body += f'<rect x="{w*(0.22 + 0.1*(i%6)):.1f}" y="{h*(0.45 + 0.16*(i//6)):.1f}" width="{w*0.07:.1f}" height="{h*0.1:.1f}" rx="5" fill="{c}" transform="rotate({(i*37)%90-45} {w*(0.25 + 0.1*(i%6)):.1f} {h*(0.5 + 0.16*(i//6)):.1f})"/>'
    body += highlight(w * 0.28, h * 0.4, w * 0.05, h * 0.12, 0, 0.7)
    return svg(w, h, body)


def sprinkle(w, h, col):
    return svg(w, h, f'<rect x="{w*0.3}" y="2" width="{w*0.4}" height="{h-4}" rx="{w*0.2}" fill="{col}" stroke="#fff" stroke-width="3"/>')


def write(name, text):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    write("bowl", bowl(440, 260))
    write("backdrop_top", backdrop_top(2600, 900))
    write("backdrop_bottom", backdrop_bottom(2600, 800))
    for pose in ("open", "press", "point"):
        write("hand_" + pose, hand(180, 220, pose))
    write("hand_spoon", spoon_hand(180, 260))
    write("glue_hand", glue_hand(150, 250))
    write("handwash_pump", pump(150, 260))
    write("shaving_can", can(140, 260))
    write("glue_pool", pool(560, 200, "#ffffff", 0.8))
    write("handwash_pool", pool(560, 200, "#bfe6ff", 0.85))
    write("foam", pool(540, 200, "#ffffff", 1.0, foam=True))
    frames = 9
    for k in range(frames):
        write(f"mix_{k}", mix_frame(540, 200, k, frames))
    write("gauge", gauge(300, 170))
    write("needle", needle(220, 60))
    write("press", press(300, 260))
    write("button_restart", round_button(120, restart_icon(120), (0.45, 0.8, 0.35)))
    write("button_glow", round_button(120, star_icon(120), (1.0, 0.72, 0.2)))
    write("button_press", round_button(150, press_icon(150), (1.0, 0.45, 0.7)))
    write("shelf", shelf(1380, 190))
    write("sprinkles", shaker(150, 230))
    for i, col in enumerate(["#ff6fa8", "#59b8ff", "#8ceb4d", "#ffe64d", "#9e6bf2", "#ff9940"]):
        write(f"sprinkle_{i}", sprinkle(30, 70, col))
    write("slime_shine", shine(820, 460))
    write("mold", mold(200, 180))
    write("mold_shadow", mold(200, 180, shadow_only=True))
    write("spray_can", spray(120, 220))
    write("roller", roller(300, 110))
    write("dough", dough(360, 200))
    write("cutter", cutter(150, 150))
    write("piping_bag", piping_bag(150, 230))
    write("tray_cream", tray_cream(400, 160))
    for n, (_, rgb) in enumerate(PALETTE, start=1):
        write(f"slime_lump_{n}", slime(500, 320, rgb))
        write(f"slime_big_{n}", slime(560, 320, rgb, bumps=0.03, seed=n))
        write(f"slime_wide_{n}", slime(820, 460, rgb, bumps=0.02, seed=n))
        write(f"slime_mixed_{n}", pool(540, 200, hexc(tint(rgb, 0.35)), 0.95))
        write(f"slime_done_{n}", pool(540, 200, hexc(rgb), 1.0))
        write(f"drop_{n}", drop(110, 100, rgb))
        write(f"drop_front_{n}", drop(130, 90, rgb, front=True))
        write(f"finger_one_{n}", finger_print(80, 100, rgb, 1))
        write(f"finger_multi_{n}", finger_print(220, 120, rgb, 4))
        for k in range(3):
            write(f"stage{k+1}_{n}", stage(420, 340, rgb, k))
        write(f"color_bottle_{n}", bottle(130, 220, rgb, None, hexc(shade(rgb, 0.8))))
        write(f"splash_{n}", splash(420, 170, rgb))


if __name__ == "__main__":
    main()
