#!/usr/bin/env bash
# The report on the default printer's own paper, with a private cupsd whose cups-pdf queues
# default to Letter, A5 and a short custom size: the PDF has that paper, the rows break over the
# pages of the short one, every page has its header, and nothing reaches past the right edge.
# A job on the Letter queue prints on Letter. Long amounts, also in a French locale, are shown
# whole. A cupsd that stops answering ends the tool within its limit with one line.
#
# Usage: cups_paper.sh RATEWRIGHT_CHART
# With RATEWRIGHT_SHOTS set to a folder, the pages are also rendered there as PNG files.
# Functions run indirectly, through check and the exit trap.
# shellcheck disable=SC2317
set -u
tool=$1

harness_name=print-paper
# shellcheck source=SCRIPTDIR/../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
# shellcheck source=SCRIPTDIR/../support/private_cups.sh
source "$(dirname "$0")/../support/private_cups.sh"
require_tools pdfinfo pdftotext
private_cups_require
trap private_cups_clean_up EXIT
die() {
    fail "$*"
    [[ -f $cups_root/log/error_log ]] && tail -20 "$cups_root/log/error_log"
    finish
}

first_job=$((200000 + RANDOM * 8 + RANDOM % 8))
private_cups_set_up PaperLetter "$first_job" || die "no private CUPS"
add_queue() { # NAME MEDIA
    lpadmin -p "$1" -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o media-default="$2" \
        2>>"$cups_root/log/lpadmin.txt" || die "lpadmin -p $1: $(cat "$cups_root/log/lpadmin.txt")"
}
lpadmin -p PaperLetter -o media-default=Letter || die "lpadmin -p PaperLetter -o media-default"
add_queue PaperA5 iso_a5_148x210mm
add_queue Paper4x4 Custom.4x4in

export LC_ALL=C SOURCE_DATE_EPOCH=1786000000
args=(100000 25 8.75 3 3)

# A text squeezed to single blanks, without blanks at its ends; U+202F and U+00A0 count as blanks.
squeeze() { sed -E 's/(\xe2\x80\xaf|\xc2\xa0)/ /g; s/[[:space:]]+/ /g; s/^ //; s/ $//'; }

# rows_once PDF CHART_ARGS...: every row of the chart is one line of the PDF's text, exactly once
# over all its pages.
rows_once() {
    local pdf=$1 row count bad=0
    shift
    pdftotext -layout "$pdf" - | squeeze >"$cups_root/lines.txt"
    while IFS= read -r row; do
        count=$(grep -cxF -- "$row" "$cups_root/lines.txt")
        ((count == 1)) || {
            echo "#   row '$row' is there $count times"
            bad=1
        }
    done < <("$tool" chart "$@" | tr '\t' ' ' | squeeze)
    return "$bad"
}

# last_column_there PDF: the amounts of the chart's last column are in the PDF's text.
last_column_there() {
    local amount
    pdftotext -layout "$1" - >"$cups_root/text.txt"
    while read -r amount; do
        grep -qF -- "$amount" "$cups_root/text.txt" || {
            echo "#   $amount is missing"
            return 1
        }
    done < <("$tool" chart "${args[@]}" | awk -F'\t' 'NR > 1 { gsub(/ /, "", $8); print $8 }')
}

# in_locale LOCALE COMMAND...
in_locale() {
    # The locale's number formats with the English texts, which the rows of `chart` are in.
    local -x LC_ALL=$1 LANGUAGE=en
    shift
    "$@"
}

# inside_page PDF: no word of any page ends past the page's right edge.
inside_page() {
    pdftotext -bbox "$1" - | awk '
        /<page / { match($0, /width="[0-9.]+"/); width = substr($0, RSTART + 7, RLENGTH - 8) }
        /<word / { match($0, /xMax="[0-9.]+"/); x = substr($0, RSTART + 6, RLENGTH - 7)
                   if (x + 0 > width + 0.5) { print "#   past the edge at " x " of " width ": " $0; bad = 1 } }
        END { exit bad }'
}

# === The paper of the default queue ============================================================

# queue, paper size in points as pdfinfo rounds it, pages
cases=(
    "PaperLetter 612x792 1"
    "PaperA5 420x595 1"
    "Paper4x4 288x288 2"
)
for case in "${cases[@]}"; do
    read -r queue size pages <<<"$case"
    lpadmin -d "$queue" || die "lpadmin -d $queue"
    pdf=$cups_root/$queue.pdf
    "$tool" report "${args[@]}" --pdf "$pdf" || die "$queue: the report"
    got_size=$(pdfinfo "$pdf" | awk '/^Page size:/ { printf "%.0fx%.0f", $3, $5 }')
    got_pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
    check "$queue: the PDF's paper is $size points ($got_size)" test "$got_size" = "$size"
    check "$queue: $pages page(s) ($got_pages)" test "$got_pages" = "$pages"
    for ((page = 1; page <= got_pages; page++)); do
        check "$queue: page $page has the page header" \
            bash -c "pdftotext -f $page -l $page '$pdf' - | grep -q 'Loan Amount: \\\$100000'"
    done
    check "$queue: every row once over the pages" rows_once "$pdf" "${args[@]}"
    check "$queue: the last column's eleven amounts are there" last_column_there "$pdf"
    check "$queue: nothing reaches past the right edge" inside_page "$pdf"
    [[ -n ${RATEWRIGHT_SHOTS:-} ]] && pdftoppm -r 96 -png "$pdf" "$RATEWRIGHT_SHOTS/paper-$queue"
done

# === Long amounts ===============================================================================

lpadmin -d PaperLetter || die "lpadmin -d PaperLetter"
long=(999999999.99 25 8.75 8 8)
for locale in C fr_CA.UTF-8; do
    if [[ $locale != C ]] && ! locale -a | grep -qix "${locale%.UTF-8}\.utf-\?8"; then
        fail "$locale: the locale is not generated (scripts/install-deps.sh makes it)"
        continue
    fi
    pdf=$cups_root/long-$locale.pdf
    in_locale "$locale" "$tool" report "${long[@]}" --pdf "$pdf" || die "$locale: the long report"
    # Every cell whole, each row on one line: a cut amount is not the chart's text.
    check "$locale: the long amounts are whole, every row once" \
        in_locale "$locale" rows_once "$pdf" "${long[@]}"
    check "$locale: nothing reaches past the right edge" inside_page "$pdf"
    [[ -n ${RATEWRIGHT_SHOTS:-} ]] && pdftoppm -r 96 -png "$pdf" "$RATEWRIGHT_SHOTS/long-number-$locale"
done

# === A job on the Letter queue ==================================================================

"$tool" report "${args[@]}" --print || die "printing on PaperLetter"
job_completed() { lpstat -W completed -o PaperLetter 2>/dev/null | grep -q -- "-$first_job "; }
our_pdf() {
    printed=$(compgen -G "$outdir/*-job_$first_job.pdf" | head -n 1)
    job_files=("$printed")
    [[ -s $printed ]]
}
if wait_until 90000 job_completed && wait_until 30000 our_pdf; then
    got_size=$(pdfinfo "$printed" 2>/dev/null | awk '/^Page size:/ { printf "%.0fx%.0f", $3, $5 }')
    check "the job on PaperLetter printed on Letter ($got_size)" test "$got_size" = 612x792
    [[ -n ${RATEWRIGHT_SHOTS:-} ]] && pdftoppm -r 96 -png "$printed" "$RATEWRIGHT_SHOTS/paper-job-letter" 2>/dev/null
else
    fail "the job on PaperLetter arrives as a PDF: $(lpstat -W all -o 2>&1)"
    our_pdf # a file that came late is removed all the same
fi

# === A printing system that does not answer =====================================================

kill -STOP "$cupsd_pid"
start=$EPOCHREALTIME
"$tool" report "${args[@]}" --pdf "$cups_root/stopped.pdf" 2>"$cups_root/stopped.txt"
status=$?
end=$EPOCHREALTIME
kill -CONT "$cupsd_pid"
ms=$(((${end/./} - ${start/./}) / 1000))
check "with cupsd stopped the tool ends within 10 s (${ms} ms)" test "$ms" -lt 10000
check "with cupsd stopped the tool ends with status 2 ($status)" test "$status" -eq 2
check "with cupsd stopped one line says the printing system does not answer: $(cat "$cups_root/stopped.txt")" \
    bash -c "[[ \$(wc -l <'$cups_root/stopped.txt') == 1 ]] && grep -q 'printing system does not answer' '$cups_root/stopped.txt'"
check "with cupsd stopped no PDF is written" test ! -e "$cups_root/stopped.pdf"

finish
