#!/usr/bin/env python3
"""Plays random strokes on holes of the Brimlow Nine and counts those that end out of bounds.

    survey.py BRIMLOW_SHOT HOLE_FOLDER...

For each hole, with a fixed seed: 100 games of 5 random strokes (turn uniform in -180 to 180
degrees, backswing uniform in 2.5 to 45), each game one brimlow-shot run. A stroke still
moving after 1,500 ticks is out of bounds, as a round rules it (the ball can no longer land
on the course); as in a round, the game then goes on from where that stroke began, so every
game plays its 5 strokes. Prints a line per hole: the strokes, how many came to rest, were
holed, and went out of bounds, and for each out-of-bounds stroke where it began and where
the ball was last over the course's ground (from the hole's hole.obj) and then beyond it,
which shows whether it left over the border (higher than its top) or through it, or whether
it never left at all.
"""

import concurrent.futures
import os
import random
import re
import subprocess
import sys

GAMES = 100
STROKES = 5
MAX_TICKS = 1500
SEED = 24


def play(shot, folder, strokes):
    result = subprocess.run([shot, "--max-ticks", str(MAX_TICKS), "--"] + strokes, cwd=folder,
                            capture_output=True, text=True, check=True)
    return result.stdout.splitlines()


def floors(folder):
    """The (x, z) outlines of the model's upward faces that a ball can lie on (wall tops and
    the markers left out), from the hole's hole.obj."""
    vertices, faces, skip = [], [], False
    with open(os.path.join(folder, "hole.obj"), encoding="ascii") as model:
        for line in model:
            words = line.split()
            if not words:
                continue
            if words[0] == "v":
                vertices.append(tuple(float(word) for word in words[1:4]))
            elif words[0] == "o":
                skip = words[1] in ("tee", "cup", "aim")
            elif words[0] == "usemtl":
                material = words[1]
            elif words[0] == "f" and not skip and material != "wall-top":
                corners = [vertices[int(word.split("/")[0]) - 1] for word in words[1:]]
                a, b, c = corners[0], corners[1], corners[2]
                up = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2])
                if up > 1e-9:
                    faces.append([(p[0], p[2]) for p in corners])
    return faces


def over(faces, x, z):
    """Whether (x, z) lies over one of the faces, seen from above."""
    for outline in faces:
        inside = False
        for (ax, az), (bx, bz) in zip(outline, outline[1:] + outline[:1]):
            if (az > z) != (bz > z) and x < ax + (z - az) * (bx - ax) / (bz - az):
                inside = not inside
        if inside:
            return True
    return False


def leaving(shot, folder, strokes, faces):
    """How the last of the strokes leaves the course: the ball's centre where it was last
    over the course's ground, seen from above, and the first place beyond it."""
    result = subprocess.run([shot, "--max-ticks", "300", "--trace", "-", "--"] + strokes,
                            cwd=folder, capture_output=True, text=True, check=True)
    inside = None
    for line in result.stdout.splitlines():
        words = line.split()
        if len(words) != 9 or words[0] != str(len(strokes)):
            continue
        x, y, z = (float(word) for word in words[3:6])
        if not over(faces, x, z):
            return ("left the course, last over it at (%.6g, %.6g, %.6g), then at "
                    "(%.6g, %.6g, %.6g)" % (inside + (x, y, z)))
        inside = (x, y, z)
    return "never left the course: still moving at (%.6g, %.6g, %.6g)" % inside


def game(shot, folder, strokes):
    """Plays the game's strokes, a stroke out of bounds taken back; returns each stroke's end
    and, for one out of bounds, the end of the stroke before it (where it began)."""
    kept, ends = [], []
    rest = list(strokes)
    while rest:
        lines = play(shot, folder, kept + rest)
        played = lines[len(kept):]
        for line in played:
            stroke = rest.pop(0)
            if "still moving" in line:
                begun = lines[len(kept) - 1] if kept else "the tee"
                ends.append(("out", stroke, begun, kept + [stroke]))
                break
            ends.append(("holed" if "holed" in line else "rest", stroke, line, None))
            kept.append(stroke)
            if "holed" in line:
                return ends
        else:
            return ends
    return ends


def survey(shot, folder):
    generator = random.Random(SEED)
    games = [["%.3f:%.3f" % (generator.uniform(-180.0, 180.0), generator.uniform(2.5, 45.0))
              for _ in range(STROKES)] for _ in range(GAMES)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        results = list(pool.map(lambda strokes: game(shot, folder, strokes), games))
    ends = [end for result in results for end in result]
    counts = {kind: sum(1 for end in ends if end[0] == kind) for kind in ("rest", "holed", "out")}
    print("%s: %d strokes, %d at rest, %d holed, %d out of bounds"
          % (folder, len(ends), counts["rest"], counts["holed"], counts["out"]))
    faces = floors(folder)
    lines = []
    for kind, stroke, begun, played in ends:
        if kind == "out":
            where = re.search(r"rest at \(([^)]*)\)", begun)
            lines.append("  out of bounds: %s from %s, %s"
                         % (stroke, "(%s)" % where.group(1) if where else begun,
                            leaving(shot, folder, played, faces)))
    left = sum(1 for line in lines if "left the course" in line and "never" not in line)
    print("  %d left the course, %d never left it" % (left, len(lines) - left))
    for line in lines:
        print(line)


def main(arguments):
    if len(arguments) < 2:
        sys.exit("usage: survey.py BRIMLOW_SHOT HOLE_FOLDER...")
    for folder in arguments[1:]:
        survey(arguments[0], folder)


if __name__ == "__main__":
    main(sys.argv[1:])
