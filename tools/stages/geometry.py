"""Transforms and casts for the stage generator, in the engine's conventions: Euler angles in
degrees applied about X, then Y, then Z; +Y up, the camera looking along +Z."""
import math


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def euler(deg):
    x, y, z = (math.radians(d) for d in deg)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0, 0], [0, cx, -sx, 0], [0, sx, cx, 0], [0, 0, 0, 1]]
    ry = [[cy, 0, sy, 0], [0, 1, 0, 0], [-sy, 0, cy, 0], [0, 0, 0, 1]]
    rz = [[cz, -sz, 0, 0], [sz, cz, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]
    return mat_mul(rz, mat_mul(ry, rx))


def trs(pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    m = euler(rot)
    for i in range(3):
        for j in range(3):
            m[i][j] *= scale[j]
        m[i][3] = pos[i]
    return m


def apply(m, p, w=1.0):
    return tuple(m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3] * w for i in range(3))


def inverse_rigid(m):
    """Inverse of a rotation-and-translation matrix (no scale)."""
    r = [[m[j][i] for j in range(3)] for i in range(3)]
    t = [-sum(r[i][k] * m[k][3] for k in range(3)) for i in range(3)]
    return [r[0] + [t[0]], r[1] + [t[1]], r[2] + [t[2]], [0, 0, 0, 1]]


def box_corners(center, size):
    return [tuple(center[i] + size[i] / 2 * s[i] for i in range(3))
            for s in [(a, b, c) for a in (-1, 1) for b in (-1, 1) for c in (-1, 1)]]


def aabb(points):
    lo = [min(p[i] for p in points) for i in range(3)]
    hi = [max(p[i] for p in points) for i in range(3)]
    return lo, hi


def ray_box(origin, direction, world, size, pad=0.0):
    """Distance along the ray to where it enters a box of `size` (turned by `world`), or None."""
    inv = inverse_rigid(world)
    o = apply(inv, origin)
    d = apply(inv, direction, 0.0)
    near, far = -math.inf, math.inf
    for i in range(3):
        half = size[i] / 2 + pad
        if abs(d[i]) < 1e-9:
            if abs(o[i]) > half:
                return None
            continue
        t1, t2 = (-half - o[i]) / d[i], (half - o[i]) / d[i]
        near, far = max(near, min(t1, t2)), min(far, max(t1, t2))
    if near > far or far < 0:
        return None
    return max(near, 0.0)
