#!/usr/bin/env bash
# The real program on a private X server with openbox, driven like a user: the frames as the
# window manager sees them (hints, close box of the splash screen, centring), the way out of an
# error message to the field that caused it, one message per failure (also for 10 MiB of pasted
# digits) and the grid's arrow keys. Screenshots, and crops at 3x zoom, go to OUTPUT_DIR.
#
# Usage: e2e_recovery.sh PROGRAM OUTPUT_DIR
# Exit status: 0 all checks passed, 1 a check failed or a tool is missing.
# shellcheck disable=SC2317
set -uo pipefail

app=${1:?usage: e2e_recovery.sh PROGRAM OUTPUT_DIR}
out=${2:?usage: e2e_recovery.sh PROGRAM OUTPUT_DIR}

harness_name="e2e-recovery"
# shellcheck source=SCRIPTDIR/../support/x11_harness.sh
source "$(dirname "$0")/../support/x11_harness.sh"
require_tools Xvfb openbox xdotool xprop xwininfo import convert

watcher_pid=
stop_watcher() { [[ -n $watcher_pid ]] && stop "$watcher_pid"; }
at_exit+=(stop_watcher)

# --- the X server, the window manager and the settings the program sees ---------------------

start_session
use_us_english

# --- helpers on the program's windows --------------------------------------------------------

visible_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null; }
motif_hints() { # WINDOW: "FLAGS FUNCTIONS DECORATIONS" as decimal numbers
    xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ' |
        awk -F, 'NF >= 3 { printf "%d %d %d\n", $1, $2, $3 }'
}
frame_centred() { # WINDOW: the frame (client area plus _NET_FRAME_EXTENTS) centred within 1 px
    local x y size w h l r t b
    read -r x y < <(origin_of "$1")
    size=$(size_of "$1")
    w=${size%x*} h=${size#*x}
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
    local dx=$((2 * (x - l) + l + w + r - 1280)) dy=$((2 * (y - t) + t + h + b - 1024))
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) && return 0
    echo "#   frame $((x - l)),$((y - t)) $((l + w + r))x$((t + h + b)): off centre by $((dx / 2)),$((dy / 2))"
    return 1
}
zoom3() { convert "$1" -filter point -resize 300% "$2"; }
cell_colour() { # IMAGE COL ROW: near a cell's top-left corner, clear of its centred text
    pixel_at "$1" $((1 + 70 * $2 + 3)) $((130 + 21 * $3 + 3))
}
cross_in() { # IMAGE: column 4 and row 6 yellow, the other payment cells white
    local yellow="srgb(255,255,0)" white="srgb(255,255,255)" cell col row expected
    for cell in "4 6 $yellow" "4 1 $yellow" "1 6 $yellow" "7 6 $yellow" \
        "3 5 $white" "5 7 $white" "5 5 $white" "3 7 $white" "1 1 $white"; do
        read -r col row expected <<<"$cell"
        [[ $(cell_colour "$1" "$col" "$row") == "$expected" ]] || return 1
    done
}
# A click into a field, then the keyboard selects its whole text: a double click would depend on
# the time between the clicks, which a loaded machine stretches.
select_field_at() { # X Y in client coordinates of the main window
    click_at "$1" "$2"
    xdotool key ctrl+a
}
grid_shot() { # OUTPUT: the grid as it is now
    shoot "$work/screen.png"
    crop "$work/screen.png" 564 257 0 129 "$1"
}
box_open() { xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1; }
box_closed() { ! box_open; }
# A message box may lie over the grid: the grid is looked at only while none is shown.
grid_differs_from() { box_closed && grid_shot "$work/grid-now.png" && ! same_image "$1" "$work/grid-now.png"; }
cross_now() { box_closed && shoot "$work/screen.png" && cross_in "$work/screen.png"; }
boxes_seen() { sort -u "$work/boxes" | grep -c .; }

readonly term_x=336 term_y=82 # the middle of the Years field

# --- start-up: the frames as the window manager sees them ------------------------------------

mkdir -p "$out"
start_ms=$(now_ms)
"$app" >"$work/app.log" 2>&1 &
app_pid=$!

splash=
main=
find_windows() {
    for w in $(visible_windows); do
        case $(size_of "$w") in
        413x163) splash=$w ;;
        564x386) main=$w ;;
        esac
    done
    [[ -n $splash && -n $main ]]
}
wait_until 40000 find_windows || abort "the splash screen and the main window are shown"
has_frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =; }
wait_until 15000 has_frame_extents "$splash"
wait_until 15000 has_frame_extents "$main"

# Flags: functions (1) and decorations (2). Functions: close 32, maximise 16, minimise 8.
# Decorations: title 8, menu 16, minimise 32, maximise 64.
# hints_are WINDOW NAME FUNCTIONS_MASK FUNCTIONS DECORATIONS_MASK DECORATIONS: both flags set,
# and the functions and decorations, masked, as given; NAME labels what was read.
hints_are() {
    local flags functions decorations
    read -r flags functions decorations < <(motif_hints "$1")
    echo "#   $2 _MOTIF_WM_HINTS: flags $flags, functions $functions, decorations $decorations"
    ((flags == 3 && (functions & $3) == $4 && (decorations & $5) == $6))
}
# The splash screen: a title (8) and no menu, minimise or maximise among its decorations.
check "the splash screen's frame hints allow no close, minimise or maximise and show no buttons" \
    wait_until 10000 hints_are "$splash" splash 56 0 120 8
check "the main window's frame hints: system menu, minimise and close, no maximise" \
    hints_are "$main" "main window" 56 40 112 48
check "the splash screen's frame is centred on the screen" wait_until 10000 frame_centred "$splash"
check "the main window's frame is centred on the screen" wait_until 10000 frame_centred "$main"

read -r origin_x origin_y < <(origin_of "$main")
shoot "$out/recovery-startup.png"

# The close box that openbox draws anyway, at the right end of the splash screen's title bar.
read -r sx sy < <(origin_of "$splash")
xdotool mousemove $((sx + 413 - 8)) $((sy - 10)) click 1
splash_hidden() { ! is_viewable "$splash"; }
wait_until $((start_ms + 30000 - $(now_ms))) splash_hidden
hidden_after=$(($(now_ms) - start_ms))
if [[ ${E2E_NO_TIMING:-0} == 1 ]]; then
    check "a click on the splash screen's close box does not hide it before its time (hidden after $hidden_after ms)" \
        test "$hidden_after" -ge 6000
else
    check "a click on the splash screen's close box does not hide it before its time (hidden after $hidden_after ms)" \
        test "$hidden_after" -ge 6000 -a "$hidden_after" -le 10000
fi
wait_until 10000 active_is_main || abort "the main window is active once the splash screen is gone"

# Every message box that ever shows, by window id.
: >"$work/boxes"
(
    while :; do
        xdotool search --onlyvisible --name '^Information$' 2>/dev/null
        sleep 0.05
    done >>"$work/boxes"
) &
watcher_pid=$!

# --- the way out of an error message ---------------------------------------------------------

# The focus starts in the loan field: Tab computes the start-up chart and selects the term.
grid_shot "$work/placeholders.png"
xdotool key Tab
wait_until 15000 grid_differs_from "$work/placeholders.png" || abort "Tab out of the loan field computes a chart"
grid_shot "$work/chart-25.png"
xdotool type --delay 30 3000000000
xdotool key Tab
wait_until 15000 box_open || abort "a term of 3000000000 shows a message"
shoot "$out/recovery-message.png"
box=$(xdotool search --onlyvisible --name '^Information$' | head -n 1)
read -r bx by < <(origin_of "$box")
bsize=$(size_of "$box")
convert "$out/recovery-message.png" -crop "$((${bsize%x*} + 2))x$((${bsize#*x} + 22))+$((bx - 1))+$((by - 21))" +repage \
    "$work/message.png"
zoom3 "$work/message.png" "$out/recovery-message-3x.png"
check "the message box's frame hints: a close box, no minimise or maximise" \
    hints_are "$box" "message box" 56 32 96 0
check "the message box's frame is centred on the screen" wait_until 10000 frame_centred "$box"
xdotool key Return
wait_until 15000 box_closed || abort "Return closes the message box"
wait_until 10000 active_is_main

# A click on Years and Ctrl+A select its text; the typed correction goes there, and leaving the
# field gives the chart for 20 years.
select_field_at "$term_x" "$term_y"
xdotool type --delay 30 20
xdotool key Tab
check "after the message, a click on Years, Ctrl+A, typing 20 and Tab give a new chart" \
    wait_until 15000 grid_differs_from "$work/chart-25.png"
wait_until 10000 box_closed
check "the failure showed one message ($(boxes_seen) seen)" test "$(boxes_seen)" -eq 1
crop "$work/screen.png" 69 230 0 150 "$work/amounts-now.png"
convert "$work/chart-25.png" -crop 69x230+0+21 +repage "$work/amounts-before.png"
check "the loan amounts are those of the loan the user had" same_image "$work/amounts-before.png" "$work/amounts-now.png"
grid_shot "$work/chart-20.png"

# --- 10 MiB of digits pasted into the term ---------------------------------------------------

if command -v xclip >/dev/null; then
    head -c 10485760 /dev/zero | tr '\0' '7' | xclip -selection clipboard -i 2>/dev/null
    select_field_at "$term_x" "$term_y"
    xdotool key ctrl+v Tab
    # Each step through 10 MiB of text takes a while in the sanitizer build on a loaded machine:
    # seconds, where the other waits take milliseconds.
    if wait_until 120000 box_open; then
        xdotool key Return
        wait_until 15000 box_closed
        wait_until 10000 active_is_main
        # Whatever the closing sets off happens before a correction can give a chart.
        select_field_at "$term_x" "$term_y"
        xdotool type --delay 30 25
        xdotool key Tab
        check "after the pasted term's message, correcting it gives a chart" \
            wait_until 120000 grid_differs_from "$work/chart-20.png"
        check "the pasted term showed one message ($(($(boxes_seen) - 1)) seen)" test "$(boxes_seen)" -eq 2
    else
        fail "a pasted term of 10 MiB of digits shows a message"
    fi
else
    echo "# xclip is not installed: the 10 MiB paste is not tried"
fi

# --- the grid's keyboard ---------------------------------------------------------------------

# Each step recalculates around the chosen cell and puts the cross back in the middle, so the
# grid looks as before. The Tab after the arrows takes the focus out of the grid, which shows
# above it: once it does, the arrows have been handled.
click_at $((1 + 70 * 2 + 35)) $((130 + 21 * 3 + 10))
wait_until 15000 cross_now
shoot "$work/before-keys.png"
crop "$work/before-keys.png" 564 97 0 32 "$work/inputs-before-keys.png"
focus_left_grid() {
    shoot "$work/screen.png"
    crop "$work/screen.png" 564 97 0 32 "$work/inputs-now.png"
    ! same_image "$work/inputs-before-keys.png" "$work/inputs-now.png"
}
xdotool key Right Down Down Tab
wait_until 15000 focus_left_grid || abort "Tab takes the focus out of the grid"
check "arrow keys on the grid recalculate: the yellow cross stays at column 4, row 6" cross_now
shoot "$out/recovery-grid-keys.png"

# --- looks: the step groups and the toolbar with disabled buttons, at 3x ---------------------

crop "$work/screen.png" 159 66 83 53 "$work/rgLoan.png"
zoom3 "$work/rgLoan.png" "$out/recovery-rgLoan-3x.png"
crop "$work/screen.png" 159 66 393 53 "$work/rgInterest.png"
zoom3 "$work/rgInterest.png" "$out/recovery-rgInterest-3x.png"
crop "$work/screen.png" 160 32 404 0 "$work/toolbar-enabled.png"
click_at $((449 + 12)) $((4 + 12)) # the disclaimer disables the toolbar's buttons
toolbar_changed() {
    shoot "$work/disclaimer.png"
    crop "$work/disclaimer.png" 160 32 404 0 "$work/toolbar.png"
    ! same_image "$work/toolbar-enabled.png" "$work/toolbar.png"
}
check "the disclaimer disables the toolbar's buttons" wait_until 15000 toolbar_changed
zoom3 "$work/toolbar.png" "$out/recovery-toolbar-disabled-3x.png"

stop "$watcher_pid"
watcher_pid=
finish
