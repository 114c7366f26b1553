#!/usr/bin/env bash
# manual.sh: every example of docs/brimlow-shot.md, a "$ COMMAND" line and the output under it,
# run on a copy of the shipped courses: each gives what the manual shows, or, shown without
# output, succeeds. A line "..." stands for any lines, and the seconds and processes of a
# timing line for any.
# Arguments: the game, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
shot=$build_dir/tools/brimlow-shot/brimlow-shot
[ -x "$shot" ] || { echo "FAIL: $shot is not built" >&2; exit 1; }
mkdir -p "$SCRATCH/bin"
ln -s "$shot" "$SCRATCH/bin/brimlow-shot"

# Each example in a fresh copy, as a reader runs it from the source folder.
/usr/bin/python3 - "$source_dir" "$SCRATCH" <<'EOF' || fail "the manual's examples differ (above)"
import os, re, shutil, subprocess, sys

source, scratch = sys.argv[1], sys.argv[2]
lines = open(os.path.join(source, "docs", "brimlow-shot.md")).read().split("\n")
examples = []
for index, line in enumerate(lines):
    if line.startswith("    $ "):
        shown = []
        for after in lines[index + 1:]:
            if not after.startswith("    ") or after.startswith("    $ "):
                break
            shown.append(after[4:])
        examples.append((line[6:], shown))

def pattern(line):
    if line == "...":
        return None
    # The time a search took, and the cores it had.
    parts = re.split(r"in [0-9.]+ s on [0-9]+ process(?:es)?", line)
    text = r"in [0-9.]+ s on [0-9]+ process(es)?".join(re.escape(part) for part in parts)
    return re.compile(text + r"\Z")

def matches(patterns, got):
    if not patterns:
        return not got
    first = patterns[0]
    if first is None:
        return any(matches(patterns[1:], got[skip:]) for skip in range(len(got) + 1))
    return bool(got) and first.match(got[0]) is not None and matches(patterns[1:], got[1:])

progress = re.compile(r"brimlow-shot: par: [0-9]+ strokes? searched in [0-9.]+ s, ")
failures = 0
environment = dict(os.environ, PATH=os.path.join(scratch, "bin") + ":" + os.environ["PATH"])
for number, (command, shown) in enumerate(examples):
    root = os.path.join(scratch, "example-%d" % number)
    os.makedirs(root)
    shutil.copytree(os.path.join(source, "data"), os.path.join(root, "data"))
    shutil.copytree(os.path.join(source, "docs"), os.path.join(root, "docs"))
    run = subprocess.run(["bash", "-c", command], cwd=root, env=environment,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    got = run.stdout.rstrip("\n").split("\n") if run.stdout else []
    # A search past two seconds says how far it is on standard error; how soon depends on the
    # machine, and the manual shows what it found.
    got = [line for line in got if not progress.match(line)]
    # An example shown without its output only has to succeed.
    if (run.returncode != 0) if not shown else not matches([pattern(line) for line in shown], got):
        failures += 1
        print("FAIL: $ %s\n--- the manual shows:\n%s\n--- it gives:\n%s"
              % (command, "\n".join(shown), "\n".join(got)), file=sys.stderr)
print("manual: %d examples run" % len(examples))
sys.exit(1 if failures else 0)
EOF

finish "manual"
