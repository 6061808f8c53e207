#!/usr/bin/env python3
"""Zindle.exe under wine plays the simulated game in ZindleBrowser.exe, the stand-in for the
game's browser. Started with Speed 100 and Think Time 5, it answers the title and lobby pages,
plays a round of words that the game scores (each spelled along touching tiles, which the game
checks as they are clicked), and answers the pages at the round's end; it clicks nothing the game
cannot use and nothing outside the game area. Its status line shows the thinking and the words."""

import os
import re
import sys
import time

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402

MAIN_CLASS = "ZindleMain"
GAME_SIZE = (848, 600)
# Left of the screen, so that none of the game's corners lies under Zindle's own window, which is
# topmost in the top-right corner.
BROWSER_AT = (40, 60)

# Speed 100 and Think Time 5 (a second of thinking before a word shorter than Word Length 10 is
# entered); every other option as a first save leaves it, rests off.
SETTINGS = {85: 0, 140: 5, 141: 10, 280: 0, 430: 100, 434: 1, 504: 0, 869: 10, 932: 100}
ROUND_WORDS = 5
SCRIPT = ["Title", "StartGame", f"Normal:{ROUND_WORDS}", "OkayPopup3", "PlayAgain"]
SCREENS = [step for step in SCRIPT if ":" not in step]
SEED = 3
# How long the round may take once the start screen is answered.
PLAY_LIMIT_S = 120

# While thinking: the best word so far in lower case (or "(Looking)"), a bullet, and the seconds
# left with one decimal (English (United States) regional settings).
THINKING = re.compile(r"^(\(Looking\)|[a-z]+)  \u2022  \d\.\d$")
ENTERING = re.compile(r"^[A-Z]{2,}$")  # the whole word once its tiles are clicked


def of_kind(events, kind, **fields):
    return [e for e in events
            if e[1] == kind and all(e[2].get(k) == v for k, v in fields.items())]


def scored_words(events):
    return of_kind(events, "word", scored="yes")


def cells_of(text):
    return [int(c) for c in text.split(",") if c]


def check_words_follow_their_tiles(events):
    """Each word's cells are distinct and exactly the tiles clicked since the last word, in the
    order clicked; the game takes a clicked tile into the selection only when it touches one
    selected before, and logs a fault otherwise."""
    clicked = []
    for _, kind, fields in events:
        if kind == "click" and fields.get("on") == "tile":
            clicked.append(int(fields["cell"]))
        elif kind == "word":
            cells = cells_of(fields["cells"])
            check_equal(cells, clicked, f"the cells of {fields['letters']}")
            check_equal(len(set(cells)), len(cells), f"distinct cells of {fields['letters']}")
            check(len(cells) >= 2, f"{fields['letters']} has at least two tiles")
            clicked = []


class StatusWatch:
    """Reads Zindle's status line while the game runs and takes a screenshot of the first
    thinking text that names a word, and of the first whole word being entered."""

    def __init__(self, s, main, game_rect):
        self.s, self.main = s, main
        left, top, right, bottom = s.info(main)["rect"]
        self.zindle_crop = (left, top, right - left, bottom - top)
        self.game_crop = (game_rect[0], game_rect[1], GAME_SIZE[0], GAME_SIZE[1])
        self.texts = []
        self.shots = set()

    def poll(self):
        text = self.s.child_text(self.main, "lblInfo")
        if not self.texts or self.texts[-1] != text:
            self.texts.append(text)
        if THINKING.match(text) and not text.startswith("(") and "thinking" not in self.shots:
            self.shot("thinking")
        elif ENTERING.match(text) and "entering" not in self.shots:
            self.shot("entering")

    def shot(self, name):
        self.shots.add(name)
        path = self.s.screenshot(f"play-{name}", crop=self.zindle_crop, zoom=2)
        self.s.crop(path, f"play-{name}-board", self.game_crop)
        print(f"screenshot {os.path.basename(path)}: status {self.texts[-1]!r}", flush=True)


def plays_a_round_of_words(s, args):
    check(os.path.isfile(args.browser), f"{args.browser} exists (scripts/build.sh builds it)")
    zindle = s.install(args.exe, "Games\\Zindle")
    harness.write_settings(os.path.dirname(zindle), SETTINGS)
    browser_exe = s.install(args.browser, "Games\\Browser")
    log = os.path.join(s.out_dir, "browser.log")
    if os.path.exists(log):
        os.remove(log)
    s.start(browser_exe, "--script", ",".join(SCRIPT), "--seed", str(SEED),
            "--at", f"{BROWSER_AT[0]},{BROWSER_AT[1]}", "--log", s.windows_path(log))
    browser = s.wait_window(harness.BROWSER_CLASS, harness.BROWSER_TITLE)

    program = s.start(zindle)
    main = s.wait_window(MAIN_CLASS, "Zindle")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Click Start to begin", 20,
               "the end of start-up")
    s.keys(main, "alt+s")

    def events():
        return harness.read_stand_in_log(log)

    wait_until(lambda: of_kind(events(), "click", screen="StartGame"), 60,
               "Zindle to answer the start screen")
    children = [c for c in s.info(browser)["children"] if c["class"] == harness.RENDER_CLASS]
    check_equal(len(children), 1, "render children of the stand-in")
    game = children[0]["rect"]
    check_equal((game[2] - game[0], game[3] - game[1]), GAME_SIZE, "the render child's size")
    zindle_rect = s.info(main)["rect"]
    check(game[2] <= zindle_rect[0] or game[1] >= zindle_rect[3],
          f"the game {game} lies clear of Zindle's window {zindle_rect}")

    watch = StatusWatch(s, main, game)
    deadline = time.monotonic() + PLAY_LIMIT_S
    while len(scored_words(events())) < ROUND_WORDS:
        check(time.monotonic() < deadline,
              f"{ROUND_WORDS} words scored within {PLAY_LIMIT_S} s of the start screen; "
              f"the stand-in logged {len(scored_words(events()))}, "
              f"faults {of_kind(events(), 'fault')}")
        watch.poll()
        time.sleep(0.05)
    wait_until(lambda: of_kind(events(), "click", screen="PlayAgain"), 30,
               "Zindle to answer the pages after the round")
    wait_until(lambda: s.child_text(main, "lblInfo") == "No honeycomb", 10, "No honeycomb")
    s.screenshot("play-done")
    s.command(main, "mnuStart")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Paused", 10, "Paused")
    s.post(browser, harness.WM_CLOSE)
    wait_until(lambda: of_kind(events(), "end"), 10, "the stand-in to close")

    final = events()
    print("stand-in log, the round:")
    with open(log, encoding="utf-8") as f:
        for line in f:
            if line.split()[1] in ("word", "screen", "end"):
                print("    " + line.rstrip())
    print("Zindle's status line, as seen:", " | ".join(watch.texts))

    check_equal(of_kind(final, "fault"), [], "faults reported by the stand-in")
    check_equal([e[2]["screen"] for e in of_kind(final, "click", on="button")], SCREENS,
                "the screens answered, in order")
    for _, _, fields in of_kind(final, "click"):
        x, y = (int(v) for v in fields["at"].split(","))
        check(0 <= x < GAME_SIZE[0] and 0 <= y < GAME_SIZE[1], f"the click at {x},{y} in the game")
    words = of_kind(final, "word")
    check_equal([w[2]["verdict"] for w in words if w[2]["scored"] != "yes"], [],
                "verdicts of rejected words")
    check_equal(len(words), ROUND_WORDS, "words submitted")
    check_words_follow_their_tiles(final)
    check_equal(of_kind(final, "end")[0][2]["faults"], "0", "faults at the end")

    # The status line showed the thinking with its bullet and seconds, and the words entered.
    check(any(THINKING.match(t) for t in watch.texts),
          f"a thinking text in the status line; seen {watch.texts}")
    entered = {w[2]["word"] for w in words}
    check(entered & set(watch.texts), f"one of the words {entered} in the status line; "
          f"seen {watch.texts}")
    check(program.running(), "Zindle is still running")


if __name__ == "__main__":
    sys.exit(harness.main([plays_a_round_of_words], __doc__))
