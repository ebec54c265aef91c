#!/usr/bin/env bash
# A screen reader's road through the main window, over the accessibility bus (AT-SPI) of a
# private session bus, under Xvfb with a window manager; files are checked from outside.
#   accessibility_e2e.sh PROGRAM SHOTS
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin "$1" "$2" accessibility
atspi_script="$(dirname "$0")/atspi.py"
# atspi COMMAND NAME...: atspi.py's questions and actions; its complaints go to the log.
atspi() { "$atspi_script" "$@" 2>>"$work/atspi.log"; }

# The session's own bus; the accessibility bus is started on it by D-Bus activation, and
# ends with it.
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus-address" 4>"$work/bus-pid"
pids+=("$(cat "$work/bus-pid")")
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
# Qt joins the accessibility bus when an assistive tool is running; this test is one.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

touch "$folder/a.txt" "$folder/b.txt" "$folder/c.txt"
# c.txt is a system file, so that its marks show when it is selected.
setfattr -n user.DOSATTRIB -v '"0x4"' "$folder/c.txt"
e2e_start_program
list="Entries of $folder"
wait_until atspi state "$list" enabled || fail "the list named \"$list\" is not on the accessibility bus"

# Each box is as large as its stored bounds.
[ "$(atspi extents "Select All Items")" = "137 33" ] \
    || fail "\"Select All Items\" reports $(atspi extents "Select All Items"), not 137 33"
[ "$(atspi extents None)" = "97 17" ] || fail "\"None\" reports $(atspi extents None), not 97 17"

# The action on "Select All Items" switches the mode, as a click does: the box is checked,
# the list multi-selectable with every name selected; and back.
atspi action "Select All Items" Toggle
wait_until atspi state "Select All Items" checked || fail "the action did not check \"Select All Items\""
atspi state "$list" multiselectable || fail "in all-items mode the list is not multi-selectable"
[ "$(atspi selected "$list")" = 3 ] || fail "in all-items mode $(atspi selected "$list") names are selected, not 3"
atspi action "Select All Items" Press
wait_until eval '! atspi state "Select All Items" checked' || fail "the second action did not clear \"Select All Items\""
! atspi state "$list" multiselectable || fail "in single-item mode the list is still multi-selectable"

# With a name selected, the action on "hidden" writes 2 to it alone.
click_row "$(row_of b.txt)"
atspi action hidden Press
expect_word b.txt 2
atspi state hidden checked || fail "\"hidden\" is not checked after its action"
[ "$(stored_word a.txt)" = none ] || fail "a.txt was written too"
[ "$(stored_word c.txt)" = 4 ] || fail "c.txt was written too"

# Shift+F10 opens the list's menu, as the menu key does; Escape closes it. The box's
# action took the focus, as a click does: the list gets it back with a click on a name.
click_row "$(row_of a.txt)"
before=$(xdotool search --onlyvisible --class attribox | wc -l)
xdotool key --clearmodifiers shift+F10
wait_until eval '[ "$(xdotool search --onlyvisible --class attribox | wc -l)" -gt "$before" ]' \
    || fail "Shift+F10 opened no menu"
xdotool key --clearmodifiers Escape

# One click on a box is one change of its mark for a reader, however many steps the click
# takes to set it.
click_row "$(row_of a.txt)"
atspi watch hidden object:state-changed:checked 2 >"$work/checked-events" &
watcher=$!
wait_until grep -q ready "$work/checked-events" || fail "the event watch did not start"
click_hidden
wait "$watcher"
[ "$(grep -c state-changed "$work/checked-events")" = 1 ] \
    || fail "one click on \"hidden\" sent $(grep -c state-changed "$work/checked-events") checked events: $(grep state-changed "$work/checked-events" | tr '\n' ' ')"
expect_word a.txt 2
setfattr -x user.DOSATTRIB "$folder/a.txt"

# A reader's action on a name does what a click on it does: the name is selected, its
# marks show, the focus follows, and the next press writes to it alone.
click_row "$(row_of b.txt)"
atspi action c.txt Toggle
wait_until atspi state System checked || fail "the action on c.txt did not show its marks"
[ "$(atspi selection "$list" child 0)" = c.txt ] || fail "the action on c.txt selected $(atspi selection "$list" child 0)"
wait_until atspi state "$list" focused || fail "the focus did not follow the action on c.txt"
atspi action Archive Press
expect_word c.txt 32
[ "$(stored_word b.txt)" = 2 ] || fail "the press after the action on c.txt wrote b.txt too"

# The list's Selection interface acts as the user's gestures: selecting a name clicks it;
# a single list cannot be left without a selection, nor select every name itself.
[ "$(atspi selection "$list" select "$(row_of b.txt)")" = True ] || fail "the reader could not select b.txt"
wait_until atspi state hidden checked || fail "selecting b.txt did not show its marks"
[ "$(atspi selection "$list" count)" = 1 ] || fail "$(atspi selection "$list" count) names are selected, not 1"
[ "$(atspi selection "$list" is-selected "$(row_of b.txt)")" = True ] || fail "b.txt does not read selected"
[ "$(atspi selection "$list" clear)" = False ] || fail "a single list gave up its selection"
[ "$(atspi selection "$list" select-all)" = False ] || fail "a single list selected every name"
[ "$(atspi selection "$list" count)" = 1 ] || fail "the refused requests changed the selection"

# In all-items mode every name reads selected, and selecting one leaves the mode with that
# name, as a click does; the list tells of each change of its multi-selectable state.
atspi watch "$list" object:state-changed:multiselectable 3 >"$work/multi-events" &
watcher=$!
wait_until grep -q ready "$work/multi-events" || fail "the event watch did not start"
atspi action "Select All Items" Toggle
wait_until atspi state "Select All Items" checked || fail "the action did not check \"Select All Items\""
[ "$(atspi selection "$list" select-all)" = True ] || fail "in all-items mode select-all is refused"
[ "$(atspi selection "$list" count)" = 3 ] || fail "in all-items mode $(atspi selection "$list" count) names read selected"
[ "$(atspi selection "$list" select "$(row_of a.txt)")" = True ] || fail "the reader could not select a.txt"
wait_until eval '! atspi state "Select All Items" checked' || fail "selecting a.txt did not leave all-items mode"
[ "$(atspi selection "$list" child 0)" = a.txt ] || fail "selecting a.txt in all-items mode selected $(atspi selection "$list" child 0)"
wait "$watcher"
[ "$(grep -c state-changed "$work/multi-events")" = 2 ] \
    || fail "the list sent $(grep -c state-changed "$work/multi-events") multi-selectable events for two changes: $(tr '\n' ' ' <"$work/multi-events")"
atspi action None Press
expect_word a.txt 0

# "Refresh list" offers a press that reads the folder again.
touch "$folder/new.txt"
atspi action "Refresh list" Press
wait_until atspi state new.txt enabled || fail "the action on \"Refresh list\" did not list new.txt"

# The About window's labels do nothing when clicked and offer no action; its bevel is a
# panel of the window, not a window.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+a
sleep 0.3
xdotool key --clearmodifiers a
timeout 10 xdotool search --sync --onlyvisible --name '^Form2$' >/dev/null || fail "\"Author\" shows no About window"
wait_until atspi state Form2 enabled || fail "the About window is not on the accessibility bus"
atspi describe Form2 >"$work/about-objects"
awk -F'|' '$1 == "label" && $3 != "" { bad = 1; print } END { exit bad }' "$work/about-objects" \
    || fail "About labels offer actions: $(awk -F'|' '$1 == "label" && $3 != ""' "$work/about-objects" | tr '\n' ' ')"
[ "$(awk -F'|' 'NR > 1 && $1 == "frame"' "$work/about-objects")" = "" ] || fail "an object of the About window says it is a frame"
grep -q '^panel|' "$work/about-objects" || fail "the About window's bevel is no panel: $(tr '\n' ' ' <"$work/about-objects")"
xdotool key --clearmodifiers Return
close_main_window "$window"

# At twice the scale, the extents a reader gets are those of the window on the screen.
QT_SCALE_FACTOR=2 start_program "$program" "$folder"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1) || fail "no window named Form1 at scale 2"
wait_until atspi state "$list" enabled || fail "the list is not on the accessibility bus at scale 2"
sleep 0.5
read -r real_x real_y real_width real_height < <(xwininfo -id "$window" \
    | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
[ "$(atspi geometry Form1)" = "$real_x $real_y $real_width $real_height" ] \
    || fail "at scale 2 the main window reports $(atspi geometry Form1), on the screen it is $real_x $real_y $real_width $real_height"
[ "$(atspi extents "Select All Items")" = "274 66" ] \
    || fail "at scale 2 \"Select All Items\" reports $(atspi extents "Select All Items"), not 274 66"
close_main_window "$window"
echo "PASS: accessibility"
