#!/bin/sh
# The test program end to end under Wine on its own Xvfb, printing through its
# own cupsd to a PostScript file:
#   - at 120, 144 and 96 screen dpi the window's square edges stand 100 mm
#     apart and the caption reads that resolution; the print dialog is then
#     cancelled: exit 0, no job;
#   - confirmed on a 300 and on a 600 dpi printer: one job named
#     "Ornavell() Print Test" with one page, which Ghostscript rasterises and
#     measure.py measures in millimetres;
#   - with no printer at all the dialog fails: exit 0, no job.
# Run after the mingw32 build. Everything it starts is stopped by PID on exit.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/e2e
exe=$root/build/mingw32/app/ornavell-test.exe
probe=$root/build/mingw32/tests/e2e/printer_probe.exe
work=$root/build/e2e/print
. "$here/wine_x.sh"
. "$here/cups.sh"

for f in "$exe" "$probe"; do
    [ -f "$f" ] || { echo "print_test: $f is missing; build the mingw32 preset first" >&2; exit 1; }
done

stop_all() {
    e2e_stop
    cups_stop
}
trap stop_all EXIT
trap 'exit 1' INT TERM

rm -rf "$work"
mkdir -p "$work"
passed=0
failed=0
pass() { passed=$((passed + 1)); echo "PASS $*"; }
fail() { failed=$((failed + 1)); echo "FAIL $*"; }

# Sets jobs to the jobs the spooler got since the last call, one line each:
# state,name,pages.
last_job=0
new_jobs() {
    cups_jobs >"$work/jobs.csv" || return 1
    jobs=$(awk -F, -v after="$last_job" '$1 > after { sub(/^[^,]*,/, ""); print }' "$work/jobs.csv")
    last_job=$(awk -F, -v m="$last_job" '$1 > m { m = $1 } END { print m }' "$work/jobs.csv")
}

# Waits for every job to leave the queue (completed, aborted or cancelled).
jobs_settled() {
    tries=0
    while cups_jobs | awk -F, '$2 ~ /pending|held|processing/ { busy = 1 } END { exit !busy }'; do
        tries=$((tries + 1))
        [ $tries -le 200 ] || return 1
        sleep 0.1
    done
}

# run_program NAME ANSWER [SHOT]: runs the program, saves the client area to
# SHOT if given, closes the window, waits for a window named "Print" and
# answers it with the key ANSWER. Sets dialog_width (the real print dialog is
# about 438 wide; Wine's "no printer" message box about 335) and exit_code.
run_program() {
    name=$1 answer=$2 shot=${3:-}
    exit_code=none dialog_width=0
    e2e_start_program "$exe" "$work/$name.log" || { fail "$name: the program did not start"; return 1; }
    window=$(e2e_find_window '^Ornavell printer test 01$') || {
        fail "$name: no window"
        e2e_kill_program
        return 1
    }
    if [ -n "$shot" ]; then
        e2e_client_shot "$window" "$shot" || { fail "$name: no picture in the window"; }
    fi
    e2e_close_window "$window"
    dialog=$(e2e_find_window '^Print$') || {
        fail "$name: no print dialog after the close request"
        e2e_kill_program
        return 1
    }
    dialog_width=$(e2e_window_width "$dialog")
    xdotool windowfocus --sync "$dialog" key "$answer"
    e2e_wait_program 30 || { fail "$name: the program did not end"; return 1; }
    exit_code=$E2E_EXIT_CODE
}

expect_exit_zero() {
    if [ "$exit_code" = 0 ]; then pass "$1: exit code 0"; else fail "$1: exit code $exit_code"; fi
}

expect_no_job() {
    new_jobs || { fail "$1: cannot read the spooler's jobs"; return; }
    if [ -z "$jobs" ]; then pass "$1: no print job"; else fail "$1: unexpected jobs: $jobs"; fi
}

# ---------------------------------------------------------------- screen
cups_start "$work/cups"
cups_add_queue PSFile300 "$work/page300/page.ps" 300
e2e_start_display
e2e_prefix "$root/build/e2e/wineprefix"

for dpi in 120 144 96; do
    name=screen$dpi
    e2e_set_screen_dpi "$dpi"
    run_program "$name" Escape "$work/screen$dpi.png" || continue
    if [ "$dialog_width" -gt 400 ]; then
        pass "$name: the print dialog came up and was cancelled"
    else
        fail "$name: the window named Print is $dialog_width wide, not the print dialog"
    fi
    expect_exit_zero "$name"
    expect_no_job "$name, dialog cancelled"
    if [ -f "$work/screen$dpi.png" ]; then
        /usr/bin/convert "$work/screen$dpi.png" -colorspace gray -depth 8 "$work/screen$dpi.pgm"
        others=""
        for other in 96 120 144; do
            [ "$other" = "$dpi" ] || others="$others|$other x $other DPI"
        done
        # shellcheck disable=SC2086 # the captions are split at | on purpose
        if (IFS='|'; "$here/measure.py" screen "$work/screen$dpi.pgm" "$dpi" "$dpi x $dpi DPI" ${others#|}) \
            >"$work/screen$dpi.txt"; then
            pass "$name: square edges 100 mm apart, caption '$dpi x $dpi DPI'"
        else
            fail "$name: $(grep FAIL "$work/screen$dpi.txt" | tr '\n' ';')"
        fi
        sed 's/^/    /' "$work/screen$dpi.txt"
    fi
done

# ---------------------------------------------------------------- page
print_at() {
    dpi=$1 queue=PSFile$1 dir=$work/page$1
    name=page$dpi
    mkdir -p "$dir"
    # What Wine makes of the queue, and what the caption measures on it.
    # Wine's console ends lines with CR LF.
    probe_ok=yes
    e2e_wine "$probe" >"$dir/probe.raw" 2>&1 || probe_ok=no
    tr -d '\r' <"$dir/probe.raw" >"$dir/probe.txt"
    if [ $probe_ok = no ]; then
        fail "$name: the printer probe failed: $(tr '\n' ';' <"$dir/probe.txt")"
        return
    fi
    if grep -qx "printer $queue" "$dir/probe.txt" && grep -qx "dpi $dpi $dpi" "$dir/probe.txt"; then
        pass "$name: Wine sees the private queue $queue at $dpi dpi"
    else
        fail "$name: Wine does not see $queue at $dpi dpi: $(tr '\n' ';' <"$dir/probe.txt")"
    fi
    run_program "$name" Return || return
    expect_exit_zero "$name"
    jobs_settled || fail "$name: the job did not finish"
    new_jobs || { fail "$name: cannot read the spooler's jobs"; return; }
    if [ "$jobs" = "completed,Ornavell() Print Test,1" ]; then
        pass "$name: one completed job 'Ornavell() Print Test' of one page"
    else
        fail "$name: jobs are not one completed 'Ornavell() Print Test' of one page: $jobs"
    fi
    [ -s "$dir/page.ps" ] || { fail "$name: nothing was written to $dir/page.ps"; return; }
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r600 -sOutputFile="$dir/page-%d.pgm" \
        "$dir/page.ps"
    pages=$(find "$dir" -name 'page-*.pgm' | wc -l)
    if [ "$pages" -eq 1 ]; then pass "$name: the file holds one page"; else fail "$name: $pages pages"; fi
    other=300
    [ "$dpi" = 300 ] && other=600
    if "$here/measure.py" page "$dir/page-1.pgm" 600 "$dir/probe.txt" "$dpi x $dpi DPI" \
        "$other x $other DPI" >"$dir/measure.txt"; then
        pass "$name: square 100 mm, diagonal, frame at the caption's measured size, caption"
    else
        fail "$name: $(grep FAIL "$dir/measure.txt" | tr '\n' ';')"
    fi
    sed 's/^/    /' "$dir/measure.txt"
}

print_at 300
cups_remove_queue PSFile300
cups_add_queue PSFile600 "$work/page600/page.ps" 600
print_at 600

# ---------------------------------------------------------------- no printer
cups_remove_queue PSFile600
name=noprinter
if run_program "$name" Return; then
    if [ "$dialog_width" -lt 400 ]; then
        pass "$name: Wine says there is no printer"
    else
        fail "$name: the window named Print is $dialog_width wide, not the no-printer message"
    fi
    expect_exit_zero "$name"
    expect_no_job "$name"
fi

echo "print and screen: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
