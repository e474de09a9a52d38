#!/usr/bin/env bash
# Printing from the real program on a private X server with openbox and a private cupsd whose
# cups-pdf queues default to Letter and to a short custom paper (4 x 4 in), with the keyboard:
#   1. Letter: the whole page in the preview has Letter's shape; Print sends one Letter job and
#      closes the preview;
#   2. cupsd stopped: Print Preview ends in a message within 10 s, no preview; the main window
#      repaints meanwhile; after the message and a running cupsd again, the preview opens;
#   3. the short paper: two pages in the preview (pictures of both);
#   4. while the preview is open, cupsd stopped: Print shows a message within 10 s and the
#      preview stays open, and the job given up is not printed once cupsd answers again; then
#      the default queue removed: Print shows a message, the preview stays open, nothing is
#      printed.
# Screenshots go to OUTPUT_DIR.
#
# Usage: e2e_printing.sh PROGRAM OUTPUT_DIR
# The environment names the main window's title in RATEWRIGHT_PROGRAM_TITLE (CMake sets it).
# Exit status: 0 all checks passed, 1 a check failed, a tool is missing or the user is not root.
# Most functions run indirectly, through check and wait_until.
# shellcheck disable=SC2317
set -uo pipefail

app=${1:?usage: e2e_printing.sh PROGRAM OUTPUT_DIR}
out=${2:?usage: e2e_printing.sh PROGRAM OUTPUT_DIR}

harness_name="e2e-printing"
# shellcheck source=SCRIPTDIR/../support/x11_harness.sh
source "$(dirname "$0")/../support/x11_harness.sh"
# shellcheck source=SCRIPTDIR/../support/private_cups.sh
source "$(dirname "$0")/../support/private_cups.sh"
require_tools Xvfb openbox xdotool xprop xwininfo import convert compare pdfinfo
private_cups_require

readonly main_title=${RATEWRIGHT_PROGRAM_TITLE:?the main window title (CMake sets it on the test)}
readonly preview_title="Print Preview"

# --- the X server, the window manager, the printers ------------------------------------------

start_session
use_plain_settings
# Jobs numbered from an id of this run's own, so that its PDF is told from those of other tests.
first_job=$((300000 + RANDOM * 20 + RANDOM % 20))
private_cups_for_session PrintLetter "$first_job"
lpadmin -p PrintLetter -o media-default=Letter || abort "Letter as the queue's paper"
lpadmin -p PrintShort -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
    -o media-default=Custom.4x4in 2>>"$work/cups.log" || abort "a queue with a 4 x 4 in paper"

# --- helpers on the program's windows ---------------------------------------------------------

preview=
preview_shown() { preview=$(window_named "$preview_title") && is_viewable "$preview"; }
preview_gone() { ! window_named "$preview_title" >/dev/null; }
box_open() { window_named "Information" >/dev/null; }
box_closed() { ! box_open; }
box_or_preview() { box_open || preview_shown; }
box_or_preview_gone() { box_open || preview_gone; }
# Each activation of the main window puts the focus into the loan field, whose own menu the Menu
# key would open: Tab (which computes the chart on leaving each field) to the step group, then
# the window's context menu and its "&Print Preview".
to_step_group() {
    wait_until 15000 active_is_main || return 1
    xdotool key Tab Tab Tab
}
menu_print_preview() {
    xdotool key Menu
    wait_until 15000 menu_open || return 1
    xdotool key p
}
print_preview_keys() {
    to_step_group
    menu_print_preview
}
preview_on() { # QUEUE: QUEUE as the default, then Print Preview until the preview is shown
    lpadmin -d "$1" || fail "the queue $1 as the default"
    xdotool windowactivate "$main" 2>/dev/null
    print_preview_keys
    wait_until 10000 preview_shown
}
# page_box IMAGE: "W H" of the white page inside the preview's page view (below its toolbar).
page_box() {
    local x y w h
    read -r x y < <(origin_of "$preview")
    IFS=x read -r w h < <(size_of "$preview")
    convert "$1" -crop "${w}x$((h - 30))+${x}+$((y + 30))" +repage -fill black +opaque white \
        -format '%@' info: | awk -Fx '{ split($2, r, "+"); print $1, r[1] }'
}
job_completed() { lpstat -W completed -o 2>/dev/null | grep -q -- "-$1 "; }
our_pdf() { compgen -G "$outdir/*-job_$1.pdf" | head -n 1; }
# The reason for a message is behind its "Show Details...": Tab to it, Space opens them, and the
# box grows. OUTPUT: the box with its details, once it holds still.
show_details() { # OUTPUT
    local box size
    box=$(window_named "Information") || return 1
    size=$(size_of "$box")
    xdotool key Tab space
    box_grown() { [[ $(size_of "$box") != "$size" ]]; }
    wait_until 5000 box_grown && shoot_settled "$1"
}
# A job of our own on QUEUE (lp options may follow): CUPS gives it the next free number, which
# shows whether the program queued anything since the previous number. Prints that number.
queue_marker() { # QUEUE [LP_OPTION...]
    lp -d "$1" "${@:2}" -t e2e-marker "$work/marker.pdf" 2>&1 |
        sed -n 's/.*request id is [^ ]*-\([0-9]*\) .*/\1/p'
}

mkdir -p "$out"

# === 1. Letter: the page's shape in the preview, one Letter job ================================

start_program
# The focus starts in the loan field with its text selected: a new loan; Tab computes.
xdotool type --delay 40 150000
print_preview_keys
wait_until 10000 preview_shown || abort "Print Preview opens the preview window"
pass "Menu, P opens \"$preview_title\""
# The picture is taken as the result of the key, so that it is not taken while still drawn.
shoot_settled "$work/opened.png"
xdotool key alt+o
shoot_change "$work/opened.png" "$out/printing-letter-whole-page.png" ||
    abort "Alt+O changes the picture"
read -r page_w page_h < <(page_box "$out/printing-letter-whole-page.png")
echo "# the page in the preview: ${page_w}x${page_h} pixels"
# The preview shows the printable area: Letter's here is 1.30 times as high as wide, A4's 1.43.
check "the whole page has Letter's shape (${page_w}x${page_h})" \
    awk -v w="${page_w:-0}" -v h="${page_h:-0}" 'BEGIN { exit !(w > 300 && h / w > 1.27 && h / w < 1.32) }'
xdotool key alt+t
check "Print closes the preview window" wait_until 10000 preview_gone
# The number the next job gets unless the program queues one more than it should.
next_job=$((first_job + 1))
if wait_until 90000 job_completed "$first_job" && [[ -s $(our_pdf "$first_job") ]]; then
    printed=$(our_pdf "$first_job")
    job_files+=("$printed")
    size=$(pdfinfo "$printed" 2>/dev/null | awk '/^Page size:/ { printf "%.0fx%.0f", $3, $5 }')
    pages=$(pdfinfo "$printed" 2>/dev/null | awk '/^Pages:/ { print $2 }')
    check "the job is one Letter page ($pages of $size points)" test "$pages/$size" = 1/612x792
    # The program prints before its preview window closes: a held marker queued now takes the
    # next free number unless the program queued a second job.
    cp "$printed" "$work/marker.pdf"
    marker=$(queue_marker PrintLetter -H hold)
    [[ -n $marker ]] && cancel "PrintLetter-$marker" 2>/dev/null
    check "exactly one job was queued (the next free number is '$marker', expected $next_job)" \
        test "${marker:-0}" -eq "$next_job"
    next_job=$((${marker:-0} + 1))
    jobs=$(lpstat -W all -o | grep -vc -- "-$marker ")
    check "CUPS got one job ($jobs)" test "$jobs" -eq 1
    pdftoppm -r 48 -png "$printed" "$out/printing-letter-job" 2>/dev/null
else
    fail "a print job arrives as a PDF"
    lpstat -l -W all -o
    tail -n 20 "$cups_root/log/error_log" 2>/dev/null
    job_files+=("$(our_pdf "$first_job")")
fi

# === 2. A printing system that does not answer ==================================================

# The main window as it looks now, to tell a repainted window from one that is not drawn.
read -r mx my < <(origin_of "$main")
IFS=x read -r mw mh < <(size_of "$main")
main_shot() { # OUTPUT: the main window's client area as it is on the screen
    shoot "$work/screen.png" && convert "$work/screen.png" -crop "${mw}x${mh}+${mx}+${my}" +repage "$1"
}
to_step_group
main_shot "$work/main-before.png"
main_still() { # the main window looks as at the previous call
    cp "$work/main-before.png" "$work/main-previous.png"
    main_shot "$work/main-before.png"
    same_image "$work/main-previous.png" "$work/main-before.png"
}
wait_until 15000 main_still || fail "the main window holds still after Tab"
kill -STOP "$cupsd_pid"
menu_print_preview
asked_ms=$(now_ms)
# While the program waits for the printing system, the window is taken off the screen and
# brought back: only a program that still handles its events draws it again.
xdotool windowminimize "$main"
minimised() { ! is_viewable "$main"; }
wait_until 3000 minimised || fail "the main window can be minimised"
xdotool windowactivate "$main" 2>/dev/null || xdotool windowmap "$main"
redrawn() { box_closed && main_shot "$work/main-now.png" && [[ $(differing_pixels "$work/main-before.png" "$work/main-now.png") -lt 200 ]]; }
wait_until 4000 redrawn
redrawn_ok=$?
cp "$work/main-now.png" "$out/printing-waiting-main.png" 2>/dev/null
check "while the printing system does not answer, the main window is drawn again after being hidden" \
    test "$redrawn_ok" -eq 0
wait_until 10000 box_or_preview
waited_ms=$(($(now_ms) - asked_ms))
shoot "$out/printing-not-answering.png"
if box_open && ((waited_ms < 10000)); then
    pass "a message box comes within 10 s ($waited_ms ms)"
else
    fail "a message box comes within 10 s (none after $waited_ms ms)"
fi
check "no preview window is shown" preview_gone
check "Show Details... shows the reason" show_details "$out/printing-not-answering-details.png"
# Shift+Tab back to OK.
xdotool key shift+Tab Return
check "Return closes the message box" wait_until 5000 box_closed
kill -CONT "$cupsd_pid"
xdotool windowactivate "$main" 2>/dev/null
print_preview_keys
wait_until 10000 box_or_preview
check "with cupsd running again, Print Preview opens the preview" preview_shown
check "and shows no message" box_closed
xdotool key Escape
wait_until 5000 preview_gone || abort "Escape closes the preview"

# === 3. The short paper: two pages ===============================================================

preview_on PrintShort || abort "Print Preview on the short paper opens the preview"
shoot_settled "$work/opened.png"
xdotool key alt+o
shoot_change "$work/opened.png" "$out/printing-short-page-1.png" ||
    abort "Alt+O changes the picture on the short paper"
xdotool key Next
shoot_change "$out/printing-short-page-1.png" "$out/printing-short-page-2.png" ||
    cp "$work/now.png" "$out/printing-short-page-2.png"
changed=$(differing_pixels "$out/printing-short-page-1.png" "$out/printing-short-page-2.png")
check "Page Down shows a second page ($changed pixels differ)" test "${changed:-0}" -gt 1000
read -r page_w page_h < <(page_box "$out/printing-short-page-1.png")
check "the short paper's page is square (${page_w}x${page_h})" \
    awk -v w="${page_w:-0}" -v h="${page_h:-0}" 'BEGIN { exit !(w > 300 && h / w > 0.97 && h / w < 1.03) }'
xdotool key Escape
wait_until 5000 preview_gone || abort "Escape closes the preview"

# === 4. The printing system fails while the preview is open ================================================

preview_on PrintLetter || abort "Print Preview on the Letter queue opens the preview once more"
# A cupsd that stops answering while the preview is open: the job ends at its limit.
kill -STOP "$cupsd_pid"
asked_ms=$(now_ms)
xdotool key alt+t
wait_until 15000 box_or_preview_gone
waited_ms=$(($(now_ms) - asked_ms))
if box_open && ((waited_ms < 10000)); then
    pass "Print while cupsd does not answer shows a message within 10 s ($waited_ms ms)"
else
    fail "Print while cupsd does not answer shows a message within 10 s (none after $waited_ms ms)"
fi
check "Show Details... shows why the job failed" \
    show_details "$out/printing-job-not-answering-details.png"
xdotool key Escape
wait_until 5000 box_closed
check "the preview stays open after that message" preview_shown
kill -CONT "$cupsd_pid"
# The job given up at its limit is not submitted once cupsd answers again. A marker printed on
# the other queue takes the next free number; while it prints, a call still going on would
# submit its job, which a held marker queued after it would then not follow directly.
marker=$(queue_marker PrintShort)
marker_printed() { job_completed "$marker" && [[ -s $(our_pdf "$marker") ]]; }
[[ -n $marker ]] && wait_until 90000 marker_printed
check "the marker job prints once cupsd answers again (job '$marker')" marker_printed
job_files+=("$(our_pdf "$marker")")
after=$(queue_marker PrintShort -H hold)
[[ -n $after ]] && cancel "PrintShort-$after" 2>/dev/null
check "the job given up at its limit is not printed (the markers got '$marker' and '$after', expected $next_job and $((next_job + 1)))" \
    test "${marker:-0}/${after:-0}" = "$next_job/$((next_job + 1))"
job_files+=("$(our_pdf $((next_job + 1)))")
next_job=$((${after:-0} + 1))
lpadmin -x PrintLetter || fail "the default queue can be removed"
xdotool key alt+t
wait_until 10000 box_or_preview_gone
check "Print on a printer that is gone shows a message" box_open
shoot "$out/printing-printer-gone.png"
check "Show Details... shows why" show_details "$out/printing-printer-gone-details.png"
xdotool key Escape
wait_until 5000 box_closed
check "the preview stays open after the message" preview_shown
# The program asks CUPS before its message shows: a held marker queued now takes the next free
# number unless the program queued a job, also one given up earlier that went through late.
marker=$(queue_marker PrintShort -H hold)
[[ -n $marker ]] && cancel "PrintShort-$marker" 2>/dev/null
check "nothing was sent to CUPS (the next free number is '$marker', expected $next_job)" \
    test "${marker:-0}" -eq "$next_job"
check "no PDF was written" test -z "$(our_pdf "$next_job")"
job_files+=("$(our_pdf "$next_job")")
xdotool key Escape
check "Escape closes the preview" wait_until 5000 preview_gone
check "the program still runs" kill -0 "$app_pid"
close_program
finish
