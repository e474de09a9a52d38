#!/usr/bin/env bash
# The command-line tool: outputs, exit codes, and what goes to stdout and stderr.
set -u
# Its report and the texts compared below are the English ones, whatever LANGUAGE lists.
unset LANGUAGE
tool=$(realpath "$1")
here=$2
failures=0
passes=0

# expect NAME STATUS STDOUT STDERR -- ARGS...: runs the tool and compares.
expect() {
    local name=$1 status=$2 out=$3 err=$4
    shift 5
    local got_out got_err got_status
    got_out=$("$tool" "$@" 2>/tmp/rwc-err.$$)
    got_status=$?
    got_err=$(cat /tmp/rwc-err.$$)
    rm -f /tmp/rwc-err.$$
    if [[ $got_status != "$status" || $got_out != "$out" || ( $err != '*' && $got_err != "$err" ) ]]; then
        echo "FAIL $name: status $got_status (want $status)"
        echo "  stdout: $(printf %q "$got_out")"
        echo "    want: $(printf %q "$out")"
        echo "  stderr: $(printf %q "$got_err")"
        failures=$((failures + 1))
    else
        passes=$((passes + 1))
    fi
}

fail() { echo "FAIL $1"; failures=$((failures + 1)); }

tab=$'\t'
expect payment 0 "811.614201169461${tab}8A 6C 12 4F E7 4A" "" -- payment 100000 8.75 300
expect payment-zero-rate 0 "400${tab}89 00 00 00 00 48" "" -- payment 120000 0 300
expect payment-tiny-rate 0 "333.333333333489${tab}89 AB AA AA AA 26" "" -- payment 100000 1e-12 300
expect default-chart 0 "$(cat "$here/default-chart.tsv")" "" -- chart 100000 25 8.75 3 3
expect term-fallback 0 "$(cat "$here/default-chart.tsv")" "The number of years must be greater than 0." -- chart 100000 0 8.75 3 3
expect term-negative 0 "$(cat "$here/default-chart.tsv")" "The number of years must be greater than 0." -- chart 100000 -5 8.75 3 3
expect term-fraction 2 "" '*' -- chart 100000 2.5 8.75 3 3
expect term-too-long 2 "" '*' -- chart 100000 178956971 8.75 3 3
expect term-beyond-int32 2 "" '*' -- chart 100000 3000000000 8.75 3 3
expect chart-math-error 3 "" "EInvalidOp" -- chart 100000 25 -199 3 8
expect payment-invalid 3 "" "EInvalidOp" -- payment 100000 -250 300
expect payment-zero-divide 3 "" "EZeroDivide" -- payment 100000 0 0
expect payment-overflow 3 "" "EOverflow" -- payment 1.7e38 100 1
expect not-a-number 2 "" "ratewright-chart: '12a' is not a valid floating point value" -- payment 12a 8 300
expect bad-step 2 "" '*' -- chart 100000 25 8.75 9 3
# Every error is one line.
expect bad-command 2 "" "ratewright-chart: unknown command interest; try 'ratewright-chart --help'" -- interest 1
expect no-command 2 "" '*'
expect format 0 "8.75${tab}8.75${tab}\$8.75" "" -- format 8.75
expect format-options 0 "-4000${tab}-4000${tab}-4.000,00 €" "" -- --currency € --negative-pattern 8 --thousands . --decimal , format -4000
expect format-decimal 0 "0,33333${tab}0,333333333333333${tab}0,33 EUR" "" -- format 0.333333333333333333 --decimal , --currency EUR --positive-pattern 3

# Only the first line of the payment chart goes to stdout when asked for one line.
"$tool" chart 100000 25 8.75 3 3 | head -1 | grep -q $'^ Amount/Rate\t  8%\t' || { echo "FAIL heading row"; failures=$((failures + 1)); }
"$tool" --help | grep -q 'ratewright-chart \[OPTIONS\] chart' || { echo "FAIL help"; failures=$((failures + 1)); }

if command -v locale >/dev/null && locale -a | grep -qi '^fr_CA.utf-\?8$'; then
    out=$(LC_ALL=fr_CA.UTF-8 "$tool" format -4000)
    [[ $out == $'-4000\t-4000\t(4\xe2\x80\xaf000,00 $)' ]] || { echo "FAIL fr_CA: $out"; failures=$((failures + 1)); }
fi

# chart --csv: RFC 4180 read back with a CSV reader gives the cells of the plain chart without
# their padding blanks; only fields with a comma, a quote or a line break are quoted.
csv_matches() { # NAME ARGS...: compares `chart ARGS --csv` with `chart ARGS`
    local name=$1
    shift
    python3 - "$name" <("$tool" "$@" --csv) <("$tool" "$@") <<'EOF' || failures=$((failures + 1))
import csv, io, sys
name, raw, plain = sys.argv[1], open(sys.argv[2], 'rb').read(), open(sys.argv[3], 'rb').read()
# Bytes as Latin-1: the locale's texts pass through whole, quotes and commas stay what they are.
raw, plain = raw.decode('latin-1'), plain.decode('latin-1')
want = [[cell.strip(' ') for cell in line.split('\t')] for line in plain.split('\n')[:-1]]
got = list(csv.reader(io.StringIO(raw, newline=''), strict=True))
problems = []
if not raw.endswith('\r\n') or raw.count('\n') != raw.count('\r\n'):
    problems.append('lines do not all end in CR LF')
if len(want) != 12 or got != want:
    problems.append(f'cells differ: {got!r} != {want!r}')
needless = [f for row in got for f in row if not any(c in f for c in ',"\r\n') and f'"{f}"' in raw]
if needless:
    problems.append(f'needlessly quoted: {needless!r}')
if problems:
    print(f'FAIL csv {name}: ' + '; '.join(problems))
sys.exit(1 if problems else 0)
EOF
}
csv_matches C chart 100000 25 8.75 3 3
csv_matches quotes --currency '"q"' --thousands , --positive-pattern 2 chart 100000 25 8.75 3 3
for locale in en_US.UTF-8 fr_CA.UTF-8; do
    if locale -a | grep -qix "${locale/UTF-8/utf8}"; then
        LC_ALL=$locale csv_matches "$locale" chart 1234567 25 8.75 3 3
    else
        fail "locale $locale is not installed (scripts/install-deps.sh makes it)"
    fi
done
row=$(LC_ALL=en_US.UTF-8 "$tool" chart 100000 25 8.75 3 3 --csv | sed -n 2p)
[[ $row == '"$95,000.00",$725.05,$740.27,$755.60,$771.03,$786.58,$802.23,$817.98'$'\r' ]] ||
    fail "csv en_US row 2: $row"
expect csv-not-for-report 2 "" "ratewright-chart: --csv goes with chart only; try 'ratewright-chart --help'" \
    -- report 100000 25 8.75 3 3 --pdf - --csv
"$tool" --help | grep -q 'chart LOAN YEARS RATE LOAN_STEP RATE_STEP \[--csv\]' || fail "help for --csv"

# report: the chart as a PDF. Errors leave no file behind and an existing file as it was.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pages() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Pages: *//p'; }

expect report 0 "" "" -- report 100000 25 8.75 3 3 --pdf "$work/chart.pdf"
[[ $(pages "$work/chart.pdf") == 1 ]] || fail "report pages"
text=$(pdftotext -layout "$work/chart.pdf" - 2>/dev/null)
for want in 'Loan Amount: $100000' 'Interest Rate: 8.75%' 'Term: 25 years' 'Amount/Rate' '$811.61' \
    'Compliments of Quindle Software' 'Printed at '; do
    [[ $text == *"$want"* ]] || fail "report text '$want'"
done
# The header shows the fields' values: the loan with 2 decimals, the rate with 3.
expect report-rounded 0 "" "" -- report 1234.567 1 6.5004 0 0 --pdf "$work/rounded.pdf"
text=$(pdftotext -layout "$work/rounded.pdf" - 2>/dev/null)
for want in 'Loan Amount: $1234.57' 'Interest Rate: 6.5%' 'Term: 1 years'; do
    [[ $text == *"$want"* ]] || fail "rounded header '$want'"
done
# Page breaks: the printable height decides, the page keeps its width.
for case in 789:1 788:2 600:2 426:3 300:4 208:12; do
    height=${case%%:*}
    expect "report-height-$height" 0 "" "" -- report 100000 25 8.75 3 3 --printable-height "$height" \
        --pdf "$work/h$height.pdf"
    [[ $(pages "$work/h$height.pdf") == "${case##*:}" ]] || fail "pages at $height: $(pages "$work/h$height.pdf")"
done

echo old >"$work/keep.pdf"
# Below a page header, one row and the footer the footer would cover the rows.
expect report-height-too-small 2 "" \
    "ratewright-chart: --printable-height must be from 208 to 10000 (the page header, one row and the footer take 208): '207'" \
    -- report 100000 25 8.75 3 3 --printable-height 207 --pdf "$work/keep.pdf"
expect report-height-not-a-number 2 "" "ratewright-chart: 'tall' is not a valid floating point value" \
    -- report 100000 25 8.75 3 3 --printable-height tall --pdf "$work/keep.pdf"
expect report-bad-loan 2 "" "ratewright-chart: '1e' is not a valid floating point value" \
    -- report 1e 25 8.75 3 3 --pdf "$work/keep.pdf"
expect report-math-error 3 "" "EInvalidOp" -- report 100000 25 -199 3 8 --pdf "$work/keep.pdf"
[[ $(cat "$work/keep.pdf") == old ]] || fail "an error replaced the existing file"
expect report-no-folder 2 "" '*' -- report 100000 25 8.75 3 3 --pdf "$work/none/chart.pdf"
err=$("$tool" report 100000 25 8.75 3 3 --pdf "$work/none/chart.pdf" 2>&1 >/dev/null)
[[ $err == "ratewright-chart: $work/none/chart.pdf: "* && $(wc -l <<<"$err") == 1 ]] || fail "no-folder message: $err"
expect report-no-output 2 "" '*' -- report 100000 25 8.75 3 3
# No printer (CUPS_SERVER points at no server): --print asked for one, so that is an error.
expect report-print-no-printer 2 "" \
    "ratewright-chart: there is no default printer to print on (lpstat -d)" \
    -- report 100000 25 8.75 3 3 --print

# A target that is no regular file is refused and left as it was, also behind a symbolic link.
mkdir "$work/special"
mkdir "$work/special/folder.pdf"
mkfifo "$work/special/fifo"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/special/socket"
ln -s fifo "$work/special/link-to-fifo"
special=("folder.pdf:a directory" "fifo:a FIFO" "socket:a socket" "link-to-fifo:a FIFO")
if ((EUID == 0)); then
    mknod -m 666 "$work/special/null" c 1 3
    special+=("null:a character device")
else
    echo "note: not root, no device node made"
fi
before=$(cd "$work/special" && stat -c '%n %F %a %U %i %t:%T' -- *)
for case in "${special[@]}"; do
    name=${case%%:*} shown=$work/special/${case%%:*}
    [[ $name == link-to-fifo ]] && shown+=" -> $work/special/fifo"
    expect "report-target-$name" 2 "" \
        "ratewright-chart: $shown: is ${case#*:}, not a regular file; left as it is" \
        -- report 100000 25 8.75 3 3 --pdf "$work/special/$name"
done
after=$(cd "$work/special" && stat -c '%n %F %a %U %i %t:%T' -- *)
[[ $after == "$before" && -z $(ls -A "$work/special/folder.pdf") ]] ||
    fail "special files changed: $before // $after"

# An existing file is replaced whole: its mode and owner stay; a link is followed; another hard
# link keeps the old contents (the file written is a new one).
files=$work/files
mkdir "$files"
echo old >"$files/theirs.pdf"
chmod 640 "$files/theirs.pdf"
((EUID == 0)) && chown nobody:nogroup "$files/theirs.pdf"
ln -s theirs.pdf "$files/link.pdf"
ln "$files/theirs.pdf" "$files/hard.pdf"
owner=$(stat -c '%U:%G %a' "$files/theirs.pdf")
expect report-replace-through-link 0 "" "" -- report 100000 25 8.75 3 3 --pdf "$files/link.pdf"
[[ -L $files/link.pdf && $(pages "$files/theirs.pdf") == 1 ]] || fail "the link's file was not written"
[[ $(stat -c '%U:%G %a' "$files/theirs.pdf") == "$owner" ]] ||
    fail "owner or mode changed: $(stat -c '%U:%G %a' "$files/theirs.pdf"), was $owner"
[[ $(cat "$files/hard.pdf") == old ]] || fail "the other hard link changed"
ln -s new.pdf "$files/dangling.pdf"
expect report-dangling-link 0 "" "" -- report 100000 25 8.75 3 3 --pdf "$files/dangling.pdf"
[[ -L $files/dangling.pdf && $(pages "$files/new.pdf") == 1 ]] || fail "the dangling link's file"

# A write that fails half-way (a file size limit) leaves the file as it was and no temporary.
cp "$files/hard.pdf" "$files/small.pdf"
got=$( (trap '' XFSZ && ulimit -f 8 && "$tool" report 100000 25 8.75 3 3 --pdf "$files/small.pdf") 2>&1)
status=$?
[[ $status == 2 && $got == "ratewright-chart: $files/small.pdf: File too large" ]] ||
    fail "size limit: status $status, $got"
[[ $(cat "$files/small.pdf") == old ]] || fail "a failed write changed the file"
[[ -z $(find "$work" -name '.*.pdf.*') ]] || fail "temporary files left: $(find "$work" -name '.*.pdf.*')"

# A folder the user may not write: the file in it stays as it was.
if ((EUID == 0)); then
    chmod 711 "$work"
    mkdir -m 755 "$work/readonly"
    echo old >"$work/readonly/open.pdf"
    chmod 666 "$work/readonly/open.pdf"
    install -d -m 700 -o nobody "$work/runtime-nobody"
    got=$(XDG_RUNTIME_DIR=$work/runtime-nobody setpriv --reuid=nobody --regid=nogroup --clear-groups \
        "$tool" report 100000 25 8.75 3 3 --pdf "$work/readonly/open.pdf" 2>&1)
    status=$?
    [[ $status == 2 && $got == "ratewright-chart: $work/readonly/open.pdf: the folder $work/readonly cannot be written: Permission denied" ]] ||
        fail "read-only folder: status $status, $got"
    [[ $(cat "$work/readonly/open.pdf") == old ]] || fail "the file in the read-only folder changed"
    chmod 700 "$work"
fi

# "-" is standard output; no file of that name appears.
(cd "$work" && "$tool" report 100000 25 8.75 3 3 --pdf - >"$work/stdout.pdf" 2>"$work/stdout.err")
[[ $? == 0 && $(pages "$work/stdout.pdf") == 1 && ! -s $work/stdout.err && ! -e $work/- ]] ||
    fail "--pdf - : $(cat "$work/stdout.err")"

leftovers=$(find "$work" -newer "$work/keep.pdf" -type f ! -name '*.pdf' ! -name stdout.err | wc -l)
((leftovers == 0)) || fail "temporary files left: $(find "$work" -type f)"
"$tool" --help | grep -q 'ratewright-chart \[OPTIONS\] report' || fail "help for report"

# Whatever platform the environment names, the report needs no display.
for platform in xcb wayland; do
    QT_QPA_PLATFORM=$platform DISPLAY='' WAYLAND_DISPLAY='' expect "report-platform-$platform" 0 "" "" \
        -- report 100000 25 8.75 3 3 --pdf "$work/$platform.pdf"
done

# The printing module: a program outside the build folder looks for it only in ../lib/ratewright
# beside its own folder. Missing or broken there, the report ends with one line and status 2.
installed=$work/installed
mkdir -p "$installed/bin" "$installed/lib/ratewright"
cp "$tool" "$installed/bin/"
module=$installed/lib/ratewright/libratewright-printing.so
for height in "" 500; do
    args=(report 100000 25 8.75 3 3 --pdf "$work/keep.pdf" ${height:+--printable-height "$height"})
    tool=$installed/bin/ratewright-chart expect "module-missing$height" 2 "" \
        "ratewright-chart: The printing module could not be loaded: $installed/bin/../lib/ratewright/libratewright-printing.so: cannot open shared object file: No such file or directory" \
        -- "${args[@]}"
    echo "not a library" >"$module"
    tool=$installed/bin/ratewright-chart expect "module-broken$height" 2 "" \
        "ratewright-chart: The printing module could not be loaded: $installed/bin/../lib/ratewright/libratewright-printing.so: file too short" \
        -- "${args[@]}"
    rm "$module"
done
[[ $(cat "$work/keep.pdf") == old ]] || fail "a module error replaced the existing file"
cp "$(dirname "$tool")/../../platform/report/libratewright-printing.so" "$module"
tool=$installed/bin/ratewright-chart expect module-installed 0 "" "" \
    -- report 100000 25 8.75 3 3 --pdf "$work/installed.pdf"

# Regional texts in the PDF are decoded from the locale's character set: the cells are those of
# `chart` in that locale, converted to UTF-8. pdftotext gives a no-break space as a space, and
# nothing for a character that no installed font has (U+FFE5, the EUC-JP currency).
nbsp=$'\xc2\xa0' replacement=$'\xef\xbf\xbd' fullwidth_yen=$'\xef\xbf\xa5'
for case in ru_RU.KOI8-R:KOI8-R:ru_RU.koi8r ja_JP.EUC-JP:EUC-JP:ja_JP.eucjp; do
    IFS=: read -r locale charset listed <<<"$case"
    if ! locale -a | grep -qx "$listed"; then
        fail "locale $locale is not installed (scripts/install-deps.sh makes it)"
        continue
    fi
    LC_ALL=$locale "$tool" report 100000 25 8.75 3 3 --pdf "$work/$charset.pdf" ||
        fail "report in $locale"
    text=$(pdftotext -layout "$work/$charset.pdf" - 2>/dev/null)
    [[ $text != *"$replacement"* ]] || fail "$locale: U+FFFD in the PDF"
    while IFS=$'\t' read -r -a cells; do
        for cell in "${cells[@]}"; do
            cell=${cell//"$fullwidth_yen"/}
            cell=${cell//"$nbsp"/ }
            cell=${cell#"${cell%%[! ]*}"}
            [[ $text == *"${cell%"${cell##*[! ]}"}"* ]] || fail "$locale: '$cell' not in the PDF"
        done
    done < <(LC_ALL=$locale "$tool" chart 100000 25 8.75 3 3 | sed -n '1,2p' | iconv -f "$charset" -t UTF-8)
done
# Options in KOI8-R bytes are KOI8-R too: "коп" and a middle dot (U+00B7).
LC_ALL=ru_RU.KOI8-R "$tool" --currency $'\xcb\xcf\xd0' --thousands $'\x9e' report 1234567 25 8.75 3 3 \
    --pdf "$work/koi8-options.pdf"
[[ $(pdftotext -layout "$work/koi8-options.pdf" - 2>/dev/null) == *$'1\xc2\xb7229\xc2\xb7567,00 \xd0\xba\xd0\xbe\xd0\xbf'* ]] ||
    fail "KOI8-R options: $(pdftotext -layout "$work/koi8-options.pdf" - | grep -m1 567,)"

# SOURCE_DATE_EPOCH: whole seconds in range are the time printed; anything else is reported and
# the current time printed.
printed() { pdftotext "$1" - 2>/dev/null | grep -o 'Printed at .*'; }
for case in "0=Printed at 1 Jan 1970" "86399=Printed at 1 Jan 1970 23:59:59" \
    "253402300799=Printed at 31 Dec 9999 23:59:59"; do
    TZ=UTC SOURCE_DATE_EPOCH=${case%%=*} expect "epoch-${case%%=*}" 0 "" "" \
        -- report 100000 25 8.75 3 3 --pdf "$work/epoch.pdf"
    [[ $(printed "$work/epoch.pdf") == "${case#*=}" ]] || fail "epoch ${case%%=*}: $(printed "$work/epoch.pdf")"
done
for value in 1e9 12abc -5 +5 ' 12' 253402300800 99999999999999999999; do
    TZ=UTC SOURCE_DATE_EPOCH=$value expect "epoch-bad-$value" 0 "" \
        "ratewright-chart: SOURCE_DATE_EPOCH is not a whole number of seconds from 0 to 253402300799: '$value'; the current time is printed" \
        -- report 100000 25 8.75 3 3 --pdf "$work/epoch.pdf"
    [[ $(printed "$work/epoch.pdf") == "Printed at "*" $(date -u +%Y) "??:??:?? ]] ||
        fail "epoch '$value': $(printed "$work/epoch.pdf")"
done

echo "ratewright-chart: $passes passed, $failures failed"
((failures == 0))
