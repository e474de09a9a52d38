#!/usr/bin/env bash
# The print command of the real program on a private X server with a window manager and a
# private cupsd whose default queue writes PDF files (cups-pdf):
#   1. a computed chart, the toolbar's Print Preview, the frame hints, the window's place, the
#      three zooms and the page keys with real keys, then the Print button: one job arrives,
#      its page matches the report tool's PDF of the same chart as a picture, the window closes;
#   2. with no printer at all and the keyboard only: the Menu key opens the context menu,
#      "&Print Preview" the preview; Alt+O/W/I zoom, Escape and Alt+C close, Alt+T closes
#      without printing anything.
# Screenshots go to OUTPUT_DIR.
#
# Usage: e2e_preview.sh PROGRAM RATEWRIGHT_CHART OUTPUT_DIR
# The environment names the main window's title in RATEWRIGHT_PROGRAM_TITLE (CMake sets it).
# Exit status: 0 all checks passed, 1 a check failed, a tool is missing or the user is not root.
# Most functions run indirectly, through check and wait_until.
# shellcheck disable=SC2317
set -uo pipefail

app=${1:?usage: e2e_preview.sh PROGRAM RATEWRIGHT_CHART OUTPUT_DIR}
chart_tool=${2:?usage: e2e_preview.sh PROGRAM RATEWRIGHT_CHART OUTPUT_DIR}
out=${3:?usage: e2e_preview.sh PROGRAM RATEWRIGHT_CHART OUTPUT_DIR}

harness_name="e2e-preview"
# shellcheck source=SCRIPTDIR/../support/x11_harness.sh
source "$(dirname "$0")/../support/x11_harness.sh"
# shellcheck source=SCRIPTDIR/../support/private_cups.sh
source "$(dirname "$0")/../support/private_cups.sh"
require_tools Xvfb openbox xdotool xprop xwininfo import convert compare pdftoppm
private_cups_require

readonly main_title=${RATEWRIGHT_PROGRAM_TITLE:?the main window title (CMake sets it on the test)}
readonly preview_title="Print Preview"

# --- the X server, the window manager, the printer --------------------------------------------

start_session
use_plain_settings
# Jobs numbered from an id of this run's own, so that its PDF is told from those of other tests.
first_job=$((100000 + RANDOM * 20 + RANDOM % 20))
private_cups_for_session RatewrightE2E "$first_job"

# --- helpers on the program's windows ---------------------------------------------------------

preview=
preview_shown() { preview=$(window_named "$preview_title") && is_viewable "$preview"; }
preview_gone() { ! window_named "$preview_title" >/dev/null; }

mkdir -p "$out"

# === 1. Print Preview from the toolbar, paging and zooming with keys, Print ===================

start_program
# The focus starts in the loan field with its text selected: a new loan, and Tab computes.
xdotool type --delay 40 150000
xdotool key Tab
read -r main_x main_y < <(origin_of "$main")
click_at $((main_x + 408 + 12)) $((main_y + 4 + 12)) # the toolbar's Print Preview
clicked_ms=$(now_ms)
clicked_s=$(date +%s)
wait_until 20000 preview_shown || abort "Print Preview opens the preview window"
pass "the toolbar's Print Preview opens \"$preview_title\" ($(($(now_ms) - clicked_ms)) ms)"

hints=$(xprop -id "$preview" _MOTIF_WM_HINTS | sed 's/.*= //')
check "the frame offers a system menu and a close box, no minimise or maximise ($hints)" \
    test "$hints" = "0x3, 0x26, 0x1e, 0x0, 0x0"
check "the preview is modal" bash -c "xprop -id $preview _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL"
# Openbox reserves no strip of the screen: no task bar, so the window is maximised.
maximised() { xprop -id "$preview" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
check "without a task bar the preview is maximised" wait_until 10000 maximised
active_is_preview() { [[ $(xdotool getactivewindow 2>/dev/null) == "$preview" ]]; }
check "the preview window is active" wait_until 10000 active_is_preview

read -r px py < <(origin_of "$preview")
IFS=x read -r pw ph < <(size_of "$preview")
echo "# preview client area ${pw}x${ph} at $px,$py"
# Each picture is taken as the result of a key, so that none is taken while the window is still
# being drawn: Alt+O shows the whole page, Alt+I the actual size again.
shoot_settled "$work/opened.png"
xdotool key alt+o
shoot_change "$work/opened.png" "$out/preview-whole-page.png" ||
    abort "Alt+O changes the picture"
xdotool key alt+i
shoot_change "$out/preview-whole-page.png" "$out/preview-actual-size.png" ||
    abort "Alt+I changes the picture back"
changed=$(differing_pixels "$out/preview-actual-size.png" "$out/preview-whole-page.png")
check "Alt+O shows the whole page, Alt+I the actual size ($changed pixels differ)" \
    test "${changed:-0}" -gt 10000

# The arrows scroll: Down moves the page up, Up brings it back.
xdotool key Down
check "Down scrolls the page" shoot_change "$out/preview-actual-size.png" "$work/scrolled.png"
xdotool key Up
check "Up scrolls back" wait_until 15000 screen_is "$out/preview-actual-size.png"

# One page: the page keys change nothing. The Down after them shows that they have been
# handled; had they moved the page, it would not look as after one Down from the top.
xdotool key Next End ctrl+Next Prior Home ctrl+Prior Down
check "on a one-page chart the page keys change nothing" \
    wait_until 15000 screen_is "$work/scrolled.png"
xdotool key Down Up Up Up
check "Up scrolls back to the top and no further" \
    wait_until 15000 screen_is "$out/preview-actual-size.png"

xdotool key alt+o
check "Alt+O shows the whole page again" \
    wait_until 15000 screen_is "$out/preview-whole-page.png"
xdotool key alt+w
if shoot_change "$out/preview-whole-page.png" "$out/preview-page-width.png"; then
    changed=$(differing_pixels "$out/preview-whole-page.png" "$out/preview-page-width.png")
    check "Alt+W shows the page width ($changed pixels differ)" test "${changed:-0}" -gt 10000
else
    fail "Alt+W shows the page width"
fi
xdotool key alt+i
check "Alt+I goes back to the actual size" \
    wait_until 15000 screen_is "$out/preview-actual-size.png"

# Print sits at the right end of the toolbar: its left edge is the window's outer width less 144.
read -r frame_left frame_right _ < <(xprop -id "$preview" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
outer_width=$((pw + frame_left + frame_right))
print_x=$((px + outer_width - 144 + 33))
click_at "$print_x" $((py + 3 + 12))
check "Print closes the preview window" wait_until 20000 preview_gone
# cups-pdf writes the file while the job runs: it is whole once CUPS calls the job completed.
job_completed() { lpstat -W completed -o 2>/dev/null | grep -q -- "-$first_job "; }
our_pdf() { compgen -G "$outdir/*-job_$1.pdf" | head -n 1; }
if wait_until 90000 job_completed && [[ -s $(our_pdf "$first_job") ]]; then
    printed=$(our_pdf "$first_job")
    job_files+=("$printed")
    # The program prints before its preview window closes: a job of our own, queued now and
    # held so that it never prints, gets the next free number, which shows whether the
    # program queued a second one.
    marker=$(lp -H hold -t e2e-marker "$printed" 2>&1 |
        sed -n 's/.*request id is [^ ]*-\([0-9]*\) .*/\1/p')
    [[ -n $marker ]] && cancel "RatewrightE2E-$marker" 2>/dev/null
    check "exactly one job was queued (the next free number is '$marker', expected $((first_job + 1)))" \
        test "${marker:-0}" -eq $((first_job + 1))
    second=$(our_pdf $((first_job + 1)))
    [[ -n $second ]] && job_files+=("$second")
    check "exactly one PDF arrives (a second: '${second}')" test -z "$second"
    jobs=$(lpstat -W all -o | grep -vc -- "-$marker ")
    check "CUPS got one job ($jobs)" test "$jobs" -eq 1
    pdftoppm -r 96 -png "$printed" "$work/printed" 2>/dev/null
    pages=("$work"/printed*.png)
    check "the job has one page (${#pages[@]})" test "${#pages[@]}" -eq 1
    cp "${pages[0]}" "$out/preview-printed-page.png"

    # The same chart from the report tool, at each second the preparation may have read.
    best=
    for ((s = clicked_s - 1; s <= clicked_s + 2; s++)); do
        SOURCE_DATE_EPOCH=$s "$chart_tool" report 150000 25 8.75 3 3 --pdf "$work/tool-$s.pdf" ||
            continue
        pdftoppm -r 96 -png -f 1 -l 1 "$work/tool-$s.pdf" "$work/tool-$s" 2>/dev/null
        convert "${pages[0]}" -blur 0x1 "$work/a.png"
        convert "$work/tool-$s"*.png -blur 0x1 "$work/b.png"
        d=$(compare -metric AE -fuzz 25% "$work/a.png" "$work/b.png" null: 2>&1 | awk '{ print int($1) }')
        [[ -z $best || $d -lt $best ]] && best=$d && cp "$work/tool-$s"*.png "$out/tool-page.png"
    done
    total=$(identify -format '%[fx:w*h]' "${pages[0]}")
    check "the printed page matches the report tool's PDF ($best of $total pixels differ)" \
        awk -v d="${best:-$total}" -v n="$total" 'BEGIN { exit !(d <= n * 0.002) }'
else
    fail "a print job arrives as a PDF"
    lpstat -l -W all -o
    tail -n 20 "$cups_root/log/error_log" 2>/dev/null
    ls -la "$outdir"
    job_files+=("$(our_pdf "$first_job")")
fi

close_program

# === 2. No printer, the keyboard only ===========================================================

# The same cupsd without its queue: no printer is installed, and every job would show here.
lpadmin -x RatewrightE2E || fail "the queue can be removed"
jobs_before=$(lpstat -W all -o 2>/dev/null | wc -l)
check "no printer is left ($(lpstat -p 2>&1 | head -n 1))" bash -c '! lpstat -d 2>/dev/null | grep -q RatewrightE2E'
start_program
# Tab computes the chart on leaving each field and ends on the loan step group, which leaves the
# Menu key to the window's context menu.
# Each activation of the main window puts the focus back into the loan field, whose own menu
# the Menu key would open: Tab to the step group first.
# The program handles the keys in order, so the Menu key reaches the step group and P the menu.
open_by_menu() {
    # Closing the preview activates the main window, which puts the focus into the loan field:
    # the keys go after that.
    wait_until 15000 active_is_main || return 1
    xdotool key Tab Tab Tab Menu
    wait_until 15000 menu_open || return 1
    xdotool key p
    wait_until 20000 preview_shown
}
check "Menu, P opens the preview from the context menu" open_by_menu
# Without a printer every zoom is the actual size; the zoom buttons still follow the keys.
shoot_settled "$work/kb-actual.png"
xdotool key alt+o
check "Alt+O disables Zoom Out and enables Zoom In" \
    shoot_change "$work/kb-actual.png" "$work/kb-whole.png"
xdotool key alt+w
check "Alt+W disables Page Width" shoot_change "$work/kb-whole.png" "$work/kb-width.png"
xdotool key alt+i
xdotool key Escape
check "Escape closes the preview" wait_until 15000 preview_gone
check "Menu, P opens it again" open_by_menu
xdotool key alt+c
check "Alt+C closes the preview" wait_until 15000 preview_gone
check "Menu, P opens it once more" open_by_menu
xdotool key alt+t
# The program would have sent a job before the preview closed.
check "Alt+T without a printer closes the preview" wait_until 20000 preview_gone
jobs_after=$(lpstat -W all -o 2>/dev/null | wc -l)
check "nothing was sent to CUPS ($jobs_before jobs before, $jobs_after after)" \
    test "$jobs_after" -eq "$jobs_before"
check "no PDF was written" test -z "$(our_pdf $((first_job + 1)))"
check "the program still runs" kill -0 "$app_pid"
close_program
finish
