#!/usr/bin/env bash
# dosattrib.exe under Wine on files that Linux made, checked from Linux: names outside the
# ANSI code page, which the program takes and gives in UTF-8, and symbolic links, which
# Wine cannot make. Under Wine hidden and system live in user.DOSATTRIB.
#
#   dosattrib_from_linux.sh SESSION_SCRIPT SESSION LOADER DOSATTRIB_EXE
set -euo pipefail
session_script=$1
session=$2
loader=$3
program=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# dosattrib FOLDER ARGUMENT...: runs the program in the folder; its output, without the
# CR of its line ends, is in $work/out and $work/err, and its exit status in $status.
dosattrib() {
    local folder=$1
    shift
    status=0
    (cd "$folder" && exec "$session_script" run "$session" "$loader" "$program" "$@") >"$work/out.raw" 2>"$work/err.raw" || status=$?
    tr -d '\r' <"$work/out.raw" | sort >"$work/out"
    tr -d '\r' <"$work/err.raw" >"$work/err"
}

stored() { getfattr --only-values -n user.DOSATTRIB "$1" 2>/dev/null || echo none; }

expect_out() {
    printf '%s\n' "$@" | sort >"$work/expected"
    diff -u "$work/expected" "$work/out" >&2 || fail "the listing above is not the one expected"
}

# A Japanese name and an accented one are listed and changed as they are.
names=$work/names
mkdir "$names"
touch "$names/日本.txt" "$names/café.txt"
dosattrib "$names"
[ "$status" -eq 0 ] || fail "listing the names ended with $status: $(cat "$work/err")"
expect_out "A    café.txt" "A    日本.txt"
dosattrib "$names" +h 日本.txt
[ "$status" -eq 0 ] || fail "+h 日本.txt ended with $status: $(cat "$work/err")"
dosattrib "$names" +s café.txt
[ "$status" -eq 0 ] || fail "+s café.txt ended with $status: $(cat "$work/err")"
[ "$(stored "$names/日本.txt")" = 0x2 ] || fail "日本.txt keeps $(stored "$names/日本.txt"), not 0x2"
[ "$(stored "$names/café.txt")" = 0x4 ] || fail "café.txt keeps $(stored "$names/café.txt"), not 0x4"
dosattrib "$names"
expect_out "AS   café.txt" "A H  日本.txt"

# A link to a folder, which Wine reports as a reparse point, is refused; /L asks for the
# link itself, which Wine cannot open apart from its target. Either way the target stays
# as it was.
links=$work/links
mkdir "$links" "$links/target"
touch "$links/file"
ln -s target "$links/folderlink"
ln -s file "$links/filelink"
dosattrib "$links" +h folderlink
[ "$status" -eq 1 ] || fail "+h on a link to a folder ended with $status"
[ "$(cat "$work/err")" = "dosattrib: folderlink: Access denied." ] || fail "+h on a link to a folder said: $(cat "$work/err")"
dosattrib "$links" +h folderlink /L
[ "$status" -eq 1 ] || fail "+h /L on a link to a folder ended with $status"
[ "$(cat "$work/err")" = "dosattrib: folderlink: Request not supported." ] || fail "+h /L on a link to a folder said: $(cat "$work/err")"
[ "$(stored "$links/target")" = none ] || fail "the link's target folder got $(stored "$links/target")"

# Wine reports a link to a file as a plain file and writes its target: the README names it.
dosattrib "$links" +h filelink
[ "$status" -eq 0 ] || fail "+h on a link to a file ended with $status: $(cat "$work/err")"
[ "$(stored "$links/file")" = 0x2 ] || fail "Wine no longer writes a link's target: the README's list of its differences should change"
echo "dosattrib.exe on files made by Linux: all checks passed"
