#!/usr/bin/env bash
# Starts the built program under Xvfb with a window manager in a fresh folder and drives it
# as a user would: the main window opens maximised with the title "Form1", a click on
# "Refresh list" shows a file created after the start, and closing the window ends the
# program with exit code 0; "About" > "Author" shows the About window. The screenshots stay
# in the given folder: form1.png and form2.png are the ones the README shows.
set -euo pipefail

program=$(realpath "$1")
shots=$(realpath -m "$2")
mkdir -p "$shots"

source "$(dirname "$0")/x_session.sh"

folder="$work/folder"
mkdir "$folder"
touch "$folder/alpha.txt" "$folder/beta.doc"
mkdir "$folder/subfolder"

start_program "$program" "$folder"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1) || fail "no window named Form1"
sleep 0.5

state=$(xprop -id "$window" _NET_WM_STATE)
[[ $state == *_NET_WM_STATE_MAXIMIZED_HORZ* && $state == *_NET_WM_STATE_MAXIMIZED_VERT* ]] \
    || fail "the window is not maximised: $state"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 1280 ] || fail "a maximised window is 1280 pixels wide, not $WIDTH"

shot() { import -window root "$shots/$1.png"; }
shot form1

# "Refresh list" is the only maroon text in the window: find it on the screen.
maroon=$(convert "$shots/form1.png" -crop 800x400+0+0 txt:- | awk -F'[,: ]+' '/#800000/ { print $1, $2 }' | sort -n -k2 -k1 | head -n1)
[ -n "$maroon" ] || fail "no maroon \"Refresh list\" label on the screen"
read -r labelX labelY <<<"$maroon"

# The list lies left of and below the label (232, 48 against 8, 56 in the window).
listArea="177x353+$((labelX - 224))+$((labelY + 6))"
listShot() { convert "$shots/$1.png" -crop "$listArea" +repage "$shots/$1-list.png"; }
differs() { ! compare -metric AE "$shots/$1-list.png" "$shots/$2-list.png" null: 2>/dev/null; }

click_refresh() {
    xdotool mousemove "$((labelX + 10))" "$((labelY + 3))" click 1
    sleep 0.5
}

# The first refresh drops the current row that the start gave the list; from then on a
# refresh of an unchanged folder leaves the list as it was.
click_refresh
shot refreshed
listShot refreshed
click_refresh
shot refreshed-again
listShot refreshed-again
differs refreshed refreshed-again && fail "a refresh of an unchanged folder changed the list"

touch "$folder/a-file-created-after-the-start.txt"
click_refresh
shot new-file
listShot new-file
differs refreshed-again new-file || fail "the file created after the start is not listed after \"Refresh list\""

# "About" > "Author" from the keyboard shows the About window; its shot is cut to its frame.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+a
sleep 0.3
xdotool key --clearmodifiers a
about=$(timeout 10 xdotool search --sync --onlyvisible --name '^Form2$' | head -n1) || fail "\"Author\" shows no window named Form2"
sleep 0.5
# xdotool counts the frame twice in a reparented window's position; xwininfo does not.
info=$(xwininfo -id "$about")
field() { sed -n "s/^ *$1: *//p" <<<"$info"; }
read -r frameLeft frameRight frameTop frameBottom < <(xprop -id "$about" _NET_FRAME_EXTENTS | grep -o '[0-9][0-9, ]*$' | tr -d ,)
shot screen-about
convert "$shots/screen-about.png" -crop "$(($(field Width) + frameLeft + frameRight))x$(($(field Height) + frameTop + frameBottom))+$(($(field 'Absolute upper-left X') - frameLeft))+$(($(field 'Absolute upper-left Y') - frameTop))" \
    +repage "$shots/form2.png"
xdotool windowactivate --sync "$about" key --clearmodifiers Return
timeout 5 bash -c "while xdotool search --onlyvisible --name '^Form2\$' >/dev/null; do sleep 0.1; done" \
    || fail "Enter in the About window does not hide it"

close_main_window "$window"
echo "PASS: main window end to end"
