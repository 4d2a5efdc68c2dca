"""Furniture and room shells from primitives. Each piece stands on y = 0 at its footprint's
centre, its front towards -Z; parts are (name, primitive, material, centre, size, rotation)."""
from items import P, UPRIGHT


def table(w=1.8, d=0.8, h=0.75, top="Wood", leg="WoodDark"):
    parts = [P("Top", "cube", top, (0, h - 0.04, 0), (w, 0.08, d))]
    for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        parts.append(P("Leg %d" % i, "cube", leg, (x * (w / 2 - 0.08), (h - 0.08) / 2, z * (d / 2 - 0.08)),
                       (0.08, h - 0.08, 0.08)))
    return parts


def chair(mat="WoodDark", seat="Cushion"):
    parts = table(0.5, 0.5, 0.45, seat, mat)
    parts.append(P("Rest", "cube", mat, (0, 0.75, 0.22), (0.5, 0.6, 0.06)))
    return parts


def armchair(mat="Velvet", w=0.9, back=0.9):
    return [P("Seat", "cube", mat, (0, 0.22, 0), (w, 0.44, 0.8)),
            P("Cushion", "cube", "Cushion", (0, 0.48, -0.02), (w - 0.2, 0.1, 0.66)),
            P("Back", "cube", mat, (0, 0.2 + back / 2, 0.33), (w, back, 0.16)),
            P("Arm L", "capsule", mat, (-w / 2 + 0.03, 0.5, 0), (0.16, 0.5, 0.8), (90, 0, 0)),
            P("Arm R", "capsule", mat, (w / 2 - 0.03, 0.5, 0), (0.16, 0.5, 0.8), (90, 0, 0))]


def shelves(w=1.2, h=2.4, d=0.45, levels=(0.05, 0.85, 1.65, 2.35), mat="Wood", back="WoodDark"):
    parts = [P("Side L", "cube", mat, (-w / 2 + 0.03, h / 2, 0), (0.06, h, d)),
             P("Side R", "cube", mat, (w / 2 - 0.03, h / 2, 0), (0.06, h, d)),
             P("Backing", "cube", back, (0, h / 2, d / 2 - 0.02), (w, h, 0.04))]
    for i, y in enumerate(levels):
        parts.append(P("Shelf %d" % i, "cube", mat, (0, y, 0), (w - 0.08, 0.05, d - 0.02)))
    return parts


def cupboard(w=1.3, h=1.0, d=0.6, mat="Paint", knob="Brass", door="PaintLight", top="Wood"):
    return [P("Body", "cube", mat, (0, h / 2, 0), (w, h, d)),
            P("Top", "cube", top, (0, h + 0.03, 0), (w + 0.08, 0.06, d + 0.06)),
            P("Door L", "cube", door, (-w / 4, h / 2, -d / 2 - 0.01), (w / 2 - 0.08, h - 0.16, 0.02)),
            P("Door R", "cube", door, (w / 4, h / 2, -d / 2 - 0.01), (w / 2 - 0.08, h - 0.16, 0.02)),
            P("Knob L", "sphere", knob, (-0.06, h / 2, -d / 2 - 0.04), (0.05, 0.05, 0.05)),
            P("Knob R", "sphere", knob, (0.06, h / 2, -d / 2 - 0.04), (0.05, 0.05, 0.05))]


def fireplace(w=1.4, h=1.3):
    return [P("Bricks", "cube", "Brick", (0, h / 2, 0), (w, h, 0.4)),
            P("Hearth", "cube", "Soot", (0, 0.4, -0.15), (w * 0.5, 0.7, 0.14)),
            P("Log", "cylinder", "WoodDark", (0, 0.12, -0.2), (0.1, 0.5, 0.1), (0, 0, 90)),
            P("Glow", "sphere", "Flame", (0, 0.2, -0.21), (0.34, 0.16, 0.06)),
            P("Mantel", "cube", "Wood", (0, h + 0.04, -0.04), (w + 0.2, 0.08, 0.5))]


def bed(w=1.6, d=1.0):
    return [P("Frame", "cube", "WoodDark", (0, 0.15, 0), (w, 0.3, d)),
            P("Mattress", "cube", "Linen", (0, 0.38, 0), (w - 0.06, 0.16, d - 0.06)),
            P("Blanket", "cube", "Blanket", (0.2, 0.42, 0), (w - 0.4, 0.14, d - 0.02)),
            P("Pillow", "capsule", "Linen", (-w / 2 + 0.26, 0.5, 0), (0.3, 0.7, 0.14), (90, 0, 0)),
            P("Head", "cube", "WoodDark", (-w / 2 + 0.03, 0.5, 0), (0.06, 1.0, d))]


def rug(w=2.2, d=1.4, mat="Rug"):
    return [P("Rug", "cylinder", mat, (0, 0.01, 0), (w, 0.02, d)),
            P("Border", "torus", "RugEdge", (0, 0.015, 0), (w, 0.02, d))]


def board(w=1.3, h=1.6, mat="WoodDark"):
    """A standing panel: the thing an item hides behind."""
    return [P("Panel", "cube", mat, (0, h / 2, 0), (w, h, 0.06)),
            P("Foot L", "cube", mat, (-w / 2 + 0.1, 0.03, 0), (0.1, 0.06, 0.4)),
            P("Foot R", "cube", mat, (w / 2 - 0.1, 0.03, 0), (0.1, 0.06, 0.4))]


def wall_shelf(w=1.2):
    return [P("Plank", "cube", "Wood", (0, 0, 0), (w, 0.05, 0.32)),
            P("Bracket L", "cube", "Iron", (-w / 2 + 0.12, -0.1, 0.1), (0.04, 0.2, 0.1)),
            P("Bracket R", "cube", "Iron", (w / 2 - 0.12, -0.1, 0.1), (0.04, 0.2, 0.1))]


def window(w=1.2, h=1.1, sky="Sky"):
    t = 0.06
    return [P("Sky", "cube", sky, (0, h / 2, 0.01), (w, h, 0.02)),
            P("Frame T", "cube", "Frame", (0, h, 0), (w + t, t, 0.06)),
            P("Frame B", "cube", "Frame", (0, 0, -0.02), (w + 0.2, t, 0.12)),
            P("Frame L", "cube", "Frame", (-w / 2, h / 2, 0), (t, h, 0.06)),
            P("Frame R", "cube", "Frame", (w / 2, h / 2, 0), (t, h, 0.06)),
            P("Mullion", "cube", "Frame", (0, h / 2, 0), (0.04, h, 0.04)),
            P("Transom", "cube", "Frame", (0, h * 0.6, 0), (w, 0.04, 0.04))]


def picture(w=0.7, h=0.5, art="Art"):
    return [P("Frame", "cube", "Gold", (0, h / 2, 0), (w, h, 0.04)),
            P("Art", "cube", art, (0, h / 2, -0.02), (w - 0.1, h - 0.1, 0.02)),
            P("Sun", "sphere", "Flame", (w * 0.2, h * 0.62, -0.035), (0.1, 0.1, 0.01))]


def crate(s=0.6, mat="Crate", h=None):
    h = h or s
    return [P("Box", "cube", mat, (0, h / 2, 0), (s, h, s)),
            P("Slat", "cube", "WoodDark", (0, h / 2, -s / 2 - 0.01), (s, 0.08, 0.02)),
            P("Slat 2", "cube", "WoodDark", (0, h * 0.85, -s / 2 - 0.01), (s, 0.08, 0.02))]


def jar(mat="Jar", lid="Cork"):
    return [P("Jar", "cylinder", mat, (0, 0.14, 0), (0.2, 0.28, 0.2)),
            P("Lid", "cylinder", lid, (0, 0.3, 0), (0.16, 0.06, 0.16))]


def tin(mat="Paint", w=0.26, h=0.18):
    return [P("Tin", "cylinder", mat, (0, h / 2, 0), (w, h, w)),
            P("Lid", "cylinder", "Tin", (0, h + 0.01, 0), (w + 0.02, 0.03, w + 0.02))]


def roll(length=0.7):
    """A rolled chart lying on its side."""
    return [P("Roll", "cylinder", "Paper", (0, 0.07, 0), (0.14, length, 0.14), (0, 0, 90))]


def globe():
    return [P("Stand", "cylinder", "WoodDark", (0, 0.03, 0), (0.2, 0.06, 0.2)),
            P("Post", "cylinder", "Brass", (0, 0.14, 0), (0.03, 0.2, 0.03)),
            P("Globe", "sphere", "Sea", (0, 0.34, 0), (0.3, 0.3, 0.3)),
            P("Land", "sphere", "Leaf", (-0.05, 0.38, -0.07), (0.14, 0.12, 0.18)),
            P("Meridian", "torus", "Brass", (0, 0.34, 0), (0.36, 0.02, 0.36), (90, 0, 90))]


def hooks(w=0.9, mat="Wood"):
    parts = [P("Rail", "cube", mat, (0, 0, 0), (w, 0.12, 0.04))]
    for i in range(3):
        parts.append(P("Hook %d" % i, "cylinder", "Brass", (-w / 3 + i * w / 3, 0, -0.05),
                       (0.03, 0.08, 0.03), UPRIGHT))
    return parts


def coat_rack():
    return [P("Foot", "cylinder", "WoodDark", (0, 0.03, 0), (0.5, 0.06, 0.5)),
            P("Pole", "cylinder", "WoodDark", (0, 0.9, 0), (0.06, 1.8, 0.06)),
            P("Peg L", "cube", "WoodDark", (-0.14, 1.7, 0), (0.3, 0.04, 0.04), (0, 0, 30)),
            P("Peg R", "cube", "WoodDark", (0.14, 1.7, 0), (0.3, 0.04, 0.04), (0, 0, -30)),
            P("Top", "sphere", "WoodDark", (0, 1.82, 0), (0.1, 0.1, 0.1))]


def barrel(mat="Crate"):
    return [P("Staves", "cylinder", mat, (0, 0.4, 0), (0.6, 0.8, 0.6)),
            P("Hoop T", "torus", "Iron", (0, 0.68, 0), (0.62, 0.04, 0.62)),
            P("Hoop B", "torus", "Iron", (0, 0.12, 0), (0.62, 0.04, 0.62))]


def lifebuoy():
    return [P("Buoy", "torus", "UmbrellaRed", (0, 0, 0), (0.6, 0.14, 0.6), UPRIGHT),
            P("Band", "cube", "Linen", (0, 0.24, -0.02), (0.1, 0.14, 0.1))]


# Plants: (the pot, drawn by the decoration object's own renderer; the rest, its children). Each
# room has one of each kind, so no two plants look alike.
def bush():
    return (P("Pot", "cylinder", "Terracotta", (0, 0.16, 0), (0.36, 0.32, 0.36)),
            [P("Leaves", "sphere", "Leaf", (0, 0.55, 0), (0.5, 0.4, 0.5)),
             P("Sprig", "sphere", "LeafLight", (0.12, 0.72, -0.05), (0.24, 0.24, 0.24)),
             P("Rim", "torus", "Terracotta", (0, 0.33, 0), (0.42, 0.06, 0.42))])


def fern():
    fronds = [P("Frond %d" % i, "sphere", "LeafDark", (x, 0.72, z), (0.09, 0.62, 0.05), (rx, 0, rz))
              for i, (x, z, rx, rz) in enumerate([(-0.12, 0, 0, 35), (0.12, 0, 0, -35), (0, 0, 0, 0),
                                                  (0, 0.1, 30, 0), (0, -0.1, -30, 0)])]
    return (P("Pot", "cylinder", "PotSlate", (0, 0.22, 0), (0.28, 0.44, 0.28)), fronds)


def cactus():
    return (P("Pot", "cube", "PotSand", (0, 0.12, 0), (0.3, 0.24, 0.3)),
            [P("Column", "capsule", "Cactus", (0, 0.55, 0), (0.17, 0.66, 0.17)),
             P("Arm L", "capsule", "Cactus", (-0.14, 0.6, 0), (0.09, 0.26, 0.09)),
             P("Arm R", "capsule", "Cactus", (0.14, 0.72, 0), (0.09, 0.2, 0.09)),
             P("Soil", "cube", "Soil", (0, 0.245, 0), (0.26, 0.02, 0.26))])


PLANTS = {"bush": bush, "fern": fern, "cactus": cactus}


def stool(mat="Paint"):
    return [P("Seat", "cylinder", mat, (0, 0.5, 0), (0.38, 0.06, 0.38))] + \
        [P("Leg %d" % i, "cylinder", "WoodDark", (x, 0.24, z), (0.05, 0.48, 0.05))
         for i, (x, z) in enumerate([(-0.12, -0.12), (0.12, -0.12), (-0.12, 0.12), (0.12, 0.12)])]


def basket(w=0.6, h=0.35, d=0.4):
    """A low open basket: hides what sits behind its front."""
    return [P("Front", "cube", "Wicker", (0, h / 2, -d / 2), (w, h, 0.04)),
            P("Back", "cube", "Wicker", (0, h / 2, d / 2), (w, h, 0.04)),
            P("Side L", "cube", "Wicker", (-w / 2, h / 2, 0), (0.04, h, d)),
            P("Side R", "cube", "Wicker", (w / 2, h / 2, 0), (0.04, h, d)),
            P("Bottom", "cube", "Wicker", (0, 0.02, 0), (w, 0.04, d))]


def sack(mat="Sackcloth"):
    return [P("Sack", "sphere", mat, (0, 0.3, 0), (0.55, 0.62, 0.45)),
            P("Tie", "cylinder", "Rope", (0, 0.62, 0), (0.16, 0.08, 0.16))]


PIECES = {"table": table, "chair": chair, "armchair": armchair, "shelves": shelves,
          "cupboard": cupboard, "fireplace": fireplace, "bed": bed, "rug": rug, "board": board,
          "wall_shelf": wall_shelf, "window": window, "picture": picture, "crate": crate,
          "jar": jar, "globe": globe, "hooks": hooks, "coat_rack": coat_rack, "barrel": barrel,
          "lifebuoy": lifebuoy, "stool": stool, "tin": tin, "roll": roll, "basket": basket, "sack": sack}


def shell(width, depth, lower, upper, height, floor, floor2, wall1, wall2, trim="Trim"):
    """A two-storey room open at the front and on the right: floors, a back and a left wall."""
    x, z = width / 2, depth / 2
    mid = upper - 0.15
    return [P("Ground", "cube", floor, (0, lower - 0.15, 0), (width, 0.3, depth)),
            P("Plinth", "cube", trim, (0, lower - 0.4, 0), (width + 0.1, 0.2, depth + 0.1)),
            P("Upper Floor", "cube", floor2, (0, mid, 0.05), (width, 0.3, depth - 0.1)),
            P("Wall Down", "cube", wall1, (0, (lower + mid) / 2, z + 0.05), (width, mid - lower, 0.1)),
            P("Wall Up", "cube", wall2, (0, (mid + height) / 2, z + 0.05), (width, height - mid, 0.1)),
            P("Side Down", "cube", wall1, (-x - 0.05, (lower + mid) / 2, 0), (0.1, mid - lower, depth)),
            P("Side Up", "cube", wall2, (-x - 0.05, (mid + height) / 2, 0), (0.1, height - mid, depth)),
            P("Skirting", "cube", trim, (0, lower + 0.06, z - 0.01), (width, 0.12, 0.04)),
            P("Skirting Up", "cube", trim, (0, upper + 0.06, z - 0.01), (width, 0.12, 0.04)),
            P("Eave", "cube", trim, (-0.05, height + 0.05, z + 0.05), (width + 0.2, 0.1, 0.2)),
            P("Eave Side", "cube", trim, (-x - 0.05, height + 0.05, 0), (0.2, 0.1, depth + 0.2))]
