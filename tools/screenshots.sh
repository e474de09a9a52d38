#!/usr/bin/env bash
# Takes the README's pictures from the real program on a private X server with openbox: the main
# window with a computed chart (docs/main-window.png) and the about box (docs/about-box.png),
# each cut out with its window frame, and the print preview's toolbar (docs/preview-toolbar.png).
#
# Usage: tools/screenshots.sh [PROGRAM [OUTPUT_DIR]]
#   PROGRAM defaults to build/app/ratewright, OUTPUT_DIR to docs/.
set -euo pipefail
cd "$(dirname "$0")/.."

program=$(realpath "${1:-build/app/ratewright}")
out=${2:-docs}
for tool in Xvfb openbox xdotool xwininfo xprop import convert compare; do
    command -v "$tool" >/dev/null || {
        echo "screenshots.sh: $tool is not installed (bash scripts/install-deps.sh)" >&2
        exit 1
    }
done
[[ -x $program ]] || {
    echo "screenshots.sh: no program at $program (build it first)" >&2
    exit 1
}
mkdir -p "$out"

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

die() {
    echo "screenshots.sh: $*" >&2
    exit 1
}

# shellcheck source=scripts/virtual-display.sh
source scripts/virtual-display.sh
start_virtual_display "$work" || exit 1

# The README's pictures show Canadian amounts.
locale -a 2>/dev/null | grep -qix 'en_CA\.utf-\?8' ||
    die "the en_CA.UTF-8 locale is not installed (bash scripts/install-deps.sh generates it)"
export XDG_RUNTIME_DIR=$work/runtime LC_ALL=en_CA.UTF-8
# English texts, whatever languages the developer's LANGUAGE lists.
unset LANGUAGE
mkdir -m 0700 "$XDG_RUNTIME_DIR"
"$program" >"$work/app.log" 2>&1 &
app=$!
pids=("$app" "${pids[@]}")

window_titled() { # TITLE: the program's visible window with that title
    local w
    for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1" ]] && {
            echo "$w"
            return 0
        }
    done
    return 1
}
shoot_framed() { # WINDOW FILE: the window with its frame, cut from the screen
    local x y w h left right top bottom
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 }
        /Absolute upper-left Y:/ { y = $4 } /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
        END { print x, y, w, h }')
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop \
        "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" +repage "$2"
}
same_image() { [[ $(compare -metric AE "$1" "$2" null: 2>&1 | awk '{ print int($1) }') == 0 ]]; }
# The window's picture once it has changed from BEFORE (when given) and then holds still.
shoot_when_drawn() { # WINDOW FILE [BEFORE]
    local window=$1 file=$2 before=${3:-}
    changed() { shoot_framed "$window" "$work/now.png" && ! same_image "$before" "$work/now.png"; }
    if [[ -n $before ]]; then
        poll 30 changed || die "the window did not change"
    else
        shoot_framed "$window" "$work/now.png"
    fi
    still() {
        cp "$work/now.png" "$work/previous.png"
        shoot_framed "$window" "$work/now.png"
        same_image "$work/previous.png" "$work/now.png"
    }
    poll 30 still || die "the window does not hold still"
    cp "$work/now.png" "$file"
}

main_title=$(cat build/program-title.txt)
poll 60 window_titled "$main_title" >/dev/null || die "the main window did not show"
main=$(window_titled "$main_title")
splash_gone() { ! window_titled "Compliments of Quindle Software" >/dev/null; }
poll 60 splash_gone || die "the splash screen did not go"
xdotool windowactivate --sync "$main"
shoot_when_drawn "$main" "$work/start.png"
# The focus is in the loan field with its text selected: a new loan, then Tab computes the chart.
xdotool type --delay 40 150000
shoot_when_drawn "$main" "$work/typed.png" "$work/start.png"
xdotool key Tab
shoot_when_drawn "$main" "$out/main-window.png" "$work/typed.png"

read -r mx my < <(xwininfo -id "$main" | awk '/Absolute upper-left X:/ { x = $4 }
    /Absolute upper-left Y:/ { y = $4 } END { print x, y }')
# The toolbar's About button; the pointer leaves before the box shows, so that it lies on none
# of the box's links.
xdotool mousemove $((mx + 491 + 12)) $((my + 4 + 12)) click 1 mousemove $((mx + 5)) $((my + 380))
about_open() { window_titled "Compliments of Quindle Software" >/dev/null; }
poll 60 about_open || die "the about box did not show"
about=$(window_titled "Compliments of Quindle Software")
shoot_when_drawn "$about" "$out/about-box.png"
echo "Wrote $out/main-window.png and $out/about-box.png"

# The preview window's toolbar, cut from the maximised window once two pictures in a row agree.
xdotool key Escape
about_gone() { ! window_titled "Compliments of Quindle Software" >/dev/null; }
poll 10 about_gone
xdotool mousemove $((mx + 408 + 12)) $((my + 4 + 12)) click 1 # the toolbar's Print Preview
preview_maximised() {
    preview=$(window_titled "Print Preview") &&
        xprop -id "$preview" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ
}
poll 10 preview_maximised
xdotool mousemove 512 700 # the pointer off the toolbar
toolbar_settled() {
    local px py pw
    read -r px py pw < <(xwininfo -id "$preview" | awk '/Absolute upper-left X:/ { x = $4 }
        /Absolute upper-left Y:/ { y = $4 } /^ *Width:/ { w = $2 } END { print x, y, w }')
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "${pw}x30+${px}+${py}" +repage "$work/toolbar.png"
    # A toolbar not yet painted is one flat colour.
    if [[ -f $work/toolbar-before.png ]] && (($(identify -format %k "$work/toolbar.png") > 20)) &&
        [[ $(compare -metric AE "$work/toolbar.png" "$work/toolbar-before.png" null: 2>&1) == 0 ]]; then
        return 0
    fi
    cp "$work/toolbar.png" "$work/toolbar-before.png"
    return 1
}
poll 10 toolbar_settled
cp "$work/toolbar.png" "$out/preview-toolbar.png"
echo "Wrote $out/preview-toolbar.png"
