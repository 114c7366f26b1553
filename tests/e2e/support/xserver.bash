# xserver.bash: an X server of one's own, for the window tests and the sanitizers' plain GL
# program alike. Source it; it defines start_x_server and nothing else.

# start_x_server NAME: starts an Xvfb that picks a free display number itself (-displayfd): it
# writes the number once it accepts connections, so programs running side by side never race
# for a number or talk to a server that is not theirs. Without -noreset the server resets
# whenever its last client leaves, and a client connecting meanwhile is turned away. Exports
# DISPLAY and leaves the server's pid in X_PID, for the caller to kill at exit; when no server
# comes up, says so with the server's own words as "NAME: FAIL: ..." and exits 1.
start_x_server() {
    local name=$1 display_file
    display_file=$(mktemp "${TMPDIR:-/tmp}/brimlow-display-XXXXXX")
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$display_file" \
        2>"$display_file.log" &
    X_PID=$!
    # Far longer than a loaded machine takes.
    local deadline=$((SECONDS + 120))
    while ((SECONDS < deadline)); do
        (($(wc -l <"$display_file") > 0)) && break
        kill -0 "$X_PID" 2>/dev/null || break
        sleep 0.05
    done
    if (($(wc -l <"$display_file") == 0)); then
        echo "$name: FAIL: no X server started:" >&2
        sed 's/^/    /' "$display_file.log" >&2
        kill "$X_PID" 2>/dev/null || true
        X_PID=""
        rm -f "$display_file" "$display_file.log"
        exit 1
    fi
    DISPLAY=:$(tr -dc '0-9' <"$display_file")
    export DISPLAY
    rm -f "$display_file" "$display_file.log"
}
