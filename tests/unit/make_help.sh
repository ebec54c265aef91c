#!/usr/bin/env bash
# `make help` names every target of the Makefile ("all" is plain `make`).
#
#   make_help.sh SOURCE_FOLDER
set -euo pipefail
cd "$1"
# The make that runs the tests hands its own settings down; this make is a separate one.
help=$(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s help)
failures=0
for target in $(sed -n 's/^\([a-z][a-z-]*\):.*/\1/p' Makefile); do
  [ "$target" = all ] && continue
  if ! grep -qE "(^|[ ,(])$target([ ,)]|$)" <<<"$help"; then
    echo "FAIL: make help does not name the target $target" >&2
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] || exit 1
echo "PASS: make help names every target"
