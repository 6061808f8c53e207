#!/usr/bin/env python3
"""Zindle.exe under wine: the main window's place and size, start-up, Start and the run clock,
the Ctrl pause, About, Quit and the close box, an option edited with the keyboard and the slider
and saved, a picture of the desktop taken, a rest, the files beside the program kept when the old
log is read-only and the refused words are saved as UTF-16, and the window at 150 %; the program
runs from a folder whose name is not ASCII."""

import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402

MAIN_CLASS = "ZindleMain"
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


def status(s, main):
    return s.child_text(main, "lblInfo")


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
    label = next(c for c in info["children"] if c["id"] == s.ids["lblInfo"])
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
    s.command(main, "mnuStart")
    wait_until(lambda: s.menu_bar_shows(main, "0:01"), 10, "the run clock at 0:01")
    # A command behind a disabled menu does nothing, even when its message arrives.
    s.command(main, "mnuAbout")
    s.command(main, "mnuQuit")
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


def click_slider(s, slider, where):
    """One click on the slider: on an arrow, or in the trough just beside the left arrow."""
    l, t, r, b = slider["rect"]
    arrow = b - t  # the arrows of a horizontal scroll bar are as wide as it is high
    x = {"left-arrow": l + 4, "right-arrow": r - 4, "trough-left": l + arrow + 6}[where]
    s.xdo("mousemove", str(x), str((t + b) // 2), "click", "1")


def menu_crop(s, main):
    """Zindle's window with the drop-down menus that open to its left and below."""
    left, top, right, bottom = s.info(main)["rect"]
    return (left - 400, top, right - left + 400, bottom - top + 150)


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
    check_equal(child(info, s.ids["lblInfo"])["text"], "10", "status line shows the code")
    check_equal(child(info, s.ids["lblOption"])["text"], "Word Length", "lblOption")
    talk = child(info, s.ids["lblTalk"])
    talk_height = talk["rect"][3] - talk["rect"][1]
    check(talk_height > 3 * 13, f"the help text is wrapped onto several lines: {talk}")
    check_equal(info["rect"][3] - normal[3], talk_height + 50, "the window grows downwards by")
    check_equal(info["rect"][:3], normal[:3], "the window's other edges stay")
    cx, cy = info["clientorigin"]
    check_equal(s.pixel(cx + 2, cy + 2), PALE_YELLOW, "back colour while editing")
    slider = child(info, cls="scrollbar")
    check(slider["enabled"], "the slider is enabled")
    s.screenshot("main_window-editor", crop=window_crop(s, main))

    # The slider has the keyboard focus: the arrows step it by 1, Page Up and Page Down by 5,
    # Home and End take it to the ends.
    for key, shown in [("Left", "9"), ("Page_Up", "4"), ("Right", "5"), ("Page_Down", "10"),
                       ("Home", "2"), ("End", "10")]:
        s.keys(main, key)
        wait_until(lambda: status(s, main) == shown, 5, f"{key} taking the slider to {shown}")

    # From 10 to 6 as a user would: a click in the trough left of the thumb takes the large
    # step, a click on the right arrow the small one.
    s.focus(main)
    click_slider(s, slider, "trough-left")
    wait_until(lambda: status(s, main) == "5", 5, "the slider at 5")
    click_slider(s, slider, "right-arrow")
    wait_until(lambda: status(s, main) == "6", 5, "the slider at 6")
    s.screenshot("main_window-editor-6", crop=window_crop(s, main))

    s.keys(main, "alt+s")
    wait_until(lambda: status(s, main) == "Length saved", 10, "Length saved")
    check(s.menu_bar_shows(main, "&Options") and s.menu_bar_shows(main, "&Start"),
          "Options and Start are back")
    check_equal(s.info(main)["rect"], normal, "the window after Save")
    with open(settings, "rb") as f:
        codes = f.read()
    check_equal(len(codes), 1024, "length of the saved settings file")
    # Positions count from 1: Think Time 140, Word Length 141, Speed 932.
    check_equal((codes[139], codes[140], codes[931], codes[0]), (100, 6, 0, 255),
                "saved codes of Think Time, Word Length, Speed and an unused position")
    # The command's caption shows the new value: look at it in the open Game menu.
    s.keys(main, "alt+o", "g")
    try:
        wait_until(lambda: s.popup_menu_shows("Word Length  6"), 5, "Word Length  6 in the menu")
        s.screenshot("main_window-game-menu", crop=menu_crop(s, main))
    finally:
        s.keys(main, "Escape", "Escape", "Escape")
    wait_until(lambda: not [m for m in s.windows("#32768") if m["visible"]], 5,
               "the menus to close")
    check(program.running(), "still running")


def bitmap_pixel(data, x, y):
    """The (r, g, b) of a pixel of a 24-bit Windows bitmap, counted from its top-left."""
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = int.from_bytes(data[22:26], "little", signed=True)
    stride = (width * 3 + 3) // 4 * 4
    row = height - 1 - y if height > 0 else y  # a positive height stores the bottom row first
    blue, green, red = data[offset + row * stride + x * 3:offset + row * stride + x * 3 + 3]
    return (red, green, blue)


def picture_saved_beside_the_program(s, args):
    # Another program's window on the desktop, at a known place with known colours.
    check(os.path.isfile(args.browser), f"{args.browser} exists (scripts/build.sh builds it)")
    s.start(s.install(args.browser, "Games\\Browser"), "--script", "Title", "--at", "40,60",
            "--log", s.windows_path(os.path.join(s.out_dir, "picture-browser.log")))
    browser = s.wait_window("ZindleBrowserFrame")
    game = next(c for c in s.info(browser)["children"]
                if c["class"] == "Chrome_RenderWidgetHostHWND")["rect"]
    program, main, folder = start_zindle(s, args)
    own = s.info(main)
    bitmap = os.path.join(folder, "Zindle.bmp")
    s.keys(main, "alt+o", "p")
    box = s.wait_window("#32770", "Picture", timeout=30)
    texts = [c["text"] for c in s.info(box)["children"] if c["class"].lower() == "static"]
    windows_path = "C:\\" + FOLDER + "\\Zindle.bmp"
    check(any(windows_path in t for t in texts), f"the message names {windows_path}: {texts}")
    with open(bitmap, "rb") as f:
        data = f.read()
    check_equal(data[:2], b"BM", "bitmap signature")
    size = (int.from_bytes(data[18:22], "little", signed=True),
            int.from_bytes(data[22:26], "little", signed=True))
    check_equal(size, harness.DISPLAY_SIZE, "bitmap size")
    # The picture shows the desktop as it is, the other window in its place and colours...
    check_equal(bitmap_pixel(data, game[0] + 353, game[1] + 223), (190, 96, 0),
                "the stand-in's title mark in the picture")
    check_equal(bitmap_pixel(data, game[0] + 375, game[1] + 531), (255, 255, 255),
                "the stand-in's Play button in the picture")
    # ... but not Zindle's own window, which is hidden while the display is copied.
    left, top, right, bottom = own["rect"]
    golden = [(x, y) for y in range(top, bottom) for x in range(left, right)
              if bitmap_pixel(data, x, y) == GOLDEN]
    check_equal(golden, [], "golden pixels of Zindle's window in the picture")
    # Kept to be looked at: the picture file itself.
    subprocess.run([s.convert_tool, bitmap,
                    os.path.join(s.out_dir, "main_window-picture-file.png")], check=True, timeout=60)
    check(s.info(main)["visible"], "the window is shown again")
    check_equal(status(s, main), "Picture saved", "status after the snapshot")
    s.screenshot("main_window-picture")
    s.keys(box, "Return")
    wait_until(lambda: not s.windows("#32770", "Picture"), 10, "the Picture box to close")
    check(program.running(), "still running")


def rest_shown_in_black(s, args):
    program, main, _ = start_zindle(s, args)
    # Rests about every second (Frequency 1) for about two seconds (Duration 2), set in the
    # Snoozy menu's editors, one arrow click per step.
    editors = [(("alt+o", "s", "Return"), ["0:01"], "Frequency saved"),
               (("alt+o", "s", "Down", "Return"), ["0:01", "0:02"], "Duration saved")]
    for keys, steps, saved in editors:
        s.keys(main, *keys)
        wait_until(lambda: s.menu_bar_shows(main, "&Save"), 10, "the editor's Save command")
        check_equal(status(s, main), "0:00", "the rest option's value before the edit")
        slider = child(s.info(main), cls="scrollbar")
        s.focus(main)
        for shown in steps:
            click_slider(s, slider, "right-arrow")
            wait_until(lambda: status(s, main) == shown, 5, f"the slider at {shown}")
        s.keys(main, "alt+s")
        wait_until(lambda: status(s, main) == saved, 10, saved)

    s.keys(main, "alt+s")
    info = s.info(main)
    cx, cy = info["clientorigin"]
    wait_until(lambda: s.pixel(cx + 2, cy + 2) == (0, 0, 0), 15, "the black window of a rest")
    shot = s.screenshot("main_window-rest", crop=window_crop(s, main))
    text = status(s, main)
    check(text == "Snoozy" or re.fullmatch(r"0:0[0-3]", text), f"the rest's status: {text!r}")
    label = child(info, s.ids["lblInfo"])["rect"]
    colours = s.screenshot_colours(shot, label)
    check((0, 0, 0) in colours and (255, 255, 255) in colours,
          f"white text on black in lblInfo during the rest: {sorted(colours)[:8]}")
    # The rest ends with an empty status line in the colour that says so.
    wait_until(lambda: s.pixel(cx + 2, cy + 2) == (120, 220, 230), 10, "the end of the rest")
    check(program.running(), "still running")


def files_kept_beside_the_program(s, args):
    # Zindle.old.log read-only, as Windows will not replace it: the log goes on past 1 MB, says
    # why, and the status line names it. Zindle.refused.txt saved by Notepad as "Unicode" (UTF-16
    # with its byte-order mark) is read: its words, and its line that is not a word named.
    exe = s.install(args.exe, "Zindle files")
    folder = os.path.dirname(exe)
    earlier = b"2026-12-12 08:00:00.000  Earlier line\r\n"
    log = earlier * ((1024 * 1024 - 200) // len(earlier))
    with open(os.path.join(folder, "Zindle.log"), "wb") as f:
        f.write(log)
    old = os.path.join(folder, "Zindle.old.log")
    with open(old, "wb") as f:
        f.write(b"kept")
    os.chmod(old, 0o444)
    with open(os.path.join(folder, "Zindle.refused.txt"), "wb") as f:
        f.write("\ufeffa note \u00e9\r\ncat\r\nDOG\r\n".encode("utf-16-le"))
    try:
        s.start(exe)
        main = s.wait_window(MAIN_CLASS, "Zindle")
        wait_until(lambda: status(s, main) == "Old log locked", 20,
                   "the status line naming the old log")
        with open(old, "rb") as f:
            check_equal(f.read(), b"kept", "Zindle.old.log as it was")
        with open(os.path.join(folder, "Zindle.log"), "rb") as f:
            data = f.read()
        check(data.startswith(log) and len(data) > 1024 * 1024, "Zindle.log goes on past 1 MB")
        text = data[len(log):].decode("utf-8")
        for line in ["Zindle.old.log cannot be replaced",
                     'Zindle.refused.txt: a line that is not a word is kept as it is: "a note \u00e9"',
                     "The game refused 2 words before"]:
            check(line in text, f"Zindle.log says: {line}")
        s.screenshot("main_window-old-log-locked", crop=window_crop(s, main))
    finally:
        os.chmod(old, 0o644)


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
    label = next(c for c in info["children"] if c["id"] == s.ids["lblInfo"])
    l, t, r, _ = label["rect"]
    check(abs((l + r) / 2 - (cx + 96)) <= 1, f"lblInfo centred at 144 DPI: {label}")
    check_equal(t - cy, 14, "top of lblInfo at 144 DPI (9 design pixels)")
    s.screenshot("main_window-144dpi", crop=window_crop(s, main))


if __name__ == "__main__":
    sys.exit(harness.main([idle_started_paused_about_quit, close_box_while_started,
                           option_saved_beside_the_program, picture_saved_beside_the_program,
                           rest_shown_in_black, files_kept_beside_the_program, scaled_display],
                          __doc__))
