# Runs the built program on a private virtual X server just long enough to
# show it: its start-up report goes to standard output and a picture of its
# window to the PNG file named. The arguments after the picture go to the
# program, with the private server's -display last, which the toolkit takes
# over any other. A program that ends before its window shows ends this with
# its status, its report and errors shown. Needs xvfb, x11-utils and
# imagemagick.

run_headless() {
    local picture=$1 work
    shift
    work=$(mktemp -d)
    # Everything started here is stopped on the way out, whatever happens;
    # the trap then clears itself, so that it does not fire again on the
    # caller's returns.
    trap 'kill "${program_pid:-}" "${server_pid:-}" 2>/dev/null; rm -rf "$work"; trap - RETURN' RETURN

    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    server_pid=$!
    wait_for_text "$work/display" '[0-9]' || { echo "Xvfb did not start" >&2; return 1; }
    local display=":$(head -n 1 "$work/display")"

    DISPLAY=$display build/quillmere "$@" -display "$display" >"$work/report" 2>"$work/errors" &
    program_pid=$!
    if ! wait_for_text "$work/report" 'Drawing SubWindow 2 contents' "$program_pid"; then
        cat "$work/report"
        cat "$work/errors" >&2
        if ! kill -0 "$program_pid" 2>/dev/null; then
            local status=0
            wait "$program_pid" || status=$?
            return "$status"
        fi
        return 1
    fi
    cat "$work/report"
    cat "$work/errors" >&2
    # The repaint line is printed before the frame is drawn; give it a moment.
    sleep 0.5
    DISPLAY=$display import -window "$(DISPLAY=$display xwininfo -name Quillmere |
        awk '/Window id:/ { print $4 }')" "$picture"
}

# Waits up to ten seconds, or the seconds given fourth, for a file to hold
# text matching a pattern; where a process is named, no longer than it runs.
wait_for_text() {
    local tries
    for tries in $(seq $((${4:-10} * 10))); do
        grep -q "$2" "$1" 2>/dev/null && return 0
        if [ -n "${3:-}" ] && ! kill -0 "$3" 2>/dev/null; then
            grep -q "$2" "$1" 2>/dev/null
            return
        fi
        sleep 0.1
    done
    return 1
}
