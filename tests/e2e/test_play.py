#!/usr/bin/env python3
"""Zindle.exe under wine plays the simulated game in ZindleBrowser.exe, the stand-in for the
game's browser. Started with Speed 100 and Think Time 5, it answers the title and lobby pages,
plays a round of words that the game scores (each spelled along touching tiles, which the game
checks as they are clicked), and answers the pages at the round's end; it clicks nothing the game
cannot use and nothing outside the game area. Its status line shows the thinking and the words.

For the record, not checked (wine's timing varies too much): Zindle's processor time while the
game shows a page that it does not answer and while it plays the round's boards, beside the floors
under it. capture_floor.exe makes the same copies of the game area at the rate Zindle made them in
that phase (counted by Zindle's copy tally) and reads nothing: once on ticks of its own timers at
the intervals of Zindle's (the floor of any program that ticks as Zindle must and copies what it
copies), once with nothing but the copies, and once copying the whole area on every look as Zindle
once did; on the idle page once more on the ticks with what the locator's steps and the Ctrl poll
ask of the system besides (the least that a program which plays by those steps costs there). Also
the bytes copied per look, how often its word was the longest word the board spelled, and how soon
Ctrl pauses play while Zindle plays boards."""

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
# Every scored word brings a new board, so the round plays this many boards.
ROUND_WORDS = 10
SCRIPT = ["Title", "StartGame", f"Normal:{ROUND_WORDS}", "OkayPopup3", "PlayAgain"]
SCREENS = [step for step in SCRIPT if ":" not in step]
SEED = 3
# How long the round may take once the start screen is answered.
PLAY_LIMIT_S = 120

# While thinking: the best word so far in lower case (or "(Looking)"), a bullet, and the seconds
# left with one decimal (English (United States) regional settings).
THINKING = re.compile(r"^(\(Looking\)|[a-z]+)  \u2022  \d\.\d$")
ENTERING = re.compile(r"^[A-Z]{2,}$")  # the whole word once its tiles are clicked

# An idle game screen: the stand-in's loading page, which is no screen Zindle answers and shows no
# honeycomb, for this long.
IDLE_SCRIPT = ["Loading"]
IDLE_S = 20
# What the processor time is compared with, in % of a core.
IDLE_TARGET = 3
BOARDS_TARGET = 5
THOUGHT = re.compile(r"Word entered: \w+ .* after (\d+) ms of thinking")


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


def processor_seconds(pid):
    """Processor time of a process's threads so far, to the nanosecond: the first field of each
    /proc/<pid>/task/<tid>/schedstat (the clock ticks of /proc/<pid>/stat count in hundredths of
    a second, a tenth of what an idle page costs in 20 s). A thread that has ended is no longer
    counted, so the process's threads must outlive the stretch measured."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except (OSError, IndexError, ValueError):
            continue
    return total / 1e9


def process_running(path):
    """The process id of the program at `path` under wine: the loader process that runs a
    Windows program names its file first in its command line."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                program = f.read().split(b"\0")[0]
        except OSError:
            continue
        if program == os.fsencode(path):
            found.append(int(pid))
    check_equal(len(found), 1, f"processes running {path}")
    return found[0]


def wineserver_of(s):
    """The process id of the session's wineserver (its prefix is in its environment), or None."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if not os.path.basename(f.read().split(b"\0")[0]).startswith(b"wineserver"):
                    continue
            with open(f"/proc/{pid}/environ", "rb") as f:
                if os.fsencode(f"WINEPREFIX={s.prefix}") in f.read().split(b"\0"):
                    return int(pid)
        except OSError:
            continue
    return None


class ProcessorClock:
    """Processor time of Zindle.exe over a stretch of wall time, and for comparison of the
    programs that work beside it: the stand-in, the session's wineserver and X server."""

    def __init__(self, s, zindle_path, browser_path):
        self.pids = {"Zindle.exe": process_running(zindle_path),
                     "ZindleBrowser.exe": process_running(browser_path),
                     "Xvfb": s.xvfb_process.pid}
        server = wineserver_of(s)
        if server:
            self.pids["wineserver"] = server
        self.start()

    def start(self):
        self.started = time.monotonic()
        self.before = {name: processor_seconds(pid) for name, pid in self.pids.items()}

    def report(self, phase, target):
        """Prints the share of a core that each program used since start(); returns Zindle's
        share and the wall time."""
        wall = time.monotonic() - self.started
        share = {name: 100 * (processor_seconds(pid) - self.before[name]) / wall
                 for name, pid in self.pids.items()}
        others = ", ".join(f"{name} {share[name]:.1f} %" for name in self.pids
                           if name != "Zindle.exe")
        print(f"processor time, {phase}: Zindle.exe {share['Zindle.exe']:.1f} % of a core over "
              f"{wall:.1f} s (target: at most {target} %); beside it {others}", flush=True)
        return share["Zindle.exe"], wall


def report_floor(s, args, phase, count, zindle_share, wall, area, scale=1.0):
    """Prints Zindle's share of a core in a phase beside the floors under it (`area` is the
    game's, drawn at `scale`) and returns the figures printed."""
    floor, ticks, whole, looks, boards, whole_bytes = count.floor(area, wall, scale)
    ratio = lambda under: zindle_share / under if under else 0  # noqa: E731
    print(f"floor, {phase}: Zindle.exe {zindle_share:.2f} % of a core; the floor of its copies "
          f"made on Zindle's ticks {ticks:.2f} % (ratio {ratio(ticks):.2f}), of the copies alone "
          f"{floor:.2f} % (ratio {ratio(floor):.1f}); "
          f"{looks:.2f} looks and {boards:.2f} board copies a second, "
          f"{count.bytes_per_look:.0f} bytes copied per look; the floor of a whole copy on "
          f"every look {whole:.2f} % ({whole_bytes:.0f} bytes per look), "
          f"the chosen copies {floor / whole if whole else 0:.2f} of it", flush=True)
    return {"share": zindle_share, "bytes_per_look": count.bytes_per_look, "looks": looks,
            "ticks_floor": ticks, "ticks_ratio": ratio(ticks), "floor": floor,
            "floor_ratio": ratio(floor), "whole_floor": whole}


# The floor runs for the phase's wall time, up to this long.
FLOOR_LONGEST_S = 60
TALLY = re.compile(r"tally copies (\d+) parts (\d+) pixels (\d+) wholes (\d+) probe_parts (\d+)")
BY_PARTS = re.compile(r"^by_parts((?: \d+:\d+)*)\s*$", re.M)
PARTS = re.compile(r"parts probes (\d+) board (\d+)")
FLOOR = re.compile(r"floor wall ([0-9.]+) copies (\d+) bytes (\d+)")
FLOOR_CPU = re.compile(r"^cpu ([0-9.]+)$", re.M)


def install_floor(s, args):
    """capture_floor.exe, built beside Zindle.exe, installed in C:\\Floor: its path there."""
    exe = os.path.join(os.path.dirname(args.exe), "capture_floor.exe")
    check(os.path.isfile(exe), f"{exe} is built")
    return s.install(exe, "Floor")


def run_floor(s, args, *words):
    """Runs capture_floor.exe with `words` and returns what it printed. A floor run prints
    "copying" when it starts copying and its figures when it has stopped, then waits: its
    processor time in between is read here, as Zindle's is, and added to what it printed as
    "cpu S"."""
    path = install_floor(s, args)
    program = s.start(path, *[str(w) for w in words])
    copying = words[0] in ("run", "ticks", "checks")
    if copying:
        wait_until(lambda: "copying" in program.output() or not program.running(), 60,
                   "capture_floor.exe to start copying")
        pid = process_running(path)
        before = processor_seconds(pid)
        wait_until(lambda: FLOOR.search(program.output()) or not program.running(),
                   FLOOR_LONGEST_S * 2 + 60, "capture_floor.exe to stop copying")
        spent = processor_seconds(pid) - before
    check(program.wait_exit(FLOOR_LONGEST_S * 2 + 60), "capture_floor.exe ends by itself")
    check_equal(program.process.returncode, 0,
                f"exit code of capture_floor.exe {' '.join(str(w) for w in words)} "
                f"(it printed {program.output()!r})")
    return program.output() + (f"cpu {spent:.6f}\n" if copying else "")


class CopyCount:
    """Zindle's copies of the screen over a phase, from its copy tally read before and after: how
    many looks' copies (each copies the probes' rectangles, a board look also the cells' letter
    areas), of them those of the probes alone, copies of the whole area it made per second, and
    the bytes copied per look's copy."""

    def __init__(self, s, args):
        self.s, self.args = s, args
        self.before, self.started = self.read()
        self.probe_parts = {}  # how many rectangles a look's probes take, by the game's scale

    def read(self):
        printed = run_floor(self.s, self.args, "tally")
        found = TALLY.search(printed)
        check(found, "capture_floor.exe prints Zindle's copy tally")
        listed = BY_PARTS.search(printed)
        check(listed, "capture_floor.exe prints Zindle's copies by their rectangles")
        by_parts = {int(n): int(c) for n, c in re.findall(r"(\d+):(\d+)", listed.group(1))}
        return ([int(v) for v in found.groups()], by_parts), time.monotonic()

    def stop(self):
        (after, by_after), ended = self.read()
        (before, by_before) = self.before
        copies, parts, pixels, wholes = (a - b for a, b in zip(after[:4], before[:4]))
        self.wall = ended - self.started
        self.by_parts = {n: c - by_before.get(n, 0) for n, c in by_after.items()}
        self.looks = copies - wholes
        self.wholes = wholes
        self.bytes_per_look = 4 * pixels / self.looks if self.looks else 0
        return self

    def floor(self, area, floor_s, scale=1.0):
        """Runs the floors over `area` for `floor_s` seconds at the phase's rates: the copies
        alone, the same copies made on ticks like Zindle's, and a whole copy on every look; each
        copies the parts where the game drawn at `scale` shows them: the probes' alone for a copy
        of as many rectangles as they take there, a board look's for every other."""
        looks, boards, rates = self.rates(scale)
        printed = [self.run(mode, area, floor_s, r, scale)
                   for mode, r in (("run", rates), ("ticks", rates),
                                   ("run", ["0", "0", f"{looks:.3f}"]))]
        found = [(FLOOR.search(p), FLOOR_CPU.search(p)) for p in printed]
        check(all(m and c for m, c in found), "capture_floor.exe prints its floors")
        per_copy = lambda f: int(f[0].group(3)) / max(1, int(f[0].group(2)))  # noqa: E731
        parts, ticks, whole = found
        return (floor_share(parts), floor_share(ticks), floor_share(whole), looks, boards,
                per_copy(whole))

    def step_floor(self, area, floor_s, scale=1.0):
        """The floor of the same copies on the same ticks with, before each copy, what the
        locator's steps ask of the system and, on each tick of the 50 ms timer, the Ctrl poll's
        question (capture_floor.exe checks): where every look comes on a tick of its own, the
        least that any program playing by those steps costs."""
        _, _, rates = self.rates(scale)
        printed = self.run("checks", area, floor_s, rates, scale)
        found = (FLOOR.search(printed), FLOOR_CPU.search(printed))
        check(all(found), f"capture_floor.exe prints the floor of the steps: {printed}")
        return floor_share(found)

    def rates(self, scale):
        """The phase's looks and board copies a second, and the rates of its copies by kind as
        capture_floor.exe takes them (the probes' rectangles asked of it once for each scale)."""
        if scale not in self.probe_parts:
            found = PARTS.search(run_floor(self.s, self.args, "parts", f"{scale:g}"))
            check(found, "capture_floor.exe prints a look's rectangles")
            self.probe_parts[scale] = int(found.group(1))
        probes_only = self.by_parts.get(self.probe_parts[scale], 0)
        looks = self.looks / self.wall
        boards = (self.looks - probes_only) / self.wall
        wholes = self.wholes / self.wall
        return looks, boards, [f"{probes_only / self.wall:.3f}", f"{boards:.3f}",
                               f"{wholes:.3f}"]

    def run(self, mode, area, floor_s, rates, scale):
        area_text = ",".join(str(v) for v in area)
        seconds = f"{min(floor_s, FLOOR_LONGEST_S):.1f}"
        return run_floor(self.s, self.args, mode, area_text, seconds, *rates, f"{scale:g}")


def floor_share(found):
    """A floor run's processor time as a share of a core, from its printed figures."""
    return 100 * float(found[1].group(1)) / float(found[0].group(1))


SPENT = re.compile(r"spent per_second (\d+)((?: \w+:\d+:\d+)+)")
# The kinds of Zindle's account of its thread's time, as e2e.play prints them; "other" is
# everything else its thread did outside its waits for messages.
SPENT_KINDS = [("copies", "copies"), ("window_questions", "window questions"),
               ("pointer_and_keys", "pointer and keys"), ("search", "the search"),
               ("drawing", "drawing the window"), ("other", "the rest")]


class TimeSpent:
    """Where Zindle's thread spent its time over a phase, from its own account in the copy tally
    (the performance counter's time in each kind of work, a kind inside another counting as its
    own), read at the start and the end of the phase, beside Zindle's processor time over the same
    stretch (read as each read of the tally returns). The account times spans of the thread's
    work outside its waits for messages; under wine a call that waits on the display server counts
    its wait there too, so the shares are of that busy time, and the busy time is printed beside
    the processor time."""

    def __init__(self, s, args, clock):
        self.s, self.args, self.pid = s, args, clock.pids["Zindle.exe"]
        self.before = self.read()

    def read(self):
        found = SPENT.search(run_floor(self.s, self.args, "tally"))
        check(found, "capture_floor.exe prints where Zindle's time went")
        per_second = int(found.group(1))
        kinds = {name: (int(t) / per_second, int(n))
                 for name, t, n in re.findall(r"(\w+):(\d+):(\d+)", found.group(2))}
        return kinds, processor_seconds(self.pid), time.monotonic()

    def report(self, phase):
        """Prints each kind's time a second and its share of the thread's busy time. Returns the
        shares by kind."""
        (kinds0, cpu0, t0), (kinds1, cpu1, t1) = self.before, self.read()
        wall = t1 - t0
        cpu = (cpu1 - cpu0) / wall
        spent = {k: (kinds1[k][0] - kinds0[k][0]) / wall for k in kinds1}
        entered = {k: (kinds1[k][1] - kinds0[k][1]) / wall for k in kinds1}
        busy = sum(spent[k] for k, _ in SPENT_KINDS)
        shares = {k: 100 * spent[k] / busy if busy else 0 for k, _ in SPENT_KINDS}
        parts = ", ".join(f"{label} {shares[k]:.0f} % ({1000 * spent[k]:.2f} ms, "
                          f"{entered[k]:.0f} a second)" for k, label in SPENT_KINDS)
        print(f"time spent, {phase}: Zindle.exe's processor time {1000 * cpu:.2f} ms a second "
              f"over {wall:.1f} s, its thread busy {1000 * busy:.2f} ms a second outside its "
              f"waits for messages; shares of that busy time: {parts}", flush=True)
        return shares, 1000 * cpu


SAMPLES = re.compile(r"samples (\d+) run_ns (\d+) wait_ns (\d+) running((?: \w+:\d+)+) threads((?: \d+:\d+)+)")
# The kinds of the sampling profile: the account's, and its waits for messages, where the loop's
# thread runs inside the system's wait and message calls.
SAMPLED_KINDS = SPENT_KINDS + [("waiting", "the loop's waits for messages")]


class ProcessorSamples:
    """A sampling profile of Zindle's processor time over a phase (capture_floor.exe sample):
    about a thousand times a second the state of Zindle's threads and the kind of work its
    account has under way; the samples that find the loop's thread running, by kind, estimate
    the shares of its processor time (the time the system charges it: in Zindle's code, in wine's
    libraries and in the kernel), and those of the process's other threads are counted beside."""

    def __init__(self, s, args, clock):
        self.s, self.args, self.pid = s, args, clock.pids["Zindle.exe"]
        self.path = install_floor(s, args)
        self.program = s.start(self.path, "sample", str(self.pid), "900")
        wait_until(lambda: "sampling" in self.program.output() or not self.program.running(), 60,
                   "capture_floor.exe to start sampling")
        check(self.program.running(), f"capture_floor.exe samples: {self.program.output()}")

    def report(self, phase, cpu_ms):
        """Stops the sampling and prints the shares of the loop thread's running samples by kind
        and, from them, each kind's processor time a second out of `cpu_ms`."""
        stopper = self.s.start(self.path, "sample-stop")
        check(stopper.wait_exit(60), "capture_floor.exe sample-stop ends")
        check(self.program.wait_exit(60), "capture_floor.exe stops sampling")
        found = SAMPLES.search(self.program.output())
        check(found, f"capture_floor.exe prints its samples: {self.program.output()}")
        samples, run_ns, wait_ns = (int(found.group(i)) for i in (1, 2, 3))
        running = {k: int(n) for k, n in re.findall(r"(\w+):(\d+)", found.group(4))}
        threads = [int(n) for _, n in re.findall(r"(\d+):(\d+)", found.group(5))]
        loop = sum(running.values())
        shares = {k: 100 * running.get(k, 0) / loop if loop else 0 for k, _ in SAMPLED_KINDS}
        parts = ", ".join(f"{label} {shares[k]:.0f} % ({cpu_ms * shares[k] / 100:.2f} ms)"
                          for k, label in SAMPLED_KINDS)
        others = sum(threads[1:])
        print(f"processor time by kind, {phase}: {samples} samples, the loop's thread running in "
              f"{loop} ({100 * loop / samples if samples else 0:.1f} %), Zindle's other "
              f"{len(threads) - 1} threads in {others}; the loop's thread on a processor "
              f"{run_ns / 1e6:.1f} ms and runnable waiting for one {wait_ns / 1e6:.1f} ms; shares of the loop thread's processor "
              f"time ({cpu_ms:.2f} ms a second): {parts}", flush=True)
        return shares


class StatusWatch:
    """Reads Zindle's status line while the game runs and takes a screenshot of the first
    thinking text that names a word, and of the first whole word being entered."""

    def __init__(self, s, main, game_rect, name="play"):
        self.s, self.main, self.name = s, main, name
        left, top, right, bottom = s.info(main)["rect"]
        self.zindle_crop = (left, top, right - left, bottom - top)
        self.game_crop = (game_rect[0], game_rect[1], game_rect[2] - game_rect[0],
                          game_rect[3] - game_rect[1])
        self.texts = []
        self.shots = set()

    def done(self):
        """Whether both screenshots are taken: from then on the watch asks Zindle's window
        nothing, so that the processor time measured over the boards is Zindle's own (each
        question of another program's window text is a message that Zindle's thread wakes for,
        handles and answers)."""
        return {"thinking", "entering"} <= self.shots

    def poll(self):
        if self.done():
            return
        text = self.s.child_text(self.main, "lblInfo")
        if not self.texts or self.texts[-1] != text:
            self.texts.append(text)
        if THINKING.match(text) and not text.startswith("(") and "thinking" not in self.shots:
            self.shot("thinking")
        elif ENTERING.match(text) and "entering" not in self.shots:
            self.shot("entering")

    def shot(self, name):
        self.shots.add(name)
        path = self.s.screenshot(f"{self.name}-{name}", crop=self.zindle_crop, zoom=2)
        self.s.crop(path, f"{self.name}-{name}-board", self.game_crop)
        print(f"screenshot {os.path.basename(path)}: status {self.texts[-1]!r}", flush=True)


class Game:
    """Zindle.exe with `settings` (SETTINGS unless told) in C:\<folder>\Zindle and the stand-in
    beside it, started with `script` and `options`, its log in the output folder as <name>.log;
    Zindle is started."""

    def __init__(self, s, args, folder, name, script, *options, settings=SETTINGS):
        check(os.path.isfile(args.browser), f"{args.browser} exists (scripts/build.sh builds it)")
        self.s = s
        self.zindle = s.install(args.exe, f"{folder}\\Zindle")
        self.folder = os.path.dirname(self.zindle)
        harness.write_settings(self.folder, settings)
        self.browser_exe = s.install(args.browser, f"{folder}\\Browser")
        self.log = os.path.join(s.out_dir, f"{name}.log")
        if os.path.exists(self.log):
            os.remove(self.log)
        s.start(self.browser_exe, "--script", ",".join(script), "--seed", str(SEED),
                "--at", f"{BROWSER_AT[0]},{BROWSER_AT[1]}", "--log", s.windows_path(self.log),
                *options)
        self.browser = s.wait_window(harness.BROWSER_CLASS, harness.BROWSER_TITLE)
        self.program = s.start(self.zindle)
        self.main = s.wait_window(MAIN_CLASS, "Zindle")
        wait_until(lambda: self.status() == "Click Start to begin", 20, "the end of start-up")
        s.keys(self.main, "alt+s")

    def status(self):
        return self.s.child_text(self.main, "lblInfo")

    def events(self):
        return harness.read_stand_in_log(self.log)

    def zindle_log(self):
        """Zindle.log beside the program, as lines."""
        path = os.path.join(self.folder, "Zindle.log")
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()

    def game_rect(self, size=GAME_SIZE):
        """The stand-in's one drawing area, in screen coordinates, checked to have the game's
        size (at 100 % unless told)."""
        children = [c for c in self.s.info(self.browser)["children"]
                    if c["class"] == harness.RENDER_CLASS]
        check_equal(len(children), 1, "render children of the stand-in")
        game = children[0]["rect"]
        check_equal((game[2] - game[0], game[3] - game[1]), tuple(size), "the render child's size")
        return game

    def processor_clock(self):
        return ProcessorClock(self.s, self.zindle, self.browser_exe)


def idles_on_a_page_it_does_not_answer(s, args):
    """Started on the stand-in's loading page, Zindle ticks on and finds neither a screen nor a
    honeycomb; its processor time over IDLE_S seconds is printed."""
    game = Game(s, args, "Idle", "browser-idle", IDLE_SCRIPT)
    wait_until(lambda: game.status() == "No honeycomb", 30, "No honeycomb")
    # Nothing of this side talks to Zindle's window while it is measured.
    count = CopyCount(s, args)
    clock = game.processor_clock()
    spent = TimeSpent(s, args, clock)
    samples = ProcessorSamples(s, args, clock)
    time.sleep(IDLE_S)
    share, wall = clock.report("idle game screen", IDLE_TARGET)
    _, cpu_ms = spent.report("idle game screen")
    samples.report("idle game screen", cpu_ms)
    check_equal(game.status(), "No honeycomb", "the status after the idle time")
    count.stop()
    figures = report_floor(s, args, "idle game screen", count, share, wall, game.game_rect())
    steps = count.step_floor(game.game_rect(), wall)
    ticks = figures["ticks_floor"]
    print(f"floor of the steps, idle game screen: the same copies on Zindle's ticks with what the "
          f"locator's steps and the Ctrl poll ask of the system {steps:.2f} % of a core, "
          f"{steps / ticks if ticks else 0:.2f} x the floor on Zindle's ticks; Zindle.exe "
          f"{share / steps if steps else 0:.2f} x this one", flush=True)
    check_equal([e for e in game.events() if e[1] in ("click", "fault")], [],
                "clicks and faults on the loading page")
    check(game.program.running(), "Zindle is still running")


def report_longest_words(words):
    """Prints how often Zindle's word was as long as the longest word that the growing rule spells
    on the board it was spelled on (the stand-in's longest=N)."""
    lengths = [(len(w[2]["letters"]), int(w[2]["longest"])) for w in words]
    if not lengths:
        return
    n = len(lengths)
    longest = sum(1 for entered, best in lengths if entered >= best)
    print(f"longest words: {longest} of {n} words ({100 * longest / n:.0f} %) as long as the "
          f"longest the board spelled; average length {sum(e for e, _ in lengths) / n:.2f} "
          f"letters, of the longest {sum(b for _, b in lengths) / n:.2f}", flush=True)


def check_the_round(final):
    """The stand-in's log of the round, SCRIPT, as Zindle played it: every screen answered in
    order, every click inside the game on what it was for (the game logs any other click as a
    fault), ROUND_WORDS words submitted and scored, each spelled by the tiles clicked for it."""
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


def plays_a_round_of_words(s, args):
    g = Game(s, args, "Games", "browser", SCRIPT)
    s, main, browser, events = g.s, g.main, g.browser, g.events

    wait_until(lambda: of_kind(events(), "click", screen="StartGame"), 60,
               "Zindle to answer the start screen")
    # From here on the round's boards show, one for each word.
    count = CopyCount(s, args)
    clock = g.processor_clock()
    spent = TimeSpent(s, args, clock)
    samples = ProcessorSamples(s, args, clock)
    game = g.game_rect()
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
    share, wall = clock.report(f"{ROUND_WORDS} boards", BOARDS_TARGET)
    _, cpu_ms = spent.report(f"{ROUND_WORDS} boards")
    samples.report(f"{ROUND_WORDS} boards", cpu_ms)
    count.stop()
    thought = [int(m.group(1)) for m in map(THOUGHT.search, g.zindle_log()) if m]
    print(f"thinking before the words, as Zindle.log has it: {sum(thought)} ms in all, "
          f"{thought}", flush=True)
    wait_until(lambda: of_kind(events(), "click", screen="PlayAgain"), 30,
               "Zindle to answer the pages after the round")
    wait_until(lambda: s.child_text(main, "lblInfo") == "No honeycomb", 10, "No honeycomb")
    s.screenshot("play-done")
    s.command(main, "mnuStart")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Paused", 10, "Paused")
    # Paused, Zindle waits while the floor runs; playing on, it would find nothing to recognise.
    report_floor(s, args, f"{ROUND_WORDS} boards", count, share, wall, game)
    s.post(browser, harness.WM_CLOSE)
    wait_until(lambda: of_kind(events(), "end"), 10, "the stand-in to close")

    final = events()
    print("stand-in log, the round:")
    with open(g.log, encoding="utf-8") as f:
        for line in f:
            if line.split()[1] in ("word", "screen", "end"):
                print("    " + line.rstrip())
    print("Zindle's status line, as seen:", " | ".join(watch.texts))
    report_longest_words(of_kind(final, "word"))

    check_the_round(final)
    words = of_kind(final, "word")

    # The status line showed the thinking with its bullet and seconds, and the words entered.
    check(any(THINKING.match(t) for t in watch.texts),
          f"a thinking text in the status line; seen {watch.texts}")
    entered = {w[2]["word"] for w in words}
    check(entered & set(watch.texts), f"one of the words {entered} in the status line; "
          f"seen {watch.texts}")
    check(g.program.running(), "Zindle is still running")


# Ctrl pressed this many times while Zindle plays a board round, each after a pause of its own.
CTRL_PRESSES = 8
CTRL_HOLD_S = 0.15  # longer than the Ctrl poll's 50 ms
PAUSED_LINE = re.compile(r"^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})  Pause \(Ctrl\)$")


def pauses_soon_after_ctrl(s, args):
    """While Zindle plays boards (thinking, clicking, waiting for the game's answers), Ctrl is
    pressed CTRL_PRESSES times at moments spread over the play; each press pauses play, and the
    time from the press to the record's "Pause (Ctrl)" is printed, its median and its longest
    (a figure for the record, not a check: it measures how soon a wait lets the Ctrl poll run)."""
    g = Game(s, args, "Ctrl", "browser-ctrl", ["Title", "StartGame", "Normal:40"])
    wait_until(lambda: of_kind(g.events(), "click", screen="StartGame"), 60,
               "Zindle to answer the start screen")
    sink = s.focus_sink()
    latencies = []
    for i in range(CTRL_PRESSES):
        time.sleep(0.4 + 0.37 * i % 1.1)  # moments that fall on different steps of play
        pressed = time.time()
        s.key_down(sink, "Control_L")
        try:
            wait_until(lambda: g.status() == "Paused", 5, "Paused after Ctrl")
        finally:
            time.sleep(CTRL_HOLD_S)
            s.key_up("Control_L")
        stamps = [m.group(1) for m in map(PAUSED_LINE.match, g.zindle_log()) if m]
        check_equal(len(stamps), i + 1, "pauses for Ctrl in Zindle.log")
        logged = time.mktime(time.strptime(stamps[-1][:19], "%Y-%m-%d %H:%M:%S")) + \
            int(stamps[-1][20:]) / 1000
        latencies.append(1000 * (logged - pressed))
        s.keys(g.main, "alt+s")
        wait_until(lambda: g.status() != "Paused", 10, "play going on after Start")
    ordered = sorted(latencies)
    print(f"Ctrl-pause latency over {len(ordered)} presses (from the key's press to the record's "
          f"\"Pause (Ctrl)\"): median {ordered[len(ordered) // 2]:.0f} ms, longest "
          f"{ordered[-1]:.0f} ms; each {', '.join(f'{v:.0f}' for v in latencies)} ms", flush=True)
    check(g.program.running(), "Zindle is still running")


if __name__ == "__main__":
    sys.exit(harness.main([idles_on_a_page_it_does_not_answer, plays_a_round_of_words,
                           pauses_soon_after_ctrl], __doc__))
