"""Input in flight while a page locks, and pages turned by the wheel, on the
real program under X as a desktop drives it.

The input is real X input (xdotool): the middle button pasting the PRIMARY
selection (set with xclip), a drag from another program's window
(DragSource), the keys and the wheel. The sheet is read back over AT-SPI
after each row: every table, every field and which error labels show.

Rows (channel x moment x control):
  middle button pressed, page locked by the keyboard, button released:
      edt_zarpl, edt_nalog, the days editor after a start over
  left button held on a button, page locked by the keyboard, the pointer
      moved over the button and the button released: bbt_zar, bbt_nal
  drag from another program held over the field, page locked by the
      keyboard, dropped in place or after one more move: edt_zarpl, edt_nalog
  the wheel over the tab row onto each locked page, then Space and Enter:
      ts_1, ts_2, ts_3

Then what reports itself focused over AT-SPI, with the focus on the tab
row, a field and a button: one object each time.

Usage: in_flight.py <application name> <DragSource> [focus|middle|button|drag|wheel ...]
(every group when none is named). Exits 0 when every row
holds, 1 with the failing rows named.
"""

import select
import subprocess
import sys
import time

import pyatspi

from atspi_pass import find, find_application, press, table_cells, text_of, walk

DRAG_SOURCE = sys.argv[2]
failed = []


def xdo(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def until(test, seconds=5.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if test():
            return True
        time.sleep(0.05)
    return test()


def has(node, state):
    return node.getState().contains(state)


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


class Window:
    """The controls of the running program, found once by their names."""

    def __init__(self, app):
        self.app = app
        self.tabs = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_PAGE_TAB_LIST][0]
        self.pages = {name: find(app, pyatspi.ROLE_FILLER, name)
                      for name in ("Рабочие дни", "Зарплата", "Налоги")}
        days, salary, tax = self.pages.values()
        self.stg_dni = find(days, pyatspi.ROLE_TABLE, "Количество отработанных дней за месяц:")
        self.bbt_dnirand = find(days, pyatspi.ROLE_PUSH_BUTTON, "Заполнение случайным образом")
        self.edt_zarpl = find(salary, pyatspi.ROLE_TEXT, "Введите оплату труда в у.е.:")
        self.bbt_zar = find(salary, pyatspi.ROLE_PUSH_BUTTON, "считаем персональную зарплату")
        self.bbt_zarplata = find(salary, pyatspi.ROLE_PUSH_BUTTON, "Ответить на задания справа")
        self.edt_nalog = find(tax, pyatspi.ROLE_TEXT, "Налоговая ставка;")
        self.bbt_nal = find(tax, pyatspi.ROLE_PUSH_BUTTON, "считаем персональный налог")
        self.bbt_ost = find(tax, pyatspi.ROLE_PUSH_BUTTON, "Ответить на задания справа")
        self.start_over = find(app, pyatspi.ROLE_MENU_ITEM, "Все с начала")

    def sheet(self):
        """Every table's cells, every field's text (the days editor aside:
        it shows a cell) and the error labels that show."""
        state = {}

        def keep(name, value):
            # Two labels read "ОШИБКА!": each keeps its own entry.
            key = name
            while key in state:
                key += "'"
            state[key] = value

        for node in walk(self.app):
            role = node.getRole()
            if role == pyatspi.ROLE_TABLE:
                keep(node.name, table_cells(node))
            elif role == pyatspi.ROLE_TEXT and node.parent.getRole() != pyatspi.ROLE_TABLE:
                keep(node.name, text_of(node))
            elif role == pyatspi.ROLE_ALERT:
                keep(node.name, has(node, pyatspi.STATE_SHOWING))
        return state

    def show(self, page):
        """The page into view by a click on its tab; once it shows, every X
        event sent before the click has been handled."""
        tab = find(self.tabs, pyatspi.ROLE_PAGE_TAB, page)
        xdo("mousemove", *centre(tab), "click", 1)
        return until(lambda: has(self.pages[page], pyatspi.STATE_SHOWING))

    def fence(self, page):
        """Away from the page and back: every X event sent before has been
        handled, and the page's labels can be read (a label on a page out
        of view reports itself not showing)."""
        away = "Рабочие дни" if page != "Рабочие дни" else "Зарплата"
        return self.show(away) and self.show(page)

    def editor(self):
        found = [n for n in walk(self.stg_dni) if n.getRole() == pyatspi.ROLE_TEXT]
        return found[0] if found else None

    def cell(self, col, row):
        return self.stg_dni.queryTable().getAccessibleAt(row, col)

    def key_to(self, control, key="Tab"):
        """Steps the focus with the key until the control has it."""
        for _ in range(12):
            if has(control, pyatspi.STATE_FOCUSED):
                return True
            xdo("key", key)
            until(lambda: has(control, pyatspi.STATE_FOCUSED), 0.5)
        return has(control, pyatspi.STATE_FOCUSED)

    def locked(self, button):
        # A control of a locked page reports itself unavailable.
        return until(lambda: not has(button, pyatspi.STATE_SENSITIVE)
                     and not has(button, pyatspi.STATE_ENABLED))

    def focused_on(self, page):
        return [n.name for n in walk(self.pages[page]) if has(n, pyatspi.STATE_FOCUSED)]

    def begin(self):
        press(self.start_over)
        return until(lambda: has(self.bbt_dnirand, pyatspi.STATE_ENABLED)
                     and has(self.bbt_zar, pyatspi.STATE_ENABLED))


def row(name, before, after, extra=None):
    changed = {k: (before.get(k), after.get(k)) for k in set(before) | set(after)
               if before.get(k) != after.get(k)}
    if changed or extra:
        failed.append(name)
        print(f"FAIL {name}: {extra or ''} {changed if changed else ''}")
    else:
        print(f"ok   {name}")


def middle_button_rows(w):
    for name, page, field, answer in (
            ("middle button, edt_zarpl", "Зарплата", lambda: w.edt_zarpl, w.bbt_zarplata),
            ("middle button, edt_nalog", "Налоги", lambda: w.edt_nalog, w.bbt_ost),
            ("middle button, the days editor", "Рабочие дни", w.editor, w.bbt_dnirand)):
        if not (w.begin() and w.show(page)):
            row(name, {}, {}, "could not start over")
            continue
        subprocess.run(["xclip", "-selection", "primary"], input=b"777", check=True)
        xdo("mousemove", *centre(field()), "mousedown", 2)
        if not (w.key_to(answer) and (xdo("key", "space") or w.locked(answer))):
            xdo("mouseup", 2)
            row(name, {}, {}, "the page did not lock")
            continue
        before = w.sheet()
        xdo("mouseup", 2)
        w.fence(page)
        row(name, before, w.sheet())


def button_rows(w):
    for name, page, field, rate, button, answer in (
            ("mouse held on bbt_zar, moved, let go", "Зарплата", w.edt_zarpl, "999999",
             w.bbt_zar, w.bbt_zarplata),
            ("mouse held on bbt_nal, moved, let go", "Налоги", w.edt_nalog, "9999", w.bbt_nal,
             w.bbt_ost)):
        if not (w.begin() and w.show(page)):
            row(name, {}, {}, "could not start over")
            continue
        # A rate too high: a press that got through would show a red label.
        xdo("mousemove", *centre(field), "click", 1, "type", rate)
        until(lambda: text_of(field) == rate)
        x, y = centre(button)
        xdo("mousemove", x, y, "mousedown", 1)
        if not (w.key_to(answer) and (xdo("key", "space") or w.locked(answer))):
            xdo("mouseup", 1)
            row(name, {}, {}, "the page did not lock")
            continue
        before = w.sheet()
        xdo("mousemove", x + 1, y + 1, "mouseup", 1)
        w.fence(page)
        row(name, before, w.sheet())


def read_line(process, seconds=10.0):
    ready, _, _ = select.select([process.stdout], [], [], seconds)
    return process.stdout.readline().strip() if ready else None


def wait_for(process, line, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        got = read_line(process, deadline - time.monotonic())
        if got == line:
            return True
        if got is None:
            return False
    return False


def pointer_over_taker(source, x, y, seconds=10.0):
    """Whether the field under the pointer takes the drag. A motion that comes
    before the drag has started is not sent to the field, and a slow build
    starts it late; so the pointer moves again, a pixel aside each time,
    until the source hears the field's answer."""
    deadline = time.monotonic() + seconds
    nudge = 0
    while time.monotonic() < deadline:
        if wait_for(source, "over copy", 0.5):
            return True
        nudge = 1 - nudge
        xdo("mousemove", x + nudge, y)
    return False


def drag_rows(w):
    for name, page, field, answer, moved in (
            ("drag held, dropped in place, edt_zarpl", "Зарплата", w.edt_zarpl, w.bbt_zarplata,
             False),
            ("drag held, dropped after a move, edt_zarpl", "Зарплата", w.edt_zarpl,
             w.bbt_zarplata, True),
            ("drag held, dropped in place, edt_nalog", "Налоги", w.edt_nalog, w.bbt_ost, False),
            ("drag held, dropped after a move, edt_nalog", "Налоги", w.edt_nalog, w.bbt_ost,
             True)):
        if not (w.begin() and w.show(page)):
            row(name, {}, {}, "could not start over")
            continue
        xdo("mousemove", *centre(field), "click", 1)
        if not w.key_to(answer):
            row(name, {}, {}, "the answer button took no focus")
            continue
        source = subprocess.Popen([DRAG_SOURCE, "777"], stdout=subprocess.PIPE, text=True)
        try:
            if not wait_for(source, "shown"):
                row(name, {}, {}, "the drag source did not show")
                continue
            window = subprocess.run(
                ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(source.pid)],
                capture_output=True, text=True, timeout=10).stdout.split()[0]
            xdo("windowmove", "--sync", window, 850, 650)
            xdo("mousemove", 900, 680, "mousedown", 1)
            x, y = centre(field)
            for step in range(1, 6):
                xdo("mousemove", 900 + (x - 900) * step // 5, 680 + (y - 680) * step // 5)
            if not pointer_over_taker(source, x, y):
                xdo("mouseup", 1)
                row(name, {}, {}, "the field did not take the drag before the lock")
                continue
            xdo("key", "space")
            if not w.locked(answer):
                xdo("mouseup", 1)
                row(name, {}, {}, "the page did not lock")
                continue
            before = w.sheet()
            if moved:
                xdo("mousemove", x + 2, y)
                # Waited for only once the refusal is mended; the drop
                # below then tells the rest.
                wait_for(source, "over ignore", 2.0)
            xdo("mouseup", 1)
            dropped = None
            deadline = time.monotonic() + 10
            while dropped is None and time.monotonic() < deadline:
                got = read_line(source, 1.0)
                if got and got.startswith("dropped "):
                    dropped = got.split()[1]
            w.fence(page)
            # Held still, the source hears nothing new before it drops: XDND
            # has the target refuse only in its answer to a move (and in
            # XdndFinished, which Qt's source does not read). After a move
            # the source must have heard the refusal.
            refused = dropped == "ignore" or not moved
            row(name, before, w.sheet(), None if refused else f"the drop was taken ({dropped})")
        finally:
            source.kill()
            source.wait()


def wheel(w, notches, up):
    """Notches of the wheel over the tab row, each waited for."""
    x, y = centre(w.tabs)
    xdo("mousemove", x, y)
    for _ in range(notches):
        shown = [p for p, node in w.pages.items() if has(node, pyatspi.STATE_SHOWING)]
        xdo("click", 4 if up else 5)
        until(lambda: [p for p, node in w.pages.items()
                       if has(node, pyatspi.STATE_SHOWING)] != shown)


def type_days(w):
    for d in (1, 2):
        for e in range(1, 11):
            xdo("mousemove", *centre(w.cell(e, d)), "click", 1)
            xdo("type", "3")
            until(lambda: w.cell(e, d).name == "3")


def empty_a_day(w):
    w.show("Рабочие дни")
    xdo("mousemove", *centre(w.cell(3, 2)), "click", 1, "key", "BackSpace")
    return until(lambda: w.cell(3, 2).name == "")


def wheel_rows(w):
    # The days page locked by its random fill, the focus on the rate field.
    name = "the wheel onto ts_1, Space, Enter"
    w.begin()
    w.show("Рабочие дни")
    if w.key_to(w.bbt_dnirand, "shift+Tab") and (xdo("key", "space") or
                                                 w.locked(w.bbt_dnirand)):
        w.show("Зарплата")
        xdo("mousemove", *centre(w.edt_zarpl), "click", 1, "type", "5")
        until(lambda: text_of(w.edt_zarpl) == "5")
        before = w.sheet()
        wheel(w, 1, True)
        on_page = w.focused_on("Рабочие дни")
        xdo("key", "space", "key", "Return")
        w.fence("Зарплата")
        row(name, before, w.sheet(), f"focus on {on_page}" if on_page else None)
    else:
        row(name, {}, {}, "the days page did not lock")

    # The salary and tax pages locked by right answers, the days typed in;
    # then a day emptied, so that an answer pressed again would differ.
    w.begin()
    w.show("Рабочие дни")
    type_days(w)
    w.show("Зарплата")
    xdo("mousemove", *centre(w.edt_zarpl), "click", 1, "type", "10")
    xdo("mousemove", *centre(w.bbt_zar), "click", 1)
    wheel_onto_locked(w, "the wheel onto ts_2, Space, Enter", "Зарплата", 1, w.bbt_zarplata)

    w.show("Рабочие дни")
    xdo("mousemove", *centre(w.cell(3, 2)), "click", 1, "type", "3")
    until(lambda: w.cell(3, 2).name == "3")
    w.show("Налоги")
    xdo("mousemove", *centre(w.edt_nalog), "click", 1, "type", "10")
    xdo("mousemove", *centre(w.bbt_nal), "click", 1)
    wheel_onto_locked(w, "the wheel onto ts_3, Space, Enter", "Налоги", 2, w.bbt_ost)


def wheel_onto_locked(w, name, page, index, answer):
    """Locks the page in view with its answer button, empties a day so that
    the answers would differ if pressed again, turns away and back onto the
    page with the wheel, and presses Space and Enter."""
    if not (w.key_to(answer) and (xdo("key", "space") or w.locked(answer))):
        row(name, {}, {}, f"the page {page} did not lock")
        return
    # Read while the page shows, so that its labels are read too; what is to
    # change from here is the day emptied.
    expected = w.sheet()
    if not empty_a_day(w):
        row(name, {}, {}, "no day could be emptied")
        return
    emptied(w, expected)
    wheel(w, index, False)
    on_page = w.focused_on(page)
    xdo("key", "space", "key", "Return")
    w.fence(page)
    row(name, expected, w.sheet(), f"focus on {on_page}" if on_page else None)

def emptied(w, state):
    state[w.stg_dni.name][2][3] = ""


def focus_rows(w):
    """What a screen reader hears as focused: one object, the one the keys
    go to; on the tab row, the tab of the page in view."""
    def focused():
        return [(n.getRoleName(), n.name) for n in walk(w.app)
                if has(n, pyatspi.STATE_FOCUSED)]

    for name, act, expected in (
            ("one focused object, the tab row",
             lambda: w.show("Зарплата"), [("page tab", "Зарплата")]),
            ("one focused object, a rate field",
             lambda: xdo("mousemove", *centre(w.edt_zarpl), "click", 1),
             [("text", w.edt_zarpl.name)]),
            ("one focused object, a button",
             lambda: xdo("mousemove", *centre(w.bbt_zar), "click", 1),
             [("push button", w.bbt_zar.name)])):
        act()
        until(lambda: focused() == expected, 2.0)
        got = focused()
        row(name, {}, {}, None if got == expected else f"focused: {got}")


def main():
    w = Window(find_application())
    groups = {"focus": focus_rows, "middle": middle_button_rows, "button": button_rows,
              "drag": drag_rows, "wheel": wheel_rows}
    for name in sys.argv[3:] or groups:
        groups[name](w)
    print("failed rows:" if failed else "every row held", *failed, sep="\n  ")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
