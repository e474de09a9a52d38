# shellcheck shell=bash disable=SC2154
# Check bookkeeping for the shell tests: each check passes or fails with a line of its own, and
# the test ends with the count; the tools a test needs, and waiting for a state. The sourcing
# script sets harness_name (for its messages) first.

# The programs a test starts speak English, whatever languages the developer's LANGUAGE lists; a
# test of the French texts sets it for the commands it runs.
unset LANGUAGE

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
require_tools() { # TOOL...: a missing tool fails the test; it is not a reason to skip it
    local tool
    for tool; do
        if ! command -v "$tool" >/dev/null; then
            echo "$harness_name: $tool is not installed (scripts/install-deps.sh installs it)"
            exit 1
        fi
    done
}
check() { # DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }
wait_until() { # TIMEOUT_MS COMMAND...: polls every 50 ms
    local start limit=$1 deadline
    start=$(now_ms)
    deadline=$((start + limit))
    shift
    until "$@"; do
        (($(now_ms) >= deadline)) && return 1
        sleep 0.05
    done
    # A wait that came close to its limit is worth knowing about before it fails.
    local took=$(($(now_ms) - start))
    ((limit > 0 && took * 2 > limit)) && echo "# slow: $1 took $took of $limit ms"
    return 0
}
finish() {
    echo "$harness_name: $passed passed, $failed failed"
    ((failed == 0)) && exit 0
    exit 1
}
