#!/usr/bin/env python3
"""Zindle.exe under wine: the main window's place and size, start-up, Start and the run clock,
the Ctrl pause, About, Quit and the close box, with the program in a folder whose name is not
ASCII."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402

MAIN_CLASS = "ZindleMain"
LBL_INFO = 101  # the control identifiers of the labels follow kLabels: lblInfo first
GOLDEN = (245, 205, 35)
# A folder name with letters outside any single-byte code page.
FOLDER = "Spiele\\Bienenstöcke 蜂"
ABOUT_LINES = [
    "Zindle version 27",
    "Made by the Zindle developers, 2026",
    "",
    "Released:  6.4.22",
    "Birth date:  3.1.06",
    "",
    "https://zindle.example.org",
    "support@zindle.example.org",
]

MENU = harness.menu_ids()


def status(s, main):
    return s.child_text(main, LBL_INFO)


def start_zindle(s, args):
    exe = s.install(args.exe, FOLDER)
    program = s.start(exe)
    main = s.wait_window(MAIN_CLASS, "Zindle")
    wait_until(lambda: status(s, main) == "Click Start to begin", 20, "the end of start-up")
    return program, main, os.path.dirname(exe)


def window_crop(s, main):
    left, top, right, bottom = s.info(main)["rect"]
    return (left - 16, top, right - left + 16, bottom - top + 16)


def idle_started_paused_about_quit(s, args):
    program, main, folder = start_zindle(s, args)

    info = s.info(main)
    check_equal(info["rect"][2], harness.DISPLAY_SIZE[0], "outer right edge")
    check_equal(info["rect"][1], 0, "outer top edge")
    check_equal(info["client"], [128, 32], "client size")
    check(info["topmost"], "the window is topmost after start-up")
    settings = os.path.join(folder, "Brimlock.sav")
    check(os.path.isfile(settings), f"Brimlock.sav created in {folder}")
    check_equal(os.path.getsize(settings), 0, "size of the new settings file")

    # Golden back colour with black status text; the menu bar offers Options and Start.
    cx, cy = info["clientorigin"]
    check_equal(s.pixel(cx + 2, cy + 2), GOLDEN, "back colour of the client area")
    label = next(c for c in info["children"] if c["id"] == LBL_INFO)
    l, t, r, b = label["rect"]
    check(abs((l + r) / 2 - (cx + 64)) <= 1, f"lblInfo centred on the client area: {label}")
    label_pixels = {s.pixel(x, y) for x in range(l, r) for y in range(t, b, 2)}
    check((0, 0, 0) in label_pixels, "black text in lblInfo")
    check(s.menu_bar_shows(main, "&Options"), "Options in the menu bar")
    check(s.menu_bar_shows(main, "&Start"), "Start in the menu bar")
    s.screenshot("main_window-idle", crop=window_crop(s, main))

    # Start: the run clock replaces the caption at once with 0:00 and then counts.
    s.keys(main, "alt+s")
    wait_until(lambda: s.menu_bar_shows(main, "0:00"), 5, "the run clock at 0:00")
    check(not s.menu_bar_shows(main, "&Options"), "Options is disabled while started")
    wait_until(lambda: s.menu_bar_shows(main, "0:02"), 10, "the run clock counting to 0:02")
    s.screenshot("main_window-started", crop=window_crop(s, main))

    # Holding Ctrl pauses once, also while another program has the keyboard focus.
    s.key_down(s.focus_sink(), "Control_L")
    try:
        wait_until(lambda: status(s, main) == "Paused", 5, "Paused after holding Ctrl")
    finally:
        s.key_up("Control_L")
    check(s.menu_bar_shows(main, "&Start"), "Start is back after the pause")
    check(s.menu_bar_shows(main, "&Options"), "Options is enabled again after the pause")
    check_equal(s.pixel(cx + 2, cy + 2), GOLDEN, "back colour when paused")
    s.screenshot("main_window-paused", crop=window_crop(s, main))

    # About: a message box titled Zindle with the information lines; OK closes it.
    s.keys(main, "alt+o", "a")
    box = s.wait_window("#32770", "Zindle", timeout=10)
    texts = [c["text"] for c in s.info(box)["children"] if c["class"].lower() == "static"]
    about = max(texts, key=len) if texts else ""
    check_equal(about.replace("\r\n", "\n").rstrip("\n").split("\n"), ABOUT_LINES, "About text")
    s.screenshot("main_window-about")
    s.keys(box, "Return")
    wait_until(lambda: not s.windows("#32770", "Zindle"), 10, "the About box to close")
    check(program.running(), "About leaves the program running")

    # Quit ends the process.
    s.keys(main, "alt+o", "q")
    check(program.wait_exit(10), "Quit ends the process")


def close_box_while_started(s, args):
    program, main, _ = start_zindle(s, args)
    s.command(main, MENU["mnuStart"])
    wait_until(lambda: s.menu_bar_shows(main, "0:01"), 10, "the run clock at 0:01")
    # A command behind a disabled menu does nothing, even when its message arrives.
    s.command(main, MENU["mnuAbout"])
    s.command(main, MENU["mnuQuit"])
    wait_until(lambda: s.menu_bar_shows(main, "0:02"), 10, "the run clock at 0:02")
    check(not s.windows("#32770", "Zindle"), "no About box while started")
    check(program.running(), "no Quit while started")
    # The close box (what it sends: SC_CLOSE) ends the program while it is started.
    s.post(main, harness.WM_SYSCOMMAND, harness.SC_CLOSE)
    check(program.wait_exit(10), "the close box ends the process while started")


def scaled_display(s, args):
    # At 150 % the window keeps its design size in physical pixels: every pixel that play reads or
    # clicks is a physical one. Runs last: the whole wine session changes its DPI.
    s.set_dpi(144)
    _, main, _ = start_zindle(s, args)
    info = s.info(main)
    check_equal(info["rect"][2], harness.DISPLAY_SIZE[0], "outer right edge at 144 DPI")
    check_equal(info["rect"][1], 0, "outer top edge at 144 DPI")
    check_equal(info["client"], [192, 48], "client size at 144 DPI")
    cx, cy = info["clientorigin"]
    label = next(c for c in info["children"] if c["id"] == LBL_INFO)
    l, t, r, _ = label["rect"]
    check(abs((l + r) / 2 - (cx + 96)) <= 1, f"lblInfo centred at 144 DPI: {label}")
    check_equal(t - cy, 14, "top of lblInfo at 144 DPI (9 design pixels)")
    s.screenshot("main_window-144dpi", crop=window_crop(s, main))


if __name__ == "__main__":
    sys.exit(harness.main([idle_started_paused_about_quit, close_box_while_started,
                           scaled_display],
                          __doc__))
