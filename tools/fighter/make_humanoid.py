#!/usr/bin/env python3
"""Writes assets/templates/fighter/humanoid_body.json: the jointed body every skin is fitted onto.

The body is data; this script only keeps its numbers in one readable table. Positions are relative
to the fighter's root, which stands 1.4 m above the feet.
"""
import json, pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

# name, shape, size, mass, position, colour role, joint parent, anchor (root space), limits, spring, damper, extra comps
SHOULDER = 0.68
ARM = 0.85
PARTS = [
    # The trunk stands on the hip; the hip hangs from the root by the vertical drive.
    ("Hip", "box", (0.50, 0.30, 0.32), 5.0, (0, -0.10, 0), "body", None, None, None, 0, 0),
    # The trunk's springs are stiff: a fighter that holds or is held by another is pulled by arms
    # that its walking root drives without limit; a softer trunk folds past 30 degrees under that.
    ("MidBody", "box", (0.48, 0.30, 0.30), 4.0, (0, 0.20, 0), "body", "Hip", (0, 0.05, 0), (25, 20, 25), 50000, 600),
    ("UpperBody", "box", (0.62, 0.36, 0.34), 5.0, (0, 0.53, 0), "body", "MidBody", (0, 0.35, 0), (25, 20, 25), 50000, 600),
    ("Head", "sphere", 0.30, 2.5, (0, 1.02, 0), "skin", "UpperBody", (0, 0.71, 0), (35, 40, 35), 800, 20),
    ("UpperArmL", "capsule", (0.11, ARM), 1.0, (-0.43, SHOULDER - ARM / 2, 0), "limb", "UpperBody", (-0.43, SHOULDER, 0), (80, 60, 80), 300, 8),
    ("HandL", "sphere", 0.14, 0.5, (-0.43, SHOULDER - ARM - 0.04, 0), "skin", "UpperArmL", (-0.43, SHOULDER - ARM + 0.06, 0), (60, 45, 60), 100, 3),
    ("UpperArmR", "capsule", (0.11, ARM), 1.0, (0.43, SHOULDER - ARM / 2, 0), "limb", "UpperBody", (0.43, SHOULDER, 0), (80, 60, 80), 300, 8),
    ("HandR", "sphere", 0.14, 0.5, (0.43, SHOULDER - ARM - 0.04, 0), "skin", "UpperArmR", (0.43, SHOULDER - ARM + 0.06, 0), (60, 45, 60), 100, 3),
    ("ThighL", "capsule", (0.14, 0.66), 2.5, (-0.15, -0.52, 0), "limb", "Hip", (-0.15, -0.22, 0), (85, 20, 30), 500, 50),
    ("ShinL", "capsule", (0.12, 0.62), 1.5, (-0.15, -1.09, 0), "limb", "ThighL", (-0.15, -0.82, 0), (85, 15, 15), 500, 50),
    ("ThighR", "capsule", (0.14, 0.66), 2.5, (0.15, -0.52, 0), "limb", "Hip", (0.15, -0.22, 0), (85, 20, 30), 500, 50),
    ("ShinR", "capsule", (0.12, 0.62), 1.5, (0.15, -1.09, 0), "limb", "ThighR", (0.15, -0.82, 0), (85, 15, 15), 500, 50),
]
# Where the hip, upper trunk and head carry their weight, ahead of the spine (local z, m; the
# fitter scales it with the skin). Awake, the hip's locks and the trunk's springs hold it without a
# visible lean; limp, nothing does, and the body stands on the root's capsule like a pole on its
# end: balanced exactly above it, it would stay up for seconds; with its weight forward it goes down
# at once, face first. More of it in the trunk than this makes a sharp turn sway the trunk.
COM_FORWARD = {"Hip": 0.2, "UpperBody": 0.15, "Head": 0.15}
LEGS = {"ThighL": False, "ShinL": False, "ThighR": True, "ShinR": True}
PART_COMPONENT = {"MidBody", "UpperBody", "Head", "UpperArmL", "UpperArmR"}

def r(v):
    return [round(x, 4) for x in v]

def part(name, shape, size, mass, pos, role, parent, anchor, limits, spring, damper):
    comps = [{"type": "Rigidbody", "mass": mass, "angularDrag": 0.05, "canSleep": False}]
    if name in COM_FORWARD:
        comps[0]["automaticCenterOfMass"] = False
        comps[0]["centerOfMass"] = [0, 0, COM_FORWARD[name]]
    look = {"name": "Look", "components": [{"type": "MeshRenderer", "shape": {"box": "RoundedBox", "sphere": "Sphere", "capsule": "Capsule"}[shape]},
                                           {"type": "SkinTint", "role": role}]}
    if shape == "box":
        comps.append({"type": "BoxCollider", "size": r(size)})
        look["scale"] = r(size)
    elif shape == "sphere":
        comps.append({"type": "SphereCollider", "radius": size})
        look["scale"] = r((2 * size,) * 3)
    else:
        rad, h = size
        comps.append({"type": "CapsuleCollider", "radius": rad, "height": h, "direction": 1})
        look["scale"] = r((2 * rad, h / 2, 2 * rad))
    if name == "Hip":
        comps[0]["freezeRotationX"] = True
        comps[0]["freezeRotationZ"] = True
        # Connected to the root's body on the fighter's first frame.
        comps.append({"type": "ConfigurableJoint", "xMotion": "Locked", "yMotion": "Free", "zMotion": "Locked",
                      "angularXMotion": "Locked", "angularYMotion": "Locked", "angularZMotion": "Locked",
                      "yDrive": {"spring": 500, "damper": 60}})
    else:
        lx, ly, lz = limits
        # Joint x = the part's up (twist), y = forward, z = right: the legs swing about z.
        comps.append({"type": "ConfigurableJoint", "connectedBody": f"{parent}:Rigidbody",
                      "anchor": r(tuple(a - p for a, p in zip(anchor, pos))),
                      "axis": [0, 1, 0], "secondaryAxis": [0, 0, 1],
                      "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
                      "angularXMotion": "Limited", "angularYMotion": "Limited", "angularZMotion": "Limited",
                      "lowAngularXLimit": -lx, "highAngularXLimit": lx, "angularYLimit": ly, "angularZLimit": lz,
                      "slerpDrive": {"spring": spring, "damper": damper}})
    if name in LEGS:
        comps.append({"type": "RagdollLeg", "invert": LEGS[name]})
    if name in PART_COMPONENT:
        comps.append({"type": "RagdollPart"})
    if name.startswith("Hand"):
        comps.append({"type": "RagdollHand"})
    return {"name": name, "tag": "Player", "layer": 8, "position": r(pos), "components": comps, "children": [look]}

# Joint references resolve from the template's root, where the parts are direct children.
def fix_refs(obj):
    for c in obj["components"]:
        if c["type"] == "ConfigurableJoint" and "connectedBody" in c:
            c["connectedBody"] = c["connectedBody"]
    return obj

body = {
    "name": "HumanoidBody",
    "children": [fix_refs(part(*p)) for p in PARTS],
}
header = ("// The jointed body every skin is fitted onto when a fighter copies its skin: the parts become\n"
          "// direct children of the skin copy. Written by tools/fighter/make_humanoid.py.\n")
(ROOT / "assets/templates/fighter/humanoid_body.json").write_text(header + json.dumps(body, indent=1) + "\n")
