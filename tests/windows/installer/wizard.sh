# Sourced by tests/windows/installer.sh: the wizard as a user clicks through
# it. Under Wine every user is an administrator, so it asks which way to
# install; "only for me" installs into the user's own folder and hive, and
# the last page's "Запустить Мерволан", left ticked, starts the program.

wizard_pass() {
    local wizard wizard_pid path
    # Wine traces each process the installer starts, with its command line.
    WINEDEBUG=trace+process wine "$installer" 2>"$work/wizard.log" &
    wizard_pid=$!
    wizard=$(timeout 30 xdotool search --sync --onlyvisible --name '^Установка Мерволан$' | head -n 1)
    [[ -n $wizard ]] || fail "no wizard titled Установка Мерволан"
    eval "$(xdotool getwindowgeometry --shell "$wizard")"
    sleep 1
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
    # An installer with an administrator's rights asks the shell to start the
    # program, which Wine's shell does not do; the command is in the trace.
    path="${folder_win[current]//\\/\\\\}\\\\Pr_Tulvo.exe"
    grep -a 'CreateProcessInternalW' "$work/wizard.log" | grep -aF "$path" >"$work/started.txt" ||
        fail "the last page started nothing of $path"
    echo "wizard: only for me chosen on its page, installed as the silent /CurrentUser does;" \
        "Запустить Мерволан: $(grep -aoP 'cmdline \K.*' "$work/started.txt" | head -n 1)"
    uninstall_quietly current
    within_a_minute all_gone || fail "left behind: $(traces)"
}
