# shellcheck shell=bash
# Sourced by tests/windows/installer.sh: the passes through the program's
# three pages with real input (xdotool), and the reading of their pictures.
# They need $menu and $height, the menu bar's and the client area's heights,
# which the window's facts give.

# The input, and the pictures of the client area, are placed by its top left
# on the screen.
shot() { # file x0 y0 [height], by default the whole client area's
    import -window root -crop "742x${4:-$height}+$2+$3" +repage "$1"
}
client_click() { # x y x0 y0
    xdotool mousemove --sync $(($3 + $1)) $(($4 + $2)) click 1
}
keys() { xdotool key --delay 40 "$@"; }
repeat() { # count key
    for _ in $(seq "$1"); do keys "$2"; done
}
count_colour() { # file colour geometry
    convert "$1" -crop "$3" +repage txt:- | grep -ci "$2" || true
}
random_fill_greyed() { # x0 y0
    shot "$work/probe.png" "$1" "$2"
    (($(count_colour "$work/probe.png" '#0000FF' "260x30+420+$((menu + 358))") == 0))
}

# The rates and the answer buttons, from the focus on the salary page's
# table: to the rate, back to the personal button, on to the answer button;
# then from the form to the tab row, Right to the tax page, Tab into it, and
# the same there.
rates_and_answers() {
    repeat 6 Tab
    xdotool type --delay 40 250
    repeat 5 shift+Tab
    keys space
    repeat 6 Tab
    keys space
    keys Tab Right Tab
    repeat 5 Tab
    xdotool type --delay 40 13
    repeat 4 shift+Tab
    keys space
    repeat 5 Tab
    keys space
    sleep 0.5
}

# The three pages, last first: the focus goes from the form to the tab row.
shoot_pages() { # prefix x0 y0 [height]
    shot "$1-ts_3.png" "$2" "$3" "${4:-$height}"
    keys Tab Left
    sleep 0.5
    shot "$1-ts_2.png" "$2" "$3" "${4:-$height}"
    keys Left
    sleep 0.5
    shot "$1-ts_1.png" "$2" "$3" "${4:-$height}"
}

quit() { # x0 y0: Файл > ВЫХОД
    client_click 15 $((menu / 2)) "$1" "$2"
    sleep 0.5
    client_click 30 $((menu + 12)) "$1" "$2"
}

# The drawn pass: the random fill clicked first thing, then the rest.
drawn_pass() { # prefix x0 y0
    client_click 550 $((menu + 373)) "$2" "$3"
    eventually random_fill_greyed "$2" "$3" || fail "$1: the random fill did not lock its page"
    # The days page is locked and the focus on the form: to the tab row,
    # Right to the salary page, Tab into its table.
    keys Tab Right Tab
    rates_and_answers
    shoot_pages "$1-drawn" "$2" "$3"
}

# The data table of a page is the only one with headers, found by their pale
# yellow (row 0 and column 0, so their box is the table's); its cells are
# 64 x 24 between lines of one pixel. Prints each data cell's inside.
day_cells() { # picture
    local box tx ty
    box=$(convert "$1" -fill black +opaque '#FFFF80' -fill white -opaque '#FFFF80' -trim \
        -format '%X %Y' info: | tr -d '+')
    read -r tx ty <<<"$box"
    for row in 1 2; do
        for col in $(seq 1 10); do
            echo "62x22+$((tx + col * 65 + 1))+$((ty + row * 25 + 1))"
        done
    done
}

# The typed pass: the days typed cell by cell, Ctrl+Tab to the salary page
# (its table takes the focus), then the rest as in the drawn pass. The
# pictures are of the client area below the menu bar, whose height differs
# between the systems.
typed_days=(21 22 20 19 23 0 15 22 18 12 20 17 25 22 7 29 9 11 22 20)
typed_pass() { # prefix x0 y0-below-the-menu
    keys Tab
    for i in "${!typed_days[@]}"; do
        xdotool type --delay 40 "${typed_days[$i]}"
        keys Right
        if [[ $i -eq 9 ]]; then keys Down Home; fi
    done
    keys ctrl+Tab
    rates_and_answers
    shoot_pages "$1" "$2" "$3" 491
}

# What a page shows: its table's numbers, and on the tax page which cells of
# the lowest payers' table are filled (their face has no digits to read by).
page_numbers() { # picture page
    if [[ $2 == ts_3 ]]; then
        python3 "$here/page_numbers.py" "$1" --filled 323,398,40,24,10,2
    else
        python3 "$here/page_numbers.py" "$1"
    fi
}

