#!/usr/bin/env bash
# attribox.exe under Wine, driven as a user drives it: X input from xdotool on the session's
# X server, aimed where the probe says each control is. Under Wine hidden and system live in
# user.DOSATTRIB, read only in the file's mode, and every file reads Archive.
#
#   attribox_e2e.sh SESSION_SCRIPT SESSION LOADER ATTRIBOX_EXE PROBE_EXE SHOTS
# SHOTS is the folder that gets the main window's shots at 96 and 144 dpi, side by side.
set -euo pipefail
session_script=$1
session=$2
loader=$3
program=$4
probe_program=$5
shots=$6

export DISPLAY=":$(head -n1 "$session/display")"
work=$(mktemp -d)
folder=$work/folder
mkdir "$folder"
app=
# The screen's density that Wine gives a program (Wine's LogPixels); none set is 96 dpi.
density() {
    if [ "$1" = 96 ]; then
        "$session_script" run "$session" "$loader" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f
    else
        "$session_script" run "$session" "$loader" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
    fi </dev/null >/dev/null 2>&1 || true
}
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    density 96
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# A run that was killed in its 144-dpi part left that density in the prefix.
density 96

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/probe.txt" ] && sed 's/^/probe: /' "$work/probe.txt" >&2
    [ -s "$work/program.log" ] && sed "s/^/program: /" "$work/program.log" >&2
    exit 1
}

# The shown windows and controls, as the probe prints them.
probe() {
    "$session_script" run "$session" "$loader" "$probe_program" | tr -d '\r' >"$work/probe.txt"
}

# wait_until COMMAND...: true once the command succeeds after a fresh probe, within ten seconds.
wait_until() {
    for _ in $(seq 60); do
        probe
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

field() { awk -F'|' -v kind="$1" -v text="$2" -v n="$3" '$1 == kind && $3 == text { print $n; exit }' "$work/probe.txt"; }
centre() { awk -F'|' -v kind="$1" -v text="$2" '$1 == kind && $3 == text { print int(($5 + $7) / 2), int(($6 + $8) / 2); exit }' "$work/probe.txt"; }
shown() { [ -n "$(centre "$@")" ]; }
window_shown() { awk -F'|' -v title="$1" '$1 == "window" && $3 == title { found = 1 } END { exit !found }' "$work/probe.txt"; }
window_state() { [ "$(field window "$1" 4)" = "$2" ]; }
window_gone() { ! window_shown "$1"; }
# focused KIND [TEXT]: the control of the kind, with the text when one is given, has the focus.
focused() { awk -F'|' -v kind="$1" -v text="${2-}" -v any=$# '$1 == "focus" && $2 == kind && (any == 1 || $3 == text) { found = 1 } END { exit !found }' "$work/probe.txt"; }
checked() { [ "$(field control "$1" 4)" = "$2" ]; }
marks() { for box in hidden "read only" Archive System "Super Hidden" None; do printf '%s' "$(field control "$box" 4)"; done; }
marks_are() { [ "$(marks)" = "$1" ]; }
item_selected() { [ "$(field item "$1" 4)" = "$2" ]; }

# click KIND TEXT [BUTTON]: a click at the centre of the control or item.
click() {
    local at
    at=$(centre "$1" "$2")
    [ -n "$at" ] || fail "no $1 \"$2\" is shown"
    # shellcheck disable=SC2086
    xdotool mousemove $at click "${3:-1}"
}

# The program's path as Windows names it: the root of the Linux file system is drive Z:.
winepath_of() { printf 'Z:%s' "$(realpath "$1" | tr / '\\')"; }

stored() { getfattr --only-values -n user.DOSATTRIB "$folder/$1" 2>/dev/null || true; }

touch "$folder/a.txt" "$folder/b.txt" "$folder/locked.txt" "$folder/日本.txt" "$folder/café.txt"
chmod 0444 "$folder/locked.txt"

(cd "$folder" && exec "$session_script" run "$session" "$loader" "$program") >"$work/program.log" 2>&1 &
app=$!
wait_until shown item a.txt || fail "the main window did not show the folder's names"
wait_until marks_are 000000 || fail "the boxes did not start clear"
wait_until focused ListBox || fail "the list, first in tab order, does not have the focus at start"
cp "$work/probe.txt" "$work/probe-96.txt"
import -window root "$work/96dpi.png"

# Selecting a name shows its marks: Archive, which Wine reports for every file.
click item a.txt
wait_until marks_are 001000 || fail "selecting a.txt showed the marks $(marks), not Archive alone"

# "hidden" writes the word twice; Wine keeps hidden in user.DOSATTRIB.
click control hidden
wait_until marks_are 101000 || fail "a click on hidden left the marks $(marks)"
[ "$(stored a.txt)" = "0x2" ] || fail "a.txt keeps \"$(stored a.txt)\" in user.DOSATTRIB, not 0x2"
click item a.txt
wait_until marks_are 101000 || fail "a.txt selected again shows the marks $(marks), not hidden and Archive"

# Names outside the ANSI code page are listed as they are (the program's manifest gives it
# UTF-8), and a change reaches the file that Linux knows by the name.
for name in 日本.txt café.txt; do shown item "$name" || fail "$name is not listed as it is"; done
click item 日本.txt
wait_until marks_are 001000 || fail "selecting 日本.txt showed the marks $(marks), not Archive alone"
click control hidden
wait_until marks_are 101000 || fail "a click on hidden left 日本.txt's marks $(marks)"
[ "$(stored 日本.txt)" = "0x2" ] || fail "日本.txt keeps \"$(stored 日本.txt)\" in user.DOSATTRIB, not 0x2"
click item café.txt
click control System
wait_until marks_are 001100 || fail "a click on System left café.txt's marks $(marks)"
[ "$(stored café.txt)" = "0x4" ] || fail "café.txt keeps \"$(stored café.txt)\" in user.DOSATTRIB, not 0x4"
click item a.txt
wait_until marks_are 101000 || fail "a.txt selected after the other names shows the marks $(marks)"

# Tab goes from the list to the first attribute box; Space flips its mark and writes nothing.
xdotool key Tab
wait_until focused Button hidden || fail "Tab from the list did not reach hidden"
xdotool key space
wait_until marks_are 001000 || fail "Space on hidden left the marks $(marks)"
[ "$(stored a.txt)" = "0x2" ] || fail "Space wrote \"$(stored a.txt)\" to a.txt"
xdotool key shift+Tab
wait_until focused ListBox || fail "Shift+Tab from hidden did not go back to the list"

# "Select All Items" highlights every name and clears the boxes.
click control "Select All Items"
wait_until checked "Select All Items" 1 || fail "Select All Items did not take its mark"
wait_until marks_are 000000 || fail "Select All Items left the marks $(marks)"
for name in a.txt b.txt locked.txt; do item_selected "$name" 1 || fail "$name is not highlighted in all-items mode"; done

# A click on one name leaves all-items mode; Delete in its context menu deletes the file.
click item b.txt
wait_until checked "Select All Items" 0 || fail "a click on b.txt did not leave all-items mode"
# The list, made again for each mode, keeps its focus and its place in the tab order.
wait_until focused ListBox || fail "the list made again for single-item mode lost the focus"
xdotool key Tab
wait_until focused Button hidden || fail "Tab from the list made again did not reach hidden"
xdotool key shift+Tab
wait_until focused ListBox || fail "Shift+Tab did not go back to the list made again"
# A right click on another name opens the menu without selecting that name: Delete takes
# the selected one.
click item locked.txt 3
sleep 0.5
xdotool key Down Return
wait_until sh -c '! test -e "$0"' "$folder/b.txt" || fail "Delete did not delete b.txt"
wait_until eval '! shown item b.txt' || fail "b.txt is still listed after Delete"
[ -e "$folder/locked.txt" ] || fail "the right click's name was deleted rather than the selected one"

# A read-only file stays, keeps its name in the list, and the error box says why; the menu
# comes from the keyboard's menu key this time.
click item locked.txt
xdotool key Menu
sleep 0.5
xdotool key Down Return
wait_until window_shown attribox || fail "no error box for the read-only file"
grep -q '^control|Static|Cannot delete "locked.txt": ' "$work/probe.txt" || fail "the error box does not name locked.txt"
[ -e "$folder/locked.txt" ] || fail "the read-only file was deleted"
click control OK
wait_until window_gone attribox || fail "the error box did not close"
shown item locked.txt || fail "locked.txt left the list"

# A write that fails is reported and the name stays: here the file went behind the list's back.
rm "$folder/a.txt"
click item a.txt
wait_until marks_are 000000 || fail "a name whose file is gone showed the marks $(marks)"
click control hidden
wait_until window_shown attribox || fail "no error box for a write to a file that is gone"
grep -q '^control|Static|Cannot change the attributes of "a.txt": ' "$work/probe.txt" || fail "the error box does not name a.txt"
click control OK
wait_until window_gone attribox || fail "the error box did not close"
shown item a.txt || fail "a.txt left the list after its write failed"

# About > Author shows the About window; its OK hides it again.
main_window=$(xdotool search --sync --name '^Form1$' | head -n1)
xdotool windowactivate --sync "$main_window" key alt+a Down Return
wait_until window_shown Form2 || fail "About > Author did not show the About window"
wait_until focused Button OK || fail "the About window's OK button does not have the focus"
click control OK
wait_until window_gone Form2 || fail "OK did not hide the About window"
# Enter in the About window clicks its OK button; the main window's control that had the
# focus, the box last clicked, gets it back.
xdotool windowactivate --sync "$main_window" key alt+a Down Return
wait_until window_shown Form2 || fail "About > Author did not show the About window again"
xdotool key Return
wait_until window_gone Form2 || fail "Enter did not hide the About window"
wait_until focused Button hidden || fail "hidden did not get the focus back after the About window"

xdotool windowactivate --sync "$main_window" key alt+F4
status=0
timeout 10 tail --pid="$app" -f /dev/null || fail "the program did not end when its main window was closed"
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"

# The show command the program is started with: 7 (a shortcut set to start it minimised)
# starts it minimised, any other opens the main window maximised.
for show in 7:minimized 1:maximized 3:maximized; do
    wait_until window_gone Form1 || fail "the main window of the last start is still shown"
    (cd "$folder" && exec "$session_script" run "$session" "$loader" "$probe_program" start "${show%%:*}" "$(winepath_of "$program")") ||
        fail "the program could not be started with the show command ${show%%:*}"
    wait_until window_state Form1 "${show#*:}" || fail "started with the show command ${show%%:*}, the main window is not ${show#*:}"
    "$session_script" run "$session" "$loader" "$probe_program" close Form1 || fail "no main window to close"
done
wait_until window_gone Form1 || fail "the main window did not close"

# At 144 dpi the forms are laid out in proportion to the density: the places and sizes of
# the controls are those of 96 dpi times 1.5, to a pixel.
# place FILE KIND TEXT: the control's left and top in the main window's client area, its
# width and its height; a TEXT of * takes the first control of the kind.
place() {
    awk -F'|' -v kind="$2" -v text="$3" '$1 == "window" && $3 == "Form1" { x = $5; y = $6 }
        $1 == "control" && $2 == kind && (text == "*" || $3 == text) { print $5 - x, $6 - y, $7 - $5, $8 - $6; exit }' "$1"
}
# proportional: each control of the last probe is where it is at 96 dpi, times 1.5.
proportional() {
    local control at96 at144 small large i difference
    for control in "ListBox|*" "Button|Attributes" "Button|hidden" "Button|Select All Items"; do
        at96=$(place "$work/probe-96.txt" "${control%%|*}" "${control#*|}")
        at144=$(place "$work/probe.txt" "${control%%|*}" "${control#*|}")
        [ -n "$at96" ] && [ -n "$at144" ] || return 1
        read -r -a small <<<"$at96"
        read -r -a large <<<"$at144"
        for i in 0 1 2 3; do
            difference=$((2 * large[i] - 3 * small[i]))
            [ "${difference#-}" -le 3 ] || return 1
        done
    done
}
density 144
(cd "$folder" && exec "$session_script" run "$session" "$loader" "$program") >"$work/program.log" 2>&1 &
app=$!
wait_until shown item locked.txt || fail "at 144 dpi the main window did not show the folder's names"
# The window manager maximises the window after it shows.
wait_until proportional || fail "at 144 dpi the controls are not where they are at 96 dpi times 1.5"
import -window root "$work/144dpi.png"
convert "$work/96dpi.png" "$work/144dpi.png" +append "$shots/main-window-96-144-dpi.png"
"$session_script" run "$session" "$loader" "$probe_program" close Form1 || fail "no main window to close at 144 dpi"
wait "$app" || fail "the program ended with an error at 144 dpi"
app=
density 96
