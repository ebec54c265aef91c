#!/usr/bin/env bash
# Starts the built program in the given folder, or says why it cannot.
set -euo pipefail
program=$(realpath "$1")
folder=$2

if [ ! -d "$folder" ]; then
  echo "attribox: $folder is not a folder." >&2
  exit 1
fi
# The advice works as written on a machine that has only what `make run` installed: the
# virtual display is not among it.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  sudo=
  [ "$(id -u)" -eq 0 ] || sudo="sudo "
  cat >&2 <<TXT
attribox: there is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Run it from a desktop session, or over "ssh -X" from one. To run it on a virtual display
instead, which shows nothing on any screen, install one and start it there:
  ${sudo}apt-get install xvfb xauth
  xvfb-run -a make run
TXT
  exit 2
fi
cd "$folder"
if [ -n "${XDG_RUNTIME_DIR:-}" ]; then
  exec "$program"
fi
# Qt keeps its runtime files in XDG_RUNTIME_DIR, which a desktop session sets; without it
# (a console, ssh, su) Qt warns and makes /tmp/runtime-USER, which stays. The program gets
# a private one instead, which goes when it ends; a signal that ends this script ends the
# program first.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
"$program" <&0 &
pid=$!
trap 'kill "$pid" 2>/dev/null' HUP INT TERM
# A signal ends the wait before the program has ended: it is waited for again.
status=0
wait "$pid" || status=$?
while kill -0 "$pid" 2>/dev/null; do
  status=0
  wait "$pid" || status=$?
done
exit $status
