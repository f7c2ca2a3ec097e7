"""The recipe types: "SlimScene3" to "SlimScene7", built on the frame they share."""
import json

from parts import *

# Where the stretch scene's perspective camera sees the recipes' backdrop as their flat camera does.
STRETCH_BACKDROP_Z = 6
STRETCH_BACKDROP_SCALE = 1.1
STRETCH_BACKDROP_Y = -0.4


def resources():
    for name, sprite_name, order, scale in [("RecipeSlimePiece", "recipes/slime_lump_2", 24, 0.32),
                                            ("RecipeBlob", "recipes/drop_2", 25, 0.3),
                                            ("RecipeFingerPrint", "recipes/finger_one_2", 67, 1.0)]:
        data = {"name": name, "transform": {"scale": scale},
                "components": [sprite(sprite_name, order, color=[1, 1, 1, 0.2] if name != "RecipeSlimePiece" else None)]}
        write_template(name, data)


def menu_home_template():
    """A Home that is always there, so the scene can be left before its end buttons come: the
    shared one, in the screen's top left corner on every shape."""
    return {"template": "UICanvas", "children": [{"name": "MenuHome", "template": "HomeButton"}]}


def menu_home():
    return {"template": "RecipeMenuHome", "set": {"MenuHome/Button.onClick.0.target": "@ctrl"}}


def bar_template():
    return canvas([progress_bar(id_=None)])


def bar():
    return {"template": "RecipeBar"}


def end_buttons_template():
    """Restart, Home, Rate and Back wait off screen until the end; Next beside the restart only
    where the recipe leads on."""
    # Every touch area is about 1.5 units across, a finger on a 4:3 tablet.
    def btn(name, at, sprite_name, op, edge, gap=None, scale=0.8, touch=1.85, children=None):
        return obj(name, at, [sprite(sprite_name, 40), box(touch, touch), button(None, op), park(edge, gap=gap)],
                   scale=scale, children=children)
    # Home, Rate and Back wait in a row beyond the edge: their gaps keep the row's order.
    data = obj("EndBtns", children=[
        btn("RestBtn", "$restAt", "recipes/button_restart", "$restOp", "$restEdge", scale=1.2, touch=1.25, children=[
            obj("NextBtn", (1.3, 0), [sprite("button_next", 40), box(2.06, 2.06), button(None, "$nextOp")],
                scale=0.6, active="$next")]),
        btn("Home", "$homeAt", "button_home", "Home", "$endEdge", "$homeGap"),
        btn("Rate", "$rateAt", "button_rate", "Rate", "$endEdge", "$rateGap"),
        btn("Back", "$backAt", "button_back", "Back", "$endEdge", "$backGap")])
    data["params"] = {"restOp": "RestBtn", "next": False, "nextOp": "Home", "restAt": [-12, -2, 0],
                      "homeAt": [12.5, 0, 0], "rateAt": [11.3, 0, 0], "backAt": [10, 0, 0],
                      "restEdge": "Left", "endEdge": "Right", "homeGap": 2.6, "rateGap": 1.4, "backGap": 0.25}
    data = {"params": data.pop("params"), **data}
    return data


def glow_template():
    # Its touch area is finger-sized on a 4:3 tablet, a little larger than its picture.
    data = obj("GlowSlot", children=[obj("GlowBtn", "$at", [sprite("recipes/button_glow", 40), box(1.48, 1.48),
                                                          button(None, "$op"), park(exit_edge="Left")])])
    return {"params": {"op": "GlowBtn", "at": [1.7, 0, 0]}, **data}


def end_buttons(row=(0.75, 1.0), glow_slot=(-3.2, 2.8), glow_at=None, rest_at=None, rest_op="RestBtn",
                glow_op="GlowBtn", starts=None, next_op=None, edges=None):
    ends = {"template": "RecipeEndButtons", "params": {"restOp": rest_op}, "transform": {"position": [row[0], row[1], 0]},
            "set": {f"{p}/SpriteButton.call.target": "@ctrl" for p in ("RestBtn", "Home", "Rate", "Back")}}
    ends["set"]["RestBtn/NextBtn/SpriteButton.call.target"] = "@ctrl"
    if next_op:
        ends["params"].update({"next": True, "nextOp": next_op})
    if rest_at:
        ends["params"]["restAt"] = [rest_at[0], rest_at[1], 0]
    for b, at in (starts or {}).items():
        ends["params"][b + "At"] = [at[0], at[1], 0]
    if edges:
        rest_edge, end_edge = edges
        ends["params"].update({"restEdge": rest_edge, "endEdge": end_edge, "homeGap": 0.25, "rateGap": 0.25,
                               "backGap": 0.25})
    glow = {"template": "RecipeGlowButton", "params": {"op": glow_op},
            "transform": {"position": [glow_slot[0], glow_slot[1], 0]},
            "set": {"GlowBtn/SpriteButton.call.target": "@ctrl"}}
    if glow_at:
        glow["params"]["at"] = [glow_at[0], glow_at[1], 0]
    return [ends, glow]


def bowl_template():
    """The bowl with the slime in it, the hint, the landing place and the burst's parent."""
    data = {"params": {"slime": "recipes/slime_lump_2"}, "objects": [
        obj("Bowl", (1.5, 1.6), [sprite("recipes/bowl", 10), box(4.2, 2.4), button(None, "BowlClick"),
                                 park(exit_edge="Left")], scale=1.05,
            children=[obj("MBMix2", (0, 0.75, 0.0), [sprite("$slime", 9), {"type": "JellyWobble"}], scale=0.75)]),
        obj("HandHint", (3.2, -0.4), [sprite("recipes/hand_point", 30), {"type": "TweenAnimation", "tweens": [
            {"id": "nudge", "kind": "punchScale", "punch": [0.15, 0.15, 0], "duration": 1, "vibrato": 2,
             "loops": -1}]}, park(exit_edge="Bottom")], scale=0.8),
        obj("Bottom", (0, -0.2)),
        obj("JelSet")]}
    return data


def bowl_frame(bowl_layer, hands):
    return [{"template": "RecipeBowl", "params": {"slime": bowl_layer}, "set": {"Bowl/SpriteButton.call.target": "@ctrl"}},
            *hands]


def hand(name, sprite_name, at, op, flip=False):
    comps = [sprite(sprite_name, 30, flipX=flip), box(1.8, 2.2), park("Bottom")]
    if op:
        comps.append(button("@ctrl", op))
    return obj(name, at, comps)


def slim_scene3():
    ctrl = obj("Screen3", id_="ctrl", comps=[{"type": "Screen3", "BowlColorLayer": per_colour("slime_lump"),
                                              "Bar": "Canvas/Bar", "ins": "RecipeSlimePiece"}])
    hands = [hand("Hand1", "recipes/hand_open", (2, -12.5), "Hand1Jegle"),
             hand("Hand2", "recipes/hand_open", (-2, -12.5), "Hand2Jegle", flip=True)]
    return [ctrl, camera(bloom=True), *backdrop(), *bowl_frame("recipes/slime_lump_2", hands), *end_buttons(),
            menu_home(), bar()]


def slim_scene4():
    ctrl = obj("Screen4", id_="ctrl", comps=[{
        "type": "Screen4", "BowlColorLayer": per_colour("slime_lump"), "ColorSpriteClick": per_colour("drop"),
        "FrontColorSpriteClick": per_colour("drop_front"), "clickIns": "RecipeBlob",
        "SlimeBigLayer": per_colour("slime_big"), "Bar": "Canvas/Bar", "ins": "RecipeSlimePiece"}])
    mix_hand = obj("Hand1", (0, -12.5), [sprite("recipes/hand_spoon", 30), box(1.8, 2.2),
                                          {"type": "Drag", "screenPoint": [0, 0, 10]}, park("Bottom")])
    # The big slime grows in as the hand mixes; the four areas on it take the touches.
    # Starts unseen and small enough that it turns opaque before it reaches full size.
    big = obj("MBMix3", (0, -1.1), [sprite("recipes/slime_big_2", 12, color=[1, 1, 1, 0])], scale=[0.1, 0.1, 1])
    areas = [obj(n, at, [box(w, h)]) for n, at, w, h in [("Box1", (-1.9, -0.6), 1.7, 1.3), ("Box2", (0, -0.1), 1.9, 1.2),
                                                        ("Box3", (1.9, -0.6), 1.7, 1.3), ("Box4", (0, -1.7), 3.6, 1.0)]]
    return [ctrl, camera(bloom=True), *backdrop(), big, *areas, obj("JelClickSet"),
            *bowl_frame("recipes/slime_lump_2", [mix_hand]),
            *end_buttons(row=(0.75, 1.2), glow_slot=(-3.2, 1.5), glow_at=(1.75, 1), rest_op="Rest"),
            obj("SlimePunch", comps=[audio("SlimePunch")]), obj("SlimeMixing", comps=[audio("SlimeMixing")]),
            menu_home(), bar()]


def pressing_hand(name, sprite_name, at):
    """A hand that presses down: its picture hangs below the point it presses, finger first."""
    return obj(name, at, children=[obj("Art", (0, 1.05), [sprite(sprite_name, 70)], rot=180)])


def slim_scene6():
    ctrl = obj("Screen6", id_="ctrl", comps=[{
        "type": "Screen6", "clickIns": "RecipeFingerPrint", "SingleFinger": per_colour("finger_one"),
        "MultiFinger": per_colour("finger_multi")}])
    images = obj("Images", comps=[{"type": "ImageCollection", "BaseImage": per_colour("slime_wide")}])
    slime = obj("MBMix1", (0, -1.3), [sprite("recipes/slime_wide_2", 12)], scale=[0.7, 0.7, 1],
                children=[obj("MBMix3", (0, 0, 0), [sprite("recipes/slime_shine", 13),
                                                    {"type": "JellyWobble", "enabled": False, "speed": 2, "heat": 3}])])
    areas = [obj("Box1", (1.4, -1.0), [box(2.8, 2.4)]), obj("Box2", (-1.4, -1.0), [box(2.8, 2.4)])]
    hands = [pressing_hand("Hand1", "recipes/hand_point", (-2.15, -1)),
             pressing_hand("Hand2", "recipes/hand_press", (2.15, -1))]
    ends = end_buttons(row=(4.6, 2.0), rest_at=(0, -13), rest_op="ResetItems", next_op="NextActivity",
                       starts={"home": (1.2, 9), "rate": (0, 9), "back": (-1.2, 9)}, edges=("Bottom", "Top"))
    return [ctrl, images, camera(bloom=True), *backdrop(), slime, *areas, obj("ClickSet"), *hands, ends[0],
            obj("SlimePunch", comps=[audio("SlimePunch")]), menu_home(), bar()]


def slim_scene7():
    ctrl = obj("Screen7", id_="ctrl", comps=[{"type": "Screen7", "Frist": per_colour("stage1"),
                                              "Second": per_colour("stage2"), "Third": per_colour("stage3")}])
    slime = obj("MBMix1", (1.0, -1.9), [sprite("recipes/stage1_2", 21)], scale=[0.4, 1, 1], children=[
        obj("MBMix2", (0, 0, 0), [sprite("recipes/slime_shine", 19, color=[1, 1, 1, 0.35])])])
    press = obj("PressSlot", (-0.5, 0), children=[obj("Hand", (1.5, 8), [sprite("recipes/press", 30), park("Top")])])
    hands = [obj("Hand1", (4.3, -1.6), [sprite("recipes/hand_open", 25)]),
             obj("Hand2", (-2.3, -1.6), [sprite("recipes/hand_open", 25, flipX=True)])]
    gauge = obj("Gauge", (-5.9, 1.4), [sprite("recipes/gauge", 26)], children=[
        obj("Needle", (0, -0.51), [sprite("recipes/needle", 27)], scale=0.62)])
    press_button = obj("PressBtn", (-5.9, -1.5), [sprite("recipes/button_press", 28), box(1.5, 1.5),
                                                 button("@ctrl", "Pressing", trigger="Press"),
                                                 button("@ctrl", "PressingUp", trigger="Release")])
    drops = obj("MBMix5", (1.0, 5.6), children=[
        obj(f"Drop{i}", (-2.2 + 0.4 * i, 0.3 * (i % 3)), [sprite(f"recipes/sprinkle_{i % 6}", 35, enabled=False),
                                                          {"type": "FallingScreen"}], rot=(i * 47) % 180)
        for i in range(12)])
    shaker = obj("Sprinkles", (7.2, -0.9), [sprite("recipes/sprinkles", 28), box(1.6, 2.2), button("@ctrl", "ShowSplash")])
    ends = end_buttons(row=(5.2, 1.2), rest_at=(0, -13), rest_op="ResetItems", next_op="NextActivity",
                       starts={"home": (-1.5, 9), "rate": (0, 9), "back": (1.5, 9)}, edges=("Bottom", "Top"))
    return [ctrl, camera(), *backdrop(), slime, press, *hands, gauge, press_button, drops, shaker, ends[0], menu_home()]


def slim_scene5():
    ctrl = obj("Screen5", id_="ctrl", comps=[{
        "type": "Screen5", "BowlColorLayer": per_colour("slime_lump"), "ColorSpriteClick": per_colour("slime_big"),
        "SlimeActive": "@animated", "m_SpriteMesh": "@animated", "Btns": ["@home", "@rate", "@back"]}])
    mix_hand = obj("Hand121", (0, -12.5), [sprite("recipes/hand_spoon", 30), box(1.8, 2.2),
                                            {"type": "Drag", "screenPoint": [0, 0, 10]}, park("Bottom")])
    still = obj("MBMix3", (0, -1.1), [sprite("recipes/slime_big_2", 12, color=[1, 1, 1, 0])], scale=[0.1, 0.1, 1])
    # The animated slime stands on its bottom edge, where the still one's bottom is.
    animated = obj("SlimeActive", (0, -2.7), [{"type": "SpriteMeshAnimation", "frames": per_colour("slime_big"),
                                               "size": [5.6, 3.2], "order": 12}], id_="animated")
    buttons = [obj(n, (x, 2.0), [sprite(s_, 40), box(1.75, 1.75), button("@ctrl", n)], id_=n.lower(), active=False,
                   scale=0.85) for n, x, s_ in (("Home", 1.6, "button_home"), ("Rate", 0, "button_rate"),
                                                ("Back", -1.6, "button_back"))]
    glow = end_buttons(glow_slot=(-6.0, 1.5), glow_op="GlowingBtn")[1]
    return [ctrl, camera(bloom=True), *backdrop(), still, animated, *bowl_frame("recipes/slime_lump_2", [mix_hand]),
            *buttons, glow, obj("SlimeMixing", comps=[audio("SlimeMixing")]),
            obj("StarParicle", (0, -1), [particles("#ffe14d", startSize=0.3, startSpeed=4, rateOverTime=0,
                                                    coneAngle=80, bursts=[{"time": 0, "count": 25}])]),
            menu_home()]


def stretch_backdrop():
    """The recipes' wall and counter, far behind the slime and facing the tilted camera, sized to
    fill its view as they fill the recipe scenes' and lowered so the slime rests on the counter."""
    return {"name": "Backdrop", "transform": {"position": [0, STRETCH_BACKDROP_Y, STRETCH_BACKDROP_Z],
                                              "rotation": [4, 0, 0], "scale": STRETCH_BACKDROP_SCALE},
            "children": [backdrop()[0]]}


def stretch_scene():
    """The stretch activity's scene with the recipe's colour and the recipes' Home and Back."""
    with open(os.path.join(ROOT, "assets", "scenes", "slime stretch.json")) as f:
        objects = json.load(f)["objects"]
    ids = ["@" + o["id"] for o in objects if o.get("name") in ("SlimeBase", "SlimeStrand", "SlimePiece")]
    for o in objects:
        if o.get("template") == "UICanvas":
            for c in o["children"]:
                op = "Home" if c.get("template") == "HomeButton" else "Back"
                c["set"] = {"Button.onClick": [{"target": "@recipe", "op": op}]}
    palette = next(c for o in objects for c in o.get("components", []) if c["type"] == "StretchController")["slimeMat"]
    camera_at = next(i for i, o in enumerate(objects) if o.get("template") == "MainCamera")
    objects.insert(camera_at + 1, stretch_backdrop())
    objects.append(obj("RecipeStretch", id_="recipe", comps=[{"type": "RecipeStretch", "parts": ids, "colours": palette}]))
    return objects


def main():
    resources()
    write_template("RecipeBackdrop", backdrop_template())
    write_template("RecipeEndButtons", end_buttons_template())
    write_template("RecipeGlowButton", glow_template())
    write_template("RecipeBowl", bowl_template())
    write_template("RecipeMenuHome", menu_home_template())
    write_template("RecipeBar", bar_template())
    write_scene("SlimScene3", slim_scene3())
    write_scene("SlimScene4", slim_scene4())
    write_scene("SlimScene5", slim_scene5())
    write_scene("SlimScene6", slim_scene6())
    write_scene("SlimScene7", slim_scene7())
    write_scene("SMScene10Stratch", stretch_scene())
    canonical()


if __name__ == "__main__":
    main()
