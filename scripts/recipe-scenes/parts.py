"""Building blocks of the recipe scenes: objects, sprites, buttons and the pieces the scenes share.

The scene files under assets/scenes/ are what the game loads; these helpers only write them.
"""
import json
import os
import subprocess

COLOURS = 12
ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


def obj(name, pos=None, comps=None, children=None, scale=None, rot=None, id_=None, active=None):
    o = {"name": name}
    if id_:
        o["id"] = id_
    if active is not None and active is not True:
        o["active"] = active
    t = {}
    if isinstance(pos, str):
        t["position"] = pos
    elif pos is not None:
        t["position"] = list(pos) if len(pos) == 3 else [pos[0], pos[1], 0]
    if rot is not None:
        t["rotation"] = [0, 0, rot]
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def sprite(name, order=0, color=None, **extra):
    c = {"type": "SpriteRenderer", "order": order}
    if name:
        c["sprite"] = name
    if color is not None:
        c["color"] = color
    c.update(extra)
    return c


def box(w, h):
    return {"type": "BoxCollider", "size": [w, h, 0.2]}


def call(target, op, arg=None):
    c = {"target": target, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def button(target, op, arg=None, trigger="Tap"):
    return {"type": "SpriteButton", "call": call(target, op, arg), "trigger": trigger}


def park(edge="None", exit_edge=None, gap=None):
    """Waits beyond a view edge of the main camera on any screen shape, and leaves past `exit_edge`."""
    c = {"type": "ViewEdgePark", "edge": edge}
    if exit_edge:
        c["exitEdge"] = exit_edge
    if gap is not None:
        c["gap"] = gap
    return c


def audio(clip, loop=False):
    return {"type": "AudioSource", "clip": clip, "playOnAwake": False, "loop": loop}


def particles(color="#ffffff", **extra):
    c = {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "startColor": color}
    c.update(extra)
    return c


def per_colour(prefix):
    return [f"recipes/{prefix}_{n}" for n in range(1, COLOURS + 1)]


def camera(bloom=False):
    """The shared main camera, looking straight at the 2D scene: ten units of height."""
    o = {"template": "MainCamera", "params": {"background": [1.0, 0.91, 0.95, 1]},
         "transform": {"position": [0, 0, -10], "rotation": [0, 0, 0]},
         "set": {"Camera.orthographic": True, "Camera.orthographicSize": 5}}
    if bloom:
        o["components"] = [{"type": "BloomEffect", "enabled": False, "threshold": 0.6, "intensity": 1.0},
                           {"type": "ValueLoops", "enabled": False}]
    return o


def backdrop():
    return [{"template": "RecipeBackdrop"}]


def backdrop_template():
    """The wall's bottom edge at -1 and the counter's top at -0.45, as the scenes are framed."""
    return {"objects": [obj("BgT", (0, 3.5), [sprite("recipes/backdrop_top", -20)]),
                        obj("BgB", (0, -4.45), [sprite("recipes/backdrop_bottom", -19)])]}


def hearts(names, pos=(0, -1.2)):
    return [obj(n, (pos[0], pos[1], -1), [particles("#ff7eb6", startSize=0.35, startSpeed=3, startLifetime=1.2,
                                                     gravityModifier=0.3, coneAngle=60, rateOverTime=0,
                                                     bursts=[{"time": 0, "count": 18}])]) for n in names]


def canvas(children):
    return obj("Canvas", comps=[{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
               children=children)


def rect(anchor, pivot, size, pos):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot,
            "sizeDelta": size, "anchoredPosition": pos}


def progress_bar(name="Bar", id_="bar", y=-40, active=True):
    """A bar at the top of the screen; its fill image is "InnerBar"."""
    return obj(name, id_=id_, active=active, comps=[rect([0.5, 1], [0.5, 1], [560, 54], [0, y]),
                                                    {"type": "Image", "sprite": "bar_frame", "raycastTarget": False}],
               children=[obj("InnerBar", comps=[rect([0.5, 0.5], [0.5, 0.5], [520, 30], [0, 0]),
                                                {"type": "Image", "color": "#ff6fae",
                                                 "imageType": "Filled", "fillMethod": "Horizontal",
                                                 "fillOrigin": "Left", "fillAmount": 0, "raycastTarget": False}])])


WRITTEN = []


def canonical():
    """Puts what was written into the scene files' one canonical form (needs the game built)."""
    subprocess.run([os.path.join(ROOT, "scripts", "fmt-scenes"), *WRITTEN], check=True)


def write_template(name, data):
    path = os.path.join(ROOT, "assets", "resources", name + ".json")
    WRITTEN.append(path)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_scene(name, objects):
    path = os.path.join(ROOT, "assets", "scenes", name + ".json")
    WRITTEN.append(path)
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


def write_animation(name, data):
    path = os.path.join(ROOT, "assets", "animations", name + ".json")
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
