"""A screen reader's pass through the window, over AT-SPI alone.

Finds the running program on the accessibility bus, does the whole exercise
through the interfaces a screen reader or a voice-control program uses (the
action, editable-text, text and table interfaces), reads every number from
the tables and checks it against the payroll rules; then tries every way to
act on a locked page, a disabled button and a read-only answer field, and
checks that nothing changed. Exits 0 when all holds, 1 with the failures.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = sys.argv[1] if len(sys.argv) > 1 else "Pr_tulvo"
ENGLISH_TOOLKIT_NAMES = {
    "Scroll Left", "Scroll Right", "Undo", "Redo", "Cut", "Copy", "Paste",
    "Delete", "Select All", "OK", "Cancel",
}
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


heard = []


def hear(event):
    try:
        heard.append((event.type, event.detail1, event.source.getRole(), event.source.name))
    except Exception:  # the source went away meanwhile
        pass


def listen(seconds=0.5):
    """Lets the events the program sent arrive, and returns all heard since
    the last call (some arrive while a call to the program waits)."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)
    events = list(heard)
    heard.clear()
    return events


def find_application(seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP_NAME:
                return app
        time.sleep(0.2)
    raise SystemExit(f"FAIL: {APP_NAME} did not reach the accessibility bus in {seconds} s")


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name):
    found = [n for n in walk(root) if n.getRole() == role and n.name == name]
    if len(found) != 1:
        raise SystemExit(f"FAIL: {len(found)} controls with role {role} named {name!r}")
    return found[0]


def page(app, name):
    return find(app, pyatspi.ROLE_FILLER, name)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(button):
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            return action.doAction(i)
    return action.doAction(0)


def set_text(field, value):
    try:
        return field.queryEditableText().setTextContents(value)
    except Exception:  # refused by the interface itself
        return False


def enabled(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_ENABLED) or states.contains(pyatspi.STATE_SENSITIVE)


def table_cells(table_node):
    table = table_node.queryTable()
    return [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
            for r in range(table.nRows)]


def data_numbers(cells):
    return {(e, d): int(cells[d][e]) for d in (1, 2) for e in range(1, 11)}


def round_half_even(numerator, denominator):
    q, r = divmod(numerator, denominator)
    if 2 * r > denominator or (2 * r == denominator and q % 2 == 1):
        q += 1
    return q


def main():
    app = find_application()
    for kind in ("object:state-changed:showing", "object:property-change:accessible-name"):
        pyatspi.Registry.registerEventListener(hear, kind)
    days_page, salary_page, tax_page = (page(app, n) for n in ("Рабочие дни", "Зарплата", "Налоги"))
    stg_dni = find(days_page, pyatspi.ROLE_TABLE, "Количество отработанных дней за месяц:")
    bbt_dnirand = find(days_page, pyatspi.ROLE_PUSH_BUTTON, "Заполнение случайным образом")
    stg_zarplata = find(salary_page, pyatspi.ROLE_TABLE, "Зарплата,которую получил каждый работник:")
    edt_zarpl = find(salary_page, pyatspi.ROLE_TEXT, "Введите оплату труда в у.е.:")
    bbt_zar = find(salary_page, pyatspi.ROLE_PUSH_BUTTON, "считаем персональную зарплату")
    bbt_zarplata = find(salary_page, pyatspi.ROLE_PUSH_BUTTON, "Ответить на задания справа")
    answers = {name: find(salary_page, pyatspi.ROLE_TEXT, name) for name in (
        "Наибольшая зарплата в первом отделе:", "Наибольшая зарплата во втором отделе:",
        "Средняя зарплата в первом отделе:", "Средняя зарплата во втором отделе:")}
    stg_nalog = find(tax_page, pyatspi.ROLE_TABLE,
                     "Налоги, которые должны заплатить каждый работник по отдельности:")
    edt_nalog = find(tax_page, pyatspi.ROLE_TEXT, "Налоговая ставка;")
    bbt_nal = find(tax_page, pyatspi.ROLE_PUSH_BUTTON, "считаем персональный налог")
    bbt_ost = find(tax_page, pyatspi.ROLE_PUSH_BUTTON, "Ответить на задания справа")
    lowest = [find(tax_page, pyatspi.ROLE_TEXT, name) for name in (
        "Наименьший налог в первом отделе:", "Наименьший налог во втором отделе:")]
    stg_number = find(tax_page, pyatspi.ROLE_TABLE, "Номера сотрудников, получивших наименьший налог")

    # The tables as a screen reader first meets them.
    for table, rows, cols in ((stg_dni, 3, 11), (stg_zarplata, 3, 11), (stg_nalog, 3, 11),
                              (stg_number, 2, 10)):
        t = table.queryTable()
        check((t.nRows, t.nColumns) == (rows, cols), f"{table.name}: {t.nRows} x {t.nColumns}")
    headers = table_cells(stg_dni)
    check(headers[0][1:] == [str(e) for e in range(1, 11)], f"column headers {headers[0]}")
    check([headers[1][0], headers[2][0]] == ["Отдел №1", "Отдел №2"], "row headers")

    # Days, drawn at random.
    press(bbt_dnirand)
    days = data_numbers(table_cells(stg_dni))
    check(all(0 <= v <= 29 for v in days.values()), f"days out of 0..29: {days}")
    check(not enabled(bbt_dnirand), "the random fill still enabled after it ran")

    # Salaries, on the salary page brought into view by its tab.
    tabs = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_PAGE_TAB_LIST][0]
    press(find(tabs, pyatspi.ROLE_PAGE_TAB, "Зарплата"))
    listen()
    check(set_text(edt_zarpl, "abc"), "a text could not be typed as the daily rate")
    press(bbt_zar)
    alerts = [e for e in listen() if e[0].startswith("object:state-changed:showing") and e[1] == 1]
    refusal = "Уж такую зарплату нашим сотрудникам точно не заплатят!..."
    check(any(role == pyatspi.ROLE_ALERT and name == refusal for _, _, role, name in alerts),
          f"the refused rate was not announced as an alert: {alerts}")
    rate = 7
    check(set_text(edt_zarpl, str(rate)), "the daily rate could not be typed")
    press(bbt_zar)
    written = {name for kind, _, role, name in listen()
               if kind.startswith("object:property-change:accessible-name")
               and role == pyatspi.ROLE_TABLE_CELL}
    salaries = data_numbers(table_cells(stg_zarplata))
    check({str(v) for v in salaries.values()} <= written,
          f"salaries written without a change a screen reader hears: {sorted(written)}")
    check(salaries == {k: v * rate for k, v in days.items()}, "salaries are not days x rate")
    # An answer field is read-only on an open page too.
    for answer in answers.values():
        set_text(answer, "999")
        check(text_of(answer) == "", f"{answer.name} took a text on an open page")
    press(bbt_zarplata)
    for d, (highest, average) in enumerate(((
            "Наибольшая зарплата в первом отделе:", "Средняя зарплата в первом отделе:"), (
            "Наибольшая зарплата во втором отделе:", "Средняя зарплата во втором отделе:")), 1):
        row = [salaries[(e, d)] for e in range(1, 11)]
        check(text_of(answers[highest]) == str(max(row)), f"highest salary of department {d}")
        check(text_of(answers[average]) == str(round_half_even(sum(row), 10)),
              f"average salary of department {d}")

    # Taxes.
    press(find(tabs, pyatspi.ROLE_PAGE_TAB, "Налоги"))
    listen()
    tax_rate = 13
    check(set_text(edt_nalog, str(tax_rate)), "the tax rate could not be typed")
    press(bbt_nal)
    taxes = data_numbers(table_cells(stg_nalog))
    check(taxes == {k: round_half_even(v * tax_rate, 100) for k, v in salaries.items()},
          "taxes are not salary x rate / 100, rounded half to even")
    press(bbt_ost)
    numbers = table_cells(stg_number)
    for d in (1, 2):
        row = {e: taxes[(e, d)] for e in range(1, 11)}
        least = min(row.values())
        check(text_of(lowest[d - 1]) == str(least), f"lowest tax of department {d}")
        payers = [str(e) for e in range(1, 11) if row[e] == least]
        check(numbers[d - 1] == payers + [""] * (10 - len(payers)),
              f"employees paying the lowest tax in department {d}: {numbers[d - 1]}")

    # Nothing locked, disabled or read-only gives way.
    before = {t.name: table_cells(t) for t in (stg_dni, stg_zarplata, stg_nalog, stg_number)}
    fields_before = {n.name: text_of(n) for n in (edt_zarpl, edt_nalog, *answers.values(), *lowest)}
    for control in (edt_zarpl, bbt_zar, bbt_zarplata, edt_nalog, bbt_nal, bbt_ost, bbt_dnirand):
        check(not enabled(control), f"{control.name} reported enabled on a locked page")
    set_text(edt_zarpl, "20")
    set_text(edt_nalog, "50")
    for answer in (*answers.values(), *lowest):
        set_text(answer, "999")
    for button in (bbt_zar, bbt_zarplata, bbt_nal, bbt_ost, bbt_dnirand):
        press(button)
    after = {t.name: table_cells(t) for t in (stg_dni, stg_zarplata, stg_nalog, stg_number)}
    fields_after = {n.name: text_of(n) for n in (edt_zarpl, edt_nalog, *answers.values(), *lowest)}
    check(after == before, "a table changed through a locked page")
    check(fields_after == fields_before, f"a field changed: {fields_before} -> {fields_after}")

    english = sorted({n.name for n in walk(app) if n.name in ENGLISH_TOOLKIT_NAMES})
    check(not english, f"toolkit names in English: {english}")

    print(f"{'FAILED' if failures else 'passed'}: {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
