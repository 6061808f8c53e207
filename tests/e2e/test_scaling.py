#!/usr/bin/env python3
"""Zindle.exe under wine plays the stand-in's game drawn smoothed at the scales of the desktops
users have: the display at 100, 125, 150 and 200 % (wine's LogPixels) with the page at 100 %; the
display at 125 % with the page zoomed to 80 %, which draws the game at 100 %; and the display at
100 % with the page at 110 % and at 125 % (the title's button drawn beyond the area sized for
100 %, which Zindle tries larger to find it). At each it sizes the browser so that the drawing area holds the game
at its scale, answers every screen of the script in order, plays a round of words that the game
scores and clicks nothing but what each click was for; Zindle.log names the scale, and Zindle's
status line, drawn at the display's scale, fits its window. Where the page is zoomed so far down
that the game does not play, the status line names the zoom that plays on that display, and fits.

For the record, not checked: over the round's last boards at each display scale (the status
texts of the first ones are read for their fit, the last are left alone), Zindle's share of a
core, the bytes it copies per look and its share over the floors of the same copies (as e2e.play
prints them), and how these grow against the game's pixels at 100 %."""

import math
import os
import re
import sys
import time

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_play  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402
from test_play import Game, of_kind, scored_words  # noqa: E402

# The game at 200 % (1696 x 1200) with the browser's frame around it, left of Zindle's window in
# the top-right corner.
DISPLAY_SIZE = (3840, 2400)
# How long Zindle may take to see the game at a zoom it did not assume and go on there.
FIND_LIMIT_S = 30


def scaled_size(scale):
    """The game's 848 x 600 at a scale, rounded as a browser rounds it."""
    return tuple(int(math.floor(v * scale + 0.5)) for v in test_play.GAME_SIZE)


def percent(scale):
    return f"{100 * scale:g} %"


class DisplayDpi:
    """The DPI the session's wine desktop has; set_dpi restarts the session's programs, so it is
    changed only when a scenario needs another."""
    now = 96

    @classmethod
    def need(cls, s, dpi):
        if dpi != cls.now:
            s.set_dpi(dpi)
            cls.now = dpi


def label_fit(s, main):
    """Zindle's status text, the screen rectangle of its label and whether the label lies inside
    the window's client area: the label is sized to its text, so a text wider than the window
    is cut off at its sides."""
    info = s.info(main)
    cx, cy = info["clientorigin"]
    cw, ch = info["client"]
    label = next(c for c in info["children"] if c["id"] == s.ids["lblInfo"])
    left, top, right, bottom = label["rect"]
    fits = cx <= left and right <= cx + cw and cy <= top and bottom <= cy + ch
    return label["text"], fits, (right - left, cw)


# The status texts of the round's first this many boards are read and checked for their fit; the
# cost is measured over the others.
WATCHED_WORDS = 5


class FitWatch(test_play.StatusWatch):
    """The status watch of e2e.play that also notes, for every status text seen, whether it fits
    Zindle's window, and the widest text beside the client area's width."""

    def __init__(self, *a, **k):
        super().__init__(*a, **k)
        self.clipped = {}
        self.widest = (0, 0, "")

    def done(self):
        return False  # every status text is looked at, to the end of the boards

    def poll(self):
        super().poll()
        text, fits, (width, client) = label_fit(self.s, self.main)
        if not fits:
            self.clipped[text] = (width, client)
        if width > self.widest[0]:
            self.widest = (width, client, text)


# Figures of the boards phase by display scale, printed against those at 100 % when both are in.
FIGURES = {}


def report_cost(scale, figures):
    FIGURES[scale] = figures
    base = FIGURES.get(1.0)
    grown = ""
    if base and scale != 1.0 and base["share"] and base["bytes_per_look"]:
        grown = (f"; against 100 %: the game's pixels x {scale * scale:.2f}, bytes per look "
                 f"x {figures['bytes_per_look'] / base['bytes_per_look']:.2f}, Zindle's share "
                 f"x {figures['share'] / base['share']:.2f}")
    print(f"cost at {percent(scale)}: Zindle.exe {figures['share']:.2f} % of a core, "
          f"{figures['bytes_per_look']:.0f} bytes per look at {figures['looks']:.1f} looks a "
          f"second, floor ratio {figures['ticks_ratio']:.2f} on Zindle's ticks "
          f"({figures['floor_ratio']:.1f} over the copies alone){grown}", flush=True)


def game_found_line(scale, dpi):
    """What Zindle.log says when it finds the game drawn at `scale` on a display of `dpi`."""
    if scale == 1.0:
        return re.compile(r'^\S+ \S+  Game found at \d+, \d+ in "')
    display = dpi / 96
    return re.compile(r"^\S+ \S+  Game found at \d+, \d+, drawn at " + re.escape(percent(scale)) +
                      r" \(the display at " + re.escape(percent(display)) +
                      r", the browser's zoom at " + re.escape(percent(scale / display)) +
                      r'\), in "')


def keep_zindle_log(s, g, name):
    """Copies Zindle.log into the output folder (the wine prefix goes with the session) and
    prints what it says of the game's place and scale."""
    log = g.zindle_log()
    with open(os.path.join(s.out_dir, f"Zindle-{name}.log"), "w", encoding="utf-8") as f:
        f.write("\n".join(log) + "\n")
    for line in log:
        if re.search(r"Game found|The game shows at|The game is drawn at", line):
            print(f"Zindle.log: {line}", flush=True)
    return log


def plays(dpi, zoom=100, measure=True):
    """A scenario: at `dpi` with the page at `zoom` %, Zindle plays the script of e2e.play."""
    scale = dpi * zoom / 9600
    name = f"dpi{dpi}-zoom{zoom}"

    def scenario(s, args):
        DisplayDpi.need(s, dpi)
        g = Game(s, args, f"Scaling{dpi}x{zoom}", f"browser-{name}", test_play.SCRIPT,
                 "--smooth", "--zoom", str(zoom))
        try:
            play_and_check(s, args, g)
        finally:
            keep_zindle_log(s, g, name)

    def play_and_check(s, args, g):
        main, events = g.main, g.events
        wait_until(lambda: of_kind(events(), "click", screen="StartGame"), 60 + FIND_LIMIT_S,
                   "Zindle to answer the start screen")
        game = g.game_rect(scaled_size(scale))
        zindle_rect = s.info(main)["rect"]
        check(game[2] <= zindle_rect[0] or game[1] >= zindle_rect[3],
              f"the game {game} lies clear of Zindle's window {zindle_rect}")
        watch = FitWatch(s, main, game, name=f"scaling-{name}")
        deadline = time.monotonic() + test_play.PLAY_LIMIT_S
        # The watch reads every status text of the first boards; the cost is measured over the
        # rest, while nothing of this side asks Zindle's window anything (each question is a
        # message its thread wakes for and answers).
        count = clock = None
        while len(scored_words(events())) < test_play.ROUND_WORDS:
            check(time.monotonic() < deadline,
                  f"{test_play.ROUND_WORDS} words scored within {test_play.PLAY_LIMIT_S} s of the "
                  f"start screen; the stand-in logged {len(scored_words(events()))}, "
                  f"faults {of_kind(events(), 'fault')}")
            if len(scored_words(events())) < WATCHED_WORDS:
                watch.poll()
            elif count is None:
                count = test_play.CopyCount(s, args)
                clock = g.processor_clock()
            time.sleep(0.05)
        measured = test_play.ROUND_WORDS - WATCHED_WORDS
        share, wall = clock.report(f"{measured} boards at {percent(scale)}",
                                   test_play.BOARDS_TARGET)
        count.stop()
        wait_until(lambda: of_kind(events(), "click", screen="PlayAgain"), 30,
                   "Zindle to answer the pages after the round")
        wait_until(lambda: g.status() == "No honeycomb", 10, "No honeycomb")
        watch.poll()
        left, top, right, bottom = zindle_rect
        s.screenshot(f"scaling-{name}-done", crop=(left, top, right - left, bottom - top), zoom=2)
        s.command(main, "mnuStart")
        wait_until(lambda: g.status() == "Paused", 10, "Paused")
        if measure:
            report_cost(scale, test_play.report_floor(
                s, args, f"{measured} boards at {percent(scale)}", count, share, wall, game,
                scale))
        s.post(g.browser, harness.WM_CLOSE)
        wait_until(lambda: of_kind(events(), "end"), 10, "the stand-in to close")

        final = events()
        print(f"Zindle's status line at {percent(scale)}, as seen:", " | ".join(watch.texts))
        print(f"widest status text with the display at {percent(dpi / 96)}: "
              f"{watch.widest[2]!r}, {watch.widest[0]} of the window's {watch.widest[1]} pixels",
              flush=True)
        test_play.check_the_round(final)
        check_equal(watch.clipped, {}, "status texts wider than Zindle's window (label, window)")
        drawn = of_kind(final, "scale")[-1][2]
        size = scaled_size(scale)
        check_equal((drawn["dpi"], drawn["zoom"], drawn["game"]),
                    (str(dpi), str(zoom), f"{size[0]}x{size[1]}"), "the stand-in's scale line")
        log = g.zindle_log()
        found = [line for line in log if "Game found at" in line]
        check(found and game_found_line(scale, dpi).match(found[-1]),
              f"Zindle.log names the scale {percent(scale)}: {found}")
        if zoom != 100:
            # Sized first for the page at 100 %, Zindle saw the game drawn at the zoom.
            seen = (f"The game shows at {percent(scale)} (the display at {percent(dpi / 96)}, "
                    f"the browser's zoom at {zoom} %): play goes on at that scale")
            check(any(line.endswith(seen) for line in log), f"Zindle.log says: {seen}")
        check(g.program.running(), "Zindle is still running")

    scenario.__name__ = f"plays_at_{dpi}_dpi_page_{zoom}"
    return scenario


def advises_a_zoom(dpi, zoom, advised):
    """A scenario: at `dpi` with the page at `zoom` %, which draws the game too small to play,
    the status line reads "Set zoom to <advised> %", fits Zindle's window, and nothing is
    clicked."""
    scale = dpi * zoom / 9600

    def scenario(s, args):
        DisplayDpi.need(s, dpi)
        g = Game(s, args, f"Advice{dpi}x{zoom}", f"browser-advice-{dpi}-{zoom}", ["Title"],
                 "--smooth", "--zoom", str(zoom))
        try:
            advice_shown(s, g)
        finally:
            keep_zindle_log(s, g, f"advice-{dpi}-{zoom}")

    def advice_shown(s, g):
        status = f"Set zoom to {advised} %"
        wait_until(lambda: g.status() == status, FIND_LIMIT_S, f"the status {status!r}")
        text, fits, (width, client) = label_fit(s, g.main)
        left, top, right, bottom = s.info(g.main)["rect"]
        s.screenshot(f"scaling-advice-{dpi}-{zoom}",
                     crop=(left, top, right - left, bottom - top), zoom=2)
        print(f"status {text!r} at {percent(dpi / 96)}: {width} of the window's {client} pixels",
              flush=True)
        check(fits, f"{text!r} fits Zindle's window: the label {width} pixels wide, the window "
              f"{client}")
        why = (f"The game shows at {percent(scale)} (the display at {percent(dpi / 96)}, the "
               f"browser's zoom at {zoom} %), too small to play: set the browser zoom to "
               f"{advised} %")
        check(any(line.endswith(why) for line in g.zindle_log()), f"Zindle.log says: {why}")
        check_equal([e for e in g.events() if e[1] in ("click", "fault")], [],
                    "clicks and faults on a page too small to play")

    scenario.__name__ = f"advises_zoom_{advised}_at_{dpi}_dpi_page_{zoom}"
    return scenario


# Each display scale in turn, its wine session's DPI set once: play at the page's 100 % (and at a
# zoom that Zindle finds after sizing the browser for 100 %: two that draw the game larger, the
# second with screens whose marks lie beyond the area at 100 %, and one that draws it at the
# design's 100 %), then the page zoomed so far down that the game does not
# play, and the zoom the status line advises.
SCENARIOS = [
    plays(96), advises_a_zoom(96, 50, 100),
    plays(96, zoom=110, measure=False), plays(96, zoom=125, measure=False),
    plays(120), plays(120, zoom=80, measure=False), advises_a_zoom(120, 50, 80),
    plays(144), advises_a_zoom(144, 50, 67),
    plays(192), advises_a_zoom(192, 25, 50),
]

if __name__ == "__main__":
    sys.exit(harness.main(SCENARIOS, __doc__, display_size=DISPLAY_SIZE))
