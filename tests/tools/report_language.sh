#!/usr/bin/env bash
# The report of `ratewright-chart report` speaks the user's language, its amounts follow the
# regional settings whatever the language, and the tool's own messages stay English.
# Usage: report_language.sh RATEWRIGHT_CHART
set -u
tool=$(realpath "$1")
harness_name=report-language
# shellcheck source=SCRIPTDIR/../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/report-language.XXXXXX")
trap 'rm -rf "$work"' EXIT

# run ENVIRONMENT... -- ARGS...: the tool with nothing of this environment but ENVIRONMENT, and
# never the system's printers.
run() {
    local environment=()
    while [[ $1 != -- ]]; do
        environment+=("$1")
        shift
    done
    shift
    env -i PATH="$PATH" CUPS_SERVER="$work/no-cups.sock" XDG_RUNTIME_DIR="$work" \
        "${environment[@]}" "$tool" "$@"
}

# page NAME ENVIRONMENT...: the report's text, one line of the PDF a line (a non-breaking space
# comes out as a space).
page() {
    local name=$1
    shift
    run "$@" -- report 100000 25 8.75 3 3 --pdf "$work/$name.pdf" &&
        pdftotext -raw "$work/$name.pdf" "$work/$name.txt"
}

has() { grep -qF -- "$2" "$work/$1.txt"; }

# The language, then the amounts' format, independent of each other.
cases=(
    # name      environment                                        expected lines
    "fr-CA|LANG=fr_CA.UTF-8|Prêt/Taux|Montant du prêt : \$100000|Taux d'intérêt : 8,75 %|Amortissement : 25 ans|Imprimé le "
    "language|LANGUAGE=fr LANG=en_US.UTF-8|Montant du prêt : \$100000|8.75 %|25 ans|Imprimé le "
    "messages|LANG=en_US.UTF-8 LC_MESSAGES=fr_CA.UTF-8|Taux d'intérêt : 8.75 %|À propos de Quindle Software"
    "numbers|LANG=en_US.UTF-8 LC_NUMERIC=fr_CA.UTF-8 LC_MONETARY=fr_CA.UTF-8|Loan Amount: \$100000|Interest Rate: 8,75%|Term: 25 years|Printed at "
    "C|LC_ALL=C.UTF-8 LANGUAGE=|Loan Amount: \$100000|Interest Rate: 8.75%|About Quindle Software"
)
for line in "${cases[@]}"; do
    IFS='|' read -r -a fields <<<"$line"
    name=${fields[0]}
    read -r -a environment <<<"${fields[1]}"
    if ! page "$name" "${environment[@]}"; then
        fail "$name: the report is written"
        continue
    fi
    for expected in "${fields[@]:2}"; do
        check "$name (${fields[1]}): \"$expected\"" has "$name" "$expected"
    done
done

# The tool's messages are for scripts: the same English words in French (stderr; the numbers on
# stdout follow the regional settings), also from a report whose texts are already French: a
# folder that does not exist, no printer.
for args in "chart 100000 0 8.75 3 3" "chart 100000 2.5 8.75 3 3" "report 1 2" "no-such-command" \
    "report 100000 25 8.75 3 3 --pdf $work/missing/chart.pdf" "report 100000 25 8.75 3 3 --print"; do
    read -r -a arguments <<<"$args"
    english=$(run LC_ALL=C.UTF-8 -- "${arguments[@]}" 2>&1 >/dev/null)
    french=$(run LANG=fr_CA.UTF-8 -- "${arguments[@]}" 2>&1 >/dev/null)
    check "\"$args\" says the same in French: $(head -n 1 <<<"$english")" \
        test -n "$english" -a "$english" = "$french"
done
check "--help is the same in French" \
    test "$(run LC_ALL=C.UTF-8 -- --help 2>&1)" = "$(run LANG=fr_CA.UTF-8 -- --help 2>&1)"
finish
