#!/usr/bin/env python3
"""Zindle.exe under wine learns from the game's answers. The stand-in's game lacks a large share of
the library's words; Zindle, at Speed 100, Think Time 5 and Word Length 10, plays a round until the
game has scored its words. Each refused word is entered once only in the round (the board it was
refused on stays as it was, so a Zindle that did not learn could find it again), the round ends
and the script moves on. One refusal in a round does not last: Zindle.refused.txt stays empty.
Started again with words in that file, Zindle reads them back.

A game that clears the tiles of a word it took only after 3 s (a slow one) teaches no refusal:
every word scores, and Zindle.refused.txt stays empty. So does one that draws no selection at all
and clears after 3 s: a word it seems to refuse at first is seen taken after all once its tiles
fall, and Zindle waits longer from then on."""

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
    log = g.zindle_log()
    # A word refused before Zindle saw this game draw the tiles a word selects (its last tile not
    # drawn yet at full speed on a busy machine) is only left out until the board changes.
    unshown = [w for w in refused
               if any(line.endswith(f"The refusal of {w} does not count: the game is not seen to "
                                    "show the tiles a word selects") for line in log)]
    check_equal({w: entered.count(w) for w in refused
                 if entered.count(w) > 1 and w not in unshown}, {},
                "refused words entered more than once")

    refused_file = os.path.join(g.folder, "Zindle.refused.txt")
    check(not os.path.exists(refused_file) or os.path.getsize(refused_file) == 0,
          "a refusal seen on one board only is not kept: Zindle.refused.txt stays empty")
    for word in refused:
        check(any(f"Word refused: {word} (" in line for line in log),
              f"Zindle.log names {word} as refused")
        check(word in unshown or
              any(line.endswith(f"{word} is left out for the rest of the round") for line in log),
              f"Zindle.log: {word} left out for the rest of the round")
    check(g.program.running(), "Zindle is still running")

    # Started again, Zindle reads the words kept in the file, written as a person might.
    s.post(g.main, harness.WM_CLOSE)
    check(g.program.wait_exit(20), "Zindle ends when its window is closed")
    s.wait_zindle_gone()
    with open(refused_file, "wb") as f:
        f.write("\ufeffzymurgy  \r\nQUIXOTIC\r\n".encode("utf-8"))
    again = s.start(g.zindle)
    main = s.wait_window("ZindleMain", "Zindle")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Click Start to begin", 20,
               "the end of start-up")
    known = "The game refused 2 words before: they are not entered again"
    check(any(line.endswith(known) for line in g.zindle_log()), f"Zindle.log: {known}")
    check(again.running(), "Zindle is running again")
    s.post(main, harness.WM_CLOSE)
    check(again.wait_exit(20), "Zindle ends when its window is closed")


SLOW_WORDS = 4
SLOW_SCRIPT = ["Title", "StartGame", f"Normal:{SLOW_WORDS}", "OkayPopup3"]
CLEAR_DELAY_MS = 3000


def a_slow_game_teaches_no_refusals(s, args):
    slow_game_teaches_no_refusals(s, args, "Slow", "browser-slow")


def a_slow_game_that_draws_no_selection_teaches_no_refusals(s, args):
    slow_game_teaches_no_refusals(s, args, "Plain", "browser-plain", "--selection", "none")


def slow_game_teaches_no_refusals(s, args, name, log_name, *more):
    g = Game(s, args, name, log_name, SLOW_SCRIPT, "--clear-delay", str(CLEAR_DELAY_MS), *more)
    deadline = time.monotonic() + PLAY_LIMIT_S
    while not of_kind(g.events(), "click", screen="OkayPopup3"):
        check(time.monotonic() < deadline,
              f"the round over within {PLAY_LIMIT_S} s; the stand-in logged "
              f"{len(of_kind(g.events(), 'word', scored='yes'))} words scored")
        time.sleep(0.2)
    s.command(g.main, "mnuStart")
    wait_until(lambda: g.status() == "Paused", 10, "Paused")
    final = g.events()
    words = of_kind(final, "word")
    print("stand-in log, the words:")
    for _, _, fields in words:
        print(f"    {fields['letters']}: {fields['verdict']}")
    print("Zindle.log, the answers:")
    for line in g.zindle_log():
        if "Word " in line or "refus" in line or "No answer" in line:
            print("    " + line)
    check_equal(of_kind(final, "fault"), [], "faults reported by the stand-in")
    # A word whose first click came while the tiles of one that seemed refused still waited to
    # fall is stopped, and the tiles it left selected (dealt anew under that click) are finished as
    # they are: the game may take that selection as no word. Nothing else goes unscored.
    log = g.zindle_log()
    finished = [line for line in log if "Finished the selection a stopped entry left: " in line]
    unscored = [w[2]["letters"] for w in words if w[2]["scored"] != "yes"]
    check(len(unscored) <= len(finished),
          f"words the game did not score, {unscored}, are finished selections ({len(finished)})")
    check_equal(len(words) - len(unscored), SLOW_WORDS, "words scored: each once")
    seemed = [line.split("Word refused: ")[1].split(" (")[0] for line in log
              if "Word refused: " in line]
    for word in seemed:
        check(any(f"Word taken after all: {word} (" in line for line in log),
              f"{word}, seen as refused at first, seen taken after all")
    if not more:
        check_equal(seemed, [], "words seen as refused")
    check(not any("Learned that" in line for line in log), "nothing learned")
    refused_file = os.path.join(g.folder, "Zindle.refused.txt")
    check(not os.path.exists(refused_file) or os.path.getsize(refused_file) == 0,
          "Zindle.refused.txt stays empty")


if __name__ == "__main__":
    sys.exit(harness.main([learns_the_words_the_game_refuses, a_slow_game_teaches_no_refusals,
                           a_slow_game_that_draws_no_selection_teaches_no_refusals],
                          __doc__))
