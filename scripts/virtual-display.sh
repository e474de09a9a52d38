# shellcheck shell=bash disable=SC2317 # the functions run through poll
# Sourced by scripts/run.sh and tools/screenshots.sh: a virtual display of 1024x768 (Xvfb) with a
# window manager (openbox), for a program that has no screen to show on. Without a window
# manager no window becomes active and typing reaches nothing.

poll() { # TIMEOUT_S COMMAND...: polls every 0.1 s until COMMAND succeeds; 1 if it never did
    local tries=$(($1 * 10))
    shift
    until "$@"; do
        ((--tries > 0)) || return 1
        sleep 0.1
    done
}

# start_virtual_display FOLDER: starts both, with the display number and their logs in FOLDER,
# exports DISPLAY and adds their process ids to the caller's pids (to end in its exit trap).
# Returns 1, with the log of the one that did not start on stderr, when either does not start.
start_virtual_display() {
    local folder=$1 me=${0##*/}
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$folder/display" \
        >"$folder/xvfb.log" 2>&1 &
    pids+=($!)
    display_known() { [[ -s $folder/display ]]; }
    if ! poll 60 display_known; then
        echo "$me: Xvfb did not start:" >&2
        cat "$folder/xvfb.log" >&2
        return 1
    fi
    DISPLAY=:$(head -n 1 "$folder/display")
    export DISPLAY
    openbox --sm-disable >"$folder/openbox.log" 2>&1 &
    pids+=($!)
    wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    if ! poll 60 wm_up; then
        echo "$me: openbox did not start:" >&2
        cat "$folder/openbox.log" >&2
        return 1
    fi
}
