#!/usr/bin/env bash
# Runs a command on a private Xvfb of its own, without a window manager. Xvfb picks the display
# number itself, so that tests started side by side never race for the same one; the server
# gets one retry, and its log is shown when it does not start.
#
# Usage: with_xvfb.sh COMMAND [ARGUMENT...]
# Exit status: the command's, or 1 when no X server could be started.
# shellcheck disable=SC2317
set -uo pipefail

harness_name="with-xvfb"
# shellcheck source=SCRIPTDIR/x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"
require_tools Xvfb

work=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX")
trap 'stop_x_server; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP

start_xvfb || {
    echo "with-xvfb: no X server for $1"
    exit 1
}
"$@"
status=$?
exit "$status"
