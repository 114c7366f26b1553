# checks.bash: what the shell tests that need no window share: a scratch folder removed at exit,
# a fail that counts, and the closing line. Source it first; it sets -u.
set -u

SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
failures=0

# fail MESSAGE...: reports one failed check and goes on.
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# finish NAME: says "NAME: ok" when no check failed, and exits 1 when one did.
finish() {
    [ "$failures" -eq 0 ] && echo "$1: ok"
    exit $((failures > 0))
}
