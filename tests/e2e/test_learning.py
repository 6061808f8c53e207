#!/usr/bin/env python3
"""Zindle.exe under wine learns the words the game refuses. The stand-in's game lacks a large
share of the library's words; Zindle, at Speed 100, Think Time 5 and Word Length 10, plays a round
until the game has scored its words. Each refused word is entered once only (the board it was
refused on stays as it was, so a Zindle that did not learn could find it again), the round ends
and the script moves on, and Zindle.refused.txt beside the program lists exactly the words the
game refused; started again, Zindle reads them back."""

import os
import sys
import time

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402
from test_play import Game, check_words_follow_their_tiles, of_kind  # noqa: E402

ROUND_WORDS = 6
SCRIPT = ["Title", "StartGame", f"Normal:{ROUND_WORDS}", "OkayPopup3"]
SCREENS = [step for step in SCRIPT if ":" not in step]
# Six in ten words of the library refused: a round of six scored words passes without a refusal
# only about once in 250 runs (0.4 ** 6).
REFUSE_SHARE = 600
PLAY_LIMIT_S = 240


def refused_words(events):
    return [w for w in of_kind(events, "word", scored="no")
            if w[2]["verdict"].startswith("refused")]


def learns_the_words_the_game_refuses(s, args):
    g = Game(s, args, "Learning", "browser-learning", SCRIPT,
             "--refuse-share", str(REFUSE_SHARE))
    wait_until(lambda: of_kind(g.events(), "click", screen="StartGame"), 60,
               "Zindle to answer the start screen")
    deadline = time.monotonic() + PLAY_LIMIT_S
    while not of_kind(g.events(), "click", screen="OkayPopup3"):
        events = g.events()
        check(time.monotonic() < deadline,
              f"the round over within {PLAY_LIMIT_S} s; the stand-in logged "
              f"{len(of_kind(events, 'word', scored='yes'))} words scored and "
              f"{len(refused_words(events))} refused, faults {of_kind(events, 'fault')}")
        time.sleep(0.2)
    wait_until(lambda: g.status() == "No honeycomb", 10, "No honeycomb after the round")
    s.command(g.main, "mnuStart")
    wait_until(lambda: g.status() == "Paused", 10, "Paused")
    s.post(g.browser, harness.WM_CLOSE)
    wait_until(lambda: of_kind(g.events(), "end"), 10, "the stand-in to close")

    final = g.events()
    words = of_kind(final, "word")
    refused = [w[2]["letters"] for w in refused_words(final)]
    print("stand-in log, the words:")
    for _, _, fields in words:
        print(f"    {fields['letters']}: {fields['verdict']}")
    print("Zindle.log, the words:")
    for line in g.zindle_log():
        if "Word " in line or "Learned" in line or "No answer" in line:
            print("    " + line)

    check_equal(of_kind(final, "fault"), [], "faults reported by the stand-in")
    check_equal([e[2]["screen"] for e in of_kind(final, "click", on="button")], SCREENS,
                "the screens answered, in order: the round ended and the script moved on")
    check_equal(len(of_kind(final, "word", scored="yes")), ROUND_WORDS, "words scored")
    check_equal([w[2]["verdict"] for w in words
                 if w[2]["scored"] != "yes" and not w[2]["verdict"].startswith("refused")], [],
                "verdicts other than scored or refused")
    check_words_follow_their_tiles(final)
    check(refused, "the game refused at least one word")
    entered = [w[2]["letters"] for w in words]
    check_equal({w: entered.count(w) for w in refused if entered.count(w) > 1}, {},
                "refused words entered more than once")

    refused_file = os.path.join(g.folder, "Zindle.refused.txt")
    check(os.path.isfile(refused_file), f"{refused_file} exists")
    with open(refused_file, "rb") as f:
        kept = f.read().decode("utf-8").split("\r\n")
    check_equal(kept[-1], "", "the file's last line ends with CR LF")
    check_equal(sorted(kept[:-1]), sorted(refused), "the words in Zindle.refused.txt")
    log = g.zindle_log()
    for word in refused:
        check(any(f"Word refused: {word} (" in line for line in log),
              f"Zindle.log names {word} as refused")
    check(g.program.running(), "Zindle is still running")

    # Started again, Zindle reads what it learned from the file.
    s.post(g.main, harness.WM_CLOSE)
    check(g.program.wait_exit(20), "Zindle ends when its window is closed")
    again = s.start(g.zindle)
    main = s.wait_window("ZindleMain", "Zindle")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Click Start to begin", 20,
               "the end of start-up")
    known = f"The game refused {len(refused)} words before: they are not entered again"
    check(any(line.endswith(known) for line in g.zindle_log()), f"Zindle.log: {known}")
    check(again.running(), "Zindle is running again")


if __name__ == "__main__":
    sys.exit(harness.main([learns_the_words_the_game_refuses], __doc__))
