# Shared steps of the end-to-end tests, sourced by each one. A test calls e2e_begin, builds
# its folder, starts the program with e2e_start_program and then drives it only through
# X input at the main window's layout positions; it checks the files from outside.
# A failure keeps a screenshot of the whole screen in the shots folder, named after the test.
# The X session is x_session.sh's.

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# e2e_begin PROGRAM SHOTS NAME
e2e_begin() {
    program=$(realpath "$1")
    shots=$(realpath -m "$2")
    test_name=$3
    mkdir -p "$shots"
    rm -f "$shots/$test_name-failed.png"
    folder="$work/folder"
    mkdir "$folder"
    trap 'fail "a step failed at line $LINENO"' ERR
}

fail() {
    trap - ERR
    echo "FAIL: $test_name: $*" >&2
    import -window root "$shots/$test_name-failed.png" 2>/dev/null \
        && echo "the screen at the failure: $shots/$test_name-failed.png" >&2
    if [ -s "$work/program.log" ]; then sed 's/^/program: /' "$work/program.log" >&2; fi
    exit 1
}

# Starts the program in the folder and finds its window and the screen position of the
# window's client area (x0, y0): "Refresh list" is the only maroon text in it, and its
# left edge and the top of its tallest letters lie at 232, 50 in the client area.
e2e_start_program() {
    start_program "$program" "$folder"
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1) \
        || fail "no window named Form1"
    local box=
    for _ in $(seq 50); do
        sleep 0.1
        import -window root "$work/start.png"
        box=$(convert "$work/start.png" -crop 800x400+0+0 txt:- \
            | awk -F'[,: ]+' '/#800000/ { if (n++ == 0 || $1 < x) x = $1; if (n == 1 || $2 < y) y = $2 } END { if (n) print x, y }')
        [ -n "$box" ] && break
    done
    [ -n "$box" ] || fail "no maroon \"Refresh list\" label on the screen"
    read -r x0 y0 <<<"$box"
    x0=$((x0 - 232))
    y0=$((y0 - 50))
}

# click X Y [BUTTON]: a click at a point of the main window's client area.
click() {
    xdotool mousemove --sync "$((x0 + $1))" "$((y0 + $2))" click "${3:-1}"
    sleep 0.3
}

# The list ListBox1 lies at 8, 56 (177 x 353) with rows 13 pixels high inside its 2-pixel
# edge; the attribute boxes lie in GroupBox1 at 216, 136.
list_row_y() { echo $((56 + 2 + 13 * $1 + 6)); }
click_row() { click 60 "$(list_row_y "$1")" "${2:-1}"; }
click_group_box_child() { click "$((216 + $1 + 8))" "$((136 + $2 + 8))"; }
click_hidden() { click_group_box_child 16 56; }
click_super_hidden() { click_group_box_child 183 60; }
click_select_all() { click 24 24; }
click_refresh() { click 250 54; }

# The number of list rows that show an item: a row with no item is plain window colour.
# The list's inside is cut into its first 26 rows, 13 pixels each.
listed_rows() {
    import -window root "$work/rows.png"
    convert "$work/rows.png" -crop "165x338+$((x0 + 12))+$((y0 + 58))" +repage -crop 165x13 \
        -colorspace Gray -format '%[fx:mean]\n' info: \
        | awk '{ if ($1 < 0.999) rows = NR } END { print rows + 0 }'
}

rows_are() { [ "$(listed_rows)" = "$1" ]; }

# The row at which the list shows a name: the folder's entries in the order the folder
# reports them, as the program lists them (no dot names and no folders in these tests).
row_of() {
    local row=0 entry
    while IFS= read -r entry; do
        case "$entry" in . | ..) continue ;; esac
        [ "$entry" = "$1" ] && { echo "$row"; return 0; }
        row=$((row + 1))
    done < <(ls -f "$folder")
    fail "no entry named $1"
}

# The attribute word stored for a file in user.DOSATTRIB, in decimal; "none" without one.
stored_word() {
    local value
    value=$(getfattr --absolute-names --only-values -n user.DOSATTRIB "$folder/$1" 2>/dev/null) || { echo none; return 0; }
    echo $((value))
}

word_is() { [ "$(stored_word "$1")" = "$2" ]; }

# expect_word NAME WORD: the file's stored word becomes WORD within about five seconds.
expect_word() {
    wait_until word_is "$1" "$2" || fail "the word of $1 is $(stored_word "$1"), not $2"
}

mode_of() { stat -c %a "$folder/$1"; }

visible_window() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
