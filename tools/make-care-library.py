#!/usr/bin/env python3
"""Writes the symbol library of the care levels and the coat pictures of its four horses.

The care levels need many symbols that differ only in a number (one bubble per level and horse,
one reaction per horse and feeding state with its own length, one washing progress per horse and
step), so they are written from the tables below rather than by hand: change a table, run this
again, commit the output. Writes assets/library/care-*.json and assets/art/care/horse*_*.svg.
"""

import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
LIBRARY = ROOT / "assets" / "library"
ART = ROOT / "assets" / "art" / "care"

OUTLINE = "#5A3A22"
CREAM = "#FFF4DC"
HONEY = "#F2B84B"
GREEN = "#9CCB86"
CORAL = "#EF6F7E"

# ---- the four coats ----------------------------------------------------------------------------

COATS = {
    1: dict(name="chestnut with a white blaze", coat="#B8652E", shade="#9A4F22", mane="#6B3A1E",
            muzzle="#E7B48A", line=OUTLINE, blaze=True),
    2: dict(name="grey dapple", coat="#B9BEC7", shade="#9EA4AE", mane="#5F636C", muzzle="#D9DCE1",
            line="#4A4D55", dapple=True),
    3: dict(name="black with white socks", coat="#3C3A46", shade="#2C2A34", mane="#1E1C24",
            muzzle="#5A5866", line="#1A1820", socks=True, star=True),
    4: dict(name="palomino with a cream mane", coat="#E2AE4C", shade="#C8923A", mane="#FFF1C9",
            muzzle="#F3D29A", line=OUTLINE, light_mane=True),
}


def body_svg(c):
    sock = "#FFFFFF" if c.get("socks") else c["coat"]
    dapple = ""
    if c.get("dapple"):
        dapple = ('  <g fill="#DADDE3">'
                  '<circle cx="100" cy="80" r="11"/><circle cx="130" cy="70" r="9"/>'
                  '<circle cx="160" cy="88" r="12"/><circle cx="118" cy="104" r="10"/>'
                  '<circle cx="84" cy="108" r="8"/><circle cx="186" cy="76" r="8"/>'
                  '<circle cx="146" cy="116" r="8"/></g>\n')
    tail = c["mane"]
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="300" height="210" viewBox="0 0 300 210">
  <g stroke="{c['line']}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M56 70 Q14 74 16 130 Q18 168 34 178 Q34 140 46 118 Q50 150 64 160 Q60 120 70 92 Z" fill="{tail}"/>
    <rect x="70" y="110" width="24" height="88" rx="11" fill="{c['shade']}"/>
    <rect x="176" y="110" width="24" height="88" rx="11" fill="{c['shade']}"/>
    <rect x="96" y="110" width="24" height="88" rx="11" fill="{c['coat']}"/>
    <rect x="200" y="110" width="24" height="88" rx="11" fill="{c['coat']}"/>
    <ellipse cx="146" cy="94" rx="96" ry="54" fill="{c['coat']}"/>
  </g>
{dapple}  <g stroke="{c['line']}" stroke-width="4">
    <rect x="70" y="164" width="24" height="26" rx="8" fill="{sock}"/><rect x="96" y="164" width="24" height="26" rx="8" fill="{sock}"/>
    <rect x="176" y="164" width="24" height="26" rx="8" fill="{sock}"/><rect x="200" y="164" width="24" height="26" rx="8" fill="{sock}"/>
  </g>
  <g fill="#4A3426" stroke="{c['line']}" stroke-width="4">
    <rect x="68" y="188" width="28" height="14" rx="5"/><rect x="94" y="188" width="28" height="14" rx="5"/>
    <rect x="174" y="188" width="28" height="14" rx="5"/><rect x="198" y="188" width="28" height="14" rx="5"/>
  </g>
  <path d="M100 66 Q140 48 190 62" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="8" stroke-linecap="round"/>
</svg>
"""


def head_svg(c):
    blaze = ""
    if c.get("blaze"):
        blaze = '  <path d="M104 26 Q114 24 118 34 L142 70 Q136 76 130 72 L106 40 Q100 32 104 26 Z" fill="#FFFFFF"/>\n'
    if c.get("star"):
        blaze = '  <path d="M108 30 L113 38 L122 38 L115 44 L118 53 L110 47 L102 52 L105 43 L98 37 L107 37 Z" fill="#FFFFFF"/>\n'
    forelock = c["mane"]
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="170" height="190" viewBox="0 0 170 190">
  <g stroke="{c['line']}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M14 172 Q22 96 66 40 L104 58 Q84 110 86 176 Z" fill="{c['coat']}" stroke="none"/>
    <path d="M14 172 Q22 96 66 40 M104 58 Q84 110 86 176" fill="none"/>
    <path d="M64 30 L62 4 L84 22 Z" fill="{c['coat']}"/>
    <path d="M66 36 Q80 6 110 18 Q124 24 132 40 L156 70 Q168 92 150 104 Q132 112 116 96 L78 70 Q58 56 66 36 Z" fill="{c['coat']}"/>
    <ellipse cx="146" cy="88" rx="20" ry="17" fill="{c['muzzle']}"/>
  </g>
{blaze}  <ellipse cx="152" cy="82" rx="4" ry="3" fill="{c['line']}"/>
  <path d="M134 101 Q144 106 154 101" fill="none" stroke="{c['line']}" stroke-width="4" stroke-linecap="round"/>
  <path d="M66 26 Q36 40 26 84 Q18 120 14 166 Q6 130 10 96 Q14 52 48 28 Q56 22 66 26 Z M62 30 Q78 22 90 30 Q80 40 70 44 Z" fill="{forelock}" stroke="{c['line']}" stroke-width="4" stroke-linejoin="round"/>
</svg>
"""


# ---- placement helpers -------------------------------------------------------------------------


def sample(frames, pose):
    """The transform at `pose` of tweened key frames [(pose, {values})]."""
    before = [f for f in frames if f[0] <= pose]
    after = [f for f in frames if f[0] > pose]
    if not before:
        return dict(frames[0][1])
    p0, v0 = before[-1]
    if not after:
        return dict(v0)
    p1, v1 = after[0]
    t = (pose - p0) / (p1 - p0)
    default = {"scale": 1, "scaleX": 1, "scaleY": 1, "alpha": 1}
    out = {}
    for k in [k for k in v0 if k in v1] + [k for k in v1 if k not in v0] + [k for k in v0 if k not in v1]:
        a, b = v0.get(k, default.get(k, 0)), v1.get(k, default.get(k, 0))
        v = round(a + (b - a) * t, 3)
        out[k] = int(v) if v == int(v) else v
    return out


def keys_for(frames, first, last, tween=True):
    """Keys of the range [first, last] that follow the shared key frames exactly."""
    poses = sorted({first, last} | {p for p, _ in frames if first <= p <= last})
    out = []
    for i, p in enumerate(poses):
        k = {"pose": p, **sample(frames, p)}
        if tween and i + 1 < len(poses):
            k["tween"] = True
        out.append(k)
    return out


def place(symbol, name=None, poses=None, **transform):
    c = {"symbol": symbol}
    if name:
        c["name"] = name
    if poses:
        if poses[0] == poses[1]:
            c["pose"] = poses[0]
        else:
            c["poses"] = list(poses)
    c.update(transform)
    return c


def vec(file, origin="center"):
    return {"svg": f"art/care/{file}", "origin": origin}


# ---- horses ------------------------------------------------------------------------------------

NECK = (55, -135)  # where the head layer joins the body, from the horse's origin between its feet
BODY_POSES = 60
# Feeding states by label, with the horse pose they start on.
FEEDING = {1: 3, 2: 5, 3: 7, 4: 9, 5: 11, 6: 13, 7: 15, 8: 17}
WATER = 4
# Sound tick / award tick per horse and feeding state.
TIMINGS = {
    1: {1: (10, 59), 2: (10, 59), 3: (11, 59), 4: (11, 59), 5: (11, 59), 6: (10, 59), 7: (10, 59), 8: (10, 59)},
    2: {1: (19, 99), 2: (20, 99), 3: (19, 99), 4: (19, 99), 5: (19, 99), 6: (19, 99), 7: (19, 99), 8: (19, 99)},
    3: {1: (18, 69), 2: (18, 70), 3: (18, 67), 4: (18, 64), 8: (19, 71)},
    4: {1: (16, 64), 2: (15, 65), 3: (14, 70), 4: (15, 63), 5: (15, 69), 6: (14, 69), 7: (15, 69), 8: (14, 64)},
}
# What each feeding state serves, by the picture of the item.
FEED_ART = {1: "VecCareCarrot", 2: "VecCareApple", 3: "VecCareHay", 4: "VecCareBucket",
            5: "VecCareOats", 6: "VecCarePear", 7: "VecCareSugar", 8: "VecCareCorn"}
WASH_STEPS = ["Shampoo", "Sponge", "Shower", "Towel"]
WASH_POSES = [19, 21, 23, 25]
BODY_CENTRE = (-4, -112)


def head_parts(n, frames, first, last, blink=None, happy=None):
    """The head layer (head and eyes) over [first, last], moving by `frames`; the eyes blink on
    the `blink` range and stay shut (a happy munch) on the `happy` range."""
    parts = [{"symbol": f"VecHorse{n}Head", "name": "head", "poses": [first, last], "keys": keys_for(frames, first, last)}]
    shut = [r for r in (blink, happy) if r]
    open_from = first
    for lo, hi in sorted(shut):
        if lo > open_from:
            parts.append({"symbol": "VecHorseEyeOpen", "name": "eyes", "poses": [open_from, lo - 1], "keys": keys_for(frames, open_from, lo - 1)})
        parts.append({"symbol": "VecHorseEyeShut", "name": "eyes", "poses": [lo, hi], "keys": keys_for(frames, lo, hi)})
        open_from = hi + 1
    if open_from <= last:
        parts.append({"symbol": "VecHorseEyeOpen", "name": "eyes", "poses": [open_from, last], "keys": keys_for(frames, open_from, last)})
    return parts


def breathing(first=1, last=BODY_POSES):
    mid = (first + last) // 2
    return [(first, {"scaleX": 1, "scaleY": 1}), (mid, {"scaleX": 1.012, "scaleY": 1.035}), (last, {"scaleX": 1, "scaleY": 1})]


def horse_symbols(n):
    s = {}
    nod = [(1, {"x": NECK[0], "y": NECK[1], "rotation": 0}),
           (30, {"x": NECK[0], "y": NECK[1] - 3, "rotation": -4}),
           (60, {"x": NECK[0], "y": NECK[1], "rotation": 0})]
    s[f"McHorse{n}Body"] = {
        "note": f"Horse {n} ({COATS[n]['name']}) standing: breathes, nods a little and blinks; loops.",
        "poses": BODY_POSES,
        "children": [{"symbol": f"VecHorse{n}Body", "name": "body", "keys": keys_for(breathing(), 1, BODY_POSES)}]
        + head_parts(n, nod, 1, BODY_POSES, blink=(51, 54)),
    }
    s[f"McHorse{n}Torso"] = {
        "note": "The body without its head, for the feeding states, whose reactions hold the head.",
        "poses": BODY_POSES,
        "children": [{"symbol": f"VecHorse{n}Body", "name": "body", "keys": keys_for(breathing(), 1, BODY_POSES)}],
    }
    for k, (snd, award) in TIMINGS[n].items():
        s[f"McHorse{n}Food{k}"] = reaction(n, k, snd, award)
    for i, step in enumerate(WASH_STEPS):
        s[f"McHorse{n}{step}"] = washing(i)

    children = [place("McDropMarker", "hit", y=2)]
    # The body animation: whole in idle and washing states, headless while a reaction eats.
    ranges = [(1, 2, "Body")]
    for k, pose in FEEDING.items():
        ranges.append((pose, pose + 1, "Torso" if k in TIMINGS[n] else "Body"))
    ranges.append((19, 25, "Body"))
    merged = []
    for lo, hi, kind in ranges:
        if merged and merged[-1][2] == kind and merged[-1][1] + 1 == lo:
            merged[-1] = (merged[-1][0], hi, kind)
        else:
            merged.append((lo, hi, kind))
    for lo, hi, kind in merged:
        children.append(place(f"McHorse{n}{kind}", "horse", (lo, hi)))
    for k, pose in FEEDING.items():
        if k in TIMINGS[n]:
            children.append(place(f"McHorse{n}Food{k}", "eat", (pose, pose + 1)))
    for step, pose in zip(WASH_STEPS, WASH_POSES):
        children.append(place(f"McHorse{n}{step}", "animMc", (pose, min(pose + 1, 25))))
    children.append(place("McScrubZone", "h_hit"))
    labels = {"stand": 1}
    labels.update({f"food{k}": pose for k, pose in FEEDING.items()})
    labels.update({"shampooremove": 21, "bubblesremove": 23, "waterremove": 25})
    s[f"McHorse{n}"] = {
        "note": f"Horse {n}, {COATS[n]['name']}: idle, eight feeding states, four washing states.",
        "poses": 25,
        "labels": labels,
        "graphics": [{"ellipse": [-130, -14, 280, 28], "fill": "#5A3A22", "fillAlpha": 0.18}],
        "children": children,
    }
    return s


def reaction(n, k, snd, award):
    """Lowers the head to the served item, munches (or drinks) from the sound tick, lifts the head
    happily before the award tick, and rests one pose after it."""
    last = award + 1
    down = max(2, snd - 2)
    up_from = award - 14
    base = {"x": NECK[0], "y": NECK[1]}
    frames = [(1, {**base, "rotation": 0}), (down, {**base, "rotation": 75})]
    p, low = down + 5, True
    while p < up_from:
        frames.append((p, {**base, "rotation": 68 if low else 75, "y": NECK[1] + (3 if low else 0)}))
        p, low = p + 5, not low
    frames += [(up_from, {**base, "rotation": 75}), (award - 3, {**base, "rotation": 0}), (last, {**base, "rotation": 0})]
    children = []
    item = {"symbol": FEED_ART[k], "name": "food"}
    if k == WATER:
        item["keys"] = [{"pose": 1, "x": 160, "y": -30, "scale": 0.55}]
    else:
        item["keys"] = [{"pose": 1, "x": 160, "y": -26, "scale": 0.5, "tween": True},
                        {"pose": snd, "x": 160, "y": -26, "scale": 0.5, "tween": True},
                        {"pose": up_from, "x": 160, "y": -18, "scale": 0.16},
                        {"pose": up_from + 1, "x": 160, "y": -18, "scale": 0.16, "alpha": 0}]
    children.append(item)
    bits = "VecCareDrops" if k == WATER else "VecCareCrumbs"
    scale = 0.25 if k == WATER else 1
    children.append({"symbol": bits, "name": "crumbs", "poses": [snd, up_from],
                     "keys": keys_for([(snd, {"x": 150, "y": -70, "scale": scale}),
                                       (up_from, {"x": 150, "y": -60, "scale": scale, "alpha": 0.4})], snd, up_from)})
    children += head_parts(n, frames, 1, last, happy=(snd, up_from))
    children.append({"symbol": "VecCareHeart", "name": "heart", "poses": [up_from, last],
                     "keys": keys_for([(up_from, {"x": 120, "y": -250, "scale": 0.4}),
                                       (last, {"x": 130, "y": -300, "scale": 0.9, "alpha": 0.5})], up_from, last)})
    what = "drinks" if k == WATER else "eats"
    return {"note": f"Horse {n} {what} (feeding state {k}); sound at {snd}, award at {award}.",
            "poses": last, "children": children}


def washing(step):
    """25 poses of one washing step: what the last step left on the coat fades while this step's
    look grows, one pose per rub."""
    x, y = BODY_CENTRE
    # Solid from the first rub and growing, rather than a see-through film that looks grubby on
    # a dark coat; what fades shrinks first and only turns see-through at the very end.
    grow = lambda sym, name, **end: {"symbol": sym, "name": name, "keys": [
        {"pose": 1, "x": x, "y": y, "scale": 0.2, "alpha": 0, "tween": True},
        {"pose": 2, "x": x, "y": y, "scale": 0.25, "alpha": 1, "tween": True},
        {"pose": 25, "x": x + end.get("dx", 0), "y": y + end.get("dy", 0), "scale": end.get("scale", 1), "alpha": 1}]}
    fade = lambda sym, name, **end: {"symbol": sym, "name": name, "keys": [
        {"pose": 1, "x": x, "y": y, "scale": 1, "alpha": 1, "tween": True},
        {"pose": 20, "x": x, "y": y + end.get("dy", 0) * 0.8, "scale": end.get("scale", 0.45), "alpha": 1, "tween": True},
        {"pose": 25, "x": x, "y": y + end.get("dy", 0), "scale": end.get("scale", 0.45) * 0.7, "alpha": 0}]}
    if step == 0:
        parts = [grow("VecCareLather", "lather")]
        note = "Shampoo: lather grows over the coat."
    elif step == 1:
        parts = [fade("VecCareLather", "lather"), grow("VecCareBubbles", "bubbles", dy=-10)]
        note = "Sponge: the lather is sponged into bubbles."
    elif step == 2:
        parts = [fade("VecCareBubbles", "bubbles", dy=-60, scale=0.8), grow("VecCareDrops", "drops", dy=4)]
        note = "Shower: the bubbles float away and water drops run down."
    else:
        parts = [fade("VecCareDrops", "drops", dy=20, scale=0.6), grow("VecCareSparkles", "sparkles", dy=-20, scale=1.1)]
        note = "Towel: the drops dry up and the coat shines."
    return {"note": note, "poses": 25, "children": parts}


def horses():
    s = {"note": "The four horses of the care levels, their feeding reactions and washing progress."}
    for n in COATS:
        s.update(horse_symbols(n))
        s[f"VecHorse{n}Body"] = vec(f"horse{n}_body.svg", [150, 205])
        s[f"VecHorse{n}Head"] = vec(f"horse{n}_head.svg", [40, 160])
    s["VecHorseEyeOpen"] = vec("horse_eye_open.svg", [40, 160])
    s["VecHorseEyeShut"] = vec("horse_eye_shut.svg", [40, 160])
    s["McDropMarker"] = {"note": "The glow at the feet of a horse that can take an item.",
                         "graphics": [{"ellipse": [-125, -18, 260, 36], "fill": HONEY, "fillAlpha": 0.45,
                                       "line": {"width": 4, "color": "#FFE7A8", "alpha": 0.9}}]}
    s["McScrubZone"] = {"note": "Where rubbing with a tool counts: the barrel and neck, not drawn.",
                        "graphics": [{"roundRect": [-110, -175, 260, 130, 50], "fill": "#FFFFFF", "fillAlpha": 0}]}
    for name, file in [("Lather", "lather"), ("Bubbles", "bubbles"), ("Drops", "drops"), ("Sparkles", "sparkles"),
                       ("Heart", "heart"), ("Crumbs", "crumbs")]:
        s[f"VecCare{name}"] = vec(f"{file}.svg")
    return s


# ---- bubbles, countdown, points, end animations, lives ------------------------------------------

ITEM_ART = {"carrot": "VecCareCarrot", "apple": "VecCareApple", "hay": "VecCareHay", "water": "VecCareBucket",
            "oats": "VecCareOats", "pear": "VecCarePear", "sugar": "VecCareSugar", "corn": "VecCareCorn",
            "shampoo": "VecCareShampoo", "sponge": "VecCareSponge", "shower": "VecCareShower", "towel": "VecCareTowel"}
WASH = ["shampoo", "sponge", "shower", "towel"]
LEVELS = {
    1: dict(horses=[1, 3], requests=["carrot", "apple", "hay", "water"], lives=3, end=15),
    2: dict(horses=[1, 2, 4], requests=["oats", "pear", "sugar", "water"], lives=3, end=16),
    3: dict(horses=[1, 2, 3, 4], requests=["carrot", "apple", "hay", "water"] + WASH, lives=10, end=16),
    4: dict(horses=[1, 2, 3, 4], requests=["carrot", "apple", "hay", "water", "corn"] + WASH, lives=10, end=16),
}


def bubble(level, horse):
    cfg = LEVELS[level]
    reqs = cfg["requests"]
    states = len(reqs)
    end, reast = states + 1, states + 2
    labels = {"end": end, "reast": reast}
    if "shampoo" in reqs:
        first = reqs.index("shampoo") + 1
        labels.update({"sponge": first + 1, "shower": first + 2, "towel": first + 3})
    children = [place("VecCareBubble", "bg", (1, states), y=-6)]
    icons = []
    for r in reqs:
        icons.append(ITEM_ART[r])
    children.append({"sequence": icons, "from": 1, "name": "icon", "y": -30, "scale": 0.65})
    washing = [i + 1 for i, r in enumerate(reqs) if r in WASH]
    if washing:
        children.append({"symbol": "McWashBadge", "name": "washBadge", "poses": [washing[0], washing[-1]], "x": -48, "y": -48})
    children.append({"sequence": [f"McLife{horse}"] * states, "from": 1, "name": "life", "y": 20})
    children.append({"sequence": ["McScores"] * states, "from": 1, "name": "scores", "x": 52, "y": -52})
    children.append(place(f"McEnd{level}", "end", (end, end), y=-6))
    return {"note": f"Request bubble of horse {horse} in level {level}: " + ", ".join(f"{i + 1} {r}" for i, r in enumerate(reqs)) + ".",
            "poses": reast, "labels": labels, "children": children}


def bubbles():
    s = {"note": "Request bubbles with their countdown, points marker, end animation; lives meters."}
    for level, cfg in LEVELS.items():
        for h in cfg["horses"]:
            s[f"McLevel{level}Bubble{h}"] = bubble(level, h)
    for h in COATS:
        s[f"McLife{h}"] = {
            "note": f"Countdown of horse {h}'s request: the bar empties over 500 poses, turning honey, then coral.",
            "poses": 500,
            "graphics": [{"roundRect": [-60, -11, 120, 22, 11], "fill": CREAM, "line": {"width": 4, "color": OUTLINE}},
                         {"circle": [-60, 0, 12], "fill": COATS[h]["coat"], "line": {"width": 4, "color": OUTLINE}}],
            "children": [{"symbol": "McLifeBar", "name": "bar", "keys": [
                {"pose": 1, "x": -46, "tween": True},
                {"pose": 250, "x": -46, "scaleX": 0.5, "tween": True, "tint": {"color": HONEY, "amount": 1}},
                {"pose": 400, "x": -46, "scaleX": 0.2, "tween": True, "tint": {"color": CORAL, "amount": 1}},
                {"pose": 500, "x": -46, "scaleX": 0.02, "alpha": 0, "tint": {"color": CORAL, "amount": 1}}]}],
        }
    s["McLifeBar"] = {"graphics": [{"roundRect": [0, -6, 100, 12, 6], "fill": "#7FC26B"}]}
    s["McWashBadge"] = {"note": "Marks the wash requests.",
                        "children": [place("VecCareBubbles", "suds", scale=0.22)]}
    s["McScores"] = {
        "note": "Points marker: 1 nothing, 2 a coin and +20, 3 a coin and +30.",
        "poses": 3,
        "children": [place("McCoin", "coin", (2, 2)), place("VecCarePlus20", "points", (2, 2), x=0, y=-34),
                     place("McCoin", "coin", (3, 3)), place("VecCarePlus30", "points", (3, 3), x=0, y=-34)],
    }
    s["McCoin"] = {"note": "A spinning coin; loops.", "poses": 16, "children": [
        {"symbol": "VecCareCoin", "name": "face", "keys": [
            {"pose": 1, "y": 0, "tween": True}, {"pose": 8, "scaleX": 0.12, "y": -6, "tween": True}, {"pose": 16, "y": 0}]}]}
    for level, cfg in LEVELS.items():
        last = cfg["end"]
        stars = []
        for i in range(6):
            a = math.radians(i * 60 - 90)
            stars.append({"symbol": "VecCareStar", "name": f"star{i + 1}", "keys": [
                {"pose": 1, "x": round(20 * math.cos(a), 1), "y": round(20 * math.sin(a), 1), "scale": 0.5, "tween": True},
                {"pose": last, "x": round(90 * math.cos(a), 1), "y": round(80 * math.sin(a), 1), "scale": 1, "rotation": 90, "alpha": 0}]})
        s[f"McEnd{level}"] = {
            "note": f"End of a request in level {level}: the bubble pops into stars over {last} poses.",
            "poses": last,
            "children": [{"symbol": "VecCareBubble", "name": "pop", "poses": [1, 5], "keys": [
                {"pose": 1, "scale": 1, "tween": True}, {"pose": 5, "scale": 1.25, "alpha": 0}]}]
            + stars + [{"symbol": "McEndAnim", "name": "anim", "keys": [
                {"pose": 1, "scale": 0.4, "tween": True}, {"pose": last - 4, "scale": 1, "tween": True},
                {"pose": last, "scale": 0.2, "alpha": 0}]}],
        }
    s["McEndAnim"] = {"note": "A twinkling star at the heart of the pop; loops.", "poses": 12, "children": [
        {"symbol": "VecCareStar", "name": "twinkle", "keys": [
            {"pose": 1, "rotation": 0, "scale": 1.2, "tween": True}, {"pose": 6, "rotation": 36, "scale": 1.5, "tween": True},
            {"pose": 12, "rotation": 72, "scale": 1.2}]}]}
    for level, cfg in LEVELS.items():
        s[f"McLives{level}"] = lives(level, cfg["lives"])
    for name, file in [("Bubble", "bubble"), ("Coin", "coin"), ("Plus20", "plus20"), ("Plus30", "plus30"), ("Star", "star"),
                       ("HeartEmpty", "heart_empty"), ("HeartBroken", "heart_broken")]:
        s[f"VecCare{name}"] = vec(f"{file}.svg")
    return s


def lives(level, n):
    """Pose p shows n - p + 1 hearts; after the last loss the last heart breaks and fades."""
    scale = 0.8 if n == 3 else 0.55
    step = 50 if n == 3 else 34
    width = step * n + 24
    children = []
    for i in range(1, n + 1):
        x = -width / 2 + 12 + step * (i - 0.5)
        full_to = n - i + 1
        children.append(place("VecCareHeart", f"heart{i}", (1, full_to), x=x, scale=scale))
        if i == 1:
            children.append(place("VecCareHeartBroken", f"heart{i}", (n + 1, n + 1), x=x, scale=scale * 1.1))
            children.append(place("VecCareHeartBroken", f"heart{i}", (n + 2, n + 2), x=x, y=6, scale=scale, alpha=0.5))
            children.append(place("VecCareHeartEmpty", f"heart{i}", (n + 3, n + 3), x=x, scale=scale))
        else:
            children.append(place("VecCareHeartEmpty", f"heart{i}", (full_to + 1, n + 3), x=x, scale=scale))
    return {"note": f"Lives meter of level {level}: {n} hearts; one lost per pose, the check after the last breaks.",
            "poses": n + 3,
            "graphics": [{"roundRect": [-width / 2, -28, width, 56, 28], "fill": CREAM, "line": {"width": 5, "color": OUTLINE}}],
            "children": children}


# ---- the hand, props, bin, pause ---------------------------------------------------------------

# Half the side of the hand's grab zone; the props stand further apart than twice this.
GRAB = 10
HAND_ITEMS = ["carrot", "apple", "hay", "water", "oats", "pear", "sugar", "corn"] + WASH  # poses 2..13


def props():
    s = {"note": "The hand, the props, the bin and the pause control of the care levels."}
    s["McHand"] = {
        "note": "The hand: 1 empty; 2-13 holding carrot, apple, hay, water, oats, pear, sugar, corn, shampoo, "
                "sponge, shower, towel; 14 and 15 empty; 16-38 pinching a dress-up piece.",
        "poses": 38,
        "children": [place("VecHandOpen", "palm", (1, 1)),
                     place("VecHandBack", "palm", (2, 13)),
                     {"sequence": [ITEM_ART[i] for i in HAND_ITEMS], "from": 2, "name": "item", "y": -30, "scale": 0.8},
                     place("VecHandFront", "grip", (2, 13)),
                     place("VecHandOpen", "palm", (14, 15)),
                     place("VecHandPinch", "palm", (16, 38)),
                     place("McHandHit", "hitMc", x=-2, y=-44),
                     place("McHandGrab", "grabMc")],
    }
    s["McHandHit"] = {"note": "The fingertip zone, not drawn.",
                      "graphics": [{"circle": [0, 0, 10], "fill": "#FFFFFF", "fillAlpha": 0}]}
    s["McHandGrab"] = {"note": "The zone under the pointer that takes and lets go of props in the care levels, not drawn. "
                                "Small, so that a press near a prop's edge never reaches its neighbour.",
                       "graphics": [{"rect": [-GRAB, -GRAB, 2 * GRAB, 2 * GRAB], "fill": "#FFFFFF", "fillAlpha": 0}]}
    shelf_shadow = [{"ellipse": [-44, 36, 88, 16], "fill": "#5A3A22", "fillAlpha": 0.25}]
    for i, r in enumerate(["carrot", "apple", "hay", "water", "corn"], 1):
        s[f"McFood{i}"] = {"note": f"Prop: {r}.", "graphics": shelf_shadow, "children": [place(ITEM_ART[r], "art")]}
    for i, r in enumerate(["oats", "pear", "sugar"], 1):
        s[f"McLevel2Food{i}"] = {"note": f"Prop of level 2: {r}.", "graphics": shelf_shadow, "children": [place(ITEM_ART[r], "art")]}
    for i, r in enumerate(WASH, 1):
        s[f"McItem{i}"] = {"note": f"Washing tool: {r}.", "graphics": shelf_shadow, "children": [place(ITEM_ART[r], "art")]}
    # The bin rests on pose 1; poses 2-13 nod it under a warm glow, the hint that a tool held in
    # the hand leaves it only here.
    nod = [(1, {"rotation": 0, "scale": 1}), (2, {"rotation": 0, "scale": 1}), (4, {"rotation": -9, "scale": 1.1}), (6, {"rotation": 8, "scale": 1.1}),
           (8, {"rotation": -6, "scale": 1.06}), (10, {"rotation": 4, "scale": 1.04}), (13, {"rotation": 0, "scale": 1})]
    s["McBin"] = {"note": "The bin: 1 at rest; 2-13 a nod under a glow, the way out for a tool that stays in the hand.",
                  "poses": 13,
                  "children": [place("McBinGlow", "glow", (2, 13)),
                               {"symbol": "VecCareBin", "name": "art", "keys": keys_for(nod, 1, 13)}]}
    s["McBinGlow"] = {"note": "The warm ring behind a nodding bin.",
                      "graphics": [{"circle": [0, 4, 82], "fill": HONEY, "fillAlpha": 0.35},
                                   {"circle": [0, 4, 68], "fill": HONEY, "fillAlpha": 0.45}]}
    s["McPause"] = {
        "note": "1 the pause button; 2 the paused panel with the resume button. Placed at the screen's origin; "
                "the button sits beside the score, clear of the sound toggles in the top right corner.",
        "poses": 2,
        "children": [place("McPauseButton", "pause_btn", (1, 1), x=290, y=52),
                     place("VecCarePausePanel", "panel", (2, 2), x=640, y=360),
                     place("McResumeButton", "p_Btn", (2, 2), x=640, y=380)],
    }
    s["McPauseButton"] = {"children": [place("VecCarePauseButton", "art")]}
    s["McResumeButton"] = {"children": [place("VecCareResumeButton", "art")]}
    for name, file in [("Carrot", "carrot"), ("Apple", "apple"), ("Hay", "hay"), ("Bucket", "bucket"), ("Oats", "oats"),
                       ("Pear", "pear"), ("Sugar", "sugar"), ("Corn", "corn"), ("Shampoo", "shampoo"), ("Sponge", "sponge"),
                       ("Shower", "shower"), ("Towel", "towel"), ("Bin", "bin"), ("PauseButton", "pause_button"),
                       ("ResumeButton", "resume_button"), ("PausePanel", "pause_panel"), ("ScorePanel", "score_panel"),
                       ("Stable", "stable")]:
        s[f"VecCare{name}"] = vec(f"{file}.svg", [0, 0] if name == "Stable" else "center")
    for name, file in [("Open", "hand_open"), ("Back", "hand_back"), ("Front", "hand_front"), ("Pinch", "hand_pinch")]:
        s[f"VecHand{name}"] = vec(f"{file}.svg")
    return s


# ---- the level screens -------------------------------------------------------------------------

HORSE_X = {1: {1: 400, 3: 880}, 2: {1: 300, 2: 640, 4: 980}, 3: {1: 170, 2: 480, 3: 790, 4: 1100}}
HORSE_X[4] = HORSE_X[3]
HORSE_Y = 610
HORSE_SCALE = 0.8
SHELF_Y = 704
PROP_SCALE_CROWDED = 0.9


def level(n):
    cfg = LEVELS[n]
    children = [place("VecCareStable", "bg")]
    for h in cfg["horses"]:
        children.append(place(f"McHorse{h}", f"horse{h}", x=HORSE_X[n][h], y=HORSE_Y, scale=HORSE_SCALE))
    for h in cfg["horses"]:
        children.append(place(f"McLevel{n}Bubble{h}", f"pop{h}", x=HORSE_X[n][h] + 40, y=290))
    if n == 2:
        props_ = [("McLevel2Food1", "food1"), ("McLevel2Food2", "food2"), ("McLevel2Food3", "food3"), ("McFood4", "food4")]
    else:
        props_ = [(f"McFood{i}", f"food{i}") for i in range(1, 5)]
        if n == 4:
            props_.append(("McFood5", "food5"))
        if n >= 3:
            props_ += [(f"McItem{i}", f"item{i}") for i in range(1, 5)]
    # A crowded shelf shows its props a little smaller; every gap between two props' boxes stays
    # wider than the hand's grab zone, so a press on a prop's edge takes that prop.
    crowded = len(props_) > 5
    step = 122 if crowded else 150
    x0 = 66 if crowded else 300
    for i, (cls, name) in enumerate(props_):
        extra = {"scale": PROP_SCALE_CROWDED} if crowded else {}
        children.append(place(cls, name, x=x0 + step * i, y=SHELF_Y, **extra))
    children.append(place("McBin", "dustbinMc", x=1200, y=690))
    children.append(place("VecCareScorePanel", "scorePanel", x=130, y=50))
    children.append({"text": {"text": "0", "size": 38, "bold": True, "color": OUTLINE, "align": "center", "width": 130, "height": 52},
                     "name": "score_txt", "x": 80, "y": 20})
    children.append(place(f"McLives{n}", "lives", x=640, y=50))
    children.append(place("McPause", "pauseMc"))
    children.append(place("McMoreBtn", "moreBtn", x=905, y=48))
    children.append(place("McHand", "mousepointer", x=1180, y=520))
    children.append(place("McWhite", "whiteMc", depth=100))
    return {"note": f"Play screen of level {n}: horses {', '.join(map(str, cfg['horses']))} with their bubbles, "
                    "props on the shelf, bin, score, lives, pause, more games, the hand and the white entrance.",
            "children": children}


def levels():
    s = {"note": "The play screens of the care levels."}
    for n in LEVELS:
        s[f"McLevel{n}"] = level(n)
    return s


def write(name, symbols):
    """One class a block, one placement, shape or key a line: readable in review and diffs."""
    one = lambda v: json.dumps(v, separators=(", ", ": "))
    blocks = []
    for cls, sym in symbols.items():
        if cls == "note":
            blocks.append(f'  "note": {one(sym)}')
            continue
        fields = []
        for k, v in sym.items():
            if isinstance(v, list) and v and isinstance(v[0], dict):
                fields.append(f'    "{k}": [\n' + ",\n".join("      " + one(e) for e in v) + "\n    ]")
            else:
                fields.append(f'    "{k}": {one(v)}')
        blocks.append(f'  "{cls}": {{\n' + ",\n".join(fields) + "\n  }")
    (LIBRARY / name).write_text("{\n" + ",\n\n".join(blocks) + "\n}\n")


def main():
    for n, c in COATS.items():
        (ART / f"horse{n}_body.svg").write_text(body_svg(c))
        (ART / f"horse{n}_head.svg").write_text(head_svg(c))
    write("care-horses.json", horses())
    write("care-bubbles.json", bubbles())
    write("care-props.json", props())
    write("care-levels.json", levels())


if __name__ == "__main__":
    main()
