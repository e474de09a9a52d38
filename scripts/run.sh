#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it on the user's display. Without a
# display (neither WAYLAND_DISPLAY nor DISPLAY set) it starts the program on a virtual one, takes
# a screenshot once the splash screen has gone, says where the picture is and ends the program.
# Each step says what it does; the build shows its progress.
set -euo pipefail
cd "$(dirname "$0")/.."

step() { echo "run.sh: $*"; }

step "checking the packages the build needs (scripts/install-deps.sh; installs what is missing)"
bash scripts/install-deps.sh
step "configuring the build in $PWD/build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
step "building the program (the first build takes a few minutes; later ones only what changed)"
log=$PWD/build/run-build.log
set +e
cmake --build build -j"$(nproc)" --target ratewright 2>&1 | tee "$log" | grep --line-buffered -E '^\[ *[0-9]+%\]'
status=${PIPESTATUS[0]}
set -e
if ((status != 0)); then
    tail -n 30 "$log" >&2
    echo "run.sh: the build failed; the whole output is in $log" >&2
    exit 1
fi
program=$PWD/build/app/ratewright
step "built $program"
again() { step "to start it again without rebuilding: $program${1:+ $1}"; }

if [[ -n ${WAYLAND_DISPLAY:-} || -n ${DISPLAY:-} ]]; then
    again
    step "starting Ratewright Calculator on ${WAYLAND_DISPLAY:-$DISPLAY}"
    exec "$program"
fi

shot=$PWD/build/ratewright-screenshot.png
runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT

# shellcheck source=scripts/virtual-display.sh
source scripts/virtual-display.sh
step "no display: starting a virtual one (Xvfb) with a window manager (openbox)"
start_virtual_display "$runtime" || exit 1

step "running Ratewright Calculator on the virtual display $DISPLAY for a screenshot"
XDG_RUNTIME_DIR=$runtime "$program" &
app=$!
pids=("$app" "${pids[@]}")
# The splash screen shows for seven seconds over the main window: the picture is taken once the
# main window is the program's only window shown (the splash screen's title is in the user's
# language).
shown_titles() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
        xdotool getwindowname "$w" 2>/dev/null
    done | sort -u
}
main_title=$(cat build/program-title.txt)
splash_gone() { [[ $(shown_titles) == "$main_title" ]]; }
if ! poll 60 splash_gone; then
    echo "run.sh: the main window did not show without the splash screen over it" >&2
    exit 1
fi
import -window root "$shot"
step "screenshot of the main window: $shot"
kill "$app" 2>/dev/null || true
again "(needs a display: WAYLAND_DISPLAY or DISPLAY set, or under xvfb-run)"
