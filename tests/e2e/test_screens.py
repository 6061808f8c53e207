#!/usr/bin/env python3
"""Zindle.exe under wine against ZindleBrowser.exe, the stand-in for the game's browser: Zindle
finds the stand-in, makes its render child exactly 848 x 600, and answers a script of game screens
with one click inside each screen's button, in order, and with no other click."""

import os
import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402

MAIN_CLASS = "ZindleMain"
BROWSER_CLASS = harness.BROWSER_CLASS
RENDER_CLASS = harness.RENDER_CLASS
TITLE = harness.BROWSER_TITLE
GAME_SIZE = (848, 600)
# Left of the screen, so that none of the game's corners lies under Zindle's own window, which is
# topmost in the top-right corner.
BROWSER_AT = (40, 60)

# Every kind of screen: a dialog, the round's pop-up over the board, the help link, the title page
# and the lobby's pages and pop-ups behind the gate. The click rectangles (left, top, width,
# height in game pixels) are those Zindle must click inside.
SCRIPT = [
    ("Title", (373, 522, 54, 15)),
    ("StartGame", (343, 516, 114, 12)),
    ("LobbyPopup2", (350, 403, 100, 16)),
    ("PlayAgain", (270, 516, 60, 35)),
    ("ContinueGame", (356, 144, 127, 15)),
    ("OkayPopup4", (398, 494, 51, 16)),
    ("BackLink", (21, 19, 14, 14)),
    ("ContinueNag", (390, 391, 69, 12)),
    ("SmallOkay", (406, 378, 36, 12)),
]
read_log = harness.read_stand_in_log


def clicks_of(events):
    return [e for e in events if e[1] == "click"]


def render_child(s, browser):
    info = s.info(browser)
    children = [c for c in info["children"] if c["class"] == RENDER_CLASS]
    check_equal(len(children), 1, "render children of the stand-in")
    return info, children[0]


def rect_size(rect):
    return (rect[2] - rect[0], rect[3] - rect[1])


def screens_answered_in_order(s, args):
    check(os.path.isfile(args.browser), f"{args.browser} exists (scripts/build.sh builds it)")
    zindle = s.install(args.exe, "Games\\Zindle")
    # Speed 100: no waits before the clicks, only the 500 ms (1 s for the link) holds after them.
    harness.write_settings(os.path.dirname(zindle), {932: 100})
    browser_exe = s.install(args.browser, "Games\\Browser")
    log = os.path.join(s.out_dir, "browser.log")
    if os.path.exists(log):
        os.remove(log)
    s.start(browser_exe, "--script", ",".join(name for name, _ in SCRIPT), "--seed", "7",
            "--at", f"{BROWSER_AT[0]},{BROWSER_AT[1]}", "--log", s.windows_path(log))
    browser = s.wait_window(BROWSER_CLASS, TITLE)
    before, child = render_child(s, browser)
    check_equal(rect_size(child["rect"]), (800, 560), "the render child's first size")
    margins = [child["rect"][i] - before["rect"][i] for i in range(4)]
    # The game is painted unscaled from the child's top-left pixel, in its exact colours: the
    # title page's orange mark and its white Play button (once the window that has just shown is
    # painted).
    left, top = child["rect"][:2]
    wait_until(lambda: s.pixel(left + 353, top + 223) == (190, 96, 0), 10,
               "the title page's mark")
    check_equal(s.pixel(left + 375, top + 531), (255, 255, 255), "the title page's button")

    program = s.start(zindle)
    main = s.wait_window(MAIN_CLASS, "Zindle")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Click Start to begin", 20,
               "the end of start-up")
    s.keys(main, "alt+s")

    wait_until(lambda: clicks_of(read_log(log)), 60, "the first click on the game")
    after, child = render_child(s, browser)
    check_equal(rect_size(child["rect"]), GAME_SIZE, "the render child after Zindle resized it")
    check_equal([child["rect"][i] - after["rect"][i] for i in range(4)], margins,
                "the render child's place in the stand-in after the resize")
    check_equal(after["rect"][:2], before["rect"][:2], "the stand-in's top-left corner")
    game = child["rect"]
    zindle_left = s.info(main)["rect"][0]
    check(game[0] + 798 < zindle_left, "the game's corners lie left of Zindle's window")
    s.screenshot("screens-playing")

    wait_until(lambda: len(clicks_of(read_log(log))) >= len(SCRIPT), 60,
               "a click on every screen of the script")
    # After the last screen the page is blank: Zindle looks at it and finds nothing to click.
    wait_until(lambda: s.child_text(main, "lblInfo") == "No honeycomb", 10, "No honeycomb")
    s.screenshot("screens-done")
    s.command(main, "mnuStart")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Paused", 10, "Paused")
    s.post(browser, harness.WM_CLOSE)
    wait_until(lambda: not s.windows(BROWSER_CLASS, TITLE), 10, "the stand-in to close")

    events = read_log(log)
    print("stand-in log:")
    with open(log, encoding="utf-8") as f:
        sys.stdout.write("".join("    " + line for line in f))
    faults = [e for e in events if e[1] == "fault"]
    check_equal(faults, [], "faults reported by the stand-in")
    answered = [fields["screen"] for _, _, fields in clicks_of(events)]
    check_equal(answered, [name for name, _ in SCRIPT], "the screens answered, in order")
    for (_, _, fields), (name, (left, top, width, height)) in zip(clicks_of(events), SCRIPT):
        x, y = (int(v) for v in fields["at"].split(","))
        check(left <= x < left + width and top <= y < top + height,
              f"the click on {name} at {x},{y} lies in its rectangle")
    sizes = [e[2]["child"] for e in events if e[1] == "size"]
    check(sizes and sizes[-1] == "848x600", f"the stand-in's last child size: {sizes}")
    check(program.running(), "Zindle is still running")


if __name__ == "__main__":
    sys.exit(harness.main([screens_answered_in_order], __doc__))
