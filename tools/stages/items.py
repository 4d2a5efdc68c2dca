"""The target items as small hierarchies of primitives: each model stands on y = 0 and faces -Z
(the camera). A part is (name, primitive, material, centre, size, rotation)."""


def P(name, mesh, mat, pos, size, rot=(0, 0, 0)):
    return (name, mesh, mat, pos, size, rot)


UPRIGHT = (90, 0, 0)  # a ring or disc turned to face the camera


def cup():
    return [P("Saucer", "cylinder", "CupSaucer", (0, 0.015, 0), (0.5, 0.03, 0.5)),
            P("Body", "cylinder", "CupBlue", (0, 0.2, 0), (0.34, 0.34, 0.34)),
            P("Coffee", "cylinder", "Coffee", (0, 0.375, 0), (0.3, 0.01, 0.3)),
            P("Handle", "torus", "CupBlue", (0.2, 0.2, 0), (0.18, 0.05, 0.18), UPRIGHT)]


def clock():
    return [P("Case", "cylinder", "ClockRed", (0, 0.32, 0), (0.56, 0.14, 0.56), UPRIGHT),
            P("Face", "cylinder", "ClockFace", (0, 0.32, -0.075), (0.46, 0.02, 0.46), UPRIGHT),
            P("Hour Hand", "cube", "Ink", (0.03, 0.36, -0.09), (0.035, 0.14, 0.01), (0, 0, -35)),
            P("Minute Hand", "cube", "Ink", (-0.06, 0.3, -0.095), (0.025, 0.2, 0.01), (0, 0, 55)),
            P("Pin", "sphere", "Brass", (0, 0.32, -0.1), (0.04, 0.04, 0.04)),
            P("Bell L", "sphere", "Brass", (-0.17, 0.62, 0), (0.16, 0.1, 0.16), (0, 0, 30)),
            P("Bell R", "sphere", "Brass", (0.17, 0.62, 0), (0.16, 0.1, 0.16), (0, 0, -30)),
            P("Foot L", "sphere", "Ink", (-0.17, 0.04, 0), (0.08, 0.08, 0.08)),
            P("Foot R", "sphere", "Ink", (0.17, 0.04, 0), (0.08, 0.08, 0.08))]


def key(mat="Brass"):
    return [P("Bow", "torus", mat, (-0.2, 0.16, 0), (0.22, 0.06, 0.22), UPRIGHT),
            P("Shaft", "cube", mat, (0.07, 0.16, 0), (0.34, 0.05, 0.05)),
            P("Bit 1", "cube", mat, (0.17, 0.1, 0), (0.04, 0.1, 0.04)),
            P("Bit 2", "cube", mat, (0.22, 0.08, 0), (0.04, 0.14, 0.04))]


def book(mat="BookGreen"):
    return [P("Front", "cube", mat, (0.01, 0.28, -0.06), (0.42, 0.56, 0.02)),
            P("Back", "cube", mat, (0.01, 0.28, 0.06), (0.42, 0.56, 0.02)),
            P("Spine", "cube", mat, (-0.2, 0.28, 0), (0.03, 0.56, 0.14)),
            P("Pages", "cube", "Paper", (0.0, 0.28, 0), (0.38, 0.52, 0.1)),
            P("Band", "cube", "Gold", (0.01, 0.44, -0.072), (0.42, 0.03, 0.005))]


def candle():
    return [P("Dish", "cylinder", "Brass", (0, 0.02, 0), (0.34, 0.04, 0.34)),
            P("Handle", "torus", "Brass", (0.2, 0.05, 0), (0.12, 0.03, 0.12), UPRIGHT),
            P("Wax", "cylinder", "Wax", (0, 0.26, 0), (0.13, 0.44, 0.13)),
            P("Wick", "cylinder", "Ink", (0, 0.5, 0), (0.015, 0.05, 0.015)),
            P("Flame", "sphere", "Flame", (0, 0.57, 0), (0.07, 0.13, 0.07))]


def apple():
    return [P("Fruit", "sphere", "AppleRed", (0, 0.19, 0), (0.4, 0.38, 0.4)),
            P("Stem", "cylinder", "Stem", (0.01, 0.41, 0), (0.03, 0.11, 0.03), (0, 0, -10)),
            P("Leaf", "sphere", "Leaf", (0.08, 0.42, 0), (0.14, 0.03, 0.07), (0, 0, 25))]


def kettle():
    return [P("Body", "sphere", "KettleTeal", (0, 0.2, 0), (0.5, 0.4, 0.5)),
            P("Base", "cylinder", "Steel", (0, 0.03, 0), (0.38, 0.06, 0.38)),
            P("Lid", "cylinder", "Steel", (0, 0.4, 0), (0.24, 0.03, 0.24)),
            P("Knob", "sphere", "Ink", (0, 0.44, 0), (0.07, 0.07, 0.07)),
            P("Spout", "cone", "KettleTeal", (0.31, 0.28, 0), (0.1, 0.26, 0.1), (0, 0, -55)),
            P("Handle", "torus", "Ink", (0, 0.44, 0), (0.34, 0.04, 0.22), (90, 0, 0))]


def spoon():
    return [P("Bowl", "sphere", "Steel", (0, 0.5, 0), (0.17, 0.24, 0.05)),
            P("Handle", "cube", "Steel", (0, 0.22, 0.01), (0.045, 0.4, 0.02)),
            P("End", "sphere", "Steel", (0, 0.03, 0.01), (0.08, 0.07, 0.025))]


def umbrella():
    return [P("Canopy", "cone", "UmbrellaRed", (0, 0.56, 0), (0.72, 0.28, 0.72)),
            P("Tip", "sphere", "Ink", (0, 0.72, 0), (0.05, 0.05, 0.05)),
            P("Shaft", "cylinder", "Ink", (0, 0.32, 0), (0.03, 0.5, 0.03)),
            P("Hook", "torus", "Wood", (0.06, 0.08, 0), (0.14, 0.04, 0.14), UPRIGHT)]


def lamp():
    return [P("Base", "cylinder", "Brass", (0, 0.03, 0), (0.28, 0.06, 0.28)),
            P("Stem", "cylinder", "Brass", (0, 0.24, 0), (0.04, 0.4, 0.04)),
            P("Bulb", "sphere", "Bulb", (0, 0.44, 0), (0.1, 0.1, 0.1)),
            P("Shade", "cone", "Shade", (0, 0.56, 0), (0.46, 0.3, 0.46))]


def teddy():
    fur, snout = "TeddyBrown", "TeddyLight"
    return [P("Body", "sphere", fur, (0, 0.22, 0), (0.36, 0.4, 0.3)),
            P("Belly", "sphere", snout, (0, 0.2, -0.1), (0.22, 0.26, 0.12)),
            P("Head", "sphere", fur, (0, 0.52, 0), (0.3, 0.28, 0.26)),
            P("Ear L", "sphere", fur, (-0.12, 0.65, 0), (0.1, 0.1, 0.07)),
            P("Ear R", "sphere", fur, (0.12, 0.65, 0), (0.1, 0.1, 0.07)),
            P("Snout", "sphere", snout, (0, 0.48, -0.12), (0.12, 0.09, 0.08)),
            P("Nose", "sphere", "Ink", (0, 0.5, -0.16), (0.04, 0.03, 0.03)),
            P("Eye L", "sphere", "Ink", (-0.06, 0.56, -0.12), (0.035, 0.035, 0.02)),
            P("Eye R", "sphere", "Ink", (0.06, 0.56, -0.12), (0.035, 0.035, 0.02)),
            P("Arm L", "sphere", fur, (-0.19, 0.27, -0.03), (0.1, 0.22, 0.1), (0, 0, -30)),
            P("Arm R", "sphere", fur, (0.19, 0.27, -0.03), (0.1, 0.22, 0.1), (0, 0, 30)),
            P("Leg L", "sphere", fur, (-0.11, 0.06, -0.08), (0.13, 0.12, 0.18)),
            P("Leg R", "sphere", fur, (0.11, 0.06, -0.08), (0.13, 0.12, 0.18))]


def glasses():
    return [P("Rim L", "torus", "Ink", (-0.13, 0.12, 0), (0.22, 0.04, 0.18), UPRIGHT),
            P("Rim R", "torus", "Ink", (0.13, 0.12, 0), (0.22, 0.04, 0.18), UPRIGHT),
            P("Lens L", "cylinder", "Lens", (-0.13, 0.12, 0), (0.18, 0.01, 0.14), UPRIGHT),
            P("Lens R", "cylinder", "Lens", (0.13, 0.12, 0), (0.18, 0.01, 0.14), UPRIGHT),
            P("Bridge", "cube", "Ink", (0, 0.14, 0), (0.06, 0.02, 0.02)),
            P("Arm L", "cube", "Ink", (-0.24, 0.13, 0.12), (0.015, 0.02, 0.24)),
            P("Arm R", "cube", "Ink", (0.24, 0.13, 0.12), (0.015, 0.02, 0.24))]


def vase():
    return [P("Belly", "sphere", "VaseBlue", (0, 0.2, 0), (0.36, 0.4, 0.36)),
            P("Neck", "cylinder", "VaseBlue", (0, 0.44, 0), (0.14, 0.16, 0.14)),
            P("Lip", "torus", "VaseBlue", (0, 0.52, 0), (0.2, 0.04, 0.2)),
            P("Stem", "cylinder", "Leaf", (0.03, 0.66, 0), (0.02, 0.3, 0.02), (0, 0, -8)),
            P("Bloom", "sphere", "BloomPink", (0.05, 0.82, 0), (0.16, 0.12, 0.16)),
            P("Heart", "sphere", "Gold", (0.05, 0.83, -0.05), (0.06, 0.06, 0.06))]


def shoe():
    return [P("Sole", "cube", "SoleWhite", (0, 0.03, 0), (0.56, 0.06, 0.22)),
            P("Toe", "sphere", "ShoeRed", (-0.12, 0.11, 0), (0.34, 0.16, 0.2)),
            P("Heel", "cube", "ShoeRed", (0.12, 0.14, 0), (0.28, 0.22, 0.2)),
            P("Collar", "cylinder", "SoleWhite", (0.16, 0.26, 0), (0.2, 0.03, 0.18)),
            P("Lace 1", "cube", "SoleWhite", (-0.02, 0.2, -0.1), (0.1, 0.02, 0.01), (0, 0, -30)),
            P("Lace 2", "cube", "SoleWhite", (0.06, 0.22, -0.1), (0.1, 0.02, 0.01), (0, 0, -30))]


def hat():
    return [P("Brim", "cylinder", "HatBlack", (0, 0.015, 0), (0.6, 0.03, 0.6)),
            P("Crown", "cylinder", "HatBlack", (0, 0.24, 0), (0.36, 0.44, 0.36)),
            P("Band", "cylinder", "HatBand", (0, 0.09, 0), (0.37, 0.08, 0.37))]


def bell():
    return [P("Skirt", "cone", "Brass", (0, 0.22, 0), (0.44, 0.42, 0.44)),
            P("Crown", "sphere", "Brass", (0, 0.36, 0), (0.24, 0.16, 0.24)),
            P("Lip", "torus", "Brass", (0, 0.03, 0), (0.46, 0.05, 0.46)),
            P("Clapper", "sphere", "Ink", (0, 0.02, 0), (0.08, 0.08, 0.08)),
            P("Handle", "cylinder", "Wood", (0, 0.54, 0), (0.08, 0.24, 0.08)),
            P("Knob", "sphere", "Wood", (0, 0.68, 0), (0.12, 0.1, 0.12))]


def compass():
    face = (-60, 0, 0)  # the dial tipped up towards the camera
    needle = (30, 0, 0)  # along the tipped dial
    return [P("Case", "cylinder", "Brass", (0, 0.2, 0), (0.42, 0.06, 0.42), face),
            P("Face", "cylinder", "Paper", (0, 0.218, -0.03), (0.34, 0.02, 0.34), face),
            P("North", "cube", "AppleRed", (0, 0.274, -0.009), (0.04, 0.12, 0.01), needle),
            P("South", "cube", "Ink", (0, 0.17, -0.069), (0.04, 0.12, 0.01), needle),
            P("Loop", "torus", "Brass", (0, 0.43, 0.13), (0.1, 0.03, 0.1), needle)]


def feather():
    return [P("Vane", "sphere", "Feather", (0, 0.3, 0), (0.16, 0.52, 0.02), (0, 0, -25)),
            P("Tip", "sphere", "FeatherTip", (0.1, 0.48, -0.005), (0.1, 0.16, 0.02), (0, 0, -25)),
            P("Quill", "cylinder", "Paper", (-0.07, 0.15, -0.012), (0.02, 0.44, 0.02), (0, 0, -25))]


def dice():
    s, q = 0.34, 0.085
    parts = [P("Cube", "cube", "DiceWhite", (0, s / 2, 0), (s, s, s))]
    # One pip in front, three on top, four on the right: each flat against its face.
    parts.append(P("Pip F", "sphere", "DicePip", (0, s / 2, -s / 2), (0.06, 0.06, 0.02)))
    for i, (x, z) in enumerate([(-q, -q), (0, 0), (q, q)]):
        parts.append(P("Pip T%d" % i, "sphere", "DicePip", (x, s, z), (0.06, 0.02, 0.06)))
    for i, (y, z) in enumerate([(q, -q), (q, q), (-q, -q), (-q, q)]):
        parts.append(P("Pip S%d" % i, "sphere", "DicePip", (s / 2, s / 2 + y, z), (0.02, 0.06, 0.06)))
    return parts


def anchor():
    return [P("Ring", "torus", "Iron", (0, 0.66, 0), (0.14, 0.04, 0.14), UPRIGHT),
            P("Shank", "cylinder", "Iron", (0, 0.36, 0), (0.05, 0.54, 0.05)),
            P("Stock", "cube", "Iron", (0, 0.54, 0), (0.3, 0.05, 0.05)),
            P("Arm L", "cube", "Iron", (-0.12, 0.13, 0), (0.3, 0.05, 0.05), (0, 0, -40)),
            P("Arm R", "cube", "Iron", (0.12, 0.13, 0), (0.3, 0.05, 0.05), (0, 0, 40)),
            P("Fluke L", "cone", "Iron", (-0.24, 0.25, 0), (0.1, 0.12, 0.05), (0, 0, 40)),
            P("Fluke R", "cone", "Iron", (0.24, 0.25, 0), (0.1, 0.12, 0.05), (0, 0, -40))]


def scissors():
    return [P("Blade L", "cube", "Steel", (-0.04, 0.42, 0), (0.04, 0.4, 0.015), (0, 0, 10)),
            P("Blade R", "cube", "Steel", (0.04, 0.42, -0.01), (0.04, 0.4, 0.015), (0, 0, -10)),
            P("Pivot", "sphere", "Ink", (0, 0.24, -0.02), (0.04, 0.04, 0.02)),
            P("Loop L", "torus", "ScissorOrange", (-0.1, 0.1, 0), (0.16, 0.04, 0.18), UPRIGHT),
            P("Loop R", "torus", "ScissorOrange", (0.1, 0.1, 0), (0.16, 0.04, 0.18), UPRIGHT)]


def pear():
    return [P("Bottom", "sphere", "PearGreen", (0, 0.17, 0), (0.34, 0.34, 0.34)),
            P("Top", "sphere", "PearGreen", (0, 0.36, 0), (0.2, 0.24, 0.2)),
            P("Stem", "cylinder", "Stem", (0.01, 0.51, 0), (0.025, 0.1, 0.025), (0, 0, -15)),
            P("Leaf", "sphere", "Leaf", (0.07, 0.52, 0), (0.12, 0.03, 0.06), (0, 0, 25))]


def ring():
    return [P("Band", "torus", "Gold", (0, 0.12, 0), (0.24, 0.05, 0.24), UPRIGHT),
            P("Setting", "cylinder", "Gold", (0, 0.25, 0), (0.07, 0.03, 0.07)),
            P("Gem", "sphere", "Gem", (0, 0.29, 0), (0.1, 0.08, 0.1))]


def shell():
    parts = [P("Fan", "sphere", "ShellPink", (0, 0.2, 0), (0.42, 0.34, 0.1)),
             P("Hinge", "cube", "ShellPink", (0, 0.04, 0), (0.16, 0.08, 0.06))]
    for i, a in enumerate((-50, -25, 0, 25, 50)):
        parts.append(P("Rib %d" % i, "cube", "ShellRib", (0, 0.2, -0.05), (0.02, 0.3, 0.01), (0, 0, a)))
    return parts


MODELS = {"Cup": cup, "Clock": clock, "Key": key, "Book": book, "Candle": candle,
          "Apple": apple, "Kettle": kettle, "Spoon": spoon, "Umbrella": umbrella, "Lamp": lamp,
          "Teddy": teddy, "Glasses": glasses, "Vase": vase, "Shoe": shoe, "Hat": hat,
          "Bell": bell, "Compass": compass, "Feather": feather, "Dice": dice, "Anchor": anchor,
          "Scissors": scissors, "Pear": pear, "Ring": ring, "Shell": shell}
