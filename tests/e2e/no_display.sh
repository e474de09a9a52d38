#!/usr/bin/env bash
# Without a display the program says which display it could not open, in one line, and ends with
# status 1: with neither WAYLAND_DISPLAY nor DISPLAY set, with DISPLAY naming a server that has
# gone, and with WAYLAND_DISPLAY naming a compositor socket that nothing listens on.
#
# Usage: no_display.sh PROGRAM
# Exit status: 0 all checks passed, 1 a check failed or Xvfb is missing.
set -uo pipefail

app=${1:?usage: no_display.sh PROGRAM}
command -v Xvfb >/dev/null || {
    echo "no-display: Xvfb is not installed (scripts/install-deps.sh installs it)"
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/no-display.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

expect_one_line() { # DESCRIPTION PATTERN COMMAND...: status 1 and one line matching PATTERN
    local what=$1 pattern=$2 status lines
    shift 2
    timeout 30 "$@" >"$work/out" 2>&1
    status=$?
    lines=$(grep -c . "$work/out")
    if ((status == 1 && lines == 1)) && grep -q -- "$pattern" "$work/out"; then
        echo "ok   - $what"
    else
        echo "FAIL - $what: status $status, $lines lines:"
        sed 's/^/#   /' "$work/out"
        failed=1
    fi
}

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
expect_one_line "neither display set" "neither WAYLAND_DISPLAY nor DISPLAY is set" \
    env -u DISPLAY "$app"
expect_one_line "WAYLAND_DISPLAY without a compositor" \
    'Wayland display "wayland-gone" (WAYLAND_DISPLAY), and DISPLAY is not set' \
    env -u DISPLAY WAYLAND_DISPLAY=wayland-gone "$app"

# A display number that surely has no server: one that Xvfb had until it was stopped.
# It reports the number once it listens, or ends; a minute is a last resort on a loaded machine.
Xvfb -displayfd 3 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for ((i = 0; i < 600; i++)); do
    [[ -s $work/display ]] || ! kill -0 "$xvfb" 2>/dev/null && break
    sleep 0.1
done
number=$(head -n 1 "$work/display")
kill "$xvfb"
wait "$xvfb" 2>/dev/null
[[ -n $number ]] || {
    echo "FAIL - Xvfb reported no display; its log:"
    sed 's/^/#   /' "$work/xvfb.log"
    exit 1
}
expect_one_line "DISPLAY :$number of a stopped server" "\":$number\"" env DISPLAY=":$number" "$app"
expect_one_line "neither WAYLAND_DISPLAY nor DISPLAY :$number answers" \
    "\"wayland-gone\" (WAYLAND_DISPLAY), nor open display \":$number\" (DISPLAY)" \
    env WAYLAND_DISPLAY=wayland-gone DISPLAY=":$number" "$app"
exit "$failed"
