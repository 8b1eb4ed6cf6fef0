"""Reads the numbers in a page's data table from a picture of the page.

The Windows program and the Linux one draw their text with different
rasterisers, so their pictures never match pixel for pixel; what they show
must. This reads each data cell of the one table with yellow headers, with
the table's own header row ("1" to "10", drawn in the cells' face and size)
as the digits to match, and prints the table a row a line, "-" for an empty
cell, "?" for ink it cannot read as digits. With "--filled X,Y,W,H,COLUMNS,
ROWS" it also prints, for a grid of cells of W x H between lines of one
pixel, which cells hold anything ("#") and which are empty (".").

    python3 page_numbers.py PICTURE [--filled X,Y,W,H,COLUMNS,ROWS]

The picture is the window's client area below its menu bar.
"""

import subprocess
import sys

HEADER = (255, 255, 128)  # the headers' pale yellow
CELL_PITCH_X, CELL_PITCH_Y = 65, 25  # 64 x 24 between lines of one pixel
BOX_W, BOX_H = 62, 20  # the inside of a cell, clear of its lines


class Picture:
    def __init__(self, path):
        size = subprocess.run(["identify", "-format", "%w %h", path],
                              check=True, capture_output=True, text=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"],
                                  check=True, capture_output=True).stdout

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]


def ink(picture, x0, y0, w, h):
    """How far each pixel is from the box's background, 0 to 1, by the red
    channel: the text is blue on white or yellow, or white on the selection's
    blue, so red alone tells text from ground on every one of them. The rows
    start at the first one with ink, so that a face drawn a pixel lower on one
    system still lines up."""
    ground = picture.at(x0, y0)[0]
    rows = [[abs(picture.at(x0 + x, y0 + y)[0] - ground) / 255 for x in range(w)]
            for y in range(h)]
    top = next((y for y, row in enumerate(rows) if sum(row) > 0.25), 0)
    return (rows[top:] + [[0.0] * w] * h)[:h]


def glyph_runs(rows):
    """The runs of columns with ink: a header's single digits."""
    columns = [sum(row[x] for row in rows) for x in range(len(rows[0]))] + [0.0]
    runs, start = [], None
    for x, weight in enumerate(columns):
        if weight > 0.25 and start is None:
            start = x
        elif weight <= 0.25 and start is not None:
            runs.append((start, x))
            start = None
    return runs


def moved(glyph, fraction):
    """The glyph moved right by a fraction of a pixel, one column wider: a
    rasteriser that places glyphs between pixels draws the same digit with
    other grey columns at other places."""
    return [[(1 - fraction) * (row[x] if x < len(row) else 0.0)
             + fraction * (row[x - 1] if x >= 1 else 0.0)
             for x in range(len(row) + 1)] for row in glyph]


def header_digits(picture, left, top):
    digits = []
    for column in range(1, 11):
        rows = ink(picture, left + column * CELL_PITCH_X, top + 1, BOX_W, BOX_H)
        runs = glyph_runs(rows)
        text = str(column)
        if len(runs) != len(text):
            sys.exit(f"header {column}: {len(runs)} glyphs, not {len(text)}")
        for digit, (start, end) in zip(text, runs):
            glyph = [row[start:end] for row in rows]
            digits += [(digit, moved(glyph, f)) for f in (0.0, 0.25, 0.5, 0.75)]
    return digits


def cost(rows, at, glyph):
    total = 0.0
    for row, glyph_row in zip(rows, glyph):
        for x, value in enumerate(glyph_row):
            total += abs((row[at + x] if at + x < len(row) else 0.0) - value)
    return total


def read(rows, digits):
    """The cheapest reading of the box as digits side by side, each a column
    apart or touching its neighbour, with any ink left over paid for."""
    width = len(rows[0])
    columns = [sum(row[x] for row in rows) for x in range(width)]
    best = [None] * (width + 1)
    best[width] = (0.0, "")
    for at in range(width - 1, -1, -1):
        options = [(columns[at] + best[at + 1][0], best[at + 1][1])]
        for digit, glyph in digits:
            span = len(glyph[0])
            for step in (span - 2, span - 1):
                if at + step <= width and best[at + step] is not None:
                    options.append((cost(rows, at, glyph) + best[at + step][0],
                                    digit + best[at + step][1]))
        best[at] = min(options)
    ink_left = sum(columns)
    return best[0][1] or ("-" if ink_left < 1.0 else "?")


def header_corner(picture):
    for y in range(picture.height):
        xs = [x for x in range(picture.width) if picture.at(x, y) == HEADER]
        if xs:
            return min(xs), y
    sys.exit("no table with yellow headers in the picture")


def filled(picture, grid):
    x0, y0, w, h, columns, rows = (int(v) for v in grid.split(","))
    for row in range(rows):
        line = ""
        for column in range(columns):
            box = ink(picture, x0 + column * (w + 1) + 1, y0 + row * (h + 1) + 1, w - 2, h - 2)
            line += "#" if sum(map(sum, box)) > 1.0 else "."
        print(line)


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    picture = Picture(args[0])
    left, top = header_corner(picture)
    digits = header_digits(picture, left, top)
    for row in (1, 2):
        print(" ".join(read(ink(picture, left + column * CELL_PITCH_X, top + row * CELL_PITCH_Y,
                                BOX_W, BOX_H), digits)
                       for column in range(1, 11)))
    if len(args) == 3 and args[1] == "--filled":
        filled(picture, args[2])


main()
