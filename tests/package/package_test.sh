#!/usr/bin/env bash
# Builds the Debian package from a build folder, installs it with apt-get, checks the installed
# files, validates the launcher and the AppStream description, starts the installed program on
# a private X server (its splash screen and main window must show), and removes the package,
# after which none of its files may be left.
#
# Usage: package_test.sh BUILD_DIR [CPACK]
# Exit status: 0 all checks passed, 1 a check failed, 77 skipped (not root, a tool is missing, or
# a ratewright package is installed already, which this test will not replace).
# shellcheck disable=SC2317
set -uo pipefail

build=${1:?usage: package_test.sh BUILD_DIR [CPACK]}
cpack=${2:-cpack}
readonly package=ratewright
readonly app_id=com.example.ratewright
main_title=$(cat "$build/program-title.txt") || exit 1
readonly main_title

skip() {
    echo "package-deb: skipped, $*"
    exit 77
}
((EUID == 0)) || skip "installing a package needs root"
harness_name="package-deb"
# shellcheck source=SCRIPTDIR/../support/x11_harness.sh
source "$(dirname "$0")/../support/x11_harness.sh"
require_tools "$cpack" apt-get dpkg dpkg-deb \
    Xvfb openbox xdotool xwininfo xprop desktop-file-validate appstreamcli pdfinfo
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    skip "a $package package is installed already"
fi

installed=0
app_pid=
work=$(mktemp -d "${TMPDIR:-/tmp}/package-test.XXXXXX")

apt_get() { apt-get -o DPkg::Lock::Timeout=120 -y -q "$@"; }

cleanup() {
    [[ -n $app_pid ]] && stop "$app_pid"
    stop_x_server
    # A failed run must not leave the package behind.
    if ((installed)); then
        DEBIAN_FRONTEND=noninteractive apt_get purge "$package" >/dev/null 2>&1
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

show_log() { # FILE: the last lines of a tool's output, after a failure
    echo "--- $1 ---"
    tail -n 30 "$1"
}
# --- the package --------------------------------------------------------------------------

"$cpack" -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    {
        show_log "$work/cpack.log"
        abort "cpack builds the package"
    }
debs=("$work"/package/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || abort "cpack makes one .deb"
deb=${debs[0]}
pass "cpack builds $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
echo "# Depends: $depends"
for dependency in fonts-liberation2 libqt6widgets6 libqt6printsupport6 libc6; do
    check "the package depends on $dependency" grep -q "\b$dependency\b" <<<"$depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "# Recommends: $recommends"
# Links open through xdg-open; Qt's Wayland platform and Qt's own French texts come from packages
# of their own.
for recommendation in xdg-utils qt6-wayland qt6-translations-l10n; do
    check "the package recommends $recommendation" grep -q "\b$recommendation\b" <<<"$recommends"
done
# The pictures are drawn by the program's own code, not by Qt's SVG module.
# shellcheck disable=SC2016 # $1 is the inner shell's
check "the package does not depend on libqt6svg6" \
    bash -c '! grep -q "\blibqt6svg6\b" <<<"$1"' - "$depends"

# --- installed with apt-get ---------------------------------------------------------------

installed=1
if ! DEBIAN_FRONTEND=noninteractive apt_get install --no-install-recommends "$deb" \
    >"$work/apt-install.log" 2>&1; then
    show_log "$work/apt-install.log"
    abort "apt-get installs the package"
fi
pass "apt-get installs the package"
mapfile -t files < <(dpkg -L "$package" | while read -r f; do [[ -f $f ]] && echo "$f"; done)
echo "# ${#files[@]} files installed"

desktop_file=/usr/share/applications/$app_id.desktop
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
for f in /usr/bin/ratewright /usr/bin/ratewright-chart "$desktop_file" "$metainfo" \
    /usr/share/icons/hicolor/scalable/apps/$app_id.svg \
    /usr/share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/$app_id.png; do
    check "installed: $f" test -f "$f"
done
check "the launcher passes desktop-file-validate" desktop-file-validate "$desktop_file"
check "the launcher lists the program under Office and Finance" \
    grep -qx 'Categories=Office;Finance;' "$desktop_file"
check "the AppStream description passes appstreamcli validate" \
    appstreamcli validate --no-net "$metainfo"
check "the installed ratewright-chart computes a payment" \
    grep -q '^811\.614201169' < <(/usr/bin/ratewright-chart payment 100000 8.75 300 2>&1)
# The report's paper comes from the printing module, which the programs load from their own
# library folder.
check "the installed printing module is found: ratewright-chart writes the report as PDF" \
    env QT_QPA_PLATFORM=offscreen /usr/bin/ratewright-chart report 100000 25 8.75 3 3 \
    --pdf "$work/report.pdf"
check "the PDF has one page" grep -q '^Pages: *1$' < <(pdfinfo "$work/report.pdf" 2>&1)
# The French texts are built into the programs.
check "the installed ratewright-chart writes the report in French for a French-speaking user" \
    env LANG=fr_CA.UTF-8 LANGUAGE= LC_ALL= QT_QPA_PLATFORM=offscreen /usr/bin/ratewright-chart \
    report 100000 25 8.75 3 3 --pdf "$work/rapport.pdf"
check "with its French texts" grep -q 'Montant du prêt' < <(pdftotext "$work/rapport.pdf" - 2>&1)
# Without its module the installed tool fails with one line, although the build folder still
# holds one: an installed program does not look in the folder it was built in.
module=$(dpkg -L "$package" | grep '/libratewright-printing\.so$')
if mv "$module" "$work/module-aside"; then
    env QT_QPA_PLATFORM=offscreen /usr/bin/ratewright-chart report 100000 25 8.75 3 3 \
        --pdf "$work/no-module.pdf" >"$work/no-module.log" 2>&1
    status=$?
    mv "$work/module-aside" "$module"
    check "without its module the installed ratewright-chart ends with status 2" test "$status" = 2
    check "and says so in one line" grep -qx \
        "ratewright-chart: The printing module could not be loaded: /usr/bin/../${module#/usr/}: .*" \
        "$work/no-module.log"
    check "and the build folder's module is there" test -f "$build/platform/report/libratewright-printing.so"
else
    fail "the installed module can be moved aside"
fi

# --- the installed program on its own X server --------------------------------------------

start_x_server

use_private_session
# English texts: the checks below read the windows' titles.
LC_ALL=C.UTF-8 /usr/bin/ratewright >"$work/app.log" 2>&1 &
app_pid=$!
shown_titles() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        xdotool getwindowname "$w" 2>/dev/null
    done
}
shows() { shown_titles | grep -qxF "$1"; }
check "the installed program shows its splash screen" \
    wait_until 40000 shows "Compliments of Quindle Software"
check "the installed program shows its main window" \
    wait_until 40000 shows "$main_title"
check "the program is still running" kill -0 "$app_pid"
((failed)) && show_log "$work/app.log"
stop "$app_pid"
app_pid=

# --- removed again ------------------------------------------------------------------------

if DEBIAN_FRONTEND=noninteractive apt_get purge "$package" >"$work/apt-remove.log" 2>&1; then
    installed=0
    pass "apt-get removes the package"
else
    show_log "$work/apt-remove.log"
    fail "apt-get removes the package"
fi
check "dpkg no longer lists the package" \
    test -z "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep 'ok installed')"
left=()
for f in "${files[@]}"; do
    [[ -e $f ]] && left+=("$f")
done
check "none of the ${#files[@]} installed files is left (${#left[@]} left: ${left[*]:-none})" \
    test "${#left[@]}" -eq 0
finish
