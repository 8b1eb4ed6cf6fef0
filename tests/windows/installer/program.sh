# shellcheck shell=bash
# Sourced by tests/windows/installer.sh: the installed program as a user
# meets it, from its Start-menu entry to ВЫХОД, with the passes of
# passes.sh, and the same typed pass on the Linux build to compare with.

whole_pass() { # Start-menu entry, program's folder
    local link=$1 dir=$2

    # --- the program as a user starts it: from its Start-menu entry. The
    # shell opens a shortcut without handing back the process, so this start
    # shows the window and ends by ВЫХОД; the exit code is read from a start
    # of the installed program itself, below.
    wine start /unix "$link"
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Мерволан$' | head -n 1)
    [[ -n $window ]] || fail "no window titled Мерволан appeared from the Start-menu entry"
    sleep 1

    # What Windows says of the window: title, client origin and size, frame.
    facts_line=$(program_windows)
    [[ -n $facts_line ]] || fail "Windows lists no window titled Мерволан: $(wine "$facts")"
    IFS=$'\t' read -r _ origin size flags _ <<<"$facts_line"
    ox=${origin%,*} oy=${origin#*,} width=${size%x*} height=${size#*x}
    menu=$((height - 491))
    [[ $width -eq 742 ]] || fail "client width $width"
    ((menu >= 15 && menu <= 40)) || fail "client height $height: no room for the menu above 491"
    [[ $flags == caption,sysmenu,minimize ]] || fail "frame: $flags, not caption,sysmenu,minimize"
    echo "window: client area 742 x $height (menu $menu), titled Мерволан, frame $flags"

    xdotool windowfocus --sync "$window" || true
    typed_pass "$work/windows-typed" "$ox" "$((oy + menu))"

    # Closed from the keyboard: Alt to the menu bar, Return opens "Файл", Return
    # chooses "ВЫХОД".
    window_gone() { ! xdotool search --onlyvisible --name '^Мерволан$' >/dev/null; }
    xdotool windowfocus --sync "$window" || true
    keys alt
    sleep 0.5
    keys Return
    sleep 0.5
    keys Return
    eventually window_gone || fail "Alt, Return, Return (ВЫХОД) left the window open"
    echo "ВЫХОД from the keyboard closed it"

    # The same keys on the Linux build, on the same display.
    "$linux_program" &
    linux_pid=$!
    linux_window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$linux_pid" | head -n 1)
    [[ -n $linux_window ]] || fail "no window from the Linux build"
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$linux_window")"
    linux_menu=$((HEIGHT - 491))
    xdotool windowfocus --sync "$linux_window" || true
    typed_pass "$work/linux-typed" "$X" "$((Y + linux_menu))"
    kill "$linux_pid"
    wait "$linux_pid" 2>/dev/null || true

    echo "typed days: ${typed_days[*]}"
    for page in ts_1 ts_2 ts_3; do
        page_numbers "$work/windows-typed-$page.png" "$page" >"$work/windows-$page.txt"
        page_numbers "$work/linux-typed-$page.png" "$page" >"$work/linux-$page.txt"
        echo "$page on Windows:"
        sed 's/^/  /' "$work/windows-$page.txt"
        cmp -s "$work/windows-$page.txt" "$work/linux-$page.txt" ||
            fail "$page differs from the Linux build's: $(diff "$work/linux-$page.txt" "$work/windows-$page.txt")"
    done
    # The reading is checked where the answer is known: the days as typed.
    [[ $(tr '\n' ' ' <"$work/windows-ts_1.txt") == "${typed_days[*]} " ]] ||
        fail "the days read from the picture are not the days typed"
    echo "typed pass: the days, salaries and taxes, and the lowest payers' cells, as on the Linux build"

    # --- the installed program: a drawn pass, ВЫХОД and its exit code
    start_program "$dir/Pr_Tulvo.exe"
    drawn_pass "$work/user" "$ox" "$oy"
    # Every data cell of the three tables written: the days, the salaries, the
    # taxes (a cell of 62 x 22 white pixels is empty).
    for page in ts_1 ts_2 ts_3; do
        mapfile -t cells < <(day_cells "$work/user-drawn-$page.png")
        [[ ${#cells[@]} -eq 20 ]] || fail "drawn pass: no table found on $page"
        for cell in "${cells[@]}"; do
            [[ $(count_colour "$work/user-drawn-$page.png" '#FFFFFF' "$cell") -lt 1364 ]] ||
                fail "drawn pass: an empty cell at $cell on $page"
        done
        [[ $(count_colour "$work/user-drawn-$page.png" '#FF0000' "742x$height+0+0") -eq 0 ]] ||
            fail "drawn pass: a red label on $page"
    done
    echo "drawn pass: twenty days drawn, every salary and tax written, no error label"

    exit_by_menu
}

# Starts the program from its file and waits for its window; ox and oy are
# then its client area's top left, height its height and menu the menu bar's.
start_program() { # program
    wine "$1" &
    program_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Мерволан$' | head -n 1)
    [[ -n $window ]] || fail "no window from $1"
    sleep 1
    IFS=$'\t' read -r _ origin size _ _ <<<"$(program_windows)"
    ox=${origin%,*} oy=${origin#*,} height=${size#*x}
    menu=$((height - 491))
    xdotool windowfocus --sync "$window" || true
}

# "Файл" > "ВЫХОД" ends the program started so, with exit code 0.
exit_by_menu() {
    local code=0
    quit "$ox" "$oy"
    program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
    eventually program_ended || fail "still running after ВЫХОД"
    wait "$program_pid" || code=$?
    program_pid=
    [[ $code -eq 0 ]] || fail "exit code $code"
    echo "ВЫХОД ended the program with exit code 0"
}
