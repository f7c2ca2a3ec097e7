"""The first recipe, "SlimScene1": glue, hand wash, shaving cream, colour, mixing."""
from parts import *

PALETTE_HEX = ["#ff73b3", "#59b8ff", "#8ceb4d", "#ffe64d", "#ff9940", "#9e6bf2", "#66f2c7", "#f24059", "#3373e6",
               "#fa9ee0", "#ffbf99", "#f0f0fa"]


def animations():
    write_animation("RecipeSprayIdle", {"clip": {"length": 1, "loop": True, "curves": [
        {"path": "", "property": "scale", "keys": [[0, [1, 1, 1]], [1, [1, 1, 1]]]}]}})
    write_animation("RecipeSprayPush", {"clip": {"length": 0.4, "loop": False, "curves": [
        {"path": "", "property": "scale", "keys": [[0, [1, 1, 1]], [0.15, [1.06, 0.9, 1]], [0.4, [1, 1, 1]]]}]}})
    write_animation("RecipeSpray", {"controller": {
        "parameters": [{"name": "Spray1", "type": "trigger"}],
        "states": [{"name": "Idle", "clip": "RecipeSprayIdle"}, {"name": "Spray", "clip": "RecipeSprayPush"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Spray", "conditions": [{"param": "Spray1"}]},
                        {"from": "Spray", "to": "Idle", "exitTime": 1}]}})
    write_animation("RecipeMixIdle", {"clip": {"length": 1, "loop": True, "curves": [
        {"path": "", "property": "rotation.z", "keys": [[0, 0], [1, 0]]}]}})
    write_animation("RecipeMixStroke", {"clip": {"length": 0.8, "loop": False, "curves": [
        {"path": "", "property": "rotation.z", "keys": [[0, 0], [0.2, 18], [0.4, 0], [0.6, -18], [0.8, 0]]},
        {"path": "", "property": "position", "keys": [[0, [0, 0, 0]], [0.2, [0.5, 0.1, 0]], [0.4, [0, 0, 0]],
                                                      [0.6, [-0.5, 0.1, 0]], [0.8, [0, 0, 0]]]}],
        "events": [{"time": 0.8, "op": "Complete"}]}})
    write_animation("RecipeMixHand", {"controller": {
        "parameters": [{"name": "Mix", "type": "bool"}],
        "states": [{"name": "Idle", "clip": "RecipeMixIdle"}, {"name": "Stroke", "clip": "RecipeMixStroke"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Stroke", "conditions": [{"param": "Mix", "is": True}]},
                        {"from": "Stroke", "to": "Idle", "conditions": [{"param": "Mix", "is": False}]}]}})


def colour_panel():
    buttons = []
    for i in range(COLOURS):
        n = i + 1
        x = -6.05 + i * 1.1
        buttons.append(obj(f"Colour{n}", (x, 0, 0), [sprite(f"recipes/color_bottle_{n}", 40), box(0.9, 1.6),
                                                     button("@ctrl", "colorBottleSelection", n)], scale=0.62))
    return obj("ColorPanel", (0, 3.45), [sprite("recipes/shelf", 38)],
               children=buttons, id_="panel", active=False)


def scene():
    ctrl = obj("SlimeScene2", id_="ctrl", comps=[{
        "type": "SlimeScene2", "LoadingScene": "@loading", "mixingBar": "@mixbar", "ColorPanel": "@panel",
        "ColorBotle": per_colour("color_bottle"), "ColorSplash": per_colour("splash"),
        "SemiFinalLayer": per_colour("slime_mixed"), "FinalLayer": per_colour("slime_done"),
        "ColorGradient": PALETTE_HEX[:9], "Mixanim": [f"recipes/mix_{k}" for k in range(9)]}])
    bowl_layers = [
        obj("BGlue", (0, -1.55), [sprite("recipes/glue_pool", 2)], scale=0),
        obj("BHWash", (0, -1.5), [sprite("recipes/handwash_pool", 3)], scale=0),
        obj("BSHCream", (0, -1.45), [sprite("recipes/foam", 4)], scale=[0, 0, 0]),
        obj("BSplash", (0, -1.45), [sprite("recipes/splash_2", 5)], scale=0),
        obj("MBMix", (0, -1.45), [sprite("recipes/mix_0", 6)], scale=0),
        obj("MBMix1", (0, -1.45), [sprite("recipes/slime_mixed_2", 7, color=[1, 1, 1, 0])]),
        obj("MBMix2", (0, -2.2), [sprite("recipes/slime_done_2", 8, color=[1, 1, 1, 0], maskInteraction="VisibleInsideMask")]),
        obj("MBMix11", (0, -1.45), [{"type": "SpriteMask", "sprite": "recipes/slime_done_2"}]),
    ]
    bowl = obj("BowlBack", (0, -8), [sprite("recipes/bowl", 1), {
        "type": "TweenAnimation", "tweens": [
            {"id": "in", "kind": "localMove", "to": [0, -2, 0], "duration": 0.8, "ease": "OutBack",
             "onComplete": {"object": "@ctrl", "op": "CallGlue"}},
            {"id": "bounce", "kind": "punchScale", "punch": [0.12, -0.1, 0], "duration": 0.5, "delay": 0.9,
             "onComplete": {"object": "@ctrl", "op": "CallGlue"}}]}], scale=1.35)
    glue_hand = obj("GlueHand", (10, 1.6), [sprite("recipes/glue_hand", 12), box(1.5, 2.5),
                                             button("@ctrl", "GlueHandClick"), park("Right", "Left"),
                                             {"type": "TweenAnimation", "tweens": [
                                                 {"id": "in", "kind": "localMove", "to": [1.6, 1.3, 0], "duration": 1,
                                                  "ease": "OutBack", "autoplay": False}]}],
                    rot=150, children=[obj("GlueParticle", (0, 1.3, -0.1), [particles(
                        "#ffffff", startSize=0.28, startSpeed=3.5, startLifetime=0.6, rateOverTime=40, duration=1.2,
                        coneAngle=6, gravityModifier=0.4, order=11)])])
    wash = obj("HWHand", (10, 0.14), [sprite("recipes/handwash_pump", 12), box(1.5, 2.6),
                                       button("@ctrl", "HandWashClick"), park("Right"),
                                       {"type": "Animator", "controller": "RecipeSpray"}], rot=35,
               children=[obj("HWPart", (-0.2, 1.2, -0.1), [particles(
                   "#9fdcff", startSize=0.3, startSpeed=3, startLifetime=0.7, rateOverTime=35, duration=1,
                   coneAngle=10, gravityModifier=0.5, order=11)], rot=90)])
    cream = obj("SHCream", (-10, 0.14), [sprite("recipes/shaving_can", 12), box(1.4, 2.6),
                                          button("@ctrl", "HandShaveClick", trigger="Press"),
                                          button("@ctrl", "HandShakeup", trigger="Release"), park("Left"),
                                          {"type": "Animator", "controller": "RecipeSpray"}], rot=-35,
                children=[obj("ShCreamParticle", (0.4, 1.3, -0.1), [particles(
                    "#ffffff", looping=True, startSize=0.4, startSpeed=2.5, startLifetime=0.8, rateOverTime=30,
                    coneAngle=15, gravityModifier=0.3, order=11)], rot=-100)])
    # The bottle waits beside the bowl, just outside the rectangle where a drag pours it.
    drops = [obj("ColorDropParticle", (1.1, 0.5, -0.1), [particles(
        "#ffffff", startSize=0.3, startSpeed=2.5, startLifetime=0.8, rateOverTime=40, duration=1.5, coneAngle=8,
        gravityModifier=0.6, order=11)], rot=180)]
    for n in range(10, COLOURS + 1):
        drops.append(obj(f"ColorDropParticle{n}", (1.1, 0.5, -0.1), [particles(
            PALETTE_HEX[n - 1], startSize=0.32, startSpeed=2.5, startLifetime=0.8, rateOverTime=40, duration=1.5,
            coneAngle=8, gravityModifier=0.6, order=11)], rot=180))
    bottle = obj("BottleSlot", (1.5, 1.0), children=[
        obj("BotleColor", (12, 0.5), [sprite("recipes/color_bottle_2", 13), box(1.3, 2.2),
                                      {"type": "Drag", "screenPoint": [0, 0, 10]}, park("Right")], id_="bottle"), *drops])
    mix_hand = obj("MHand1", (0, -9), [park("Bottom")], children=[
        obj("MHand", (0.3, 1.1, 0), [sprite("recipes/hand_spoon", 14), box(1.8, 2.2), button("@ctrl", "HandHit"),
                                     {"type": "Animator", "controller": "RecipeMixHand"},
                                     {"type": "AnimationComplete", "Receiver": "@ctrl", "MethodName": "HandsOff"}])])
    next_slot = obj("NextSlot", (4.4, 0.4), children=[
        obj("NextBtn", (2.19, -12, 0), [sprite("button_next", 30), box(1.2, 1.2), button("@ctrl", "NextScene"),
                                        park("Bottom")])])
    # The shared Home button, in the screen's top left corner on every shape (template of the recipe types).
    home = obj("Home", comps=[{"type": "home_script"}], id_="home")
    home_button = {"template": "RecipeMenuHome", "set": {"MenuHome/Button.onClick.0.target": "@home"}}
    loading = canvas([])
    loading["name"] = "LoadingScene"
    loading["id"] = "loading"
    loading["components"][0]["sortingOrder"] = 9
    loading["children"] = [obj("Veil", comps=[rect([0, 0], [0, 0], [0, 0], [0, 0]) | {"anchorMax": [1, 1]},
                                              {"type": "Image", "color": "#fde2f0"}])]
    ui = canvas([progress_bar("MixBar", "mixbar", active=True)])
    ui["children"][0]["children"][0]["components"].append({"type": "TweenAnimation", "tweens": [
        {"id": "fill", "kind": "fill", "to": 1, "duration": 9, "ease": "Linear"}]})
    return [ctrl, camera(), *backdrop(), bowl, *bowl_layers, glue_hand, wash, cream, colour_panel(), bottle,
            mix_hand, next_slot, home, home_button,
            obj("Glue", comps=[audio("Glue")]), obj("HandWash", comps=[audio("HandWash")]),
            obj("ShavingCream", comps=[audio("FoamSpray")]),
            obj("MixingTime", comps=[audio("MixingTime")]), obj("SlimeMixing", comps=[audio("SlimeMixing")]),
            *hearts(["HeartParticle", "HeartParticle (1)", "HeartParticle (2)"]),
            obj("StarParicle", (0, -1), [particles("#ffe14d", startSize=0.3, startSpeed=4, rateOverTime=0,
                                                    coneAngle=80, bursts=[{"time": 0, "count": 25}])]),
            ui, loading]


def main():
    animations()
    write_scene("SlimScene1", scene())
    canonical()


if __name__ == "__main__":
    main()
