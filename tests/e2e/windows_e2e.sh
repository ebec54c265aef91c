#!/usr/bin/env bash
# Drives the program's two windows under Xvfb with a window manager, as a user would, and
# checks what only a window manager shows: the main window's outer frame after a restore
# from maximised, one taskbar entry for the program, the About window kept above the main
# window, minimised with it and on its own, and without a maximise action. The screenshots
# stay in the given folder.
set -euo pipefail

program=$(realpath "$1")
shots=$(realpath -m "$2")
mkdir -p "$shots"

source "$(dirname "$0")/x_session.sh"

folder="$work/folder"
mkdir "$folder"
touch "$folder/my document.txt" "$folder/alpha.txt"

shot() { import -window root "$shots/$1.png"; }
wm_state() { xprop -id "$1" WM_STATE | sed -n 's/.*window state: //p'; }
is_state() { [ "$(wm_state "$1")" = "$2" ]; }
# The outer frame as "left top width height", from the client area and the frame extents.
outer_bounds() {
    local x y w h l r t b
    x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(xwininfo -id "$1" | sed -n 's/^ *Width: *//p')
    h=$(xwininfo -id "$1" | sed -n 's/^ *Height: *//p')
    IFS=', ' read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
activate() { xdotool windowactivate --sync "$1" 2>/dev/null || true; }
# "&About" > "&Author" from the keyboard, as often as it takes on a loaded machine.
open_about() {
    for _ in $(seq 10); do
        activate "$main"
        xdotool key --clearmodifiers alt+a
        sleep 0.3
        xdotool key a
        about=$(timeout 2 xdotool search --sync --onlyvisible --name '^Form2$' 2>/dev/null | head -n1) && return 0
        xdotool key Escape
    done
    fail "\"&Author\" did not show the About window"
}

start_program "$program" "$folder"
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1) || fail "no window named Form1"
sleep 0.5
shot form1-maximised

# The window manager restores the window to the bounds it had when it was mapped: the
# stored 192, 114 and 696 x 480, frame included.
xdotool mousemove 640 9 click --repeat 2 --delay 80 1
wait_until bash -c "! xprop -id $main _NET_WM_STATE | grep -q MAXIMIZED" || fail "a double-click on the title bar did not restore the main window"
sleep 0.3
bounds=$(outer_bounds "$main")
[ "$bounds" = "192 114 696 480" ] || fail "the restored main window's outer frame is $bounds, not 192 114 696 480"
shot form1-restored

open_about
sleep 0.3
shot about

# One taskbar entry: the About window asks for none of its own, the main window has it.
[[ $(xprop -id "$about" _NET_WM_STATE) == *_NET_WM_STATE_SKIP_TASKBAR* ]] || fail "the About window has a taskbar entry of its own"
[[ $(xprop -id "$about" _NET_WM_STATE) == *_NET_WM_STATE_SKIP_PAGER* ]] || fail "the About window has a pager entry of its own"
[[ $(xprop -id "$main" _NET_WM_STATE) != *SKIP_TASKBAR* ]] || fail "the main window has no taskbar entry"

# No maximise: a fixed size through the size hints, no maximise action or Motif function,
# and a double-click on its title bar leaves it as it is.
hints=$(xprop -id "$about" WM_NORMAL_HINTS)
min=$(sed -n 's/.*minimum size: //p' <<<"$hints")
max=$(sed -n 's/.*maximum size: //p' <<<"$hints")
[ -n "$min" ] && [ "$min" = "$max" ] || fail "the About window's size is not fixed: $hints"
[[ $(xprop -id "$about" _NET_WM_ALLOWED_ACTIONS) != *MAXIMIZE* ]] || fail "the About window can be maximised"
IFS=', ' read -r mflags mfunctions mdecorations _ < <(xprop -id "$about" _MOTIF_WM_HINTS | sed 's/.*= //')
(( (mflags & 1) && !(mfunctions & 0x11) )) || fail "the About window's Motif functions allow maximising: $mfunctions"
(( (mflags & 2) && !(mdecorations & 0x41) )) || fail "the About window's Motif decorations show a maximise box: $mdecorations"
read -r ax ay aw ah < <(outer_bounds "$about")
xdotool mousemove $((ax + 100)) $((ay + 8)) click --repeat 2 --delay 80 1
sleep 0.5
[ "$(outer_bounds "$about")" = "$ax $ay $aw $ah" ] || fail "a double-click on the About window's title bar changed it to $(outer_bounds "$about")"

# Kept above the main window, also when the main window is activated.
activate "$main"
sleep 0.3
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //')
mainAt=$(tr ',' '\n' <<<"$stacking" | grep -n "$(printf '0x%x' "$main")$" | cut -d: -f1)
aboutAt=$(tr ',' '\n' <<<"$stacking" | grep -n "$(printf '0x%x' "$about")$" | cut -d: -f1)
[ -n "$mainAt" ] && [ -n "$aboutAt" ] && [ "$aboutAt" -gt "$mainAt" ] || fail "the About window is not above the main window: $stacking"

# Minimised with the main window and back with it.
xdotool windowminimize --sync "$main"
wait_until is_state "$about" Iconic || fail "the About window stayed when the main window was minimised"
activate "$main"
wait_until is_state "$main" Normal || fail "the main window did not come back"
wait_until is_state "$about" Normal || fail "the About window did not come back with the main window"

# Minimised on its own: the main window stays; "&Author" leaves it minimised, and so
# does a minimise and restore of the main window.
xdotool windowminimize --sync "$about"
wait_until is_state "$about" Iconic || fail "the About window cannot be minimised on its own"
sleep 0.3
is_state "$main" Normal || fail "minimising the About window minimised the main window"
activate "$main"
xdotool key --clearmodifiers alt+a
sleep 0.3
xdotool key a
sleep 0.7
is_state "$about" Iconic || fail "\"&Author\" restored the minimised About window"
xdotool windowminimize --sync "$main"
wait_until is_state "$main" Iconic || fail "the main window could not be minimised"
activate "$main"
wait_until is_state "$main" Normal || fail "the main window did not come back"
sleep 0.7
is_state "$about" Iconic || fail "the About window minimised on its own came back with the main window"
activate "$about"
wait_until is_state "$about" Normal || fail "the About window could not be restored"
shot about-restored
echo "PASS: windows under a window manager"
