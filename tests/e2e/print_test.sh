#!/bin/sh
# The test program end to end under Wine on a private X server, printing
# through a private cupsd to a PostScript file:
#   - at 120, 144 and 96 screen dpi the window's square edges stand 100 mm
#     apart and the caption reads that resolution; the print dialog is then
#     cancelled with Escape: exit 0, no job;
#   - confirmed on a 300 and on a 600 dpi printer: one job named
#     "Ornavell() Print Test" with one page, which Ghostscript rasterises and
#     measure.py measures in millimetres;
#   - with no printer at all the dialog fails: exit 0, no job.
# Needs the mingw32 build, and root for cupsd.
set -eu
E2E_NAME=print_test
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/cups.sh"
e2e_init print
trap 'e2e_stop; cups_stop' EXIT

probe="$E2E_ROOT/build/mingw32/tests/e2e/printer_probe.exe"
for f in "$E2E_PROGRAM" "$probe"; do
    [ -f "$f" ] || {
        e2e_say "no $f: build the mingw32 preset first"
        exit 1
    }
done
[ "$(id -u)" -eq 0 ] || {
    e2e_say "cupsd needs root"
    exit 1
}
work=$E2E_WORK

# Sets jobs to the jobs the spooler got since the last call, one line each:
# state,name,pages.
last_job=0
new_jobs() {
    cups_jobs >"$work/jobs.csv" || return 1
    jobs=$(awk -F, -v after="$last_job" '$1 > after { sub(/^[^,]*,/, ""); print }' "$work/jobs.csv")
    last_job=$(awk -F, -v m="$last_job" '$1 > m { m = $1 } END { print m }' "$work/jobs.csv")
}

jobs_settled() { ! cups_jobs | grep -Eq ',(pending|held|processing),'; }

expect_no_job() {
    if new_jobs; then
        e2e_check "$1: no print job${jobs:+ (got: $jobs)}" test -z "$jobs"
    else
        e2e_fail "$1: cannot read the spooler's jobs"
    fi
}

# run_program NAME ANSWER [SHOT]: starts the program, saves its client area
# to SHOT if given, closes the window with Alt+F4, answers the window named
# "Print" with ANSWER (confirm or cancel) and waits for the program to end.
# Sets print_window (dialog or message) and E2E_EXIT. Fails, reported, when a
# step does not come; Wine is then stopped, so the next run starts afresh.
run_program() {
    if ! run_steps "$@"; then
        e2e_kill_program
        e2e_stop_wine
        return 1
    fi
}
run_steps() {
    name=$1 answer=$2 shot=${3:-}
    print_window=none
    e2e_start_program
    if ! window=$(e2e_wait_window "$E2E_TITLE"); then
        e2e_fail "$name: no window"
        return 1
    fi
    if [ -n "$shot" ] && ! e2e_picture_shot "$window" "$shot"; then
        e2e_fail "$name: no picture in the window"
        rm -f "$shot"
    fi
    e2e_keys "$window" alt+F4
    if ! dialog=$(e2e_wait_window Print); then
        e2e_fail "$name: no print dialog after the close request"
        return 1
    fi
    print_window=$(e2e_print_window_kind "$dialog")
    if [ "$answer" = confirm ]; then
        e2e_confirm "$dialog" || e2e_fail "$name: Return did not close the print window"
    else
        xdotool windowfocus --sync "$dialog" key Escape 2>/dev/null || true
        xdotool keyup Escape 2>/dev/null || true
    fi
    e2e_wait_program 30
    e2e_check "$name: exit code 0 (got $E2E_EXIT)" test "$E2E_EXIT" = 0
    [ "$E2E_EXIT" != running ]
}

show() { sed "s/^/    /" "$1" >&2; }

# ---------------------------------------------------------------- screen

cups_start "$work/cups"
cups_add_queue PSFile300 "$work/page300/page.ps" 300
e2e_start_xvfb
e2e_prefix "$work/wineprefix"

for dpi in 120 144 96; do
    name="screen at $dpi dpi"
    e2e_screen_dpi "$dpi"
    shot="$work/screen$dpi.png"
    rm -f "$shot"
    run_program "$name" cancel "$shot" || continue
    e2e_check "$name: the print dialog came up and Escape cancelled it" \
        test "$print_window" = dialog
    expect_no_job "$name, dialog cancelled"
    [ -f "$shot" ] || continue
    "$E2E_CONVERT" "$shot" -colorspace gray -depth 8 "$work/screen$dpi.pgm"
    set --
    for other in 96 120 144; do
        [ "$other" = "$dpi" ] || set -- "$@" "$other x $other DPI"
    done
    e2e_check "$name: square edges 100 mm apart, caption '$dpi x $dpi DPI'" \
        "$here/measure.py" screen "$work/screen$dpi.pgm" "$dpi" "$dpi x $dpi DPI" "$@" \
        >"$work/screen$dpi.txt"
    show "$work/screen$dpi.txt"
done

# ---------------------------------------------------------------- page

print_at() {
    dpi=$1
    queue=PSFile$1
    dir=$work/page$1
    name="page at $dpi dpi"
    mkdir -p "$dir"
    rm -f "$dir"/page-*.pgm
    # What Wine makes of the queue, and what the caption measures on it.
    # Wine's console ends lines with CR LF.
    if ! wine "$probe" </dev/null >"$dir/probe.raw" 2>>"$E2E_LOG"; then
        e2e_fail "$name: the printer probe failed: $(tr '\r\n' '  ' <"$dir/probe.raw")"
        return
    fi
    tr -d '\r' <"$dir/probe.raw" >"$dir/probe.txt"
    e2e_check "$name: Wine sees the private queue $queue at $dpi dpi" \
        sh -c "grep -qx 'printer $queue' '$dir/probe.txt' && grep -qx 'dpi $dpi $dpi' '$dir/probe.txt'"

    run_program "$name" confirm || return 0
    e2e_check "$name: it was the print dialog" test "$print_window" = dialog
    e2e_until 20 jobs_settled || e2e_fail "$name: the job did not finish"
    if ! new_jobs; then
        e2e_fail "$name: cannot read the spooler's jobs"
        return
    fi
    e2e_check "$name: one completed job 'Ornavell() Print Test' of one page (got: $jobs)" \
        test "$jobs" = "completed,Ornavell() Print Test,1"
    [ -s "$dir/page.ps" ] || {
        e2e_fail "$name: nothing was written to $dir/page.ps"
        return
    }
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r600 -sOutputFile="$dir/page-%d.pgm" \
        "$dir/page.ps"
    pages=$(find "$dir" -name 'page-*.pgm' | wc -l)
    e2e_check "$name: the file holds one page (got $pages)" test "$pages" -eq 1
    other=300
    [ "$dpi" = 300 ] && other=600
    e2e_check "$name: square 100 mm, diagonal, frame at the caption's measured size, caption" \
        "$here/measure.py" page "$dir/page-1.pgm" 600 "$dir/probe.txt" "$dpi x $dpi DPI" \
        "$other x $other DPI" >"$dir/measure.txt"
    show "$dir/measure.txt"
}

print_at 300
cups_remove_queue PSFile300
cups_add_queue PSFile600 "$work/page600/page.ps" 600
print_at 600

# ---------------------------------------------------------------- no printer

cups_remove_queue PSFile600
name="no printer"
if run_program "$name" confirm; then
    e2e_check "$name: Wine says there is none instead of the dialog" test "$print_window" = message
    expect_no_job "$name"
fi

e2e_finish
