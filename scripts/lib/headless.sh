# Runs the built program on a private virtual X server just long enough to
# show it: its start-up report goes to standard output and a picture of its
# window to the PNG file named. Needs xvfb, x11-utils and imagemagick.

run_headless() {
    local picture=$1 work
    work=$(mktemp -d)
    # Everything started here is stopped on the way out, whatever happens;
    # the trap then clears itself, so that it does not fire again on the
    # caller's returns.
    trap 'kill "${program_pid:-}" "${server_pid:-}" 2>/dev/null; rm -rf "$work"; trap - RETURN' RETURN

    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    server_pid=$!
    wait_for_text "$work/display" '[0-9]' || { echo "Xvfb did not start" >&2; return 1; }
    local display=":$(head -n 1 "$work/display")"

    DISPLAY=$display build/quillmere >"$work/report" 2>&1 &
    program_pid=$!
    wait_for_text "$work/report" 'Drawing SubWindow 2 contents' ||
        { cat "$work/report" >&2; return 1; }
    cat "$work/report"
    # The repaint line is printed before the frame is drawn; give it a moment.
    sleep 0.5
    DISPLAY=$display import -window "$(DISPLAY=$display xwininfo -name Quillmere |
        awk '/Window id:/ { print $4 }')" "$picture"
}

# Waits up to ten seconds for a file to hold text matching a pattern.
wait_for_text() {
    local tries
    for tries in $(seq 100); do
        grep -q "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
