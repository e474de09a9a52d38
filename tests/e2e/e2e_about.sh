#!/usr/bin/env bash
# The about box of the real program on a private X server with openbox: its frame hints and
# fixed size, its place centred over the main window's frame, its links (handed to a stand-in
# xdg-open that talks on both streams, none of which may reach the program's console), and
# closing it with Escape and with its button. A screenshot goes to OUTPUT_DIR/about.png.
#
# Usage: e2e_about.sh PROGRAM OUTPUT_DIR
# The environment names the main window's title in RATEWRIGHT_PROGRAM_TITLE (CMake sets it).
# Exit status: 0 all checks passed, 1 a check failed or a tool is missing.
# shellcheck disable=SC2317
set -uo pipefail

app=${1:?usage: e2e_about.sh PROGRAM OUTPUT_DIR}
out=${2:?usage: e2e_about.sh PROGRAM OUTPUT_DIR}

harness_name="e2e-about"
# shellcheck source=SCRIPTDIR/../support/x11_harness.sh
source "$(dirname "$0")/../support/x11_harness.sh"
require_tools Xvfb openbox xdotool xwininfo xprop import

readonly main_title=${RATEWRIGHT_PROGRAM_TITLE:?the main window title (CMake sets it on the test)}
readonly about_title="Compliments of Quindle Software"

# --- the X server, the window manager, a stand-in opener --------------------------------------

start_session

mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<'OPENER'
#!/bin/sh
echo "xdg-open: no web browser"
echo "xdg-open: no method available for opening '$1'" >&2
echo "$1" >>"$OPENED_LOG"
OPENER
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH OPENED_LOG=$work/opened.txt
export LC_ALL=C.UTF-8

# --- helpers on the program's windows ---------------------------------------------------------

window_titled() { # TITLE [SIZE]: the program's visible window with that title (and client size)
    local w
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1" ]] || continue
        [[ -z ${2:-} || $(size_of "$w") == "$2" ]] || continue
        echo "$w"
        return 0
    done
    return 1
}
frame_of() { # WINDOW: "LEFT TOP WIDTH HEIGHT" of the window with the window manager's frame
    local x y w h l r t b
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 }
        /Absolute upper-left Y:/ { y = $4 } /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
        END { print x, y, w, h }')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# --- the box from the maker's name ------------------------------------------------------------

mkdir -p "$out"
"$app" >"$work/app.log" 2>&1 &
app_pid=$!
wait_until 40000 window_titled "$main_title" >/dev/null || abort "the main window shows"
main=$(window_titled "$main_title")
# The window centres its frame once the window manager has told its size: move it only after.
main_centred() {
    local x y w h
    read -r x y w h < <(frame_of "$main")
    local dx=$((2 * x + w - 1280)) dy=$((2 * y + h - 1024))
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2))
}
wait_until 15000 main_centred || abort "the main window's frame is centred at the start ($(frame_of "$main"))"
# Off the middle of the screen, where the splash screen does not cover it.
xdotool windowmove "$main" 40 30
main_moved() { xwininfo -id "$main" | grep -q 'Absolute upper-left X: *40$'; }
wait_until 10000 main_moved || abort "the main window moves to 40, 30"

click_in "$main" 40 14 # lblTitle
about_shown() { window_titled "$about_title" 412x268 >/dev/null; }
wait_until 15000 about_shown || abort "the maker's name opens a 412 x 268 about box"
pass "the maker's name opens a 412 x 268 about box"
about=$(window_titled "$about_title" 412x268)

hints() { xprop -id "$about" _MOTIF_WM_HINTS | sed 's/.*= //'; }
hints_are() { [[ $(hints) == "0x3, 0x4, 0xa, 0x0, 0x0" ]]; }
check "_MOTIF_WM_HINTS ask for moving only and a border with a title ($(hints))" \
    wait_until 10000 hints_are
check "the box has a fixed size" \
    grep -q 'minimum size: 412 by 268' < <(xprop -id "$about" WM_NORMAL_HINTS)

expected_place() { # the box's frame centred over the main window's frame, halves truncated
    local ml mt mw mh bw bh
    read -r ml mt mw mh < <(frame_of "$main")
    read -r _ _ bw bh < <(frame_of "$about")
    echo "$((ml + (mw - bw) / 2)) $((mt + (mh - bh) / 2))"
}
actual_place() { frame_of "$about" | cut -d' ' -f1-2; }
centred() { [[ $(actual_place) == "$(expected_place)" ]]; }
check "the box's frame is centred over the main window's frame (at $(actual_place), expected $(expected_place))" \
    wait_until 10000 centred
import -window root "$out/about.png"

# --- the links -------------------------------------------------------------------------------

click_in "$about" $((35 + 208 + 20)) $((8 + 113 + 7)) # UrlLabel1
click_in "$about" $((35 + 199 + 20)) $((8 + 161 + 7)) # UrlLabel2
both_opened() { [[ $(wc -l <"$OPENED_LOG" 2>/dev/null) -ge 2 ]]; }
check "the links reach the opener" wait_until 15000 both_opened
check "the opener gets the web address and the mail address ($(tr '\n' ' ' <"$OPENED_LOG" 2>/dev/null))" \
    diff -q <(printf '%s\n' https://www.example.com/ mailto:quindle@example.com) "$OPENED_LOG"
check "the box stays open after its links" is_viewable "$about"

# --- closing: Escape, then the close button --------------------------------------------------

xdotool key Escape
about_gone() { ! is_viewable "$about"; }
check "Escape closes the box" wait_until 10000 about_gone
check "the main window is active again" wait_until 10000 active_is_main

click_in "$main" $((491 + 12)) $((4 + 12)) # btnHelp
wait_until 15000 about_shown || abort "the toolbar's About button opens the box"
pass "the toolbar's About button opens the box"
about=$(window_titled "$about_title" 412x268)
check "the box is centred again" wait_until 10000 centred
click_in "$about" $((111 + 108)) $((235 + 14)) # BtnClose
check "the close button closes the box" wait_until 10000 about_gone
check "the main window is active again" wait_until 10000 active_is_main

# --- nothing on the console ------------------------------------------------------------------

click_in "$main" $((532 + 12)) $((4 + 12)) # btnExit
check "Exit ends the program" wait_until 20000 app_gone
app_pid=
check "the program printed nothing ($(wc -l <"$work/app.log") lines)" test ! -s "$work/app.log"
[[ -s $work/app.log ]] && head -n 20 "$work/app.log"
finish
