#!/usr/bin/env bash
# The real program on a private Wayland compositor (weston's headless backend), with neither
# DISPLAY nor QT_QPA_PLATFORM set: it has to start on Qt's Wayland platform. A compositor takes no
# synthetic input from outside, so e2e_wayland.py drives it through the accessibility bus of a
# private D-Bus session. On a failure weston's log follows.
#
# Usage: e2e_wayland.sh PROGRAM CHART_TOOL OUTPUT_DIR
# The environment names the main window's title in RATEWRIGHT_PROGRAM_TITLE (CMake sets it).
# Exit status: 0 all checks passed, 1 a check failed or a tool is missing.
set -uo pipefail

app=${1:?usage: e2e_wayland.sh PROGRAM CHART_TOOL OUTPUT_DIR}
chart_tool=${2:?usage: e2e_wayland.sh PROGRAM CHART_TOOL OUTPUT_DIR}
out=${3:?usage: e2e_wayland.sh PROGRAM CHART_TOOL OUTPUT_DIR}

harness_name="e2e-wayland"
# shellcheck source=SCRIPTDIR/../support/wayland_harness.sh
source "$(dirname "$0")/../support/wayland_harness.sh"
require_tools weston weston-screenshooter dbus-run-session /usr/libexec/at-spi-bus-launcher
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || {
    echo "$harness_name: python3-gi and gir1.2-atspi-2.0 are not installed" \
        "(scripts/install-deps.sh installs them)"
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/e2e-wayland.XXXXXX")
cleanup() {
    stop_weston
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The output size e2e_wayland.py expects.
# The output size that e2e_wayland.py checks the maximized preview against.
start_weston --width=1024 --height=768 || abort "weston starts"
export LC_ALL=C.UTF-8

if dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/e2e_wayland.py" "$app" "$chart_tool" \
    "$out" 2>"$work/session.log"; then
    pass "the program on Wayland"
else
    fail "the program on Wayland"
    echo "--- the D-Bus session's messages ---"
    sed 's/^/#   /' "$work/session.log"
    echo "--- weston's log ---"
    show_weston_log
fi
finish
