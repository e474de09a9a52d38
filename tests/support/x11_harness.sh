# Shared by the shell tests that drive the real program on a private X server with openbox:
# check bookkeeping, polling, and the server and window manager themselves.
# The sourcing script sets harness_name (for its messages) and work (a private folder) first.
# shellcheck shell=bash disable=SC2317,SC2120,SC2154

# shellcheck source=SCRIPTDIR/checks.sh
source "${BASH_SOURCE[0]%/*}/checks.sh"

xvfb_pid=
openbox_pid=

stop() { # PID: TERM, then KILL if it is still there after 3 s
    local pid=$1 i
    kill "$pid" 2>/dev/null || return 0
    for ((i = 0; i < 30; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

abort() { # a check failed that the rest depends on
    fail "$*"
    finish
}

# A server or window manager that does not come up within this long (ms) is tried once more.
# It is a last resort against a process that neither starts nor dies: the waits below end as
# soon as the process is up or has ended, and a loaded machine takes its time.
x_start_limit_ms=${X_START_LIMIT_MS:-60000}

# Starts Xvfb on a display number it picks itself (extra Xvfb arguments may follow) and exports
# DISPLAY. Sets xvfb_pid; returns 1 with Xvfb's log on the console when it does not start.
# Needs work (a private folder).
start_xvfb_once() {
    : >"$work/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 "$@" 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    xvfb_settled() { [[ -s $work/display ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
    wait_until "$x_start_limit_ms" xvfb_settled
    if [[ -s $work/display ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
        DISPLAY=:$(head -n 1 "$work/display")
        export DISPLAY
        return 0
    fi
    echo "# Xvfb did not start; its log:"
    sed 's/^/#   /' "$work/xvfb.log"
    stop "$xvfb_pid"
    xvfb_pid=
    return 1
}

# The same with one retry.
start_xvfb() {
    start_xvfb_once "$@" && return 0
    echo "# trying Xvfb once more"
    start_xvfb_once "$@"
}

# Starts Xvfb (extra Xvfb arguments may follow) and openbox on it, and exports DISPLAY. Without
# a window manager no window is ever active and typing reaches nothing. When either does not
# start, both logs are shown and both are started once more.
start_x_server() {
    local try
    for try in 1 2; do
        ((try == 2)) && echo "# starting the X server and openbox once more"
        start_xvfb_once "$@" || continue
        echo "# display $DISPLAY"
        openbox --sm-disable >"$work/openbox.log" 2>&1 &
        openbox_pid=$!
        wm_settled() { wm_up || ! kill -0 "$openbox_pid" 2>/dev/null; }
        wait_until "$x_start_limit_ms" wm_settled
        wm_up && kill -0 "$openbox_pid" 2>/dev/null && return 0
        echo "# openbox did not start; its log:"
        sed 's/^/#   /' "$work/openbox.log"
        kill -0 "$xvfb_pid" 2>/dev/null || echo "# Xvfb has ended"
        echo "# Xvfb's log:"
        sed 's/^/#   /' "$work/xvfb.log"
        stop_x_server
        openbox_pid=
        xvfb_pid=
    done
    abort "Xvfb and openbox start"
}
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

stop_x_server() {
    [[ -n $openbox_pid ]] && stop "$openbox_pid"
    [[ -n $xvfb_pid ]] && stop "$xvfb_pid"
    return 0
}

# --- looking at the program's windows and acting on them ------------------------------------
# crop, pixel_at and click_at take coordinates relative to origin_x, origin_y: the sourcing script
# sets them to its main window's client area once it is placed; unset, they are the screen's.

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
origin_of() { # WINDOW: the client area's top-left corner on the screen, "X Y"
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }'
}
size_of() { # WINDOW: the client area's size, "WxH"
    xwininfo -id "$1" 2>/dev/null | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'
}
windows_named() { # TITLE: the visible windows of the program app_pid with that exact title
    local w
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1" ]] && echo "$w"
    done
    return 0
}
window_named() { windows_named "$1" | head -n 1 | grep .; }
menu_open() { # a visible window of the program app_pid other than its window main: a menu
    local w
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        [[ $w != "$main" ]] && return 0
    done
    return 1
}
shoot() { import -window root "$1"; }
crop() { # IMAGE W H X Y OUTPUT: a part of a screenshot
    convert "$1" -crop "$2x$3+$((${origin_x:-0} + $4))+$((${origin_y:-0} + $5))" +repage "$6"
}
pixel_at() { # IMAGE X Y
    convert "$1" -format "%[pixel:p{$((${origin_x:-0} + $2)),$((${origin_y:-0} + $3))}]" info:
}
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{ print int($1) }'; }
same_image() { [[ $(differing_pixels "$1" "$2") == 0 ]]; }
click_at() { # X Y [BUTTON]: one click, of the left button unless BUTTON says otherwise
    xdotool mousemove "$((${origin_x:-0} + $1))" "$((${origin_y:-0} + $2))" click "${3:-1}"
}
# The screen (shot into $work) is compared with pictures of states it was in before: a state is
# waited for until it shows, never for a time after which it ought to show.
screen_is() { shoot "$work/now.png" && [[ $(differing_pixels "$1" "$work/now.png") == 0 ]]; }
screen_differs_from() { shoot "$work/now.png" && [[ $(differing_pixels "$1" "$work/now.png") != 0 ]]; }
screen_still() { # the screen is the same as at the previous call
    cp "$work/now.png" "$work/previous.png"
    shoot "$work/now.png"
    [[ $(differing_pixels "$work/previous.png" "$work/now.png") == 0 ]]
}
# A new state after a key: the screen changes from BEFORE and then holds still; that picture
# goes to OUTPUT. Returns 1 when the screen does not change.
shoot_change() { # BEFORE OUTPUT
    wait_until 15000 screen_differs_from "$1" || return 1
    wait_until 15000 screen_still || return 1
    cp "$work/now.png" "$2"
}
shoot_settled() { # OUTPUT: the screen once it holds still
    shoot "$work/now.png"
    wait_until 15000 screen_still
    cp "$work/now.png" "$1"
}
click_in() { # WINDOW X Y: a left click at client coordinates of WINDOW
    local x y
    read -r x y < <(origin_of "$1")
    xdotool mousemove "$((x + $2))" "$((y + $3))" click 1
}

# What every program started on the private server sees: a runtime folder of its own and the
# X11 platform, whatever the calling shell had set.
use_private_session() {
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# After a failed check, the end of what the program printed (the sourcing script sends the
# program's output to $work/app.log).
show_program_output() {
    if ((failed)) && [[ -s $work/app.log ]]; then
        echo "--- program output ---"
        tail -n 40 "$work/app.log"
    fi
    return 0
}

# --- a test of the real program: its session, the program's start and end -------------------
# The sourcing script sets app (the program) and main_title (its main window's title).

app_pid=
app_status= # set by a script that waited for the program's own end
main=
# Functions the exit trap runs after the program has ended and before the X server ends, e.g.
# the end of a private cupsd.
at_exit=()

# start_session [XVFB_ARGUMENT...]: a private folder in work, the exit trap that ends everything
# the test started and removes that folder, Xvfb with openbox (start_x_server) and the private
# session (use_private_session).
start_session() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/$harness_name.XXXXXX")
    trap end_session EXIT
    trap 'exit 1' INT TERM HUP
    start_x_server "$@"
    use_private_session
}
end_session() {
    [[ -n $app_pid && -z $app_status ]] && stop "$app_pid"
    local hook
    for hook in "${at_exit[@]}"; do
        "$hook"
    done
    stop_x_server
    show_program_output
    rm -rf "$work"
}

# use_plain_settings: no scaling, the C locale, English texts and UTC for every program started
# from here on.
use_plain_settings() {
    unset QT_SCALE_FACTOR LANGUAGE
    export LC_ALL=C.UTF-8 TZ=UTC
}

# use_us_english: the en_US.UTF-8 locale with English texts for every program started from here
# on; a machine without it fails the test.
use_us_english() {
    unset LANGUAGE
    locale -a 2>/dev/null | grep -qix 'en_US\.utf-\?8' ||
        abort "the en_US.UTF-8 locale is installed (scripts/install-deps.sh generates it)"
    export LC_ALL=en_US.UTF-8
}

is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
active_is_main() { is_active "$main"; }
app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }

# start_program: starts the program (its output appended to $work/app.log) and waits until its
# main window is shown, the splash screen has gone and the main window is active; sets app_pid
# and main. The limits are a last resort on a loaded machine: each wait ends with its state.
start_program() {
    "$app" >>"$work/app.log" 2>&1 &
    app_pid=$!
    main_there() { main=$(window_named "$main_title"); }
    wait_until 40000 main_there || abort "the main window is shown"
    splash_gone() { ! window_named "Compliments of Quindle Software" >/dev/null; }
    wait_until 30000 splash_gone || abort "the splash screen goes"
    xdotool windowactivate "$main" 2>/dev/null
    wait_until 15000 active_is_main || abort "the main window is active"
}

# close_program: Alt+F4 in the main window; a program that has not ended after 20 s is stopped.
close_program() {
    xdotool windowactivate "$main" 2>/dev/null
    xdotool key alt+F4
    wait_until 20000 app_gone || stop "$app_pid"
    wait "$app_pid" 2>/dev/null
    app_pid=
}
