#!/usr/bin/env bash
# Runs a checker and fails when it fails or reports any error (E:) or warning (W:);
# informational lines may stay. Lintian and appstreamcli both tag their findings so.
#
#   check_report.sh COMMAND [ARGUMENT...]
set -uo pipefail
# Lintian leaves the caches it makes in TMPDIR (mldbm-elf-*): they go in a folder that goes.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
report=$(TMPDIR=$scratch "$@" 2>&1)
status=$?
printf '%s\n' "$report"
if [ $status -ne 0 ]; then
  echo "FAIL: $1 ended with exit code $status" >&2
  exit 1
fi
if grep -qE '^[EW]: ' <<<"$report"; then
  echo "FAIL: $1 reported errors or warnings" >&2
  exit 1
fi
