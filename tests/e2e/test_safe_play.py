#!/usr/bin/env python3
"""Zindle.exe under wine, with slow clicks (Speed 0) and Think Time 5, plays the stand-in
ZindleBrowser.exe. While it enters a word, right after the first tile of the word is clicked, a
window of another program appears over the middle of the game area, topmost, the four corners of
the game left free. No click reaches that window or the game under it while it is there; Zindle's
status line says "Game covered" and Zindle.log tells of the stopped entry and why. Once the window
is gone Zindle enters a word that the game scores."""

import os
import re
import sys
import time

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402
import test_play  # noqa: E402
from test_play import GAME_SIZE, Game, of_kind  # noqa: E402

# As the play test's, but at Speed 0: a letter every 0.5 to 1.5 s.
SETTINGS = {**test_play.SETTINGS, 932: 0}
SCRIPT = ["Title", "StartGame", "Normal:50"]
# The cover leaves this many rows free at the top and at the bottom of the game area, and with them
# the four corners that Zindle checks; every tile and the finish button lie under it.
FREE_ROWS = 20
COVER_S = 4  # how long the cover stays

STOPPED = re.compile(r"Entry stopped after (\d+) clicks?: ([A-Z]+) \(cells ([\d,]+)\): "
                     r"another window covers the point to click$")


def log_lines(path):
    """Zindle.log's lines without their line ends; empty before it exists."""
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        data = f.read()
    check(not re.search(rb"[^\r]\n", data), "Zindle.log ends its lines with CR LF")
    return data.decode("utf-8").split("\r\n")[:-1]


def tiles_in_selection(events):
    """How many tiles have been clicked since the last word was submitted."""
    n = 0
    for _, kind, fields in events:
        if kind == "click" and fields.get("on") == "tile":
            n += 1
        elif kind == "word":
            n = 0
    return n


def game_point(fields):
    x, y = (int(v) for v in fields["at"].split(","))
    return x, y


def covers_the_game_mid_word(s, args):
    g = Game(s, args, "Games", "browser", SCRIPT, settings=SETTINGS)
    main, browser, program, events = g.main, g.browser, g.program, g.events
    zindle_log = os.path.join(g.folder, "Zindle.log")

    # Zindle gives the stand-in's drawing area the game's size before it plays.
    wait_until(lambda: of_kind(events(), "click", screen="Board"), 60,
               "Zindle to click on the board")
    game = g.game_rect()
    # In screen coordinates, and in the game's own.
    cover = (game[0], game[1] + FREE_ROWS, game[2], game[3] - FREE_ROWS)
    covered = (0, FREE_ROWS, GAME_SIZE[0], GAME_SIZE[1] - FREE_ROWS)

    # The moment Zindle has clicked the first tile of a word.
    wait_until(lambda: tiles_in_selection(events()) == 1, 60,
               "the first tile of a word", interval=0.02)
    s.probe("watch", main, s.ids["lblInfo"])
    check("hwnd" in s.probe("cover", cover[0], cover[1], cover[2] - cover[0],
                            cover[3] - cover[1]), "the cover window was made")
    covered_from = len(events())
    s.screenshot("safe-play-covered")
    time.sleep(COVER_S)
    under_cover = s.probe("uncover")
    covered_until = len(events())
    first = events()[covered_from - 1] if covered_from else None
    print(f"cover {cover} up from event {covered_from} to {covered_until}; "
          f"the last click before it: {first}", flush=True)

    # A word scored after the cover was gone.
    def scored_after():
        return [e for e in events()[covered_until:] if e[1] == "word" and e[2]["scored"] == "yes"]
    wait_until(scored_after, 60, "a word scored once the cover is gone")
    # Zindle writes the word to its log once the hold after the finishing click is over.
    wait_until(lambda: any(l.split("  ", 1)[-1].startswith("Word entered")
                           for l in log_lines(zindle_log)), 10, "the word in Zindle.log")
    seen = s.probe("unwatch")["texts"]
    s.command(main, "mnuStart")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Paused", 10, "Paused")
    s.post(browser, harness.WM_CLOSE)
    wait_until(lambda: of_kind(events(), "end"), 10, "the stand-in to close")

    final = events()
    lines = log_lines(zindle_log)
    stops = [(i, STOPPED.search(l)) for i, l in enumerate(lines) if STOPPED.search(l)]
    start = max(0, (stops[0][0] if stops else len(lines)) - 8)
    print("Zindle.log, around the covered entry:")
    for line in lines[start:start + 16]:
        print("    " + line)
    print("Zindle's status line, as seen:",
          " | ".join(f"{t['text']} ({t['ms']} ms)" for t in seen))
    print("stand-in log while covered and after:")
    for ms, kind, fields in final[covered_from - 1:covered_until + 12]:
        print(f"    {ms} {kind} " + " ".join(f"{k}={v}" for k, v in fields.items()))
    faults = of_kind(final, "fault")
    if faults:
        print("faults the stand-in logged:", faults)

    check_equal(under_cover["clicks"], 0, "presses that reached the cover window")
    while_covered = final[covered_from:covered_until]
    for _, kind, fields in while_covered:
        if kind == "click":
            x, y = game_point(fields)
            check(not (covered[0] <= x < covered[2] and covered[1] <= y < covered[3]),
                  f"no click under the cover at {x},{y}")
        check(kind != "word", "no word submitted while the game was covered")
        check(kind != "fault", f"no fault while the game was covered: {fields}")
    texts = [t["text"] for t in seen]
    check("Game covered" in texts, f"\"Game covered\" on the status line; seen {texts}")
    check(stops, "Zindle.log tells of the entry stopped by the cover")
    clicks, word, cells = stops[0][1].groups()
    check(int(clicks) >= 1, f"the stopped entry had clicked its first tile ({clicks})")
    check(cells.split(",")[0] == first[2].get("cell"),
          f"the stopped entry began with the tile clicked last before the cover ({cells})")
    check(any(l.endswith("Tick ended: another window covers the point to click") for l in lines),
          "Zindle.log tells how the tick ended")
    for _, _, fields in of_kind(final, "fault"):
        check("click on" not in fields.get("what", ""),
              f"every click reached the game area: {fields}")
    check(program.running(), "Zindle is still running")


if __name__ == "__main__":
    sys.exit(harness.main([covers_the_game_mid_word], __doc__))
