#!/usr/bin/env python3
"""ZindleBrowser.exe under wine draws the game at the display's scale (wine's LogPixels) times its
own zoom, sharp or smoothed, as a browser draws a page: the flat patches keep their exact colours,
only the smoothed drawing blends the edges, and a click at a cell's scaled centre reaches that
cell at the game's own point."""

import math
import os
import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402

BROWSER_AT = (40, 30)
HONEYCOMB_PROBE = (627, 290)  # on a flat patch right of the board, (102, 33, 0)
# The letter area of cell 28 begins at (504, 263); its middle is a point of its tile.
CELL = 28
CELL_MIDDLE = (504 + 9, 263 + 10)
BOARD = (236, 76, 567, 443)  # the letter areas of the 56 cells, right and bottom outside


def scaled(design, scale):
    """Where a design pixel is read at a scale: Int((design + 0.5) x scale)."""
    return math.floor((design + 0.5) * scale)


def start_stand_in(s, args, name, *options):
    check(os.path.isfile(args.browser), f"{args.browser} exists (scripts/build.sh builds it)")
    browser_exe = s.install(args.browser, "Games\\Browser")
    log = os.path.join(s.out_dir, name + ".log")
    if os.path.exists(log):
        os.remove(log)
    s.start(browser_exe, "--script", "Normal:5", "--seed", "7", "--at",
            f"{BROWSER_AT[0]},{BROWSER_AT[1]}", "--log", s.windows_path(log), *options)
    browser = s.wait_window(harness.BROWSER_CLASS, harness.BROWSER_TITLE)
    children = [c for c in s.info(browser)["children"] if c["class"] == harness.RENDER_CLASS]
    check_equal(len(children), 1, "render children of the stand-in")
    return log, children[0]["rect"]


def scale_line(log):
    lines = wait_until(lambda: [e for e in harness.read_stand_in_log(log) if e[1] == "scale"], 20,
                       "the stand-in's scale in its log")
    return lines[0][2]


def drawn_as_told(s, log, child, scale, drawing, name):
    """Checks the drawing in the render child at `scale`: the honeycomb's patch in its exact
    colour, the game's size, the board's colours blended or not, and a click on a tile."""
    left, top = child[:2]
    probe = (left + scaled(HONEYCOMB_PROBE[0], scale), top + scaled(HONEYCOMB_PROBE[1], scale))
    wait_until(lambda: s.pixel(*probe) == (102, 33, 0), 20, "the honeycomb's patch at its colour")
    width, height = round(848 * scale), round(600 * scale)
    check_equal(s.pixel(left + width - 1, top + 5) != (255, 255, 255), True,
                "the game's last column drawn")
    path = s.screenshot(f"scaled-{name}", crop=(left, top, width, height), zoom=1)
    board = s.screenshot_colours(path, (left + scaled(BOARD[0], scale), top +
                                        scaled(BOARD[1], scale), left + scaled(BOARD[2], scale),
                                        top + scaled(BOARD[3], scale)))
    if drawing == "smooth":
        check(len(board) > 50, f"the smoothed board blends its edges: {len(board)} colours")
    else:
        check(len(board) <= 8, f"the sharp board shows the game's own colours: {sorted(board)}")
    x, y = (left + scaled(CELL_MIDDLE[0], scale), top + scaled(CELL_MIDDLE[1], scale))
    s.xdo("mousemove", "--sync", str(x), str(y))
    s.xdo("click", "1")
    click = wait_until(lambda: [e for e in harness.read_stand_in_log(log) if e[1] == "click"], 20,
                       "the click in the stand-in's log")[0][2]
    check_equal(click.get("at"), f"{CELL_MIDDLE[0]},{CELL_MIDDLE[1]}", "the game's point clicked")
    check_equal(click.get("cell"), str(CELL), "the cell clicked")


def smoothed_at_a_zoom(s, args):
    # 150 % of the page on a 100 % display, the child already the game's size at that scale.
    log, child = start_stand_in(s, args, "zoom-150-smooth", "--zoom", "150", "--smooth",
                                "--child", "1272x900")
    line = scale_line(log)
    check_equal((line.get("dpi"), line.get("zoom"), line.get("scale"), line.get("drawing"),
                 line.get("game")), ("96", "150", "1.5", "smooth", "1272x900"), "the scale line")
    drawn_as_told(s, log, child, 1.5, "smooth", "zoom-150-smooth")


def sharp_at_the_displays_scale(s, args):
    # A 125 % display (120 DPI) and the page at 100 %. Runs last: the whole wine session changes
    # its DPI.
    s.set_dpi(120)
    log, child = start_stand_in(s, args, "dpi-120-sharp", "--child", "1060x750")
    line = scale_line(log)
    check_equal((line.get("dpi"), line.get("zoom"), line.get("scale"), line.get("drawing"),
                 line.get("game")), ("120", "100", "1.25", "sharp", "1060x750"), "the scale line")
    drawn_as_told(s, log, child, 1.25, "sharp", "dpi-120-sharp")


if __name__ == "__main__":
    sys.exit(harness.main([smoothed_at_a_zoom, sharp_at_the_displays_scale], __doc__))
