# Xvfb, a Wine prefix and the program's windows for end-to-end runs, sourced.
# Everything started here is stopped by e2e_stop, by PID (the wineserver with
# `wineserver -k` in our own prefix).
#
#   e2e_start_display        an Xvfb on a free display; exports DISPLAY
#   e2e_prefix DIR           makes (once) and uses the Wine prefix DIR
#   e2e_set_screen_dpi DPI   the prefix's screen resolution; restarts wineserver
#   e2e_wine EXE...          runs a console program, returns its exit code
#   e2e_start_program EXE LOG  starts a program in the background
#   e2e_wait_program SECONDS waits for it to end; sets E2E_EXIT_CODE
#   e2e_kill_program         ends it (and everything else in the prefix)
#   e2e_find_window REGEX    prints the id of the visible window so named
#   e2e_window_width ID
#   e2e_client_shot ID FILE  the 800x600 client area, once the picture is there
#   e2e_close_window ID      Alt+F4, as a user closes it
#   e2e_stop

E2E_TIMEOUT=${E2E_TIMEOUT:-30}

e2e_start_display() {
    e2e_xdir=$(mktemp -d /tmp/ornavell-x.XXXXXX)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$e2e_xdir/display" \
        </dev/null >"$e2e_xdir/log" 2>&1 &
    E2E_XVFB_PID=$!
    tries=0
    until [ -s "$e2e_xdir/display" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 200 ] || ! kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
            echo "e2e: Xvfb did not start: $(cat "$e2e_xdir/log")" >&2
            return 1
        fi
        sleep 0.05
    done
    DISPLAY=:$(cat "$e2e_xdir/display")
    export DISPLAY
}

e2e_prefix() {
    WINEPREFIX=$1
    WINEDEBUG=-all
    WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
    "$root/scripts/wine-prefix" "$WINEPREFIX"
}

e2e_set_screen_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        </dev/null >/dev/null 2>&1
    wineserver -k 2>/dev/null || true
    wineserver -w
}

e2e_wine() {
    wine "$@" </dev/null
}

e2e_start_program() {
    wine "$1" </dev/null >"$2" 2>&1 &
    E2E_PROGRAM_PID=$!
}

e2e_wait_program() {
    tries=0
    while kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; do
        tries=$((tries + 1))
        if [ $tries -gt $(($1 * 10)) ]; then
            e2e_kill_program
            return 1
        fi
        sleep 0.1
    done
    E2E_EXIT_CODE=0
    wait "$E2E_PROGRAM_PID" || E2E_EXIT_CODE=$?
    E2E_PROGRAM_PID=""
}

e2e_kill_program() {
    wineserver -k 2>/dev/null || true
    [ -n "${E2E_PROGRAM_PID:-}" ] && wait "$E2E_PROGRAM_PID" 2>/dev/null
    E2E_PROGRAM_PID=""
}

e2e_find_window() {
    tries=0
    while :; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        tries=$((tries + 1))
        if [ $tries -gt $((E2E_TIMEOUT * 10)) ] ||
            { [ -n "${E2E_PROGRAM_PID:-}" ] && ! kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; }; then
            return 1
        fi
        sleep 0.1
    done
}

e2e_window_width() {
    xwininfo -id "$1" | awk '/Width:/ { print $2 }'
}

e2e_client_shot() {
    geometry=$(xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 }
        END { b = (w - 800) / 2; printf "800x600+%d+%d", x + b, y + h - 600 - b }')
    tries=0
    while :; do
        import -window root -crop "$geometry" +repage "$2"
        [ "$(/usr/bin/convert "$2" -format '%k' info:)" -gt 1 ] && return 0
        tries=$((tries + 1))
        [ $tries -le 50 ] || return 1
        sleep 0.1
    done
}

e2e_close_window() {
    xdotool key --window "$1" alt+F4 2>/dev/null || true
    xdotool keyup alt F4 2>/dev/null || true
}

e2e_stop() {
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && { wineserver -k 2>/dev/null || true; }
    if [ -n "${E2E_XVFB_PID:-}" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
        E2E_XVFB_PID=""
    fi
    [ -n "${e2e_xdir:-}" ] && rm -rf "$e2e_xdir"
    e2e_xdir=""
}
