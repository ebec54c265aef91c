#!/usr/bin/env bash
# The roads a user takes through the program, each driven only through X input under Xvfb
# with a window manager, in a fresh folder, with the files checked from outside afterwards.
#   user_roads_e2e.sh PROGRAM SHOTS ROAD
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin "$1" "$2" "$3"

# Selecting a file shows its word ("Archive"), and a click on "hidden" makes its word 2,
# a write that replaces the whole word, and touches no other file.
typical_road() {
    touch "$folder/notes.txt" "$folder/report.txt" "$folder/data.bin"
    setfattr -n user.DOSATTRIB -v '"0x20"' "$folder/report.txt"
    e2e_start_program
    # The mark of "Archive" (in GroupBox1 at 16, 122) before and after the selection.
    archiveShot() {
        import -window root "$work/screen.png"
        convert "$work/screen.png" -crop "14x14+$((x0 + 232))+$((y0 + 258))" +repage "$work/archive-$1.png"
    }
    archiveChanged() { archiveShot after && ! compare -metric AE "$work/archive-before.png" "$work/archive-after.png" null: 2>/dev/null; }
    archiveShot before
    click_row "$(row_of report.txt)"
    wait_until archiveChanged || fail "selecting report.txt did not check \"Archive\""
    click_hidden
    expect_word report.txt 2
    [ "$(mode_of report.txt)" = 644 ] || fail "the mode of report.txt changed to $(mode_of report.txt)"
    for other in notes.txt data.bin; do
        [ "$(stored_word "$other")" = none ] || fail "$other was written too"
    done
}

# "Select All Items" and then "Super Hidden" write 6 to every listed file, the read-only
# one included (its owner gets the write bit back).
select_all_super_hidden() {
    for i in $(seq -w 1 50); do touch "$folder/file-$i"; done
    setfattr -n user.DOSATTRIB -v '"0x21"' "$folder/file-07"
    chmod 0444 "$folder/file-13"
    e2e_start_program
    click_select_all
    click_super_hidden
    local name
    for i in $(seq -w 1 50); do
        name=file-$i
        expect_word "$name" 6
    done
    [ "$(mode_of file-13)" = 644 ] || fail "the read-only file-13 has the mode $(mode_of file-13), not 644"
}

# A right-click on a row opens the list's menu without selecting that row; "Delete" is the
# menu's first item, just below and right of the pointer.
delete_from_menu_at() {
    local before
    before=$(xdotool search --onlyvisible --class attribox | wc -l)
    click_row "$1" 3
    wait_until eval '[ "$(xdotool search --onlyvisible --class attribox | wc -l)" -gt "$before" ]' \
        || fail "the right-click opened no menu"
    xdotool mousemove_relative --sync 24 10 click 1
}

# "Delete" from the context menu removes a plain file; on a read-only file the error box
# says why, and the file and its item stay.
delete() {
    touch "$folder/plain.txt" "$folder/locked.txt" "$folder/other.txt"
    chmod 0444 "$folder/locked.txt"
    e2e_start_program
    wait_until rows_are 3 || fail "the list shows $(listed_rows) names, not 3"
    click_row "$(row_of plain.txt)"
    delete_from_menu_at "$(row_of other.txt)"
    wait_until test ! -e "$folder/plain.txt" || fail "\"Delete\" did not delete plain.txt"
    [ -e "$folder/other.txt" ] || fail "\"Delete\" deleted the right-clicked other.txt"
    wait_until rows_are 2 || fail "the list shows $(listed_rows) names after the delete, not 2"

    click_row "$(row_of locked.txt)"
    delete_from_menu_at "$(row_of other.txt)"
    wait_until visible_window '^Attribox$' || fail "no error box after deleting the read-only file"
    [ -e "$folder/locked.txt" ] || fail "the read-only locked.txt was deleted"
    local box
    box=$(xdotool search --onlyvisible --name '^Attribox$' | head -n1)
    xdotool windowactivate --sync "$box" key --clearmodifiers Return
    wait_until eval '! visible_window "^Attribox\$"' || fail "Enter did not close the error box"
    rows_are 2 || fail "the list shows $(listed_rows) names after the failed delete, not 2"
}

# "Refresh list" shows what another program added and removed meanwhile, and the new
# names reach their own files.
refresh() {
    touch "$folder/a.txt" "$folder/b.txt" "$folder/c.txt"
    e2e_start_program
    wait_until rows_are 3 || fail "the list shows $(listed_rows) names, not 3"
    rm "$folder/b.txt"
    touch "$folder/new-1.txt" "$folder/new-2.txt" "$folder/new-3.txt"
    [ "$(listed_rows)" = 3 ] || fail "the list changed before \"Refresh list\""
    click_refresh
    wait_until rows_are 5 || fail "the list shows $(listed_rows) names after \"Refresh list\", not 5"
    # Typing a name's first letters selects it, as a click would.
    xdotool type --delay 50 "new-2"
    sleep 0.3
    click_hidden
    expect_word new-2.txt 2
    for other in a.txt c.txt new-1.txt new-3.txt; do
        [ "$(stored_word "$other")" = none ] || fail "$other was written too"
    done
}

# "About" > "Author" shows the About window, and its OK button (206, 229, 55 x 25) hides it;
# closing the main window then ends the program with exit code 0.
about() {
    e2e_start_program
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+a
    sleep 0.3
    xdotool key --clearmodifiers a
    local about info
    about=$(timeout 10 xdotool search --sync --onlyvisible --name '^Form2$' | head -n1) \
        || fail "\"Author\" shows no window named Form2"
    sleep 0.3
    info=$(xwininfo -id "$about")
    field() { sed -n "s/^ *$1: *//p" <<<"$info"; }
    xdotool mousemove --sync "$(($(field 'Absolute upper-left X') + 233))" "$(($(field 'Absolute upper-left Y') + 241))" click 1
    wait_until eval '! visible_window "^Form2\$"' || fail "OK did not hide the About window"
    kill -0 "$app" 2>/dev/null || fail "the program ended when the About window was hidden"
    close_main_window "$window"
}

case "$test_name" in
    typical_road | select_all_super_hidden | delete | refresh | about) "$test_name" ;;
    *) fail "no such road" ;;
esac
echo "PASS: $test_name"
