#!/usr/bin/env bash
# The built program started as from a bare shell, in an environment that holds nothing but
# PATH: with no display it says so in one line and ends with 2, and --help and --version
# answer without one.
#
#   no_display_e2e.sh PROGRAM VERSION
set -uo pipefail
program=$(realpath "$1")
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A sanitizer's settings, when the build has one, are kept.
kept=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS TSAN_OPTIONS; do
  [ -n "${!name:-}" ] && kept+=("$name=${!name}")
done

# bare [VARIABLE=VALUE...] -- [ARGUMENT...]: runs the program in the bare environment with
# the variables given; sets status, out and err.
bare() {
  local variables=()
  while [ "$1" != -- ]; do variables+=("$1"); shift; done
  shift
  status=0
  (cd "$work" && env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin "${kept[@]}" "${variables[@]}" "$program" "$@") \
    >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

for variables in "" "DISPLAY=" "DISPLAY= WAYLAND_DISPLAY=" "QT_QPA_PLATFORM=xcb"; do
  # shellcheck disable=SC2086
  bare $variables --
  what="with no display (${variables:-nothing set})"
  [ "$status" -eq 2 ] || fail "$what: exit status $status, not 2: $err"
  [ -z "$out" ] || fail "$what: printed on the standard output: $out"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: not one line on the error output: $err"
  [[ $err == "attribox: there is no display"*DISPLAY*"xvfb-run -a attribox"* ]] || fail "$what: the line does not say what is missing and what to do: $err"
done

bare -- --help
[ "$status" -eq 0 ] || fail "--help: exit status $status: $err"
[[ $out == "Usage: attribox"* ]] || fail "--help: no usage: $out"
[ -z "$err" ] || fail "--help: printed on the error output: $err"

bare -- --version
[ "$status" -eq 0 ] || fail "--version: exit status $status: $err"
[ "$out" = "attribox $version" ] || fail "--version: printed '$out', not 'attribox $version'"

# An answer that cannot be written fails.
status=0
(cd "$work" && env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin "${kept[@]}" "$program" --help) >/dev/full 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "--help to a full disk: exit status $status, not 1"
[ "$(cat "$work/err")" = "attribox: write error" ] || fail "--help to a full disk: $(cat "$work/err")"

[ $failures -eq 0 ] || exit 1
echo "PASS: with no display the program says so and ends with 2; --help and --version answer"
