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
for other in a.txt c.txt; do
    [ "$(stored_word "$other")" = none ] || fail "$other was written too"
done

# Shift+F10 opens the list's menu, as the menu key does; Escape closes it. The box's
# action took the focus, as a click does: the list gets it back with a click on a name.
click_row "$(row_of a.txt)"
before=$(xdotool search --onlyvisible --class attribox | wc -l)
xdotool key --clearmodifiers shift+F10
wait_until eval '[ "$(xdotool search --onlyvisible --class attribox | wc -l)" -gt "$before" ]' \
    || fail "Shift+F10 opened no menu"
xdotool key --clearmodifiers Escape

# "Refresh list" offers a press that reads the folder again.
touch "$folder/new.txt"
atspi action "Refresh list" Press
wait_until atspi state new.txt enabled || fail "the action on \"Refresh list\" did not list new.txt"

close_main_window "$window"
echo "PASS: accessibility"
