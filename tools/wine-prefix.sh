#!/usr/bin/env bash
# The Wine prefix that the Windows build's tests run in, kept inside the build folder:
#   tools/wine-prefix.sh start PREFIX LOADER   make it (once), then start its server and services
#   tools/wine-prefix.sh stop PREFIX LOADER    end its server and every process of it
# A test program then starts in about 0.1 s. Wine's services, started by the first
# program of a prefix, keep the output of whatever started them open: so the server is
# kept up and the services are started here, with no output of theirs connected to the
# caller, before any test runs.
set -euo pipefail
action=$1
export WINEPREFIX=$2
loader=$3
export WINEDEBUG=-all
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
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$loader" wineboot --init </dev/null >/dev/null 2>&1
    # A crash shows its dialog, which would wait for ever under a display, not a report.
    "$loader" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      </dev/null >/dev/null 2>&1
    # Wine's own "MS Sans Serif" and its symbol font, which a new prefix lacks: the
    # windows then draw in the platform's faces rather than in a substitute.
    fonts=/usr/share/wine/fonts
    cp "$fonts/sserife.fon" "$fonts/marlett.ttf" "$WINEPREFIX/drive_c/windows/Fonts/"
    "$server" -w
  fi
  "$server" -p </dev/null >/dev/null 2>&1
  "$loader" wineboot </dev/null >/dev/null 2>&1
  ;;
stop)
  "$server" -k </dev/null >/dev/null 2>&1 || true
  ;;
*)
  echo "usage: $0 start|stop PREFIX LOADER" >&2
  exit 2
  ;;
esac
