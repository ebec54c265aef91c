#!/usr/bin/env bash
# Opens folders through the packaged desktop entry as a desktop does, with GLib's launcher
# (`gio launch`, what GNOME's and Xfce's file managers use): "Open with" passes the folder
# for %f, the menu passes none. A stand-in attribox first on PATH records the folder it was
# started in and how many arguments it got.
#
#   folder_launch.sh DESKTOP_ENTRY
set -euo pipefail
umask 022

# The launches work on a copy of the entry in a folder that every user may enter, so that
# the user nobody reads it wherever the build tree lies.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/bin" "$work/home" "$work/folders" "$work/record"
entry="$work/attribox.desktop"
cp -- "$1" "$entry"
chmod 644 "$entry"
# Root enters every folder, so the closed folder is tried as nobody.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$work/record"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
cat >"$work/bin/attribox" <<'SH'
#!/bin/sh
pwd -P >"$ATTRIBOX_RECORD/folder"
echo "$#" >"$ATTRIBOX_RECORD/arguments"
SH
chmod 755 "$work/bin/attribox"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The launcher returns once the command has started; reading its output to the end waits
# for the command too, since the command writes to the same pipe. A launcher that cannot
# read the entry ends the test: what it says then is about the entry, not the folder.
launch() {
  rm -f "$work/record/folder" "$work/record/arguments"
  output=$(env HOME="$work/home" PATH="$work/bin:$PATH" ATTRIBOX_RECORD="$work/record" "$@" 2>&1) || true
  if [[ $output == *"Unable to load"* ]]; then
    echo "FAIL: the launcher cannot read the desktop entry $entry: $output" >&2
    exit 1
  fi
}

expect_started_in() {
  local folder=$1 what=$2
  if [ ! -f "$work/record/folder" ]; then
    fail "$what: the program did not start: $output"
    return
  fi
  [ "$(cat "$work/record/folder")" = "$folder" ] || fail "$what: started in '$(cat "$work/record/folder")', not '$folder'"
  [ "$(cat "$work/record/arguments")" = 0 ] || fail "$what: the program got $(cat "$work/record/arguments") arguments"
}

launch gio launch "$entry"
expect_started_in "$work/home" "from the menu"

names=(
  "two  spaces"
  "it's \"quoted\""
  "-starts with a dash"
  "--"
  "\$HOME \`id\` \$(id)"
  "back\\slash; & | < > * ?"
  "50% off %f %u"
  "line"$'\n'"break"
  $'latin1 \xe9t\xe9'
)
for name in "${names[@]}"; do
  folder="$work/folders/$name"
  mkdir -- "$folder"
  launch gio launch "$entry" "$folder"
  expect_started_in "$folder" "$(printf 'open with %q' "$name")"
done

# A folder that cannot be entered stops the launch with a message naming it, rather than
# listing some other folder.
missing="$work/folders/-no such folder"
launch gio launch "$entry" "$missing"
[ -f "$work/record/folder" ] && fail "a missing folder started the program in $(cat "$work/record/folder")"
[[ $output == *"$missing"* ]] || fail "a missing folder gives no message naming it: $output"

closed="$work/folders/closed"
mkdir -m 000 "$closed"
"${as_user[@]}" cat -- "$entry" >/dev/null || { fail "the user of the next launch cannot read the desktop entry $entry"; exit 1; }
launch "${as_user[@]}" gio launch "$entry" "$closed"
[ -f "$work/record/folder" ] && fail "a folder its user cannot enter started the program in $(cat "$work/record/folder")"
[[ $output == *"$closed"* ]] || fail "a folder its user cannot enter gives no message naming it: $output"

[ $failures -eq 0 ] || exit 1
echo "PASS: the desktop entry opens every folder it is given, and only that one"
