#!/usr/bin/env bash
# The installer as a Windows user meets it, under Wine on a private Xvfb, in a
# private prefix:
#   - a silent install (/S) puts the program, Qt's DLLs, the platform plugin,
#     the MinGW runtime, the translation, the stand-in faces and qt.conf into
#     Program Files, a Start-menu entry "Мерволан" and an entry in the
#     system's list of programs, and nothing of the Linux desktop;
#   - the program, started from that Start-menu entry, shows its window:
#     titled "Мерволан", its client area 742 wide and 491 below the menu bar,
#     a fixed frame without a maximise button, as Windows itself reports it;
#   - a whole pass with real input (xdotool): the random fill clicked, a rate,
#     both salary buttons, a tax rate, both tax buttons; the days drawn, every
#     page answered; "ВЫХОД" ends it with exit code 0;
#   - the same pass with the days typed, on the installed program and on the
#     Linux build, key for key: the days, salaries and taxes read from the
#     pictures of their pages are the same on both, and the employees with
#     the lowest tax fill the same cells;
#   - a silent uninstall leaves no file, Start-menu entry or registry key of it.
# Usage: installer.sh tulvo-VERSION-win64.exe path/to/tulvo_window_facts.exe \
#            path/to/the/Linux/Pr_Tulvo
set -euo pipefail
installer=$(realpath "$1")
facts=$(realpath "$2")
linux_program=$(realpath "$3")
here=$(dirname "$(realpath "$0")")
export LC_ALL=C.UTF-8
# shellcheck source=scripts/wine-session.sh
source "$(dirname "$0")/../../scripts/wine-session.sh"

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tulvo'
c=$WINEPREFIX/drive_c
folder=$c/Program\ Files/Tulvo
menu_folder=$c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Мерволан

# Everything in the prefix that is the program's: files and folders named
# after it, the keys the installer writes.
traces() {
    (cd "$c" && find . -iname '*tulvo*' -o -name '*Мерволан*') || true
    for key in "$uninstall_key" 'HKLM\Software\Tulvo'; do
        if wine reg query "$key" >/dev/null 2>&1; then echo "$key"; fi
    done
}

# Waits up to ten seconds for a test to hold.
eventually() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# --- install
before=$(traces)
[[ -z $before ]] || fail "the fresh prefix already holds: $before"
start=$SECONDS
wine "$installer" /S || fail "the silent install failed"
echo "silent install in $((SECONDS - start)) s"
for file in Pr_Tulvo.exe Uninstall.exe qt.conf Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    platforms/qwindows.dll translations/qtbase_ru.qm libstdc++-6.dll libgcc_s_seh-1.dll \
    libwinpthread-1.dll fonts/DejaVuSans.ttf fonts/DejaVuSansCondensed-Oblique.ttf; do
    [[ -f $folder/$file ]] || fail "not installed: $file"
done
linux_only=$(cd "$folder" && find . -name '*.desktop' -o -name '*.metainfo.xml' -o -name '*.1.gz' \
    -o -name '*.svg' -o -name share)
[[ -z $linux_only ]] || fail "Linux desktop files installed: $linux_only"
link=$menu_folder/Мерволан.lnk
[[ -f $link ]] || fail "no Start-menu entry: $(ls "$menu_folder" 2>&1)"
wine reg export "$uninstall_key" "$work/uninstall.reg" /y >/dev/null ||
    fail "no entry in the list of programs"
iconv -f UTF-16LE -t UTF-8 "$work/uninstall.reg" >"$work/uninstall.txt"
grep -q '"DisplayName"="Мерволан"' "$work/uninstall.txt" ||
    fail "the list of programs names it otherwise: $(grep DisplayName "$work/uninstall.txt")"
grep -q '"UninstallString"=.*Uninstall.exe' "$work/uninstall.txt" || fail "no uninstall command"
echo "installed: $(cd "$folder" && find . -type f | wc -l) files, $(du -sh "$folder" | cut -f1)," \
    "the Start-menu entry Мерволан, the list of programs' entry"

# --- the program as a user starts it: from its Start-menu entry. The shell
# opens a shortcut without handing back the process, so this start shows the
# window and ends by ВЫХОД; the exit code is read from a start of the
# installed program itself, below.
wine start /unix "$link"
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Мерволан$' | head -n 1)
[[ -n $window ]] || fail "no window titled Мерволан appeared from the Start-menu entry"
sleep 1

# What Windows says of the window: title, client origin and size, frame.
facts_line=$(wine "$facts" | tr -d '\r' | grep -P '^Мерволан\t') ||
    fail "Windows lists no window titled Мерволан: $(wine "$facts")"
IFS=$'\t' read -r _ origin size flags <<<"$facts_line"
ox=${origin%,*} oy=${origin#*,} width=${size%x*} height=${size#*x}
menu=$((height - 491))
[[ $width -eq 742 ]] || fail "client width $width"
((menu >= 15 && menu <= 40)) || fail "client height $height: no room for the menu above 491"
[[ $flags == caption,sysmenu,minimize ]] || fail "frame: $flags, not caption,sysmenu,minimize"
echo "window: client area 742 x $height (menu $menu), titled Мерволан, frame $flags"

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
wine "$folder/Pr_Tulvo.exe" &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Мерволан$' | head -n 1)
[[ -n $window ]] || fail "no window from the installed program"
sleep 1
IFS=$'\t' read -r _ origin _ _ <<<"$(wine "$facts" | tr -d '\r' | grep -P '^Мерволан\t')"
ox=${origin%,*} oy=${origin#*,}
xdotool windowfocus --sync "$window" || true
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

quit "$ox" "$oy"
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
eventually program_ended || fail "still running after ВЫХОД"
code=0
wait "$program_pid" || code=$?
program_pid=
[[ $code -eq 0 ]] || fail "exit code $code"
echo "ВЫХОД ended the program with exit code 0"

# --- silent uninstall; the uninstaller copies itself away and returns at once
wine "$folder/Uninstall.exe" /S || fail "the silent uninstall failed"
gone() { [[ -z $(traces) ]]; }
eventually gone || fail "left behind: $(traces)"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the list of programs still holds it"
fi
echo "silent uninstall: nothing of it remains in the prefix"
