#!/usr/bin/env bash
# Getting the chart out of the real program, on a private X server with a window manager, a home
# folder of its own and no printer:
#   1. Save PDF in the preview window with real keys: the dialog proposes "Ratewright Chart.pdf"
#      in Documents, and the file written is the report tool's PDF of the same chart (text, page
#      count, page size); a name typed without ".pdf" gets it; replacing a file asks first (No
#      keeps it, Yes replaces it and keeps its permissions); Escape writes nothing; a folder that
#      does not exist gives a message naming the file and the reason and leaves nothing behind.
#      The preview stays open throughout.
#   2. Copy Chart from the context menu and Ctrl+C in the grid: the X clipboard offers the chart
#      as tab-separated text and as an HTML table.
# Screenshots go to OUTPUT_DIR.
#
# Usage: e2e_export.sh PROGRAM RATEWRIGHT_CHART OUTPUT_DIR
# The environment names the main window's title in RATEWRIGHT_PROGRAM_TITLE (CMake sets it).
# Exit status: 0 all checks passed, 1 a check failed or a tool is missing.
# Most functions run indirectly, through check and wait_until.
# Single quotes hold awk programs and amounts with a dollar sign.
# shellcheck disable=SC2317,SC2016
set -uo pipefail

app=${1:?usage: e2e_export.sh PROGRAM RATEWRIGHT_CHART OUTPUT_DIR}
chart_tool=${2:?usage: e2e_export.sh PROGRAM RATEWRIGHT_CHART OUTPUT_DIR}
out=${3:?usage: e2e_export.sh PROGRAM RATEWRIGHT_CHART OUTPUT_DIR}

harness_name="e2e-export"
# shellcheck source=SCRIPTDIR/../support/x11_harness.sh
source "$(dirname "$0")/../support/x11_harness.sh"
require_tools Xvfb openbox xdotool xprop xwininfo import pdftotext pdfinfo xclip

readonly main_title=${RATEWRIGHT_PROGRAM_TITLE:?the main window title (CMake sets it on the test)}
readonly preview_title="Print Preview"
readonly save_title="Save PDF"

start_session
use_plain_settings
unset XDG_DOCUMENTS_DIR
# A home of the test's own: the dialog starts in its Documents folder. No printer for the
# program or the tool: both lay the page out on the locale's default paper.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
export CUPS_SERVER=$work/no-cups-here.sock
documents=$HOME/Documents
mkdir -p "$documents" "$XDG_CONFIG_HOME"
mkdir -p "$out"

# --- helpers on the program's windows ---------------------------------------------------------

preview=
preview_active() { preview=$(window_named "$preview_title") && is_active "$preview"; }

# Save dialogs and message boxes share the title; each one is a window of its own.
dialog=
save_window_other_than() { # KNOWN_ID...: a "Save PDF" window that is none of these, active
    local w known
    for w in $(windows_named "$save_title"); do
        for known; do [[ $w == "$known" ]] && continue 2; done
        is_active "$w" && dialog=$w && return 0
    done
    return 1
}
save_windows_gone() { [[ -z $(windows_named "$save_title") ]]; }
# Alt+S in the preview and the save dialog it opens.
open_save_dialog() {
    xdotool key alt+s
    wait_until 10000 save_window_other_than
}
# Types a file name over the proposed one and presses Enter.
type_name() {
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
}
listing() { (cd "$documents" && find . -mindepth 1 | sort); }
pdf_page_facts() { pdfinfo "$1" 2>/dev/null | grep -E '^(Pages|Page size):'; }

# === 1. Save PDF =================================================================================

start_program
# The focus starts in the loan field with its text selected: a new loan, and Tab computes.
xdotool type --delay 40 150000
xdotool key Tab
# The X server hands the click over after the Tab: the chart is computed when it arrives.
read -r main_x main_y < <(origin_of "$main")
xdotool mousemove $((main_x + 408 + 12)) $((main_y + 4 + 12)) click 1 # Print Preview
clicked_s=$(date +%s)
wait_until 10000 preview_active || abort "Print Preview opens the preview window"

check "Alt+S opens the \"$save_title\" dialog" open_save_dialog
import -window root "$out/export-save-dialog.png"
# Enter takes the name proposed.
xdotool key Return
proposed="$documents/Ratewright Chart.pdf"
written() { [[ -s $1 ]]; }
check "Enter saves the proposed \"Ratewright Chart.pdf\" in Documents" wait_until 10000 written "$proposed"
check "the dialog closes" wait_until 5000 save_windows_gone
check "the preview stays open and active" wait_until 5000 preview_active

# The same chart from the report tool, at each second the preparation may have read.
matched=
for ((s = clicked_s - 1; s <= clicked_s + 2; s++)); do
    SOURCE_DATE_EPOCH=$s "$chart_tool" report 150000 25 8.75 3 3 --pdf "$work/tool-$s.pdf" ||
        continue
    if [[ $(pdftotext -layout "$work/tool-$s.pdf" - 2>/dev/null) == \
        $(pdftotext -layout "$proposed" - 2>/dev/null) ]]; then
        matched=$work/tool-$s.pdf
        break
    fi
done
check "the saved PDF has the report tool's text, page for page" test -n "$matched"
if [[ -n $matched ]]; then
    facts=$(pdf_page_facts "$proposed")
    check "and its page count and size ($(echo "$facts" | tr '\n' ' '))" \
        test "$facts" = "$(pdf_page_facts "$matched")" -a -n "$facts"
fi

# A name without an extension gets ".pdf"; the dialog starts in the folder used last.
open_save_dialog || abort "Alt+S opens the dialog again"
type_name chart
check "a name typed without an extension is saved with \".pdf\"" \
    wait_until 10000 written "$documents/chart.pdf"
check "the preview stays open" wait_until 5000 preview_active

# Replacing asks first: No keeps the old file and shows the dialog again, Escape ends it.
printf 'old' >"$documents/chart.pdf"
chmod 0640 "$documents/chart.pdf"
open_save_dialog || abort "Alt+S opens the dialog again"
dialog_before=$dialog
type_name chart
check "saving over chart.pdf asks first" wait_until 5000 save_window_other_than "$dialog_before"
import -window root "$out/export-replace-question.png"
xdotool key n
back_to_dialog() { save_window_other_than "$dialog"; }
check "after No the dialog shows again" wait_until 5000 back_to_dialog
xdotool key Escape
check "Escape closes it" wait_until 5000 save_windows_gone
check "answering No keeps the old file" test "$(cat "$documents/chart.pdf")" = old

open_save_dialog || abort "Alt+S opens the dialog again"
dialog_before=$dialog
type_name chart
wait_until 5000 save_window_other_than "$dialog_before" || fail "the question shows again"
xdotool key y
replaced() { pdfinfo "$documents/chart.pdf" >/dev/null 2>&1; }
check "answering Yes replaces it with the PDF" wait_until 10000 replaced
check "the replaced file keeps its permissions ($(stat -c %a "$documents/chart.pdf"))" \
    test "$(stat -c %a "$documents/chart.pdf")" = 640
check "the preview stays open" wait_until 5000 preview_active

# Escape in the dialog writes nothing.
before=$(listing)
open_save_dialog || abort "Alt+S opens the dialog again"
xdotool key Escape
check "Escape closes the dialog" wait_until 5000 save_windows_gone
check "cancelling writes nothing" test "$(listing)" = "$before"
check "the preview stays open" wait_until 5000 preview_active

# A folder that does not exist: a message naming the file and the reason.
before=$(listing)
missing=$work/missing/chart.pdf
open_save_dialog || abort "Alt+S opens the dialog again"
dialog_before=$dialog
type_name "$missing"
check "saving into a missing folder shows a message" \
    wait_until 10000 save_window_other_than "$dialog_before"
import -window root "$out/export-save-failed.png"
# The message's text can be selected and copied: a click into its first line, select all, copy.
xclip -selection clipboard -i </dev/null
read -r box_x box_y < <(origin_of "$dialog")
xdotool mousemove $((box_x + 150)) $((box_y + 22)) click 1
xdotool key ctrl+a ctrl+c
message_copied() { xclip -selection clipboard -o 2>/dev/null | grep -q 'could not be saved'; }
wait_until 5000 message_copied
message=$(xclip -selection clipboard -o 2>/dev/null)
names_file_and_reason() {
    grep -qF -- "$missing: " <<<"$message" && grep -qF "the folder $work/missing does not exist" <<<"$message"
}
check "the message names the file and the reason ($(grep -F "$missing" <<<"$message"))" \
    names_file_and_reason
xdotool key Return
check "OK closes the message" wait_until 5000 save_windows_gone
check "nothing is left behind" test ! -e "$work/missing" -a "$(listing)" = "$before"
check "the preview stays open after the failure" wait_until 5000 preview_active
import -window root "$out/export-preview-after.png"

xdotool key Escape
preview_gone() { ! window_named "$preview_title" >/dev/null; }
check "Escape closes the preview" wait_until 5000 preview_gone

# === 2. Copy Chart ===============================================================================

clipboard_has() { # TARGET PATTERN
    xclip -selection clipboard -o -t "$1" 2>/dev/null | grep -q -- "$2"
}
check_clipboard() { # HOW
    local text html
    text=$(xclip -selection clipboard -o -t text/plain 2>/dev/null)
    html=$(xclip -selection clipboard -o -t text/html 2>/dev/null)
    check "$1: the text has 12 rows of 8 cells without padding" \
        awk -F '\t' 'NF != 8 || $1 ~ /^ / { bad = 1 } END { exit bad || NR != 12 }' <<<"$text"
    check "$1: its first row starts with \"Amount/Rate\"" \
        test "$(head -n 1 <<<"$text" | cut -f 1)" = "Amount/Rate"
    check "$1: the loan of 150000 is the middle row's amount" \
        test "$(sed -n 7p <<<"$text" | cut -f 1)" = '$150,000.00'
    check "$1: the HTML is one table of 12 rows" \
        test "$(grep -o '<table' <<<"$html" | wc -l)-$(grep -o '<tr>' <<<"$html" | wc -l)" = 1-12
    check "$1: its cells hold the same texts ($(sed -n 7p <<<"$text" | cut -f 5))" \
        grep -qF ">$(sed -n 7p <<<"$text" | cut -f 5)</td>" <<<"$html"
}
xdotool windowactivate "$main" 2>/dev/null
wait_until 5000 is_active "$main"
# Away from the loan field, whose own menu the Menu key would open.
xdotool key Tab Tab Tab
xclip -selection clipboard -i </dev/null
xdotool key Menu
wait_until 5000 menu_open || fail "the Menu key opens the window's menu"
xdotool key c
check "Menu, C copies the chart" wait_until 5000 clipboard_has text/html '<table'
check_clipboard "Copy Chart"
html_copy=$work/chart.html
xclip -selection clipboard -o -t text/html >"$html_copy" 2>/dev/null
cp "$html_copy" "$out/export-clipboard.html"

# Ctrl+C with the grid focused: a click on a cell focuses it (and computes the same chart).
xclip -selection clipboard -i </dev/null
read -r main_x main_y < <(origin_of "$main")
xdotool mousemove $((main_x + 70 * 2 + 30)) $((main_y + 129 + 21 * 3 + 10)) click 1
xdotool key ctrl+c
check "Ctrl+C in the grid copies the chart" wait_until 5000 clipboard_has text/html '<table'
check_clipboard "Ctrl+C"

check "the program still runs" kill -0 "$app_pid"
close_program
finish
