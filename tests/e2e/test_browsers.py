#!/usr/bin/env python3
"""Zindle.exe finds the game in every Chromium browser a Windows user may have. The stand-in for
the browser carries, one after the other, the game's title as Microsoft Edge (with a profile, and
with a count of its other tabs), Brave, Opera and Vivaldi write it on Windows, and that of the
game's undefined page in Edge and Opera: each time Zindle finds it, names that title in
Zindle.log, answers the game's screens and plays a word the game scores. Titles that only contain
a game title, or write a browser's name otherwise than it does, are not found: "Game not found",
and the game receives no click."""

import os
import re
import sys
import time

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402

MAIN_CLASS = "ZindleMain"
GAME = "Tumble Bees HD | Free Online Word Game | Pogo"
EDGE = "Microsoft\u200b Edge"  # Edge writes a zero-width space after "Microsoft"
FOUND = [
    f"{GAME} - Personal - {EDGE}",
    f"{GAME} and 2 more pages - Work - {EDGE}",
    f"{GAME} - Brave",
    f"{GAME} - Opera",
    f"{GAME} - Vivaldi",
    f"undefined - Profile 1 - {EDGE}",
    "undefined - Opera",
]
NEAR_MISSES = [
    f"{GAME} - Microsoft Edge",
    f"{GAME} - Brave Browser",
    f"Play {GAME} - Vivaldi",
    f"{GAME} - Google Chrome - Profile 1",
]
# Speed 100 and Think Time 5, rests off (as in test_play.py).
SETTINGS = {85: 0, 140: 5, 141: 10, 280: 0, 430: 100, 434: 1, 504: 0, 869: 10, 932: 100}
SCRIPT = "Title,StartGame,Normal:1"
# Beside Zindle's window, which is topmost in the top-right corner, without covering the game.
BROWSER_AT = (900, 60)
WORD_LIMIT_S = 90
ENTERING = re.compile(r"^[A-Z]{2,}$")  # the status while a word's tiles are clicked


def zindle_log(folder):
    path = os.path.join(folder, "Zindle.log")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().splitlines()


def start_stand_in(s, args, browser_exe, title, log):
    if os.path.exists(log):
        os.remove(log)
    program = s.start(browser_exe, "--title", title, "--script", SCRIPT, "--seed", "3", "--at",
                      f"{BROWSER_AT[0]},{BROWSER_AT[1]}", "--log", s.windows_path(log))
    return program, s.wait_window(harness.BROWSER_CLASS, title)


def each_browser_is_found_and_played(s, args):
    check(os.path.isfile(args.browser), f"{args.browser} exists (scripts/build.sh builds it)")
    exe = s.install(args.exe, "Games\\Zindle")
    folder = os.path.dirname(exe)
    harness.write_settings(folder, SETTINGS)
    browser_exe = s.install(args.browser, "Games\\Browser")
    zindle = s.start(exe)
    main = s.wait_window(MAIN_CLASS, "Zindle")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Click Start to begin", 20, "start-up")
    s.command(main, "mnuStart")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Game not found", 60,
               "play started without a game")

    for number, title in enumerate(FOUND, 1):
        log = os.path.join(s.out_dir, f"browser-{number}.log")
        started = time.monotonic()
        stand_in, window = start_stand_in(s, args, browser_exe, title, log)
        if number == 1:
            # The guide's picture (docs/zindle-playing.png): Zindle's window naming the word whose
            # tiles it clicks, beside the game.
            wait_until(lambda: ENTERING.match(s.child_text(main, "lblInfo") or ""), WORD_LIMIT_S,
                       "a word entered", interval=0.01)
            shot = s.screenshot("browsers-edge")
            right, bottom = s.info(main)["rect"][2:]
            game = [c["rect"] for c in s.info(window)["children"]
                    if c["class"] == harness.RENDER_CLASS][0]
            left = max(0, game[0] - 16)
            s.crop(shot, "zindle-playing", (left, 0, right - left, max(bottom, game[3]) + 8))
        scored = wait_until(
            lambda: [e for e in harness.read_stand_in_log(log)
                     if e[1] == "word" and e[2].get("scored") == "yes"],
            WORD_LIMIT_S, f"a scored word in {title!r}")
        print(f"{title!r}: found and played {scored[0][2].get('letters')} in "
              f"{time.monotonic() - started:.1f} s", flush=True)
        found = [line for line in zindle_log(folder)
                 if "Game found at " in line and line.endswith(f' in "{title}"')]
        check(found, f"Zindle.log names the game found in {title!r}")
        faults = [e for e in harness.read_stand_in_log(log) if e[1] == "fault"]
        check_equal(faults, [], f"faults the game logged in {title!r}")
        stand_in.stop()
        wait_until(lambda: s.child_text(main, "lblInfo") == "Game not found", 20,
                   f"the game gone with {title!r}")

    for number, title in enumerate(NEAR_MISSES, 1):
        log = os.path.join(s.out_dir, f"near-miss-{number}.log")
        stand_in, _ = start_stand_in(s, args, browser_exe, title, log)
        time.sleep(3)  # thirty ticks
        check_equal(s.child_text(main, "lblInfo"), "Game not found", f"the status with {title!r}")
        clicks = [e for e in harness.read_stand_in_log(log) if e[1] == "click"]
        check_equal(clicks, [], f"clicks the game received in {title!r}")
        stand_in.stop()
    check(not any(f'"{t}"' in line for t in NEAR_MISSES for line in zindle_log(folder)),
          "Zindle.log names no near miss")

    s.command(main, "mnuStart")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Paused", 10, "Paused")
    s.post(main, harness.WM_CLOSE)
    check(zindle.wait_exit(20), "Zindle ends when its window is closed")


if __name__ == "__main__":
    sys.exit(harness.main([each_browser_is_found_and_played], __doc__))
