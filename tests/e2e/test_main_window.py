#!/usr/bin/env python3
"""Zindle.exe under wine: the main window's place and size, start-up, Start and the run clock,
the Ctrl pause, About, Quit and the close box, an option saved and a picture taken, and the
window at 150 %; the program runs from a folder whose name is not ASCII."""

import os
import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402

MAIN_CLASS = "ZindleMain"
# The control identifiers of the labels follow kLabels.
LBL_INFO, LBL_OPTION, LBL_TALK = 101, 102, 103
GOLDEN = (245, 205, 35)
PALE_YELLOW = (255, 255, 192)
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


def child(info, control_id=None, cls=None):
    return next(c for c in info["children"]
                if (control_id is None or c["id"] == control_id) and
                (cls is None or c["class"].lower() == cls))


def option_saved_beside_the_program(s, args):
    program, main, folder = start_zindle(s, args)
    settings = os.path.join(folder, "Brimlock.sav")
    normal = s.info(main)["rect"]

    # Options > Game > Word Length (the option commands have no access keys once start-up has
    # put their values in their captions): the window turns into the editor.
    s.keys(main, "alt+o", "g", "Down", "Return")
    wait_until(lambda: s.menu_bar_shows(main, "&Save"), 10, "the editor's Save command")
    check(not s.menu_bar_shows(main, "&Start"), "Start is hidden while editing")
    info = s.info(main)
    check_equal(child(info, LBL_INFO)["text"], "10", "status line shows the code")
    check_equal(child(info, LBL_OPTION)["text"], "Word Length", "lblOption")
    talk = child(info, LBL_TALK)
    talk_height = talk["rect"][3] - talk["rect"][1]
    check(talk_height > 3 * 13, f"the help text is wrapped onto several lines: {talk}")
    check_equal(info["rect"][3] - normal[3], talk_height + 50, "the window grows downwards by")
    check_equal(info["rect"][:3], normal[:3], "the window's other edges stay")
    cx, cy = info["clientorigin"]
    check_equal(s.pixel(cx + 2, cy + 2), PALE_YELLOW, "back colour while editing")
    slider = child(info, cls="scrollbar")
    check(slider["enabled"], "the slider is enabled")
    s.screenshot("main_window-editor", crop=window_crop(s, main))

    # A click on the slider's left arrow takes one step.
    l, t, _, b = slider["rect"]
    s.focus(main)
    s.xdo("mousemove", str(l + 4), str((t + b) // 2), "click", "1")
    wait_until(lambda: status(s, main) == "9", 5, "the slider at 9")

    s.keys(main, "alt+s")
    wait_until(lambda: status(s, main) == "Length saved", 10, "Length saved")
    check(s.menu_bar_shows(main, "&Options") and s.menu_bar_shows(main, "&Start"),
          "Options and Start are back")
    check_equal(s.info(main)["rect"], normal, "the window after Save")
    with open(settings, "rb") as f:
        codes = f.read()
    check_equal(len(codes), 1024, "length of the saved settings file")
    # Positions count from 1: Think Time 140, Word Length 141, Speed 932.
    check_equal((codes[139], codes[140], codes[931], codes[0]), (100, 9, 0, 255),
                "saved codes of Think Time, Word Length, Speed and an unused position")
    check(program.running(), "still running")


def picture_saved_beside_the_program(s, args):
    program, main, folder = start_zindle(s, args)
    bitmap = os.path.join(folder, "Zindle.bmp")
    s.keys(main, "alt+o", "p")
    box = s.wait_window("#32770", "Picture", timeout=30)
    texts = [c["text"] for c in s.info(box)["children"] if c["class"].lower() == "static"]
    windows_path = "C:\\" + FOLDER + "\\Zindle.bmp"
    check(any(windows_path in t for t in texts), f"the message names {windows_path}: {texts}")
    with open(bitmap, "rb") as f:
        header = f.read(54)
    check_equal(header[:2], b"BM", "bitmap signature")
    size = (int.from_bytes(header[18:22], "little", signed=True),
            int.from_bytes(header[22:26], "little", signed=True))
    check_equal(size, harness.DISPLAY_SIZE, "bitmap size")
    check(s.info(main)["visible"], "the window is shown again")
    check_equal(status(s, main), "Picture saved", "status after the snapshot")
    s.screenshot("main_window-picture")
    s.keys(box, "Return")
    wait_until(lambda: not s.windows("#32770", "Picture"), 10, "the Picture box to close")
    check(program.running(), "still running")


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
                           option_saved_beside_the_program, picture_saved_beside_the_program,
                           scaled_display],
                          __doc__))
