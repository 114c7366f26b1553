#!/usr/bin/env python3
"""Writes the modeller sources of the Brimlow Nine: each hole's hole.obj and hole.mtl.

    make-nine.py OUT_DIR [HOLE...]

The OBJ is what a designer opens in a modeller: one named object per feature (o fairway,
o fence, o green, o flag, ...), y up, one unit a course unit. Floors face up and walls face the play
area, since only the side a face points to stops the ball. Three marker objects place the
hole: o tee (the ball starts one ball radius above its centroid), o cup (its centroid is the
cup's centre, its corners lie on the cup's rim) and o aim (the first view looks at it), from
which `brimlow-course import --config` writes config.txt.
"""

import math
import os
import sys

UP = (0.0, 1.0, 0.0)
CUP_RADIUS = 0.5
# The opening cut for the cup: as many sides as the game draws its disc with, a little
# smaller, so no crack shows between the disc and the floor.
CUP_SIDES = 15
OPENING_SHARE = 0.97
# The square of green round the cup that the ring round the opening fills.
CUP_PATCH = 1.0
WALL_THICKNESS = 0.3

# name: (Kd, texture); a material whose name starts with grass draws with grass.bmp.
MATERIALS = {
    "grass": ((0.25, 0.6, 0.2), "grass.bmp"),
    "green": ((0.3, 0.72, 0.3), None),
    "tee": ((0.54, 0.38, 0.26), None),
    "bank": ((0.22, 0.5, 0.18), None),
    "rough": ((0.16, 0.36, 0.12), None),
    "sand": ((0.86, 0.78, 0.52), None),
    "sand-bank": ((0.78, 0.7, 0.46), None),
    "water": ((0.16, 0.38, 0.72), None),
    "water-bank": ((0.24, 0.48, 0.78), None),
    "stone": ((0.62, 0.6, 0.56), None),
    "stone-side": ((0.46, 0.44, 0.4), None),
    "wall": ((0.52, 0.34, 0.18), None),
    "wall-top": ((0.68, 0.5, 0.3), None),
    "wall-outside": ((0.4, 0.26, 0.14), None),
    "pole": ((0.95, 0.95, 0.92), None),
    "flag": ((0.9, 0.12, 0.1), None),
    "marker": ((1.0, 1.0, 1.0), None),
}


def dot(a, b):
    return sum(p * q for p, q in zip(a, b))


def newell(points):
    """The face's normal, as long as twice its area."""
    n = [0.0, 0.0, 0.0]
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        n[0] += (p[1] - q[1]) * (p[2] + q[2])
        n[1] += (p[2] - q[2]) * (p[0] + q[0])
        n[2] += (p[0] - q[0]) * (p[1] + q[1])
    return tuple(n)


def number(value):
    """A coordinate as a modeller writes it: six decimals at most, no trailing zeros."""
    text = "%.6f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


class Hole:
    """One hole's model: named objects, each a list of faces with their materials."""

    def __init__(self, slug, title, about):
        self.slug = slug
        self.title = title
        self.about = about
        self.objects = {}

    def face(self, name, material, points, facing=UP):
        """Adds a flat face, its corners turned so that it faces `facing`."""
        points = [tuple(float(c) for c in p) for p in points]
        if dot(newell(points), facing) < 0.0:
            points.reverse()
        self.objects.setdefault(name, []).append((material, points))

    # --- ground -------------------------------------------------------------------------

    def floor(self, name, material, corners, y):
        """A level face at height y over the (x, z) corners."""
        self.face(name, material, [(x, y, z) for x, z in corners])

    def rect(self, name, material, x0, x1, z0, z1, y):
        self.floor(name, material, [(x0, z0), (x1, z0), (x1, z1), (x0, z1)], y)

    def around(self, name, material, x0, x1, z0, z1, y, cutouts=()):
        """A level rectangle at height y, less the rectangles (x0, x1, z0, z1) of cutouts
        that other features fill: the cells of a grid through every side, each one face."""
        xs = sorted({x0, x1} | {c[i] for c in cutouts for i in (0, 1) if x0 < c[i] < x1})
        zs = sorted({z0, z1} | {c[i] for c in cutouts for i in (2, 3) if z0 < c[i] < z1})
        for a, b in zip(xs, xs[1:]):
            for c, d in zip(zs, zs[1:]):
                mx, mz = (a + b) / 2.0, (c + d) / 2.0
                if not any(k[0] < mx < k[1] and k[2] < mz < k[3] for k in cutouts):
                    self.rect(name, material, a, b, c, d, y)

    def hollow(self, name, material, bank, x0, x1, z0, z1, y, depth, run):
        """A sunken rectangle: its floor `depth` below y, inset by `run` from the rim, and a
        sloping bank from each side of the floor up to the rim."""
        low = y - depth
        self.rect(name, material, x0 + run, x1 - run, z0 + run, z1 - run, low)
        self.ring(name, bank, (x0, x1, z0, z1, y), (x0 + run, x1 - run, z0 + run, z1 - run, low))

    def ring(self, name, material, outer, inner):
        """The four sloping faces between two rectangles (x0, x1, z0, z1, y), one inside
        the other, such as the banks of a bowl."""
        ox0, ox1, oz0, oz1, oy = outer
        ix0, ix1, iz0, iz1, iy = inner
        o = [(ox0, oy, oz0), (ox1, oy, oz0), (ox1, oy, oz1), (ox0, oy, oz1)]
        i = [(ix0, iy, iz0), (ix1, iy, iz0), (ix1, iy, iz1), (ix0, iy, iz1)]
        for k in range(4):
            self.face(name, material, [o[k], o[(k + 1) % 4], i[(k + 1) % 4], i[k]])

    def side(self, name, material, a, b, drop, facing):
        """A steep face under the edge a-b (x, y, z) of raised ground, down to height drop."""
        self.face(name, material, [a, b, (b[0], drop, b[2]), (a[0], drop, a[2])], facing)

    def slope(self, name, material, corners):
        """A sloping face over (x, y, z) corners, facing up."""
        self.face(name, material, corners)

    def green(self, name, x0, x1, z0, z1, y, cup, material="green"):
        """A level green over the rectangle with the cup's opening cut at cup = (x, z): the
        rectangle round a square patch, and the patch as a ring of faces, one a side of the
        opening, out to where the rays through its corners meet the patch's sides."""
        cx, cz = cup
        h = CUP_PATCH
        assert x0 <= cx - h and cx + h <= x1 and z0 <= cz - h and cz + h <= z1
        self.around(name, material, x0, x1, z0, z1, y, [(cx - h, cx + h, cz - h, cz + h)])
        self.cup_ring(name, material, cup, y)

    def cup_ring(self, name, material, cup, y):
        cx, cz = cup
        h = CUP_PATCH

        def at(angle, distance):
            return (cx + math.sin(angle) * distance, y, cz + math.cos(angle) * distance)

        def on_patch(angle):
            return at(angle, h / max(abs(math.sin(angle)), abs(math.cos(angle))))

        for side in range(CUP_SIDES):
            start = 2.0 * math.pi * side / CUP_SIDES
            end = 2.0 * math.pi * (side + 1) / CUP_SIDES
            corners = [at(start, CUP_RADIUS * OPENING_SHARE), on_patch(start)]
            for corner in (0.25, 0.75, 1.25, 1.75):
                if start < corner * math.pi < end:
                    corners.append(at(corner * math.pi, h * math.sqrt(2.0)))
            corners += [on_patch(end), at(end, CUP_RADIUS * OPENING_SHARE)]
            self.face(name, material, corners)

    # --- walls --------------------------------------------------------------------------

    def fence(self, corners, height=None, base=0.0, thickness=WALL_THICKNESS):
        """The border: a wall round the play area, its corners (x, z) counter-clockwise seen
        from above, so the play area lies on the left walking them. It stands from `base`
        (below the lowest ground it meets) up to `height` (FENCE unless given), or to a
        corner's own (x, z, top): a face towards the play area, a top and an outside face."""
        count = len(corners)
        tops = [c[2] if len(c) > 2 else height or FENCE for c in corners]

        def normal_out(i):
            """The unit horizontal normal of side i, away from the play area."""
            (ax, az), (bx, bz) = corners[i][:2], corners[(i + 1) % count][:2]
            length = math.hypot(bx - ax, bz - az)
            # Left of walking (dx, dz), seen from above with x right and z down, is (dz, -dx).
            return (-(bz - az) / length, (bx - ax) / length)

        def offset(i):
            """Corner i moved out by the thickness, mitred between its two sides."""
            before, after = normal_out(i - 1), normal_out(i)
            mx, mz = before[0] + after[0], before[1] + after[1]
            scale = thickness / (mx * before[0] + mz * before[1])
            return (corners[i][0] + mx * scale, corners[i][1] + mz * scale)

        outer = [offset(i) for i in range(count)]
        for i in range(count):
            j = (i + 1) % count
            (ax, az), (bx, bz) = corners[i][:2], corners[j][:2]
            at, bt = tops[i], tops[j]
            (ox, oz), (px, pz) = outer[i], outer[j]
            nx, nz = normal_out(i)
            self.face("fence", "wall", [(ax, base, az), (bx, base, bz), (bx, bt, bz),
                                        (ax, at, az)], (-nx, 0.0, -nz))
            self.face("fence", "wall-top", [(ax, at, az), (bx, bt, bz), (px, bt, pz),
                                            (ox, at, oz)])
            self.face("fence", "wall-outside", [(ox, base, oz), (px, base, pz), (px, bt, pz),
                                                (ox, at, oz)], (nx, 0.0, nz))

    def block(self, name, x0, x1, z0, z1, y, height, material="wall"):
        """A box standing on the ground, its sides facing out."""
        top = y + height
        corners = [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]
        for i in range(4):
            (ax, az), (bx, bz) = corners[i], corners[(i + 1) % 4]
            mx, mz = (ax + bx) / 2.0 - (x0 + x1) / 2.0, (az + bz) / 2.0 - (z0 + z1) / 2.0
            self.face(name, material, [(ax, y, az), (bx, y, bz), (bx, top, bz), (ax, top, az)],
                      (mx, 0.0, mz))
        self.floor(name, "wall-top", corners, top)

    # --- the cup, the tee and the view --------------------------------------------------

    def flag(self, cup, y, towards):
        """A three-sided pole standing in the cup, five cup radii tall, and a pennant at
        its top, two cup radii long, across the line to `towards` (x, z), seen both ways."""
        cx, cz = cup
        for side in range(3):
            a0 = 2.0 * math.pi * side / 3.0
            a1 = 2.0 * math.pi * (side + 1) / 3.0
            a = (cx + 0.05 * math.sin(a0), cz + 0.05 * math.cos(a0))
            b = (cx + 0.05 * math.sin(a1), cz + 0.05 * math.cos(a1))
            out = ((a[0] + b[0]) / 2.0 - cx, 0.0, (a[1] + b[1]) / 2.0 - cz)
            self.face("flag", "pole", [(a[0], y, a[1]), (b[0], y, b[1]), (b[0], y + 2.5, b[1]),
                                       (a[0], y + 2.5, a[1])], out)
        dx, dz = towards[0] - cx, towards[1] - cz
        length = math.hypot(dx, dz)
        across = (dz / length, -dx / length)
        tip = (cx + across[0], y + 2.2, cz + across[1])
        for facing in ((dx, 0.0, dz), (-dx, 0.0, -dz)):
            self.face("flag", "flag", [(cx, y + 2.5, cz), (cx, y + 1.9, cz), tip], facing)

    def marker(self, name, spot, y):
        """A small square marker (tee or aim) centred on spot = (x, z) at height y."""
        x, z = spot
        self.rect(name, "marker", x - 0.25, x + 0.25, z - 0.25, z + 0.25, y)

    def cup(self, spot, y):
        """A 16-sided marker filling the cup's opening: four corners exactly on the cup's rim,
        the others a hair outside it, so the least distance to a corner is the cup's radius."""
        x, z = spot

        def outward(value):
            return math.copysign(math.ceil(abs(value) * 1e4 - 1e-9) / 1e4, value)

        corners = []
        for i in range(16):
            angle = 2.0 * math.pi * i / 16.0
            dx, dz = CUP_RADIUS * math.sin(angle), CUP_RADIUS * math.cos(angle)
            corners.append((x + outward(dx), y, z + outward(dz)))
        self.face("cup", "marker", corners)

    def place(self, tee, tee_y, cup, cup_y, aim=None, aim_y=0.0):
        """The markers, and the flag in the cup with its pennant across the line to the tee."""
        self.marker("tee", tee, tee_y)
        self.cup(cup, cup_y)
        self.flag(cup, cup_y, aim or tee)
        if aim:
            self.marker("aim", aim, aim_y)

    # --- writing --------------------------------------------------------------------------

    def obj(self):
        lines = ["# %s: %s, hole %s of the Brimlow Nine." % (self.slug, self.title,
                                                            self.slug[:2])]
        lines += ["# " + line for line in self.about]
        lines += ["# Written by courses/nine/source/make-nine.py; y up, one unit a course unit.",
                  "mtllib hole.mtl"]
        base = 0
        for name, faces in self.objects.items():
            lines.append("o " + name)
            index = {}
            body = []
            material = None
            for mat, points in faces:
                if mat != material:
                    body.append("usemtl " + mat)
                    material = mat
                corners = []
                for p in points:
                    key = tuple(number(c) for c in p)
                    if key not in index:
                        index[key] = base + len(index) + 1
                        lines.append("v " + " ".join(key))
                    corners.append(str(index[key]))
                body.append("f " + " ".join(corners))
            base += len(index)
            lines += body
        return "\n".join(lines) + "\n"

    def mtl(self):
        used = []
        for faces in self.objects.values():
            for mat, _ in faces:
                if mat not in used:
                    used.append(mat)
        lines = ["# The materials of %s's hole.obj: Kd is the colour the game draws;" % self.slug,
                 "# grass draws with the grass image."]
        for mat in [m for m in MATERIALS if m in used]:
            kd, texture = MATERIALS[mat]
            lines += ["", "newmtl " + mat, "Kd " + " ".join(number(c) for c in kd)]
            if texture:
                lines.append("map_Kd " + texture)
        return "\n".join(lines) + "\n"


# The border's height: above the eye, which stands 2.1 over the ball, and above most of a
# full stroke's flight where it meets the border.
FENCE = 2.5


def gate():
    h = Hole("01-gate", "The Gate", [
        "A straight hole with a wall across it: play through one of its two narrow gates",
        "onto the green beyond."])
    h.fence([(-7, 10), (7, 10), (7, -60), (-7, -60)])
    h.around("fairway", "grass", -7, 7, -40, 10, 0, [(-1.5, 1.5, -1.5, 1.5)])
    h.rect("tee-box", "tee", -1.5, 1.5, -1.5, 1.5, 0)
    h.block("gate-wall-left", -7, -3.5, -31, -30, 0, FENCE)
    h.block("gate-wall-middle", -1.5, 2, -31, -30, 0, FENCE)
    h.block("gate-wall-right", 4, 7, -31, -30, 0, FENCE)
    h.green("green", -7, 7, -60, -40, 0, (0, -50))
    h.place((0, 0), 0, (0, -50), 0)
    return h


def terrace():
    h = Hole("02-terrace", "The Terrace", [
        "The green stands on a terrace 4 above the fairway, higher than a full stroke flies,",
        "and is reached up a ramp between walls: roll the ball up it with pace."])
    top = 4.0
    high = top + FENCE
    h.fence([(-7, 10), (7, 10), (7, -60), (2.5, -60, high), (2.5, -80, high), (7, -80, high),
             (7, -98, high), (-7, -98, high), (-7, -80, high), (-2.5, -80, high),
             (-2.5, -60, high), (-7, -60)])
    h.around("fairway", "grass", -7, 7, -60, 10, 0, [(-1.5, 1.5, -1.5, 1.5)])
    h.rect("tee-box", "tee", -1.5, 1.5, -1.5, 1.5, 0)
    h.slope("ramp", "bank", [(-2.5, 0, -60), (2.5, 0, -60), (2.5, top, -80), (-2.5, top, -80)])
    h.green("green", -7, 7, -98, -80, top, (3, -89))
    h.place((0, 0), 0, (3, -89), top)
    return h


def corner():
    h = Hole("03-corner", "The Corner", [
        "A long dog-leg right: up the first leg to the corner, then along the second to a",
        "green at its far end. Cutting the corner means flying the fence, and out of bounds."])
    h.fence([(-7, 10), (7, 10), (7, -75), (85, -75), (85, -89), (-7, -89)])
    h.around("fairway", "grass", -7, 7, -75, 10, 0, [(-1.5, 1.5, -1.5, 1.5)])
    h.rect("tee-box", "tee", -1.5, 1.5, -1.5, 1.5, 0)
    h.rect("corner", "rough", -7, -1, -89, -75, 0)
    h.rect("fairway", "grass", -1, 7, -89, -75, 0)
    h.around("fairway", "grass", 7, 71, -89, -75, 0, [(40, 48, -89, -85)])
    h.hollow("bunker", "sand", "sand-bank", 40, 48, -89, -85, 0, 0.4, 1)
    h.green("green", 71, 85, -89, -75, 0, (78, -82))
    h.place((0, 0), 0, (78, -82), 0, aim=(0, -82))
    return h


def bowl():
    h = Hole("04-bowl", "The Bowl", [
        "A long straight fairway to a green sunk in a bowl: its banks gather a ball that",
        "reaches them down to the flat round the cup. Rough lines the fairway's sides."])
    cup = (0, -96)
    h.fence([(-9, 10), (9, 10), (9, -105), (-9, -105)])
    h.around("fairway", "grass", -6, 6, -87, 10, 0, [(-1.5, 1.5, -1.5, 1.5)])
    h.rect("tee-box", "tee", -1.5, 1.5, -1.5, 1.5, 0)
    for x0, x1 in ((-9, -6), (6, 9)):
        h.rect("rough", "rough", x0, x1, -87, 10, 0)
    h.ring("bowl-banks", "bank", (-9, 9, -105, -87, 0), (-3, 3, -99, -93, -1.2))
    h.green("green", -3, 3, -99, -93, -1.2, cup)
    h.place((0, 0), 0, cup, -1.2)
    return h


def bridge():
    h = Hole("05-bridge", "The Bridge", [
        "A pit 1.5 deep lies across the fairway, crossed by a narrow stone bridge. A ball off",
        "the bridge drops into the pit, which it leaves only by a lofted stroke out."])
    cup, low = (2, -91), -1.5
    h.fence([(-8, 10), (8, 10), (8, -100), (-8, -100)], base=low)
    h.around("fairway", "grass", -8, 8, -30, 10, 0, [(-1.5, 1.5, -1.5, 1.5)])
    h.rect("tee-box", "tee", -1.5, 1.5, -1.5, 1.5, 0)
    h.rect("pit", "rough", -8, -1.25, -45, -30, low)
    h.rect("pit", "rough", 1.25, 8, -45, -30, low)
    h.rect("bridge", "stone", -1.25, 1.25, -45, -30, 0)
    for x in (-1.25, 1.25):
        h.side("bridge", "stone-side", (x, 0, -30), (x, 0, -45), low, (x, 0, 0))
    for x0, x1 in ((-8, -1.25), (1.25, 8)):
        h.side("pit-sides", "stone-side", (x0, 0, -30), (x1, 0, -30), low, (0, 0, -1))
        h.side("pit-sides", "stone-side", (x0, 0, -45), (x1, 0, -45), low, (0, 0, 1))
    h.rect("fairway", "grass", -8, 8, -80, -45, 0)
    h.green("green", -8, 8, -100, -80, 0, cup)
    h.place((0, 0), 0, cup, 0)
    return h


def banks():
    h = Hole("06-banks", "The Banks", [
        "A corridor runs up from the tee to a slanting bank; the cup lies out of sight in a",
        "long room to the left: play the ball in off the bank or the room's far wall."])
    cup = (-38, -20)
    h.fence([(-3, 10), (3, 10), (3, -19), (-3, -25), (-45, -25), (-45, -15), (-3, -15)])
    h.around("fairway", "grass", -3, 3, -15, 10, 0, [(-1.5, 1.5, -1.5, 1.5)])
    h.rect("tee-box", "tee", -1.5, 1.5, -1.5, 1.5, 0)
    h.floor("fairway", "grass", [(-3, -15), (3, -15), (3, -19), (-3, -25)], 0)
    h.rect("room", "grass", -30, -3, -25, -15, 0)
    h.green("green", -45, -30, -25, -15, 0, cup)
    h.place((0, 0), 0, cup, 0, aim=(0, -20))
    return h


def steps():
    h = Hole("07-steps", "The Steps", [
        "Two levels: the tee on an upper fairway 2 above the lower one, which it drops to",
        "over a step on the left or runs down to by a slope on the right."])
    cup, up = (-3, -110), 2.0
    high = up + FENCE
    h.fence([(-8, 10, high), (8, 10, high), (8, -30, high), (8, -42), (8, -117), (-8, -117),
             (-8, -31), (-8, -30, high)])
    h.around("upper-fairway", "grass", -8, 8, -30, 10, up, [(-1.5, 1.5, -1.5, 1.5)])
    h.rect("tee-box", "tee", -1.5, 1.5, -1.5, 1.5, up)
    h.side("step", "stone-side", (-8, up, -30), (2, up, -30), 0, (0, 0, -1))
    h.slope("slope", "bank", [(2, up, -30), (8, up, -30), (8, 0, -42), (2, 0, -42)])
    h.face("slope", "stone-side", [(2, up, -30), (2, 0, -42), (2, 0, -30)], (-1, 0, 0))
    h.rect("lower-fairway", "grass", -8, 2, -102, -30, 0)
    h.rect("lower-fairway", "grass", 2, 8, -102, -42, 0)
    h.green("green", -8, 8, -117, -102, 0, cup)
    h.place((0, 0), up, cup, 0)
    return h


def bunkers():
    h = Hole("08-bunkers", "The Bunkers", [
        "The long hole, a par 5: a fairway between strips of rough, with sunken bunkers to",
        "carry or play round, two across the fairway, two on its sides and one before the green."])
    cup = (2, -205)
    bunkers = [(-5, 2, -46, -40), (-5, -1, -92, -82), (1, 5, -112, -104), (-3, 3, -150, -144),
               (-2, 4, -190, -185)]
    h.fence([(-8, 10), (8, 10), (8, -212), (-8, -212)])
    for x0, x1 in ((-8, -5), (5, 8)):
        h.rect("rough", "rough", x0, x1, -194, 10, 0)
    h.around("fairway", "grass", -5, 5, -194, 10, 0, [(-1.5, 1.5, -1.5, 1.5)] + bunkers)
    h.rect("tee-box", "tee", -1.5, 1.5, -1.5, 1.5, 0)
    for x0, x1, z0, z1 in bunkers:
        h.hollow("bunkers", "sand", "sand-bank", x0, x1, z0, z1, 0, 0.4, 1)
    h.green("green", -8, 8, -212, -194, 0, cup)
    h.place((0, 0), 0, cup, 0)
    return h


def island():
    h = Hole("09-island", "The Island", [
        "The green is an island in a sunken pond: a stroke short, long or wide runs down into",
        "the water, which it cannot leave but by a lofted stroke back out."])
    cup, low = (0, -95), -1.0
    h.fence([(-10, 10), (10, 10), (10, -120), (-10, -120)], base=low)
    h.around("fairway", "grass", -10, 10, -50, 10, 0, [(-1.5, 1.5, -1.5, 1.5)])
    h.rect("tee-box", "tee", -1.5, 1.5, -1.5, 1.5, 0)
    h.slope("pond-bank", "water-bank", [(-10, 0, -50), (10, 0, -50), (10, low, -53),
                                        (-10, low, -53)])
    h.around("pond", "water", -10, 10, -120, -53, low, [(-7, 7, -104, -86)])
    h.ring("island-banks", "bank", (-7, 7, -104, -86, low), (-5, 5, -102, -88, 0))
    h.green("green", -5, 5, -102, -88, 0, cup)
    h.place((0, 0), 0, cup, 0)
    return h


HOLES = [gate, terrace, corner, bowl, bridge, banks, steps, bunkers, island]


def write(path, text):
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(text)


def main(arguments):
    if not arguments:
        sys.exit("usage: make-nine.py OUT_DIR [HOLE...]")
    out_dir, wanted = arguments[0], arguments[1:]
    for make in HOLES:
        hole = make()
        if wanted and hole.slug not in wanted:
            continue
        folder = os.path.join(out_dir, hole.slug)
        os.makedirs(folder, exist_ok=True)
        write(os.path.join(folder, "hole.obj"), hole.obj())
        write(os.path.join(folder, "hole.mtl"), hole.mtl())


if __name__ == "__main__":
    main(sys.argv[1:])
