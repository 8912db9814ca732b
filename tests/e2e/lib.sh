# Shared pieces of the end-to-end tests: a private X server, a Wine prefix of
# the test's own, the program under Wine, its windows and screenshots.
# Source it from a POSIX shell script, then call e2e_init once:
#
#   . tests/e2e/lib.sh
#   e2e_init window          # work dir build/mingw32/e2e/window, stop trap set
#   e2e_start_xvfb           # sets DISPLAY
#   e2e_prefix "$E2E_WORK/wineprefix"
#   e2e_start_program        # the test program; sets E2E_PROGRAM_PID
#   id=$(e2e_wait_window 'Ornavell printer test 01')
#
# Everything started here is stopped by PID in e2e_stop, which e2e_init
# installs as the exit trap; a script that needs its own trap calls e2e_stop
# from it.

# The repository: two levels above the sourcing script unless set before.
E2E_ROOT=${E2E_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}

# Two runs of one script in one checkout would share its work directory,
# prefix and spooler: the second waits for the first. The script runs again
# under flock, which holds the lock itself (-o): nothing the run starts
# inherits it, so a process left behind cannot keep the next run waiting.
# A script that changes directory before it gets here names itself in
# E2E_SCRIPT.
e2e_self=${E2E_SCRIPT:-$0}
e2e_lock="$E2E_ROOT/build/mingw32/e2e/$(basename "$e2e_self").lock"
if [ "${E2E_LOCK_HELD:-}" != "$e2e_lock" ]; then
    mkdir -p "$(dirname "$e2e_lock")"
    E2E_LOCK_HELD=$e2e_lock exec flock -o "$e2e_lock" "$e2e_self" "$@"
fi
unset E2E_LOCK_HELD
# The program under test: the mingw32 build unless set before (the release
# build, say).
E2E_PROGRAM=${E2E_PROGRAM:-"$E2E_ROOT/build/mingw32/app/ornavell-test.exe"}
E2E_TITLE='Ornavell printer test 01'
E2E_XVFB_PID=""
E2E_PROGRAM_PID=""
E2E_PREFIX=""
E2E_FAILED=0

# ImageMagick's own tools, not a wrapper earlier on PATH.
E2E_CONVERT=/usr/bin/convert
E2E_IMPORT=/usr/bin/import

e2e_init() {
    E2E_START=$(date +%s.%N)
    E2E_WORK="$E2E_ROOT/build/mingw32/e2e/$1"
    mkdir -p "$E2E_WORK"
    E2E_LOG="$E2E_WORK/log.txt"
    : >"$E2E_LOG"
    trap 'e2e_stop' EXIT
    trap 'exit 130' INT TERM
}

# Messages carry the seconds since e2e_init.
e2e_say() {
    since=$(awk -v s="$E2E_START" -v n="$(date +%s.%N)" 'BEGIN { printf "%5.1f", n - s }')
    echo "${E2E_NAME:-e2e} [$since]: $*" >&2
}

# A failed check is reported and remembered; the script goes on and
# e2e_finish turns it into the exit status.
e2e_fail() {
    e2e_say "FAIL: $*"
    E2E_FAILED=1
}

e2e_check() { # description command...
    what=$1
    shift
    if "$@"; then e2e_say "ok: $what"; else e2e_fail "$what"; fi
}

e2e_finish() {
    if [ "$E2E_FAILED" -ne 0 ]; then
        e2e_say "failed; program output in $E2E_LOG"
        exit 1
    fi
    e2e_say "all checks passed"
    exit 0
}

# Polls a condition every 0.1 s for up to $1 seconds.
e2e_until() { # seconds command...
    tries=$(($1 * 10))
    shift
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# ---------------------------------------------------------------- X server

# Starts Xvfb on a free display (the server picks it and reports it) and
# exports DISPLAY.
e2e_start_xvfb() {
    fdfile="$E2E_WORK/display"
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
        3>"$fdfile" </dev/null >>"$E2E_LOG" 2>&1 &
    E2E_XVFB_PID=$!
    if ! e2e_until 30 test -s "$fdfile"; then
        e2e_say "Xvfb did not start"
        exit 1
    fi
    DISPLAY=":$(head -n 1 "$fdfile")"
    export DISPLAY
}

# ---------------------------------------------------------------- Wine

# Makes the prefix (once; later calls are quick) and selects it for every
# wine command that follows. The prefix is this script's alone (the run
# holds the script's lock): Wine processes a killed earlier run left in it
# would serve this run on that run's dead display and spooler, so they are
# stopped first.
e2e_prefix() {
    E2E_PREFIX=$1
    "$E2E_ROOT/scripts/wine-prefix" "$E2E_PREFIX"
    WINEPREFIX=$E2E_PREFIX
    WINEDEBUG=-all
    WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
    e2e_stop_wine
}

# Stops every Wine process of the prefix and waits until they are gone.
e2e_stop_wine() {
    [ -n "$E2E_PREFIX" ] || return 0
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

# Sets the screen resolution Wine reports (dots per inch); takes effect for
# the programs started afterwards.
e2e_screen_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        </dev/null >>"$E2E_LOG" 2>&1
    e2e_stop_wine
}

# Starts the test program (or the command given) in the background under
# Wine; its PID is in E2E_PROGRAM_PID.
e2e_start_program() {
    [ $# -gt 0 ] || set -- "$E2E_PROGRAM"
    wine "$@" </dev/null >>"$E2E_LOG" 2>&1 &
    E2E_PROGRAM_PID=$!
}

# Starts a native Linux program (the native test program unless a command
# is given) in the background on the same display; its PID is in
# E2E_PROGRAM_PID, as for e2e_start_program.
E2E_NATIVE_PROGRAM=${E2E_NATIVE_PROGRAM:-"$E2E_ROOT/build/linux/app/ornavell-test"}
e2e_start_native() {
    [ $# -gt 0 ] || set -- "$E2E_NATIVE_PROGRAM"
    "$@" </dev/null >>"$E2E_LOG" 2>&1 &
    E2E_PROGRAM_PID=$!
}

# Asks window $1 to close as a window manager's close box does
# (WM_DELETE_WINDOW), for a native window: with no window manager on the
# private server there is no close box to click.
e2e_request_close() {
    "$E2E_ROOT/tests/e2e/x_close.py" "$1" 2>>"$E2E_LOG"
}

e2e_program_running() { kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; }

e2e_program_ended() { ! e2e_program_running; }

# Ends the program if it still runs (a failed check left it waiting).
e2e_kill_program() {
    if [ -n "$E2E_PROGRAM_PID" ] && e2e_program_running; then
        kill "$E2E_PROGRAM_PID" 2>/dev/null || true
    fi
    [ -z "$E2E_PROGRAM_PID" ] || wait "$E2E_PROGRAM_PID" 2>/dev/null || true
    E2E_PROGRAM_PID=""
}

# Waits up to $1 seconds for the program to end and sets E2E_EXIT to its
# exit code, or to "running" if it has not ended. Call it directly, not in
# $(...): only this shell can wait for its own child.
e2e_wait_program() {
    if e2e_until "$1" e2e_program_ended; then
        E2E_EXIT=0
        wait "$E2E_PROGRAM_PID" || E2E_EXIT=$?
        E2E_PROGRAM_PID=""
    else
        E2E_EXIT=running
    fi
}

# ---------------------------------------------------------------- windows

# The id of the visible window titled exactly $1, or nothing.
e2e_find_window() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# Waits for the window titled $1 (a regular expression of the whole title)
# and prints its id. Gives up after 60 s (E2E_WAIT_TRIES tenths of a second),
# or as soon as the program has ended.
e2e_wait_window() {
    tries=${E2E_WAIT_TRIES:-600}
    while :; do
        id=$(e2e_find_window "$1")
        [ -n "$id" ] && {
            echo "$id"
            return 0
        }
        [ -n "$E2E_PROGRAM_PID" ] && ! e2e_program_running && return 1
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# What a failed wait saw, for its message: whether the program still runs
# and the titles of the visible windows.
e2e_windows_report() {
    state=ended
    [ -z "$E2E_PROGRAM_PID" ] || ! e2e_program_running || state=running
    titles=$(xdotool search --onlyvisible --name '' 2>/dev/null | while read -r id; do
        title=$(xdotool getwindowname "$id" 2>/dev/null) || continue
        [ -z "$title" ] || printf "'%s' " "$title"
    done)
    echo "program $state; titled windows visible: ${titles:-none}"
}

# Sets E2E_X, E2E_Y (absolute), E2E_W and E2E_H of window $1.
e2e_geometry() {
    info=$(xwininfo -id "$1")
    E2E_X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    E2E_Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    E2E_W=$(echo "$info" | sed -n 's/.*Width: *//p')
    E2E_H=$(echo "$info" | sed -n 's/.*Height: *//p')
}

# Saves the client area (width $3, height $4; default 800x600) of window $1
# as the image $2. Wine draws its own frame: equal borders left, right and
# below, the title bar above.
e2e_client_shot() {
    e2e_geometry "$1"
    width=${3:-800}
    height=${4:-600}
    border=$(((E2E_W - width) / 2))
    E2E_CLIENT_X=$((E2E_X + border))
    E2E_CLIENT_Y=$((E2E_Y + E2E_H - height - border))
    "$E2E_IMPORT" -window root -crop "${width}x${height}+${E2E_CLIENT_X}+${E2E_CLIENT_Y}" \
        +repage "$2"
}

# Like e2e_client_shot (the same arguments), once the picture is in the
# client area: the image control is one plain grey until its first paint.
# Fails after 30 s: the paint comes a moment after the map, later on a
# loaded machine.
e2e_picture_shot() { e2e_until 30 e2e_shot_has_picture "$@"; }
e2e_shot_has_picture() {
    e2e_client_shot "$@" && [ "$("$E2E_CONVERT" "$2" -format %k info:)" -gt 1 ]
}

# Sends keys to window $1 and releases them again, so no key stays held in
# the X server if the window goes before the release.
e2e_keys() {
    id=$1
    shift
    xdotool key --window "$id" "$@" 2>/dev/null || true
    xdotool keyup alt ctrl shift F4 space Return Escape 2>/dev/null || true
}

e2e_window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# Presses Return in window $1 until it has gone (a window just mapped may not
# take the key yet). Fails if it is still there after three tries.
e2e_confirm() { e2e_answer "$1" Return; }

# Sends key $2 to window $1 until the window goes (a window that has just
# mapped can miss the first one); fails when it stays.
e2e_answer() {
    for _ in 1 2 3; do
        xdotool windowfocus --sync "$1" key "$2" 2>/dev/null || true
        xdotool keyup "$2" 2>/dev/null || true
        e2e_until 10 e2e_window_gone "$1" && return 0
    done
    return 1
}

# What a window named "Print" is: Wine's real print dialog ("dialog", about
# 438x304) or the message box it shows when there is no printer ("message",
# about 335x109).
e2e_print_window_kind() {
    e2e_geometry "$1"
    if [ "$E2E_W" -ge 400 ] && [ "$E2E_H" -ge 200 ]; then echo dialog; else echo message; fi
}

# ---------------------------------------------------------------- images

# The mean brightness, 0 (black) to 1 (white), of the w x h region at (x, y)
# of image $1.
e2e_mean() { # image w h x y
    "$E2E_CONVERT" "$1" -crop "${2}x${3}+${4}+${5}" +repage -colorspace Gray \
        -format '%[fx:mean]' info:
}

e2e_is_white() { awk -v m="$(e2e_mean "$@")" 'BEGIN { exit !(m >= 0.999) }'; }
e2e_is_black() { awk -v m="$(e2e_mean "$@")" 'BEGIN { exit !(m <= 0.001) }'; }
e2e_has_ink() { awk -v m="$(e2e_mean "$@")" 'BEGIN { exit !(m <= 0.98) }'; }

# ---------------------------------------------------------------- stop

e2e_stop() {
    trap - EXIT
    e2e_kill_program
    e2e_stop_wine
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
    fi
}
