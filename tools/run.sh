#!/usr/bin/env bash
# Starts the built program in the given folder, or says why it cannot.
set -euo pipefail
program=$(realpath "$1")
folder=$2

if [ ! -d "$folder" ]; then
  echo "attribox: $folder is not a folder." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<TXT
attribox: there is no display to show the window on (DISPLAY is not set).
Run it from a desktop session, or start a virtual one first, for example:
  Xvfb :99 & DISPLAY=:99 make run
TXT
  exit 1
fi
cd "$folder"
exec "$program"
