#!/usr/bin/env bash
# Prints the payment chart report through a real CUPS queue and compares what the printer wrote
# with the report's own PDF, page by page as pictures.
#
# A private cupsd runs in a temporary folder with its own socket; CUPS_SERVER points the tool
# at it. Its one queue, the default, uses the cups-pdf backend, which writes each job as a PDF
# under the job user's home (Out ${HOME}/PDF in /etc/cups/cups-pdf.conf) after a pass through
# Ghostscript, so the pages are compared as pictures within a tolerance, not as text.
#
# Usage: cups_print.sh RATEWRIGHT_CHART
set -u
tool=$1

harness_name=print-cups
# shellcheck source=SCRIPTDIR/../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
# shellcheck source=SCRIPTDIR/../support/private_cups.sh
source "$(dirname "$0")/../support/private_cups.sh"
require_tools pdftoppm convert compare
private_cups_require
trap private_cups_clean_up EXIT
die() {
    echo "FAIL: $*"
    [[ -f $cups_root/log/error_log ]] && tail -20 "$cups_root/log/error_log"
    exit 1
}


# A job number of our own, so that the file cups-pdf writes cannot be mistaken for the job of
# another private cupsd printing into the same folder.
first_job=$((100000 + RANDOM * 8 + RANDOM % 8))
private_cups_set_up RatewrightPDF "$first_job" || die "no private CUPS"
# cups-pdf writes to the home folder of the job's user.
before=$(ls "$outdir")

# The same moment after "Printed at" in both outputs.
export SOURCE_DATE_EPOCH=1786000000
args=(report 100000 25 8.75 3 3)
"$tool" "${args[@]}" --pdf "$cups_root/direct.pdf" || die "writing the PDF"
"$tool" "${args[@]}" --print || die "printing"

job_done() { [[ -z $(lpstat -o 2>/dev/null) ]]; }
wait_until 90000 job_done || die "the job did not leave the queue: $(lpstat -o)"
job=$(lpstat -W completed -o RatewrightPDF | awk 'NR == 1 { print $1 }')
[[ -n $job ]] || die "no completed job: $(lpstat -W all -o)"
id=${job##*-}
((id == first_job)) || die "job $id is not the one expected ($first_job)"
new_pdf() {
    printed=$(comm -13 <(printf '%s\n' "$before") <(ls "$outdir" 2>/dev/null) | grep -- "job_$id\.pdf$" | head -1)
    [[ -n $printed ]] && printed=$outdir/$printed
    job_files=("$printed")
    [[ -n $printed && -s $printed ]]
}
wait_until 30000 new_pdf || die "cups-pdf wrote nothing for job $id in $outdir: $(ls -la "$outdir" 2>&1; cat "$cups_root/log/page_log" 2>/dev/null)"

# Ghostscript's Type 3 fonts make pdftoppm complain about every glyph: not our output.
pdftoppm -r 96 -png "$printed" "$cups_root/printed" 2>/dev/null || die "pdftoppm on the printed PDF"
pdftoppm -r 96 -png "$cups_root/direct.pdf" "$cups_root/direct" 2>/dev/null || die "pdftoppm on the PDF"
printed_pages=("$cups_root"/printed*.png)
direct_pages=("$cups_root"/direct*.png)
((${#printed_pages[@]} == ${#direct_pages[@]})) ||
    die "page counts differ: printed ${#printed_pages[@]}, PDF ${#direct_pages[@]}"

if [[ -n ${RATEWRIGHT_SHOTS:-} ]]; then
    cp "${printed_pages[0]}" "$RATEWRIGHT_SHOTS/cups-page-1.png"
    cp "${direct_pages[0]}" "$RATEWRIGHT_SHOTS/pdf-page-1.png"
fi

# differing PAGE_A PAGE_B: the number of pixels that differ by more than the fuzz once both are
# softened by a one-pixel blur. Ghostscript's glyphs are antialiased differently from Qt's; the
# blur takes those edge pixels out (a few hundred remain on a page), while one changed number
# in the chart still leaves thousands.
differing() {
    convert "$1" -blur 0x1 "$cups_root/a.png" && convert "$2" -blur 0x1 "$cups_root/b.png" &&
        compare -metric AE -fuzz 25% "$cups_root/a.png" "$cups_root/b.png" null: 2>&1
}
size() { identify -format '%wx%h' "$1"; }
tolerance=0.002
for ((i = 0; i < ${#direct_pages[@]}; ++i)); do
    a=${printed_pages[$i]} b=${direct_pages[$i]}
    [[ $(size "$a") == $(size "$b") ]] || die "page $((i + 1)) sizes differ: $(size "$a") $(size "$b")"
    pixels=$(identify -format '%[fx:w*h]' "$b")
    diff=$(differing "$a" "$b")
    awk -v d="$diff" -v n="$pixels" -v t=$tolerance 'BEGIN { exit !(d <= n * t) }' ||
        die "page $((i + 1)) differs in $diff of $pixels pixels"
    echo "page $((i + 1)): $diff of $pixels pixels differ"
done

# The comparison notices a different chart.
"$tool" report 200000 25 8.75 3 3 --pdf "$cups_root/other.pdf" || die "writing the other PDF"
pdftoppm -r 96 -png -f 1 -l 1 "$cups_root/other.pdf" "$cups_root/other" 2>/dev/null || die "pdftoppm on the other PDF"
diff=$(differing "${printed_pages[0]}" "$cups_root"/other*.png)
pixels=$(identify -format '%[fx:w*h]' "${printed_pages[0]}")
awk -v d="$diff" -v n="$pixels" -v t=$tolerance 'BEGIN { exit !(d > n * t) }' ||
    die "a different chart passes the comparison ($diff pixels)"

# A queue that refuses jobs: printing fails with a one-line message and status 2.
cupsreject RatewrightPDF || die "cupsreject"
"$tool" "${args[@]}" --print 2>"$cups_root/refused.txt"
status=$?
((status == 2)) || die "a refused job ended with status $status"
[[ $(wc -l <"$cups_root/refused.txt") == 1 && $(cat "$cups_root/refused.txt") == *"refused the print job"* ]] ||
    die "refused job message: $(cat "$cups_root/refused.txt")"
# With --pdf as well, the failed run leaves the file as it was.
echo old >"$cups_root/kept.pdf"
"$tool" "${args[@]}" --pdf "$cups_root/kept.pdf" --print 2>/dev/null
status=$?
((status == 2)) && [[ $(cat "$cups_root/kept.pdf") == old ]] ||
    die "a refused job with --pdf: status $status, the file holds $(wc -c <"$cups_root/kept.pdf") bytes"

echo "The printed pages match the PDF; a refused job is reported."
