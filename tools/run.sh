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
attribox: there is no display to show the window on (DISPLAY is not set).
Run it from a desktop session, or over "ssh -X" from one. To run it on a virtual display
instead, which shows nothing on any screen, install one and start it there:
  ${sudo}apt-get install xvfb xauth
  xvfb-run -a make run
TXT
  exit 1
fi
cd "$folder"
exec "$program"
