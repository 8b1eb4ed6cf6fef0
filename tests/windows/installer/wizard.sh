# shellcheck shell=bash
# Sourced by tests/windows/installer.sh: the wizard as a user clicks through
# it. Under Wine every user is an administrator, so it asks which way to
# install; "only for me" installs into the user's own folder and hive, and
# the last page's "Запустить Мерволан", left ticked, starts the program
# through the shell, as the installer runs with an administrator's rights.

wizard_pass() {
    local wizard wizard_pid path
    # Wine traces each process the installer starts, with its command line.
    WINEDEBUG=trace+process wine "$installer" 2>"$work/wizard.log" &
    wizard_pid=$!
    wizard=$(timeout 30 xdotool search --sync --onlyvisible --name '^Установка Мерволан$' | head -n 1)
    [[ -n $wizard ]] || fail "no wizard titled Установка Мерволан"
    eval "$(xdotool getwindowgeometry --shell "$wizard")"
    sleep 1
    # The keys go to the wizard, whatever window had the focus before.
    xdotool windowfocus --sync "$wizard" || true
    keys Return
    sleep 1.5
    # The way of installing: the second choice, "Установить только для
    # текущего пользователя"; then the folder and the Start-menu folder as
    # offered.
    xdotool mousemove --sync $((X + 59)) $((Y + 194)) click 1
    sleep 0.5
    keys Return
    sleep 1.5
    keys Return
    sleep 1.5
    keys Return
    installed() { wine reg query "HKCU\\$uninstall_key" /v EstimatedSize >/dev/null 2>&1; }
    within_a_minute installed || fail "the wizard installed nothing for the user: $(traces)"
    sleep 2
    # The last page: "Готово", with "Запустить Мерволан" ticked.
    keys Return
    wizard_ended() { ! kill -0 "$wizard_pid" 2>/dev/null; }
    eventually wizard_ended || fail "the wizard did not end"
    wait "$wizard_pid" || fail "the wizard failed"

    check_files current
    check_entry current
    [[ -z $(mode_traces all) ]] || fail "only for me, but for all users too: $(mode_traces all)"
    # The program's window, and the command that started it, from the trace:
    # the shell's, with the installed program.
    path="${folder_win[current]//\\/\\\\}\\\\Pr_Tulvo.exe"
    grep -a 'CreateProcessInternalW' "$work/wizard.log" | grep -aF "$path" >"$work/started.txt" ||
        fail "the last page started nothing of $path"
    within_a_minute windows_shown 1 || fail "Запустить Мерволан: no window"
    echo "wizard: only for me chosen on its page, installed as the silent /CurrentUser does;" \
        "Запустить Мерволан showed the window, started by" \
        "$(grep -aoP 'cmdline \K.*' "$work/started.txt" | head -n 1)"
    IFS=$'\t' read -r _ origin size _ _ <<<"$(program_windows)"
    height=${size#*x}
    menu=$((height - 491))
    program_running || fail "Windows lists no Pr_Tulvo.exe among its processes"
    quit "${origin%,*}" "${origin#*,}"
    # Its file can be removed only once its process has ended.
    within_a_minute program_not_running || fail "ВЫХОД left the program running"
    uninstall_quietly current
    within_a_minute all_gone || fail "left behind: $(traces)"
}
