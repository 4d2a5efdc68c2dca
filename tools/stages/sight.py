"""What the stage camera sees of each item at each turn of the room: whether the game's own sight
test (a ray from the item to the camera past the colliders) and tap test (a sphere cast at the
item's centre against the items) pass, and how much of the item is drawn in front of everything
else. Screen figures are for the 1080 x 1920 reference screen the game lays its display out on."""
import math

import geometry as g

TILT = (-20, 0, 0)  # the stage root leans back so the camera looks down into the rooms
CAMERA = (0.0, 0.0, -14.0)
ORTHO = 5.2  # the stage camera's orthographic size: half the screen's height in world units
SCREEN = (1080, 1920)
HALF_WIDTH = ORTHO * SCREEN[0] / SCREEN[1]
PIXELS = SCREEN[1] / (2 * ORTHO)  # screen pixels per world unit
TAP_RADIUS = 0.3  # data/GameSettings tapDetectRadius
# Where the display covers the room, in world units (x0, x1, y0, y1): the progress bar, the
# settings button, the selection slots, the lens button and the advertisement banner.
HUD = [(-HALF_WIDTH, HALF_WIDTH, 4.66, ORTHO), (2.06, HALF_WIDTH, 3.9, ORTHO),
       (-1.19, 1.19, -ORTHO, -3.14), (1.56, 2.54, -ORTHO, -3.25),
       (-HALF_WIDTH, HALF_WIDTH, -ORTHO, -4.22)]
PLAIN = 0.85  # share of an item drawn in front at which it counts as in plain view
PARTLY = 0.25  # least share drawn for an item partly behind something to count as seen
SEEN = 0.5  # least share drawn at a later turn for an item to count as seen there


def root_matrix(turn):
    return g.mat_mul(g.euler(TILT), g.euler((0, turn, 0)))


def on_screen(x, y):
    return abs(x) < HALF_WIDTH and abs(y) < ORTHO and \
        not any(x0 <= x <= x1 and y0 <= y <= y1 for x0, x1, y0, y1 in HUD)


def first_hit(origin, direction, boxes, pad=0.0):
    best = None
    for owner, m, size in boxes:
        t = g.ray_box(origin, direction, m, size, pad)
        if t is not None and (best is None or t < best[0]):
            best = (t, owner)
    return best


def samples(m, size, mesh):
    """Points inside a part where it surely shows: its centre and eight points towards its corners
    (a ring's middle is empty, so a torus gives points on its band)."""
    k = 0.3 if mesh != "torus" else 0.42
    pts = [(0, 0, 0)] if mesh != "torus" else []
    pts += [(size[0] * a * k, size[1] * b * k, size[2] * c * k)
            for a in (-1, 1) for b in (-1, 1) for c in (-1, 1)]
    return [g.apply(m, p) for p in pts]


class View:
    """The room at one turn: every drawn box and collider in camera space, with its screen box."""

    def __init__(self, stage, turn):
        self.turn, root = turn, root_matrix(turn)
        self.drawn = [self.placed(o, g.mat_mul(root, m), s) for o, m, s in stage.drawn]
        self.colliders = [(o, g.mat_mul(root, m), s) for o, m, s in stage.colliders]
        self.item_colliders = [c for c in self.colliders if c[0] in stage.items]
        self.root = root

    @staticmethod
    def placed(owner, m, size):
        lo, hi = g.aabb([g.apply(m, c) for c in g.box_corners((0, 0, 0), size)])
        return owner, m, size, lo, hi

    def drawn_first(self, x, y):
        """The owner of the box drawn in front at screen point (x, y)."""
        near = [(o, m, s) for o, m, s, lo, hi in self.drawn
                if lo[0] <= x <= hi[0] and lo[1] <= y <= hi[1]]
        hit = first_hit((x, y, CAMERA[2]), (0, 0, 1), near)
        return hit and hit[1]


def look(stage, view, name):
    """What the camera makes of one item at one view: (sight, tap, share drawn, centre, size)."""
    info = stage.items[name]
    world = g.mat_mul(view.root, info["world"])
    origin = g.apply(world, (0, 0, 0))
    to_cam = [CAMERA[i] - origin[i] for i in range(3)]
    dist = math.sqrt(sum(d * d for d in to_cam))
    d = [x / dist for x in to_cam]
    sight = not any(o != name and (t := g.ray_box(origin, d, m, s)) is not None and t < dist
                    for o, m, s in view.colliders)
    parts = [(g.mat_mul(view.root, m), s, mesh) for m, s, mesh in info["parts"]]
    lo, hi = g.aabb([g.apply(m, c) for m, s, _ in parts for c in g.box_corners((0, 0, 0), s)])
    centre = [(lo[i] + hi[i]) / 2 for i in range(3)]
    tap_hit = first_hit((centre[0], centre[1], CAMERA[2]), (0, 0, 1), view.item_colliders, TAP_RADIUS)
    tap = bool(tap_hit) and tap_hit[1] == name and on_screen(centre[0], centre[1])
    pts = [p for m, s, mesh in parts for p in samples(m, s, mesh)]
    share = sum(view.drawn_first(p[0], p[1]) == name for p in pts) / len(pts)
    return sight, tap, share, centre, (hi[0] - lo[0], hi[1] - lo[1])


def survey(stage, turns=range(0, 360, 10)):
    """Each item's look at every turn: {item: {turn: look}}."""
    views = [View(stage, t) for t in turns]
    return {name: {v.turn: look(stage, v, name) for v in views} for name in stage.items}


def seen(lk, least=SEEN):
    sight, tap, share, _, _ = lk
    return sight and tap and share >= least


def at_start(lk):
    """"plain", "partly" (behind something but seen and tappable) or "hidden"."""
    if seen(lk, PLAIN):
        return "plain"
    return "partly" if seen(lk, PARTLY) else "hidden"
