# A private print spooler for end-to-end runs, sourced by the print scripts.
# It never touches the system's spooler: its own cupsd, with its own
# configuration, spool, logs and a domain socket, and every client (lpadmin,
# lpstat, ipptool, Wine's libcups) pointed at it through CUPS_SERVER.
#
# cupsd started by root runs its filters as another user (lp), who may not
# enter the caller's directory (a checkout inside a 0700 folder, a closed
# home). So everything the filters read or write lives in a directory of its
# own under /tmp that anyone may enter; each queue's output is reached
# through a link at the path the caller named, and copied back over it, with
# the spooler's logs, when the spooler stops.
#
#   cups_start DIR           start cupsd; its logs end up in DIR/log; sets
#                            CUPSD_PID, exports CUPS_SERVER
#   cups_add_queue Q FILE [DPI]
#                            a PostScript queue Q (generic PPD, A4) writing each
#                            job to FILE; DPI other than 300 edits the PPD's
#                            default resolution; Q becomes the default
#   cups_remove_queue Q
#   cups_jobs                one line per job on any queue: id,state,name,pages
#                            (a removed queue's jobs go with it)
#   cups_settled             true once the spooler lists a job and none is
#                            pending, held or processing (its output whole)
#   cups_halt                stop the cupsd started here, by its PID, keeping
#                            its queues and jobs
#   cups_run                 start it again after cups_halt
#   cups_stop                stop it, copy outputs and logs back, remove its
#                            directory

# cupsd and lpadmin live in /usr/sbin, which an unprivileged user's PATH
# often lacks.
case ":$PATH:" in
*:/usr/sbin:*) ;;
*) PATH="$PATH:/usr/sbin" ;;
esac

cups_start() {
    cups_results=$1
    rm -rf "$cups_results"
    mkdir -p "$cups_results"
    cups_links=""
    # Short, too: a domain socket's path must fit in 108 bytes.
    cups_dir=$(mktemp -d /tmp/ornavell-cups.XXXXXX)
    chmod 0755 "$cups_dir"
    mkdir -p "$cups_dir/conf" "$cups_dir/spool/tmp" "$cups_dir/cache" "$cups_dir/state" \
        "$cups_dir/log" "$cups_dir/out"
    cups_sock="$cups_dir/cups.sock"
    cat >"$cups_dir/conf/cupsd.conf" <<EOF
Listen $cups_sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
MaxJobs 0
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
    cat >"$cups_dir/conf/cups-files.conf" <<EOF
ServerRoot $cups_dir/conf
RequestRoot $cups_dir/spool
TempDir $cups_dir/spool/tmp
CacheDir $cups_dir/cache
StateDir $cups_dir/state
ErrorLog $cups_dir/log/error_log
AccessLog $cups_dir/log/access_log
PageLog $cups_dir/log/page_log
FileDevice Yes
SystemGroup root
EOF
    cat >"$cups_dir/get-jobs.test" <<'EOF'
{
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes job-id,job-state,job-name,job-impressions-completed
  STATUS successful-ok
  DISPLAY job-id
  DISPLAY job-state
  DISPLAY job-name
  DISPLAY job-impressions-completed
}
EOF
    CUPS_SERVER=$cups_sock
    export CUPS_SERVER
    cups_run
}

cups_run() {
    cupsd -f -c "$cups_dir/conf/cupsd.conf" -s "$cups_dir/conf/cups-files.conf" \
        </dev/null >>"$cups_dir/log/cupsd.out" 2>&1 &
    CUPSD_PID=$!
    cups_tries=0
    until lpstat -r 2>/dev/null | grep -q 'is running'; do
        cups_tries=$((cups_tries + 1))
        if [ $cups_tries -gt 300 ] || ! kill -0 "$CUPSD_PID" 2>/dev/null; then
            echo "cups: cupsd did not come up" >&2
            cat "$cups_dir/log/cupsd.out" "$cups_dir/log/error_log" >&2 2>/dev/null
            return 1
        fi
        sleep 0.1
    done
}

cups_add_queue() {
    cups_q=$1 cups_file=$2 cups_dpi=${3:-300}
    mkdir -p "$(dirname "$cups_file")"
    rm -f "$cups_file"
    cups_output="$cups_dir/out/$cups_q.ps"
    ln -s "$cups_output" "$cups_file"
    cups_links="$cups_links $cups_file"
    if [ "$cups_dpi" = 300 ]; then
        lpadmin -p "$cups_q" -E -v "file://$cups_output" -m drv:///sample.drv/generic.ppd \
            -o PageSize=A4 2>/dev/null || return 1
    else
        # The generic PPD names no resolution, and Wine's PostScript driver
        # then assumes 300 dpi; a copy that declares another one changes the
        # printer's device context.
        cups_ppd="$cups_dir/generic-${cups_dpi}dpi.ppd"
        lpadmin -p "$cups_q.tmp" -m drv:///sample.drv/generic.ppd -v "file:///dev/null" \
            2>/dev/null || return 1
        sed "s|^\*DefaultPageSize:.*|&\n*DefaultResolution: ${cups_dpi}dpi|" \
            "$cups_dir/conf/ppd/$cups_q.tmp.ppd" >"$cups_ppd"
        lpadmin -x "$cups_q.tmp"
        lpadmin -p "$cups_q" -E -v "file://$cups_output" -P "$cups_ppd" -o PageSize=A4 \
            2>/dev/null || return 1
    fi
    lpadmin -d "$cups_q"
}

cups_remove_queue() {
    lpadmin -x "$1"
}

cups_jobs() {
    # ipptool takes the domain socket as the URI's host, percent-encoded. A
    # failed request must not pass for an empty list.
    cups_uri_host=$(printf %s "$CUPS_SERVER" | sed 's|/|%2F|g')
    cups_out=$(ipptool -c "ipp://$cups_uri_host/" "$cups_dir/get-jobs.test" 2>&1) || {
        echo "cups: Get-Jobs failed: $cups_out" >&2
        return 1
    }
    printf '%s\n' "$cups_out" | tail -n +2
}

# A failed request is not an empty queue: it counts as not settled.
cups_settled() {
    cups_listing=$(cups_jobs) || return 1
    printf '%s\n' "$cups_listing" | grep -q . &&
        ! printf '%s\n' "$cups_listing" | grep -Eq ',(pending|held|processing),'
}

cups_halt() {
    [ -n "${CUPSD_PID:-}" ] || return 0
    kill "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
    CUPSD_PID=""
}

cups_stop() {
    cups_halt
    [ -n "${cups_dir:-}" ] || return 0
    # Caller paths are spaceless (build-tree paths); each link becomes a copy
    # of what the spooler wrote, or goes if it wrote nothing.
    for cups_link in $cups_links; do
        if [ -L "$cups_link" ]; then
            cups_target=$(readlink "$cups_link")
            rm -f "$cups_link"
            [ ! -f "$cups_target" ] || cp "$cups_target" "$cups_link"
        fi
    done
    cp -R "$cups_dir/log" "$cups_results/" 2>/dev/null || true
    rm -rf "$cups_dir"
    cups_dir=""
    cups_links=""
}
