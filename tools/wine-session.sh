#!/usr/bin/env bash
# The session that the Windows build's tests run in: a private X server with a window
# manager, and a Wine prefix kept inside the build folder.
#   tools/wine-session.sh start SESSION LOADER       make the prefix (once), start the X server,
#                                                    the window manager, Wine's server and services
#   tools/wine-session.sh run SESSION LOADER PROGRAM [ARGUMENT...]
#                                                    run a Windows program in the session
#   tools/wine-session.sh stop SESSION LOADER        end everything the session started
# SESSION is a folder: the prefix is SESSION/prefix, the display number is in SESSION/display.
# A test program then starts in about 0.1 s. Wine's services, started by the first program of
# a prefix, keep the output of whatever started them open: so the server is kept up and the
# services are started here, with no output of theirs connected to the caller, before any
# test runs.
set -euo pipefail
action=$1
session=$(realpath -m "$2")
loader=$3
shift 3

export WINEPREFIX=$session/prefix
export WINEDEBUG=-all
# Wine converts file names between Windows and Linux in the encoding of the locale, and
# words its messages in the locale's language: the tests expect names beyond ASCII to
# reach their files, and Wine's English texts, whatever locale the caller has (none at all
# on a fresh system, whose names are then ASCII only).
export LC_ALL=C.UTF-8
unset LANGUAGE
# Wine's server keeps its socket in a folder of its own under TMPDIR (where the system has no
# /run/user/UID), which stays after the server ends: it is kept in the session instead.
export TMPDIR=$session/tmp
# No Mono or Gecko (no test needs them, and their installers would ask), and no menu
# entries made on the desktop for the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"

server=
for candidate in "$(dirname "$loader")/wineserver64" "$(dirname "$loader")/wineserver"; do
  if [ -x "$candidate" ]; then server=$candidate; break; fi
done
[ -n "$server" ] || server=$(command -v wineserver)

case "$action" in
start)
  mkdir -p "$session"
  # What a run that never stopped left running goes first.
  for process in openbox xvfb; do
    [ -f "$session/$process.pid" ] && kill "$(cat "$session/$process.pid")" 2>/dev/null || true
  done
  # A display number that no other session is using: Xvfb picks it and writes it to fd 3.
  # Both run in a session of their own, with no output connected to the caller.
  # The server listens on its abstract socket alone, which leaves no /tmp/.X11-unix behind.
  rm -f "$session/display"
  mkdir -p "$TMPDIR"
  setsid Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -nolisten unix 3>"$session/display" \
    </dev/null >"$session/xvfb.log" 2>&1 &
  echo $! >"$session/xvfb.pid"
  for _ in $(seq 100); do [ -s "$session/display" ] && break; sleep 0.05; done
  [ -s "$session/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$session/display")"
  # Without a window manager a maximised window's coordinates are wrong.
  setsid openbox </dev/null >"$session/openbox.log" 2>&1 &
  echo $! >"$session/openbox.pid"

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$loader" wineboot --init </dev/null >/dev/null 2>&1
    # A crash shows its dialog, which would wait for ever under a display, not a report.
    "$loader" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      </dev/null >/dev/null 2>&1
    # Wine's own "MS Sans Serif" and its symbol font, which a new prefix lacks: the
    # windows then draw in Windows' own faces rather than in a substitute.
    fonts=/usr/share/wine/fonts
    cp "$fonts/sserife.fon" "$fonts/marlett.ttf" "$WINEPREFIX/drive_c/windows/Fonts/"
    "$server" -w
  fi
  # A server that is up already is kept.
  "$server" -p </dev/null >/dev/null 2>&1 || true
  "$loader" wineboot </dev/null >/dev/null 2>&1
  ;;
run)
  export DISPLAY=":$(head -n1 "$session/display")"
  exec "$loader" "$@"
  ;;
stop)
  "$server" -k </dev/null >/dev/null 2>&1 || true
  for process in openbox xvfb; do
    if [ -f "$session/$process.pid" ]; then
      kill "$(cat "$session/$process.pid")" 2>/dev/null || true
      rm -f "$session/$process.pid"
    fi
  done
  ;;
*)
  echo "usage: $0 start|run|stop SESSION LOADER [PROGRAM ARGUMENT...]" >&2
  exit 2
  ;;
esac
