#!/usr/bin/env bash
# manual-pages.sh: the manual pages format without a warning, and each program's page lists
# exactly the options (and the commands) of its --help. The options of the help are those of
# its usage lines, with -h and --help, which every program takes (e2e.help); those of a page
# are the tags of its OPTIONS section, and its commands those of its COMMANDS section.
# Arguments: the game, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
pages=$source_dir/docs/man
programs=("$1" "$build_dir/tools/brimlow-shot/brimlow-shot" "$build_dir/tools/brimlow-course/brimlow-course")
manuals=("$pages/brimlow-golf.6" "$pages/brimlow-shot.1" "$pages/brimlow-course.1")

for page in "${manuals[@]}"; do
    if ! MANWIDTH=80 man --warnings -l "$page" >/dev/null 2>"$SCRATCH/warnings" ||
        [ -s "$SCRATCH/warnings" ]; then
        fail "$(basename "$page"): man --warnings: $(cat "$SCRATCH/warnings")"
    fi
done

# compare PROGRAM PAGE: one line per difference, nothing when the two agree.
compare() {
    /usr/bin/python3 - "$@" <<'PYTHON'
import re, shlex, subprocess, sys

program, page = sys.argv[1], sys.argv[2]
name = re.sub(r"\.[0-9]$", "", page.rsplit("/", 1)[-1])
OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][\w-]*)")

help_text = subprocess.run([program, "--help"], capture_output=True, text=True).stdout
# The usage lines: "usage: NAME ..." and the lines that go on with NAME or a bracket.
usage = []
for line in help_text.splitlines():
    if not usage:
        if line.startswith(f"usage: {name}"):
            usage.append(line[len("usage:"):])
    elif re.match(rf"\s+({re.escape(name)}\b|[\[(])", line):
        usage.append(line)
    else:
        break
if not usage:
    print(f"{name} --help: no usage line")
help_options = {"-h", "--help"}
help_commands = set()
for line in usage:
    help_options.update(OPTION.findall(line))
    command = re.match(rf"\s*{re.escape(name)}\s+([a-z]+)\b", line)
    if command:
        help_commands.add(command.group(1))

page_options, page_commands = set(), set()
section, tagged = None, False
for line in open(page, encoding="utf-8"):
    line = line.rstrip("\n")
    if line.startswith(".SH "):
        section = line[4:].strip().strip('"')
    elif line.startswith(".TP"):
        tagged = True
    elif tagged:
        tagged = False
        words = shlex.split(line.replace("\\-", "-"))
        words = words[1:] if words and words[0].startswith(".") else words
        if section == "OPTIONS":
            page_options.update(w.rstrip(",") for w in words if OPTION.fullmatch(w.rstrip(",")))
        elif section == "COMMANDS" and words:
            page_commands.add(words[0])

for kind, in_help, in_page in (("option", help_options, page_options),
                               ("command", help_commands, page_commands)):
    for word in sorted(in_help - in_page):
        print(f"{name}: {kind} {word} is in --help but not under {kind.upper()}S in {page}")
    for word in sorted(in_page - in_help):
        print(f"{name}: {kind} {word} is under {kind.upper()}S in {page} but not in --help")
PYTHON
}

for index in "${!programs[@]}"; do
    program=${programs[index]}
    page=${manuals[index]}
    if [ ! -x "$program" ]; then
        fail "$program is not built"
        continue
    fi
    differences=$(compare "$program" "$page")
    [ -z "$differences" ] || fail "$differences"
done
finish manual-pages
