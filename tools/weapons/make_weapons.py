#!/usr/bin/env python3
"""Gives every weapon template under assets/templates/weapons/ its body: a rigid body on the root,
a handle a hand can grab, solid parts, and on melee weapons striking parts with damaging edges and
a trail at the tip that shows while the weapon swings, with a burst and a clank on a hard blow.
Guns get their firing record (muzzle, intervals kept from the file, launch force, spread, life
time, sound, flash) and their bullet pool, made of projectile templates under
assets/templates/projectiles/; long guns a `WeaponAimer` that swings them into line.

The weapon's stats record and any other component of the root (a gun's firing record), and
children this table does not name (a gun's bullet pool), are kept as they are in the file.

Geometry: the root sits at the centre of the holding hand (SpawnWeapon copies it at the hand's
position and rotation) and the weapon points along +z. A hand is a sphere of 0.14 m at scale 1; the
handle's collider starts well inside it, so the hand still touches it after the copy's first
fall, and once gripped the overlap costs nothing (contacts of bodies held by a fixed joint are not
solved). Every other solid part keeps clear of the hand.
"""
import json
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
WEAPONS = ROOT / "assets" / "templates" / "weapons"

HAND_RADIUS = 0.14
GRIP_FROM = 0.07  # the handle's collider starts 7 cm inside a hand (4 cm in a small fighter's)
EDGE_MARGIN = 0.03  # the damaging volume reaches this far beyond its striking part

COLORS = {
    "wood": "#9C6B3C", "darkwood": "#6B4424", "lightwood": "#D8B27A", "grip": "#3A2A22",
    "steel": "#C9D3DD", "darksteel": "#6E7885", "gold": "#E8B838", "red": "#B8323A",
    "blue": "#4D8BD6", "ice": "#9FE3FF", "orange": "#F08A24", "black": "#2A2D33",
    "green": "#5E8C3A", "teal": "#2FA39A", "purple": "#8E5CC8", "pink": "#F28DC2",
    "lime": "#8FD14F", "yellow": "#F2D23C",
}

# Part: (name, role, shape, z from, z to, width, height, colour, options)
#   role: grip (grabbable handle), strike (solid, damaging edge), solid, look (no collider), point
#   (an empty marker such as a muzzle); options: y (offset up), axis ("y" for a disc lying flat),
#   angle (turn about z, degrees).
def P(name, role, shape, z0, z1, w, h=None, color="steel", **opt):
    return dict(name=name, role=role, shape=shape, z0=z0, z1=z1, w=w, h=w if h is None else h, color=color, **opt)

def pistol(body="Barrel", body_color="darksteel"):
    return [P("Grip", "grip", "Cylinder", -0.06, 0.16, 0.06, color="black"),
            P(body, "solid", "Box", 0.16, 0.46, 0.07, 0.10, body_color, y=0.07),
            P("Muzzle", "point", None, 0.48, 0.48, 0, y=0.07)]

def rifle(length, extra=()):
    return [P("Stock", "solid", "Box", -0.46, -0.16, 0.07, 0.12, "darkwood"),
            P("Grip", "grip", "Cylinder", -0.06, 0.16, 0.055, color="black"),
            P("Barrel", "solid", "Box", 0.16, length, 0.07, 0.08, "darksteel", y=0.06),
            *extra,
            P("Muzzle", "point", None, length + 0.02, length + 0.02, 0, y=0.06)]

TABLE = {
    # Melee, one hand.
    "wooden_stick": (0.4, [P("Grip", "grip", "Cylinder", -0.10, 0.30, 0.07, color="wood"),
                           P("Shaft", "strike", "Cylinder", 0.30, 1.00, 0.08, color="wood")]),
    "baseball_bat": (0.6, [P("Grip", "grip", "Cylinder", -0.10, 0.30, 0.06, color="grip"),
                           P("Barrel", "strike", "Cylinder", 0.30, 1.05, 0.12, color="lightwood")]),
    "short_sword": (0.5, [P("Grip", "grip", "Cylinder", -0.08, 0.25, 0.06, color="grip"),
                          P("Guard", "solid", "Box", 0.25, 0.30, 0.06, 0.26, "gold"),
                          P("Blade", "strike", "Box", 0.30, 0.85, 0.03, 0.10, "steel")]),
    "hatchet": (0.6, [P("Grip", "grip", "Cylinder", -0.10, 0.60, 0.06, color="wood"),
                      P("Head", "strike", "Box", 0.46, 0.66, 0.04, 0.24, "steel", y=0.09)]),
    "frying_pan": (0.6, [P("Grip", "grip", "Cylinder", -0.08, 0.30, 0.05, color="black"),
                         P("Pan", "strike", "Cylinder", 0.30, 0.72, 0.42, 0.05, "darksteel", axis="y")]),
    "katana": (0.6, [P("Grip", "grip", "Cylinder", -0.10, 0.28, 0.05, color="red"),
                     P("Guard", "solid", "Box", 0.28, 0.31, 0.14, 0.14, "gold"),
                     P("Blade", "strike", "Box", 0.31, 1.15, 0.025, 0.07, "steel")]),
    "twin_blades": (0.4, [P("Grip", "grip", "Cylinder", -0.08, 0.22, 0.05, color="blue"),
                          P("Blade", "strike", "Box", 0.22, 0.75, 0.03, 0.08, "steel")]),
    "machete": (0.5, [P("Grip", "grip", "Cylinder", -0.08, 0.25, 0.06, color="grip"),
                      P("Blade", "strike", "Box", 0.25, 0.85, 0.03, 0.13, "steel")]),
    "spiked_club": (0.8, [P("Grip", "grip", "Cylinder", -0.10, 0.30, 0.07, color="darkwood"),
                          P("Head", "strike", "Cylinder", 0.30, 0.90, 0.18, color="wood"),
                          P("Spikes", "look", "Box", 0.45, 0.85, 0.24, 0.24, "darksteel", angle=45)]),
    "ice_axe": (0.6, [P("Grip", "grip", "Cylinder", -0.10, 0.60, 0.05, color="blue"),
                      P("Pick", "strike", "Box", 0.54, 0.64, 0.04, 0.36, "ice")]),
    "twin_daggers": (0.3, [P("Grip", "grip", "Cylinder", -0.06, 0.17, 0.045, color="purple"),
                           P("Blade", "strike", "Box", 0.17, 0.50, 0.025, 0.06, "steel")]),
    # Melee, long (the store's second tab): a shaft both hands can hold.
    "long_spear": (1.0, [P("Shaft", "grip", "Cylinder", -0.40, 1.50, 0.06, color="wood"),
                         P("Tip", "strike", "Cone", 1.50, 1.80, 0.12, color="steel")]),
    "sledgehammer": (1.5, [P("Shaft", "grip", "Cylinder", -0.30, 1.10, 0.07, color="wood"),
                           P("Head", "strike", "Box", 1.04, 1.28, 0.24, 0.45, "darksteel")]),
    "battle_axe": (1.3, [P("Shaft", "grip", "Cylinder", -0.30, 1.15, 0.07, color="darkwood"),
                         P("Blade", "strike", "Box", 0.86, 1.16, 0.04, 0.40, "steel", y=0.18),
                         P("Blade2", "strike", "Box", 0.86, 1.16, 0.04, 0.40, "steel", y=-0.18)]),
    "halberd": (1.3, [P("Shaft", "grip", "Cylinder", -0.40, 1.40, 0.06, color="wood"),
                      P("Blade", "strike", "Box", 1.14, 1.40, 0.04, 0.30, "steel", y=0.15),
                      P("Tip", "strike", "Cone", 1.40, 1.70, 0.10, color="steel")]),
    "war_hammer": (1.4, [P("Shaft", "grip", "Cylinder", -0.30, 1.10, 0.07, color="black"),
                         P("Head", "strike", "Box", 1.00, 1.26, 0.26, 0.36, "red")]),
    "chainsaw": (1.5, [P("Grip", "grip", "Cylinder", -0.06, 0.16, 0.06, color="black"),
                       P("Body", "solid", "Box", 0.16, 0.56, 0.18, 0.22, "orange", y=0.04),
                       P("Bar", "strike", "Box", 0.56, 1.20, 0.03, 0.12, "steel", y=0.04, chain=7),
                       P("Chain", "look", "Box", 0.56, 1.22, 0.035, 0.14, "black", y=0.04)]),
    "trident": (1.1, [P("Shaft", "grip", "Cylinder", -0.40, 1.40, 0.06, color="teal"),
                      P("Prongs", "strike", "Box", 1.40, 1.75, 0.04, 0.30, "gold")]),
    "chain_flail": (1.0, [P("Grip", "grip", "Cylinder", -0.10, 0.30, 0.06, color="wood"),
                          P("Chain", "look", "Cylinder", 0.30, 0.70, 0.03, color="darksteel"),
                          P("Ball", "strike", "Sphere", 0.70, 0.96, 0.26, color="darksteel")]),
    # Guns: held like the others; they strike only as clubs.
    "pistol": (0.5, pistol()),
    "double_pistols": (0.5, pistol(body_color="gold")),
    "revolver": (0.6, pistol("Drum", "steel")),
    "bubble_gun": (0.5, [P("Grip", "grip", "Cylinder", -0.06, 0.16, 0.06, color="pink"),
                         P("Bottle", "solid", "Cylinder", 0.16, 0.42, 0.14, color="pink", y=0.09),
                         P("Muzzle", "point", None, 0.44, 0.44, 0, y=0.09)]),
    "freeze_gun": (0.6, [P("Grip", "grip", "Cylinder", -0.06, 0.16, 0.06, color="black"),
                         P("Tank", "solid", "Cylinder", 0.16, 0.46, 0.14, color="ice", y=0.09),
                         P("Muzzle", "point", None, 0.48, 0.48, 0, y=0.09)]),
    "shotgun": (1.2, rifle(0.95)),
    "assault_rifle": (1.2, rifle(0.90, [P("Magazine", "solid", "Box", 0.26, 0.38, 0.05, 0.18, "black", y=-0.06)])),
    "sniper_rifle": (1.4, rifle(1.20, [P("Scope", "solid", "Cylinder", 0.26, 0.56, 0.06, color="black", y=0.14)])),
    "bazooka": (2.0, [P("Grip", "grip", "Cylinder", -0.06, 0.16, 0.06, color="black"),
                      P("Tube", "solid", "Cylinder", -0.50, 0.80, 0.18, color="green", y=0.24),
                      P("Sight", "look", "Box", 0.10, 0.20, 0.03, 0.08, "black", y=0.36),
                      P("Muzzle", "point", None, 0.82, 0.82, 0, y=0.24)]),
    "poison_blaster": (1.2, [P("Stock", "solid", "Box", -0.42, -0.16, 0.07, 0.12, "black"),
                             P("Grip", "grip", "Cylinder", -0.06, 0.16, 0.06, color="black"),
                             P("Canister", "solid", "Cylinder", 0.16, 0.56, 0.16, color="lime", y=0.10),
                             P("Muzzle", "point", None, 0.58, 0.58, 0, y=0.10)]),
    "sonic_cannon": (1.4, [P("Grip", "grip", "Cylinder", -0.06, 0.16, 0.06, color="black"),
                           P("Body", "solid", "Box", 0.16, 0.56, 0.16, 0.16, "purple", y=0.10),
                           P("Horn", "solid", "Cone", 0.56, 0.82, 0.26, color="yellow", y=0.10),
                           P("Muzzle", "point", None, 0.84, 0.84, 0, y=0.10)]),
    "air_blaster": (1.2, [P("Grip", "grip", "Cylinder", -0.06, 0.16, 0.06, color="black"),
                          P("Body", "solid", "Box", 0.16, 0.56, 0.16, 0.16, "blue", y=0.10),
                          P("Fan", "solid", "Cylinder", 0.56, 0.64, 0.30, color="steel", y=0.10),
                          P("Muzzle", "point", None, 0.66, 0.66, 0, y=0.10)]),
    "mini_gun": (2.0, [P("Grip", "grip", "Cylinder", -0.06, 0.16, 0.06, color="black"),
                       P("Body", "solid", "Box", 0.16, 0.56, 0.20, 0.20, "darksteel", y=0.14),
                       P("Barrels", "solid", "Cylinder", 0.56, 1.10, 0.14, color="steel", y=0.14),
                       P("Muzzle", "point", None, 1.12, 1.12, 0, y=0.14)]),
}
# The left-hand twins of the dual weapons share their right-hand body.
TABLE["twin_blades_left"] = TABLE["twin_blades"]
TABLE["twin_daggers_left"] = TABLE["twin_daggers"]
TABLE["double_pistols_left"] = TABLE["double_pistols"]


# Guns: projectile, launch speed (m/s), spread (degrees), life time (s), shot sound, options.
# A bullet weighs what its template says; the launch force gives it `speed` in one physics step.
# Rounds stay under 40 m/s: faster ones would step past a fighter's 0.84 m body in one 0.02 s step.
PHYSICS_STEP = 0.02
# Light rounds: a heavier one knocked loose weapons about (4 m/s a hit) until some left the arena.
PROJECTILE_MASS = {"bullet": 0.02, "rocket": 0.1, "iceshot": 0.02, "bubbleshot": 0.02, "poisonshot": 0.02,
                   "sonicshot": 0.02, "airshot": 0.02}
def G(projectile, speed, noise, life, sound, aim=None, **opt):
    return dict(projectile=projectile, speed=speed, noise=noise, life=life, sound=sound, aim=aim, **opt)

GUNS = {
    "pistol": G("bullet", 34, 2.0, 1.0, "gun_shot"),
    "revolver": G("bullet", 36, 1.5, 1.0, "shot_heavy"),
    "double_pistols": G("bullet", 34, 3.0, 1.0, "gun_shot"),
    "double_pistols_left": G("bullet", 34, 3.0, 1.0, "gun_shot"),
    "shotgun": G("bullet", 32, 7.0, 0.6, "shot_heavy", aim=(15, 5)),
    "assault_rifle": G("bullet", 36, 3.0, 1.0, "gun_shot", aim=(15, 5), audioResetter=True),
    "mini_gun": G("bullet", 36, 5.0, 0.9, "gun_shot", aim=(20, 6), audioResetter=True),
    "sniper_rifle": G("bullet", 39, 0.0, 1.2, "shot_heavy", aim=(15, 5), requireFocus=True),
    "bazooka": G("rocket", 26, 0.0, 1.0, "rocket_launch", aim=(20, 6), isBazooka=True),
    "freeze_gun": G("iceshot", 30, 2.0, 1.0, "blaster_shot"),
    "bubble_gun": G("bubbleshot", 28, 3.0, 1.2, "blaster_shot"),
    "poison_blaster": G("poisonshot", 30, 3.0, 1.0, "blaster_shot", aim=(15, 5)),
    "sonic_cannon": G("sonicshot", 30, 2.0, 1.0, "blaster_shot", aim=(15, 5), isBlinker=True, blinker="Horn/Look"),
    "air_blaster": G("airshot", 30, 4.0, 0.8, "blaster_shot", aim=(15, 5)),
}
# The aimers' pushes stay small: at 40 N forward a fighter that held the attack for long leaned
# out of upright (its trunk past 30 degrees in a fifth of its steps).
MUZZLE_GAP = 0.1  # the muzzle sits this far past the barrel, so a new round clears its own gun


def muzzle_flash():
    return {"name": "Flash", "components": [
        {"type": "ParticleSystem", "playOnEnable": False, "duration": 0.05, "burstCount": 3, "lifetimeMin": 0.05,
         "lifetimeMax": 0.08, "speedMin": 0.5, "speedMax": 1.5, "direction": [0, 0, 1], "spread": 25, "sizeStart": 0.7,
         "sizeEnd": 0.2, "colorStart": "#FFF3B0", "colorEnd": "#FF9F1C00", "blend": "Additive", "worldSpace": False,
         "maxParticles": 4, "seed": 71}]}


def gun_parts(name, parts, keep_components, old_children):
    """The firing record, the muzzle with its sound and flash, and the pool of projectiles."""
    g = GUNS[name]
    old = next(c for c in keep_components if c["type"] == "SpawnBullet")
    pool = len(old.get("bullets", [])) or 6
    muzzle = next(p for p in parts if p["role"] == "point")
    mz = r([0, muzzle.get("y", 0.0), muzzle["z0"] + MUZZLE_GAP])
    force = round(g["speed"] * PROJECTILE_MASS[g["projectile"]] / PHYSICS_STEP, 3)
    record = {"type": "SpawnBullet", "MinSpeed": old["MinSpeed"], "MaxSpeed": old["MaxSpeed"], "spawnPoint": "Muzzle",
              "muzzleFlash": "Muzzle/Flash", "strength": force, "noise": g["noise"], "destroyTimer": g["life"],
              "aimAlongAttack": True}
    for key in ("requireFocus", "isBazooka", "isBlinker", "audioResetter", "audioStopper"):
        if g.get(key):
            record[key] = True
    if g.get("blinker"):
        record["blinkerRenderer"] = g["blinker"]
    bullets = [f"Bullets/Bullet{i}" for i in range(pool)]
    record["bullets"] = bullets
    components = [record]
    if g["aim"]:
        components.append({"type": "WeaponAimer", "strength": g["aim"][0], "up": g["aim"][1]})
    children = [{"name": "Muzzle", "position": mz, "components": [
                    {"type": "AudioSource", "clip": "sounds/" + g["sound"], "spatialBlend": 0.7, "volume": 0.6}],
                 "children": [muzzle_flash()]},
                {"name": "Bullets", "position": mz, "children": [
                    {"name": f"Bullet{i}", "template": "templates/projectiles/" + g["projectile"], "active": False}
                    for i in range(pool)]}]
    return components, children


def strike_effect():
    """The heavy-hit burst a striking part shows on a hard blow (it bursts on each Play)."""
    return {"name": "Clash", "active": False, "components": [
        {"type": "ParticleSystem", "playOnEnable": False, "duration": 0.1, "burstCount": 14, "lifetimeMin": 0.2,
         "lifetimeMax": 0.4, "speedMin": 3, "speedMax": 7, "spread": 180, "gravity": [0, -9.81, 0], "drag": 2,
         "sizeStart": 0.12, "sizeEnd": 0.02, "colorStart": "#FFF3B0", "colorEnd": "#FF9F1C00", "blend": "Additive",
         "maxParticles": 16, "seed": 72}]}


def r(v):
    return [round(x, 4) for x in v]


def box_clearance(center, half):
    """Distance from the hand's centre (the origin) to an axis-aligned box."""
    d = [max(abs(c) - h, 0.0) for c, h in zip(center, half)]
    return math.sqrt(sum(x * x for x in d))


def look(p, length):
    shape, w, h = p["shape"], p["w"], p["h"]
    obj = {"name": "Look", "components": [{"type": "MeshRenderer", "shape": shape, "color": COLORS[p["color"]]}]}
    if shape in ("Cylinder", "Cone") and p.get("axis") != "y":
        obj["rotation"] = [90, 0, 0]
        obj["scale"] = r([w, length, h])
    elif shape in ("Cylinder",):
        obj["scale"] = r([w, h, length])
    elif shape == "Sphere":
        obj["scale"] = r([w, w, w])
    else:
        obj["scale"] = r([w, h, length])
        if p.get("angle"):
            obj["rotation"] = [0, 0, p["angle"]]
    return obj


ORDER = ["name", "tag", "position", "rotation", "scale", "components", "children"]


def ordered(obj):
    return {k: obj[k] for k in ORDER if k in obj}


def part(p):
    built = build_part(p)
    return ordered(built) if built else None


def build_part(p):
    z0, z1, y = p["z0"], p["z1"], p.get("y", 0.0)
    zc, length = (z0 + z1) / 2, z1 - z0
    obj = {"name": p["name"], "position": r([0, y, zc])}
    role = p["role"]
    if role == "point":
        return None
    obj["children"] = [look(p, length)]
    w, h = p["w"], p["h"]
    if role == "grip":
        # The handle's collider covers what lies in front of the hand's centre.
        c0 = max(z0, GRIP_FROM)
        radius = w / 2
        height = max(z1 - c0, 2 * radius)
        obj["tag"] = "Grabbable"
        obj["components"] = [{"type": "CapsuleCollider", "center": r([0, 0, c0 + height / 2 - zc]), "radius": radius,
                              "height": round(height, 4), "direction": 2}]
        assert c0 < HAND_RADIUS, p["name"]
        return obj
    if role == "look":
        return obj
    size = [w, h, length] if not (p["shape"] == "Cylinder" and p.get("axis") == "y") else [w, h, w]
    clearance = box_clearance([0, y, zc], [s / 2 for s in size])
    assert clearance >= HAND_RADIUS - 0.01, f'{p["name"]} is {clearance:.3f} m from the hand'
    obj["components"] = [{"type": "BoxCollider", "size": r(size)}]
    if role == "strike":
        edge = {"name": "Edge", "tag": "FatalEnter", "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": r([s + 2 * EDGE_MARGIN for s in size])}]}
        if p.get("chain"):
            add_chain(edge, p["chain"], length, h)
        obj["children"].append(edge)
    return obj


def add_chain(edge, teeth, length, height):
    """A running chain on a blade: the motor sound on the damaging volume and, as its direct
    children, the teeth along the top and bottom of the bar that spin while the motor runs."""
    edge["components"].append({"type": "AudioSource", "clip": "sounds/chainsaw_motor", "loop": True, "volume": 0.5,
                               "spatialBlend": 1, "minDistance": 2, "maxDistance": 40})
    edge["children"] = []
    step = length / teeth
    for i in range(teeth):
        z = -length / 2 + step * (i + 0.5)
        for side, y in (("T", height / 2 + 0.012), ("B", -height / 2 - 0.012)):
            edge["children"].append({"name": f"Tooth{side}{i}", "position": r([0, y, z]), "components": [
                {"type": "MeshRenderer", "shape": "Box", "color": COLORS["darksteel"]}], "scale": r([0.045, 0.04, 0.04])})


def dump(v, indent=2):
    """JSON with flat records and number lists on one line, the rest indented."""
    pad = " " * indent
    if isinstance(v, list) and any(isinstance(x, (dict, list)) for x in v):
        return "[\n" + ",\n".join(pad + "  " + dump(x, indent + 2) for x in v) + "\n" + pad + "]"
    if isinstance(v, dict) and any(isinstance(x, (dict, list)) and not is_flat(x) for x in v.values()):
        items = [f"{json.dumps(k)}: {dump(x, indent + 2)}" for k, x in v.items()]
        return "{\n" + ",\n".join(pad + "  " + i for i in items) + "\n" + pad + "}"
    return json.dumps(v, separators=(", ", ": "))


def is_flat(v):
    return isinstance(v, list) and not any(isinstance(x, (dict, list)) for x in v)


def strip_comments(text):
    return re.sub(r"^\s*//.*$", "", text, flags=re.M)


def header_comment(text):
    lines = [l for l in text.splitlines() if l.strip().startswith("//")]
    return "\n".join("  " + l.strip() for l in lines)


NOTE = "  // Its body (rigid body, handle, parts, edges, trail) comes from tools/weapons/make_weapons.py."


def rebuild(path, mass, parts):
    text = path.read_text()
    data = json.loads(strip_comments(text))
    keep = [c for c in data.get("components", []) if c["type"] not in ("Rigidbody", "WeaponAimer")]
    body = {"type": "Rigidbody", "mass": mass, "angularDrag": 0.05}
    named = {p["name"] for p in parts}
    children = [c for c in (part(p) for p in parts) if c]
    strikes = [p for p in parts if p["role"] == "strike"]
    if strikes:
        tip = max(strikes, key=lambda p: p["z1"])
        children.append({"name": "Trail", "template": "templates/effects/trail", "active": False,
                         "position": r([0, tip.get("y", 0.0), tip["z1"]])})
        named.add("Trail")
        # The tip's part shows the trail while it swings and a clash on a hard blow.
        strike = next(c for c in children if c["name"] == tip["name"])
        strike["children"].append(strike_effect())
        strike["components"].append({"type": "WeaponEffect", "normalEffect": "Trail", "useAttacking": True,
                                     "strongEffect": tip["name"] + "/Clash", "strongSound": "sounds/metal_hit"})
    if path.stem in GUNS:
        gun_components, gun_children = gun_parts(path.stem, parts, keep, data.get("children", []))
        keep = [c for c in keep if c["type"] != "SpawnBullet"] + gun_components
        children += gun_children
        named |= {"Muzzle", "Bullets"}
    children += [c for c in data.get("children", []) if c["name"] not in named]
    out = {"name": data["name"], "tag": "Weapon", "components": [keep[0], body, *keep[1:]], "children": children}
    comment = header_comment(text).replace(NOTE, "").rstrip()
    comment += "\n" + NOTE
    body_text = dump(out, 0)
    path.write_text("{\n" + comment + "\n" + body_text[2:] + "\n")


def main():
    for path in sorted(WEAPONS.glob("*.json")):
        name = path.stem
        if name == "none":
            continue
        if name not in TABLE:
            raise SystemExit(f"{path}: no body in the table")
        mass, parts = TABLE[name]
        rebuild(path, mass, parts)
        print("wrote", path.relative_to(ROOT))


if __name__ == "__main__":
    main()
