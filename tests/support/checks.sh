# shellcheck shell=bash disable=SC2154
# Check bookkeeping for the shell tests: each check passes or fails with a line of its own, and
# the test ends with the count. The sourcing script sets harness_name (for its messages) first.

passed=0
failed=0

pass() {
    passed=$((passed + 1))
    echo "ok   - $*"
}
fail() {
    failed=$((failed + 1))
    echo "FAIL - $*"
}
check() { # DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {
    echo "$harness_name: $passed passed, $failed failed"
    ((failed == 0)) && exit 0
    exit 1
}
