#!/usr/bin/env python3
"""Zindle.exe under wine against the stand-in drawing its board zoomed to 50 %, a size at which
the game does not play: within seconds Zindle's status line names the zoom that plays ("Set zoom
to 100 %") and Zindle.log says why; after 30 s of looks that recognise nothing Zindle saves the
game's area as Zindle.unseen.bmp beside itself (the same pixels a screenshot shows there), names
the closest screen and the zoom in Zindle.log, and writes the session's summary at the pause and
when it is quit."""

import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402

MAIN_CLASS = "ZindleMain"
# Beside Zindle's window, which is topmost in the top-right corner, so that one picture shows both.
BROWSER_AT = (harness.DISPLAY_SIZE[0] - 1040, 40)
STATUS = "Set zoom to 100 %"


def bitmap_rows(path):
    """A 24-bit bottom-up Windows bitmap as its width, height and rows of (b, g, r) bytes, top
    first."""
    with open(path, "rb") as f:
        data = f.read()
    check_equal(data[:2], b"BM", "the picture's signature")
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = int.from_bytes(data[22:26], "little", signed=True)
    check_equal(int.from_bytes(data[28:30], "little"), 24, "the picture's bits per pixel")
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = data[offset + y * stride: offset + y * stride + width * 3]
        rows.append(bytes(row))
    return width, height, rows


def bgr_to_rgb(row):
    out = bytearray(len(row))
    out[0::3], out[1::3], out[2::3] = row[2::3], row[1::3], row[0::3]
    return bytes(out)


def screenshot_rows(s, path, rect):
    """The rows of (r, g, b) bytes of a rectangle (left, top, right, bottom) of a screenshot."""
    left, top, right, bottom = rect
    width, height = right - left, bottom - top
    raw = subprocess.run([s.convert_tool, path, "-crop", f"{width}x{height}+{left}+{top}",
                          "+repage", "-depth", "8", "rgb:-"],
                         check=True, timeout=60, stdout=subprocess.PIPE).stdout
    check_equal(len(raw), width * height * 3, "bytes of the screenshot's crop")
    return [raw[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def zindle_log(folder):
    with open(os.path.join(folder, "Zindle.log"), encoding="utf-8", errors="replace") as f:
        return [line.rstrip("\r\n")[25:] for line in f]


def unrecognised_screen_is_pictured(s, args):
    check(os.path.isfile(args.browser), f"{args.browser} exists (scripts/build.sh builds it)")
    zindle = s.install(args.exe, "Games\\Zindle")
    folder = os.path.dirname(zindle)
    browser_exe = s.install(args.browser, "Games\\Browser")
    s.start(browser_exe, "--script", "Board", "--zoom", "50", "--seed", "7",
            "--at", f"{BROWSER_AT[0]},{BROWSER_AT[1]}")
    browser = s.wait_window(harness.BROWSER_CLASS, harness.BROWSER_TITLE)

    program = s.start(zindle)
    main = s.wait_window(MAIN_CLASS, "Zindle")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Click Start to begin", 20,
               "the end of start-up")
    s.keys(main, "alt+s")
    wait_until(lambda: s.child_text(main, "lblInfo") == "No honeycomb", 60, "No honeycomb")
    began = time.monotonic()
    wait_until(lambda: s.child_text(main, "lblInfo") == STATUS, 60, STATUS)
    waited = time.monotonic() - began
    print(f"'{STATUS}' shown {waited:.1f} s after 'No honeycomb'")
    picture = os.path.join(folder, "Zindle.unseen.bmp")
    check(not os.path.exists(picture), "no picture before 30 s of such looks")
    wait_until(lambda: os.path.isfile(picture), 60, "Zindle.unseen.bmp beside Zindle.exe")
    waited = time.monotonic() - began
    print(f"the picture saved {waited:.1f} s after 'No honeycomb'")
    check(waited >= 29, f"the picture waits for 30 s of such looks ({waited:.1f} s)")
    check_equal(s.child_text(main, "lblInfo"), STATUS, "the status while the game does not play")

    # The picture beside the program is the game's area as the screen shows it.
    child = [c for c in s.info(browser)["children"] if c["class"] == harness.RENDER_CLASS][0]
    game = child["rect"]
    check_equal((game[2] - game[0], game[3] - game[1]), (848, 600), "the game's area")
    shot = s.screenshot("unrecognised")
    width, height, rows = bitmap_rows(picture)
    check_equal((width, height), (848, 600), "the picture's size")
    shown = screenshot_rows(s, shot, (game[0], game[1], game[0] + 848, game[1] + 600))
    differ = sum(1 for y in range(600) for a, b in zip(bgr_to_rgb(rows[y]), shown[y]) if a != b)
    check_equal(differ, 0, "bytes where the picture differs from the screenshot")
    subprocess.run([s.convert_tool, picture, os.path.join(s.out_dir, "Zindle.unseen.png")],
                   check=True, timeout=60)
    # Zindle's window beside the game it names zoomed.
    zindle_rect = s.info(main)["rect"]
    left = max(0, game[0] - 16)
    s.crop(shot, "zindle-beside-game",
           (left, 0, zindle_rect[2] - left, max(game[3], zindle_rect[3]) + 8))

    s.command(main, "mnuStart")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Paused", 10, "Paused")
    s.command(main, "mnuQuit")
    check(program.wait_exit(20), "Zindle ends when it is quit")
    lines = zindle_log(folder)
    print("Zindle.log:")
    for line in lines:
        print("    " + line)
    wanted = [
        r"The game shows at 50 % \(the display at 100 %, the browser's zoom at 50 %\), too small "
        r"to play: set the browser zoom to 100 %",
        r"Not recognised for 30 s: no screen, pop-up or board; picture saved as "
        r"C:\\Games\\Zindle\\Zindle\.unseen\.bmp",
        r"Closest: .+: at \d+,\d+ seen \d+,\d+,\d+, wanted \d+,\d+,\d+.*",
        r"The game looks drawn at 50 %, which does not play: set the browser zoom to 100 %",
        r"Pause",
        r"Session: played \d+:\d\d, words entered 0, .*; held up: .*nothing recognised 0:\d\d.*",
        r"Session: played .*",
        r"Quit",
    ]
    at = 0
    for pattern in wanted:
        while at < len(lines) and not re.fullmatch(pattern, lines[at]):
            at += 1
        check(at < len(lines), f"a line {pattern} in its place in Zindle.log")
    check(not os.path.exists(os.path.join(folder, "Zindle.unseen.1.bmp")),
          "one picture in the run")


if __name__ == "__main__":
    sys.exit(harness.main([unrecognised_screen_is_pictured], __doc__))
