# shellcheck shell=bash disable=SC2154
# Sourced by the tests that print: a private cupsd in a folder of its own, with one cups-pdf
# queue as the default printer. It leaves the system's CUPS alone.
#
# private_cups_start ROOT QUEUE [FIRST_JOB_ID]: starts cupsd in ROOT (an empty folder) and makes
# QUEUE its default queue; sets cupsd_pid and exports CUPS_SERVER. Returns 1 with a message on
# stdout when something fails. Stop it with private_cups_stop.
#
# cups-pdf writes each job as a PDF under the job user's home (Out ${HOME}/PDF in
# /etc/cups/cups-pdf.conf) after a pass through Ghostscript, named after the job's title and id.
# Every private cupsd numbers its jobs from 1, so a test that must tell its own file from those
# of other tests running at the same time starts at a FIRST_JOB_ID of its own.

# private_cups_require: cupsd, the cups-pdf backend and root, which a private cupsd printing
# through cups-pdf needs; without them the test fails (harness_name names it, checks.sh).
private_cups_require() {
    require_tools cupsd lpadmin lpstat
    if [[ ! -x /usr/lib/cups/backend/cups-pdf ]]; then
        echo "$harness_name: the cups-pdf backend is not installed (scripts/install-deps.sh installs it)"
        exit 1
    fi
    if [[ $(id -u) != 0 ]]; then
        echo "$harness_name: a private cupsd with the cups-pdf backend needs root"
        exit 1
    fi
}

# private_cups_set_up QUEUE FIRST_JOB_ID: a folder of its own for cupsd (cups_root, under /tmp:
# the filters run as lp and must reach it), cupsd there with QUEUE as its default queue
# (private_cups_start), and the job folder (private_cups_job_folder). Returns 1 with a message
# on stdout when something fails. private_cups_clean_up undoes it all.
cups_root=
made_outdir=
job_files=() # the PDF files of the test's jobs, which private_cups_clean_up removes
private_cups_set_up() {
    cups_root=$(mktemp -d "/tmp/$harness_name-cups.XXXXXX") || return 1
    private_cups_start "$cups_root" "$1" "$2" || return 1
    private_cups_job_folder
}

private_cups_start() {
    local root=$1 queue=$2 first_job=${3:-} i
    chmod 755 "$root"
    mkdir -p "$root"/{spool,cache,state,tmp,log,ppd}
    [[ -n $first_job ]] && printf 'NextJobId %d\n' "$first_job" >"$root/cache/job.cache"
    chgrp lp "$root"/{spool,cache,state,tmp}
    chmod 770 "$root"/{spool,cache,tmp}
    chmod 755 "$root"/state
    cat >"$root/cupsd.conf" <<CONF
Listen $root/cups.sock
WebInterface no
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
    cat >"$root/cups-files.conf" <<CONF
ServerRoot $root
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
CONF
    if ! cupsd -t -c "$root/cupsd.conf" -s "$root/cups-files.conf" >/dev/null 2>&1; then
        echo "cupsd refuses the configuration"
        return 1
    fi
    cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" &
    cupsd_pid=$!
    export CUPS_SERVER=$root/cups.sock
    # Until it answers or has ended; a minute is a last resort on a loaded machine.
    for ((i = 0; i < 600; i++)); do
        [[ $(lpstat -r 2>/dev/null) == "scheduler is running" ]] && break
        kill -0 "$cupsd_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ $(lpstat -r 2>/dev/null) != "scheduler is running" ]]; then
        echo "the private cupsd did not start; its log:"
        cat "$root/log/error_log" 2>/dev/null
        return 1
    fi
    # lpadmin warns that printer drivers are deprecated: the cups-pdf queue still needs its PPD.
    lpadmin -p "$queue" -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
        2>"$root/log/lpadmin.txt" || {
        echo "lpadmin -p $queue: $(cat "$root/log/lpadmin.txt")"
        return 1
    }
    lpadmin -d "$queue" || {
        echo "lpadmin -d $queue failed"
        return 1
    }
    [[ $(lpstat -d) == *"$queue"* ]] || {
        echo "the queue $queue is not the default"
        return 1
    }
}

# private_cups_job_folder: where cups-pdf writes this user's jobs (Out ${HOME}/PDF), made when it
# is not there: sets outdir, and made_outdir when it made it, for the caller to remove again.
private_cups_job_folder() {
    local home
    home=$(getent passwd "$(id -un)" | cut -d: -f6)
    outdir=$home/PDF
    if [[ ! -d $outdir ]]; then
        # shellcheck disable=SC2034 # the caller removes it again
        mkdir -p "$outdir" && made_outdir=$outdir
    fi
}

private_cups_stop() {
    if [[ -n ${cupsd_pid:-} ]]; then
        kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
        cupsd_pid=
    fi
}

# private_cups_for_session QUEUE FIRST_JOB_ID: private_cups_set_up for a test on the real
# program (x11_harness.sh, after start_session), with cupsd's messages in $work/cups.log, undone
# at exit. A cupsd that does not start fails the test.
private_cups_for_session() {
    at_exit+=(private_cups_clean_up)
    private_cups_set_up "$1" "$2" >"$work/cups.log" 2>&1 ||
        abort "a private cupsd with a cups-pdf default queue: $(cat "$work/cups.log")"
}

# For the exit trap: ends cupsd, removes the files in job_files, the job folder when
# private_cups_job_folder made it, and cupsd's folder.
private_cups_clean_up() {
    # A stopped cupsd does not end on TERM.
    [[ -n ${cupsd_pid:-} ]] && kill -CONT "$cupsd_pid" 2>/dev/null
    private_cups_stop
    local file
    for file in "${job_files[@]}"; do
        [[ -n $file ]] && rm -f "$file"
    done
    [[ -n $made_outdir ]] && rmdir "$made_outdir" 2>/dev/null
    [[ -n $cups_root ]] && rm -rf "$cups_root"
    return 0
}
