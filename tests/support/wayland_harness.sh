# Shared by the shell tests that run the real program on a private Wayland compositor: weston's
# headless backend, on a socket of its own in a private runtime folder. The polling, stopping and
# check bookkeeping come from the X11 harness. The sourcing script sets harness_name and work
# (a private folder) first.
# shellcheck shell=bash disable=SC2154,SC2317

# shellcheck source=SCRIPTDIR/x11_harness.sh
source "${BASH_SOURCE[0]%/*}/x11_harness.sh"

weston_pid=

# Starts weston (extra weston arguments may follow) in a runtime folder of its own, exports
# WAYLAND_DISPLAY and XDG_RUNTIME_DIR, and unsets DISPLAY and QT_QPA_PLATFORM, so that what is
# started next can only use this compositor. It draws with pixman, so that its screenshooter
# (allowed by --debug) has pixels to read, and without animations, so that a screenshot shows
# windows that have closed as gone. Returns 1 with weston's log when it does not start.
start_weston() {
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    export WAYLAND_DISPLAY=wayland-test
    unset DISPLAY QT_QPA_PLATFORM
    printf '%s\n' '[shell]' 'animation=none' 'close-animation=none' 'startup-animation=none' \
        'focus-animation=none' >"$work/weston.ini"
    weston --backend=headless-backend.so --use-pixman --config="$work/weston.ini" --idle-time=0 \
        --debug --socket="$WAYLAND_DISPLAY" "$@" >"$work/weston.log" 2>&1 </dev/null &
    weston_pid=$!
    weston_settled() {
        [[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] || ! kill -0 "$weston_pid" 2>/dev/null
    }
    wait_until "$x_start_limit_ms" weston_settled
    [[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] && kill -0 "$weston_pid" 2>/dev/null && return 0
    echo "# weston did not start; its log:"
    show_weston_log
    stop_weston
    return 1
}

stop_weston() {
    [[ -n $weston_pid ]] && stop "$weston_pid"
    weston_pid=
    return 0
}

show_weston_log() { sed 's/^/#   /' "$work/weston.log"; }
