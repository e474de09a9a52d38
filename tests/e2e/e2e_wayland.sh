#!/usr/bin/env bash
# The real program on a private Wayland compositor (weston's headless backend), with neither
# DISPLAY nor QT_QPA_PLATFORM set: it has to start on Qt's Wayland platform. A compositor takes no
# synthetic input from outside, so e2e_wayland.py drives it through the accessibility bus of a
# private D-Bus session. Its default printer is a private cupsd's cups-pdf queue, where the job
# printed from the preview must arrive as a PDF. On a failure weston's log follows.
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
# shellcheck source=SCRIPTDIR/../support/private_cups.sh
source "$(dirname "$0")/../support/private_cups.sh"
require_tools weston weston-screenshooter dbus-run-session /usr/libexec/at-spi-bus-launcher \
    cupsd lpadmin lpstat pdfinfo
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || {
    echo "$harness_name: python3-gi and gir1.2-atspi-2.0 are not installed" \
        "(scripts/install-deps.sh installs them)"
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/e2e-wayland.XXXXXX")
cups_root=
made_outdir=
printed=
cleanup() {
    stop_weston
    private_cups_stop
    [[ -n $printed ]] && rm -f "$printed"
    [[ -n $made_outdir ]] && rmdir "$made_outdir" 2>/dev/null
    [[ -n $cups_root ]] && rm -rf "$cups_root"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The output size e2e_wayland.py expects.
# The output size that e2e_wayland.py checks the maximized preview against.
start_weston --width=1024 --height=768 || abort "weston starts"
export LC_ALL=C.UTF-8

# Its own folder: the filters run as lp and must reach it (the work folder is private).
cups_root=$(mktemp -d /tmp/e2e-wayland-cups.XXXXXX)
# Jobs numbered from an id of this run's own, so that its PDF is told from those of other tests.
first_job=$((100000 + RANDOM * 20 + RANDOM % 20))
private_cups_start "$cups_root" RatewrightWayland "$first_job" >"$work/cups.log" 2>&1 ||
    abort "a private cupsd with a cups-pdf default queue: $(cat "$work/cups.log")"
private_cups_job_folder

if ! dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/e2e_wayland.py" "$app" "$chart_tool" \
    "$out" 2>"$work/session.log"; then
    fail "the program on Wayland"
    echo "--- the D-Bus session's messages ---"
    sed 's/^/#   /' "$work/session.log"
    echo "--- weston's log ---"
    show_weston_log
    finish
fi
pass "the program on Wayland"

# cups-pdf writes the file while the job runs: it is whole once CUPS calls the job completed.
job_completed() { lpstat -W completed -o 2>/dev/null | grep -q -- "-$first_job "; }
if wait_until 90000 job_completed && printed=$(compgen -G "$outdir/*-job_$first_job.pdf"); then
    pages=$(pdfinfo "$printed" 2>/dev/null | awk '/^Pages:/ { print $2 }')
    check "the job printed from the preview arrives as a PDF of one page ($pages)" \
        test "${pages:-0}" -eq 1
else
    fail "the job printed from the preview arrives as a PDF"
    lpstat -l -W all -o
    tail -n 20 "$cups_root/log/error_log" 2>/dev/null
fi
finish
