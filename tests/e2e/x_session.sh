# Sourced by the end-to-end tests: a private X server with a window manager, in a fresh
# temporary folder ($work) that goes, with every process started here, when the test ends.
# Sets DISPLAY and gives fail, start_program and wait_until.

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# A failure also shows what the program printed, such as a sanitizer's report.
fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/program.log" ]; then sed 's/^/program: /' "$work/program.log" >&2; fi
    exit 1
}

# The session's programs keep their runtime files here rather than in a folder of /tmp
# that every session of the same user shares.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A display number that no other test is using: Xvfb picks it and writes it to fd 3. It
# listens on its abstract socket alone, which leaves no /tmp/.X11-unix behind.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -nolisten unix >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
# openbox's stock configuration, but with its title bars in DejaVu Sans rather than the
# face that "sans" stands for among the fonts this machine happens to have, so that the
# shots of the windows are the same everywhere. Its own home folder keeps a user's themes
# and settings out.
fc-list 'DejaVu Sans:style=Bold' | grep -q . || fail "DejaVu Sans is missing (Debian package fonts-dejavu-core)"
sed 's|<name>sans</name>|<name>DejaVu Sans</name>|' /etc/xdg/openbox/rc.xml >"$work/openbox.xml"
grep -q '<name>DejaVu Sans</name>' "$work/openbox.xml" || fail "no font to set in /etc/xdg/openbox/rc.xml"
mkdir "$work/openbox-home"
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$work/openbox-home" \
    openbox --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

# start_program PROGRAM FOLDER: runs the program in the folder; its pid is in $app.
start_program() {
    (cd "$2" && exec "$1") >"$work/program.log" 2>&1 &
    app=$!
    pids+=($app)
}

# wait_until COMMAND...: true once the command succeeds, within about five seconds.
wait_until() {
    for _ in $(seq 50); do "$@" && return 0; sleep 0.1; done
    return 1
}

# close_main_window WINDOW: closes the program's main window as a user does and fails
# unless the program then ends with exit code 0. Alt+F4 reaches the window manager, which
# asks the window to close; on a loaded machine the first key may come before the window
# is active again, so it is given a few times.
close_main_window() {
    for _ in $(seq 10); do
        kill -0 "$app" 2>/dev/null || break
        xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4 2>/dev/null || true
        timeout 2 tail --pid="$app" -f /dev/null || true
    done
    kill -0 "$app" 2>/dev/null && fail "the program did not end when its main window was closed"
    local status=0
    wait "$app" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with exit code $status"
}
