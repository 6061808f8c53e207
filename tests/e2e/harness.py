"""End-to-end harness: runs Windows programs under wine in a private virtual X display.

A Session owns an Xvfb display (1920 x 1080 x 24 unless told, the first free display number from
91 on), a private wine prefix in a temporary folder, and e2e_probe.exe, which reads the windows of
other processes and posts messages to them. Everything the session started is stopped and removed
when it ends, also when a check fails or the harness is interrupted.

    with Session(args) as s:
        exe = s.install(args.exe, "Games")
        app = s.start(exe)
        main = s.wait_window("ZindleMain")
        ...

Menus cannot be read from another process under wine; menu commands are chosen by their access
keys (xdotool) or by posting WM_COMMAND, and captions in the menu bar are found on the screen
(Session.menu_bar_shows). Session.ids holds every control identifier by name, as the probe reads
them from Zindle's control table once per session; commands and labels are named by their
controls: s.command(main, "mnuStart"), s.child_text(main, "lblInfo").
"""

import argparse
import atexit
import ctypes
import json
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

WM_CLOSE = 0x0010
WM_COMMAND = 0x0111
WM_SYSCOMMAND = 0x0112
SC_CLOSE = 0xF060
IDOK = 1
VK_CONTROL = 0x11

DISPLAY_SIZE = (1920, 1080)
FIRST_DISPLAY = 91
SESSION_LIMIT_S = 840  # the tests' CTest timeout is 900 s


class CheckFailed(Exception):
    pass


class SessionTimedOut(BaseException):
    """Raised by the watchdog; passes the scenarios' handlers so that the session ends."""


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def check_equal(actual, expected, what):
    if actual != expected:
        raise CheckFailed(f"{what}: expected {expected!r}, got {actual!r}")


def wait_until(predicate, timeout, what, interval=0.05):
    """Polls `predicate` until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise CheckFailed(f"gave up waiting for {what}")
        time.sleep(interval)


def write_settings(folder, codes):
    """Brimlock.sav in `folder` with `codes` ({position from 1: code}); every other position
    255, which loads as the option's default."""
    data = bytearray([255] * 1024)
    for position, code in codes.items():
        data[position - 1] = code
    with open(os.path.join(folder, "Brimlock.sav"), "wb") as f:
        f.write(data)


# The browser stand-in (ZindleBrowser.exe): its window classes and the game's title.
BROWSER_CLASS = "ZindleBrowserFrame"
RENDER_CLASS = "Chrome_RenderWidgetHostHWND"
BROWSER_TITLE = "Tumble Bees HD | Free Online Word Game | Pogo - Google Chrome"


def read_stand_in_log(path):
    """The stand-in's log as (ms, kind, {key: value}) for each line; empty before it exists."""
    if not os.path.exists(path):
        return []
    events = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.endswith("\n"):  # still being written
                break
            words = shlex.split(line)
            if len(words) < 2:
                continue
            fields = dict(w.split("=", 1) for w in words[2:] if "=" in w)
            events.append((int(words[0]), words[1], fields))
    return events


def _die_with_parent():
    # The display and the programs go when the harness goes, even if it is killed outright.
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def _find_tool(candidates, what):
    for c in candidates:
        path = c if os.path.isabs(c) else shutil.which(c)
        if path and os.access(path, os.X_OK):
            return path
    raise RuntimeError(f"{what} is missing (looked for {', '.join(candidates)}); "
                       "run scripts/install-deps.sh")


class Program:
    """A Windows program running under wine."""

    def __init__(self, process, path, log_path):
        self.process = process
        self.path = path
        self.log_path = log_path

    def output(self):
        """What the program wrote to its standard output and error so far."""
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout):
        try:
            self.process.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def stop(self):
        if self.running():
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()


# Root writes into any folder, so a folder cannot be made read-only for a program that root runs:
# such a session runs wine without the capabilities that let root pass over a folder's permissions.
ROOT_WITHOUT_OVERRIDES = ["--bounding-set=-dac_override,-dac_read_search"]


class Session:
    """`display`: an X display of another session to share (its Xvfb is left alone), as two
    users' logons share one machine; none starts one of its own. `permissions_bind_root`: the
    session's programs, wine's server among them, are held to the folders' permissions also when
    the tests run as root. `display_size`: the width and height of the session's own display."""

    def __init__(self, out_dir, probe_exe, keep_prefix=False, display=None,
                 permissions_bind_root=False, display_size=DISPLAY_SIZE):
        self.out_dir = os.path.abspath(out_dir)
        self.probe_exe = os.path.abspath(probe_exe)
        self.keep_prefix = keep_prefix
        self.shared_display = display
        self.display_size = display_size
        self.launcher = []
        if permissions_bind_root and os.geteuid() == 0:
            self.launcher = [_find_tool(["setpriv"], "setpriv")] + ROOT_WITHOUT_OVERRIDES
        self.wine = _find_tool(["/usr/lib/wine/wine64", "wine64", "wine"], "wine")
        self.wineserver = _find_tool(["/usr/lib/wine/wineserver64", "/usr/lib/wine/wineserver",
                                      "wineserver"], "wineserver")
        self.xvfb = _find_tool(["Xvfb"], "Xvfb")
        self.xdotool = _find_tool(["xdotool"], "xdotool")
        self.import_tool = _find_tool(["/usr/bin/import"], "ImageMagick's import")
        self.convert_tool = _find_tool(["/usr/bin/convert"], "ImageMagick's convert")
        self.xvfb_process = None
        self.display = None
        self.prefix = None
        self.probe_process = None
        self.programs = []
        self.env = None
        self.ids = None  # control identifiers by name, from the probe

    # --- Life cycle -------------------------------------------------------------------------

    def __enter__(self):
        atexit.register(self.close)
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
        os.makedirs(self.out_dir, exist_ok=True)
        if self.shared_display:
            self.display = self.shared_display
        else:
            self._start_display()
        self.prefix = tempfile.mkdtemp(prefix="zindle-e2e-wine-")
        # UTF-8 file names and English (United States) regional settings, whatever the machine's
        # locale is.
        self.env = dict(os.environ, DISPLAY=self.display, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
                        LANG="C.UTF-8", LC_ALL="C.UTF-8")
        boot = self._run_wine(["wineboot", "-i"], timeout=300)
        if boot.returncode != 0:
            raise RuntimeError(f"wineboot failed: {boot.stdout.decode(errors='replace')}")
        subprocess.run([self.wineserver, "-w"], env=self.env, timeout=180, check=False)
        self._start_probe()
        self.ids = self.probe("ids")["ids"]
        return self

    def __exit__(self, *_):
        self.close()
        return False

    def close(self):
        self._stop_probe()
        for program in self.programs:
            program.stop()
        self.programs = []
        if self.prefix and self.env:
            subprocess.run([self.wineserver, "-k"], env=self.env, timeout=60, check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.xvfb_process:
            self.xvfb_process.terminate()
            try:
                self.xvfb_process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.xvfb_process.kill()
            self.xvfb_process = None
        if self.prefix and not self.keep_prefix:
            shutil.rmtree(self.prefix, ignore_errors=True)
        self.prefix = None

    def _start_display(self):
        first = int(os.environ.get("ZINDLE_E2E_DISPLAY", FIRST_DISPLAY))
        for number in range(first, first + 50):
            if os.path.exists(f"/tmp/.X{number}-lock") or \
                    os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            log = open(os.path.join(self.out_dir, "xvfb.log"), "w")
            process = subprocess.Popen(
                [self.xvfb, f":{number}", "-screen", "0",
                 f"{self.display_size[0]}x{self.display_size[1]}x24", "-nolisten", "tcp"],
                stdout=log, stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline and process.poll() is None and \
                    not os.path.exists(f"/tmp/.X11-unix/X{number}"):
                time.sleep(0.05)
            if process.poll() is None and os.path.exists(f"/tmp/.X11-unix/X{number}"):
                self.xvfb_process = process
                self.display = f":{number}"
                return
            process.kill()
            process.wait()
        raise RuntimeError("no free X display for Xvfb")

    def _run_wine(self, args, timeout):
        result = subprocess.run(self.launcher + [self.wine] + args, env=self.env, timeout=timeout,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
        return result

    def _stop_probe(self):
        if not self.probe_process:
            return
        try:
            self.probe_process.stdin.close()
        except OSError:
            pass
        try:
            self.probe_process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(self.probe_process.pid, signal.SIGKILL)
            self.probe_process.wait()
        self.probe_process = None

    def _start_probe(self):
        self.probe_process = subprocess.Popen(
            self.launcher + [self.wine, self.probe_exe], env=self.env, stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True,
            preexec_fn=_die_with_parent)

    def set_dpi(self, dpi):
        """Gives the wine desktop another DPI (96 is 100 %, 144 is 150 %). Wine takes it up at
        its next start, so every program of the session is stopped first."""
        for program in self.programs:
            program.stop()
        self.programs = []
        self._stop_probe()
        result = self._run_wine(["reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels",
                                 "/t", "REG_DWORD", "/d", str(dpi), "/f"], timeout=120)
        check(result.returncode == 0, f"setting LogPixels failed: {result.stdout!r}")
        subprocess.run([self.wineserver, "-k"], env=self.env, timeout=60, check=False)
        subprocess.run([self.wineserver, "-w"], env=self.env, timeout=60, check=False)
        self._start_probe()

    # --- Programs ---------------------------------------------------------------------------

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def install(self, exe, folder):
        """Copies `exe` into C:\\<folder> (any characters) and returns its path on this side."""
        target_dir = self.drive_c(*folder.split("\\"))
        os.makedirs(target_dir, exist_ok=True)
        target = os.path.join(target_dir, os.path.basename(exe))
        shutil.copy2(exe, target)
        return target

    def windows_path(self, path):
        """The name under which a Windows program sees a file of this side: C:\\... inside the
        prefix's drive C, Z:\\... (wine's view of the whole file system) elsewhere."""
        path = os.path.abspath(path)
        drive_c = self.drive_c()
        if path == drive_c or path.startswith(drive_c + os.sep):
            return "C:\\" + os.path.relpath(path, drive_c).replace("/", "\\")
        return "Z:" + path.replace("/", "\\")

    def start(self, exe_path, *args):
        """Runs a program from its own folder, as a user double-clicking it would; `args` are
        its command-line arguments."""
        log_path = os.path.join(self.out_dir, os.path.basename(exe_path) + ".log")
        with open(log_path, "w") as log:
            process = subprocess.Popen(self.launcher + [self.wine, exe_path, *args],
                                       cwd=os.path.dirname(exe_path),
                                       env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                       start_new_session=True, preexec_fn=_die_with_parent)
        program = Program(process, exe_path, log_path)
        self.programs.append(program)
        return program

    def run_beside_zindle(self, args, name, folder, timeout):
        """Runs the Windows program `name`, built beside Zindle.exe, from C:\\<folder> until it
        ends by itself with exit code 0, and returns what it printed (also printed here)."""
        exe = os.path.join(os.path.dirname(args.exe), name)
        check(os.path.isfile(exe), f"{exe} is built")
        program = self.start(self.install(exe, folder))
        ended = program.wait_exit(timeout)
        output = program.output()
        print(output, end="")
        check(ended, f"{name} ends by itself")
        check_equal(program.process.returncode, 0, f"exit code of {name}")
        return output

    # --- The probe --------------------------------------------------------------------------

    def probe(self, *words):
        line = " ".join(f'"{w}"' if isinstance(w, str) and (" " in w or not w) else str(w)
                        for w in words)
        self.probe_process.stdin.write((line + "\n").encode("utf-8"))
        self.probe_process.stdin.flush()
        answer = self.probe_process.stdout.readline()
        if not answer:
            raise RuntimeError("e2e_probe.exe ended unexpectedly")
        return json.loads(answer.decode("utf-8"))

    def windows(self, cls="*", title="*"):
        return self.probe("windows", cls, title)["windows"]

    def wait_window(self, cls, title="*", timeout=60):
        """The handle of the first visible top-level window of that class and title. Wine may
        take half a minute to start a program while the other end-to-end tests run beside it."""
        def visible():
            found = [w for w in self.windows(cls, title) if w["visible"]]
            return found[0]["hwnd"] if found else None
        return wait_until(visible, timeout, f"a window of class {cls} titled {title}")

    def zindle_running(self):
        """Whether a Zindle holds the claim on the session that lets one run at a time."""
        return self.probe("zindleclaim")["held"]

    def wait_zindle_gone(self, timeout=20):
        """Waits until no Zindle holds the session's claim: one that ended has let go of it."""
        wait_until(lambda: not self.zindle_running(), timeout, "no Zindle left running")

    def foreground(self):
        return self.probe("foreground")["hwnd"]

    def focus_sink(self):
        """A window of another program (the probe) that can take the keyboard focus, as the
        game's browser has it during play."""
        return self.probe("sink")["hwnd"]

    def info(self, hwnd):
        return self.probe("info", hwnd)

    def child_text(self, hwnd, name):
        """The text of the window's child control `name` (e.g. "lblInfo"), None without it."""
        for child in self.info(hwnd).get("children", []):
            if child["id"] == self.ids[name]:
                return child["text"]
        return None

    def post(self, hwnd, message, wparam=0, lparam=0):
        check(self.probe("post", hwnd, message, wparam, lparam)["ok"], "PostMessage failed")

    def command(self, hwnd, name):
        """Posts WM_COMMAND as choosing the menu command `name` (e.g. "mnuStart") does."""
        self.post(hwnd, WM_COMMAND, self.ids[name], 0)

    def pixel(self, x, y):
        return tuple(self.probe("pixel", x, y)["rgb"])

    def menu_bar_shows(self, hwnd, caption):
        """True when the window's menu bar shows `caption` ("&" underlines the access key), drawn
        black on the menu colour; greyed (disabled) captions do not count."""
        info = self.info(hwnd)
        left, top, right, _ = info["rect"]
        client_top = info["clientorigin"][1]
        return self.probe("findtext", left, top, right, client_top, caption)["found"]

    def popup_menu_shows(self, caption):
        """True when an open drop-down menu shows `caption` in black on the menu colour (the
        highlighted item is drawn otherwise and does not count)."""
        for menu in self.windows("#32768"):
            if not menu["visible"]:
                continue
            left, top, right, bottom = self.info(menu["hwnd"])["rect"]
            if self.probe("findtext", left, top, right, bottom, caption)["found"]:
                return True
        return False

    # --- Keyboard and screen ----------------------------------------------------------------

    def focus(self, hwnd):
        """Makes the window the active one, as a click would, and gives its X window the
        keyboard focus (with no window manager, nobody else does)."""
        xwindow = self.info(hwnd).get("xwindow", 0)
        check(xwindow, f"window {hwnd} has no X window")
        self.probe("activate", hwnd)
        self.xdo("windowfocus", "--sync", str(xwindow))

    def xdo(self, *args):
        subprocess.run([self.xdotool] + list(args), env=self.env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def keys(self, hwnd, *keys):
        """Types keys into a window, e.g. keys(main, "alt+o", "a")."""
        self.focus(hwnd)
        for key in keys:
            self.xdo("key", "--delay", "50", key)
            time.sleep(0.1)

    def key_down(self, hwnd, key):
        self.focus(hwnd)
        self.xdo("keydown", key)

    def key_up(self, key):
        self.xdo("keyup", key)

    def screenshot(self, name, crop=None, zoom=4):
        """Saves the whole screen as <out>/<name>.png; with crop=(x, y, w, h) also a zoomed
        picture of that part as <out>/<name>-zoom.png."""
        path = os.path.join(self.out_dir, name + ".png")
        subprocess.run([self.import_tool, "-display", self.display, "-window", "root", path],
                       check=True, timeout=60)
        if crop:
            self.crop(path, name + "-zoom", crop, zoom)
        return path

    def crop(self, path, name, rect, zoom=1):
        """Saves the part (x, y, w, h) of the screenshot at `path`, zoomed, as <out>/<name>.png."""
        x, y, w, h = rect
        target = os.path.join(self.out_dir, name + ".png")
        subprocess.run([self.convert_tool, path, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                        "-scale", f"{zoom * 100}%", target], check=True, timeout=60)
        return target

    def screenshot_colours(self, path, rect):
        """The colours in a rectangle (left, top, right, bottom in screen pixels) of a
        screenshot, as a set of (r, g, b)."""
        left, top, right, bottom = rect
        ppm = subprocess.run([self.convert_tool, path, "-crop",
                              f"{right - left}x{bottom - top}+{left}+{top}", "+repage",
                              "-depth", "8", "ppm:-"],
                             check=True, timeout=60, stdout=subprocess.PIPE).stdout
        # P6, width, height, maximum value, one whitespace byte, then the pixels.
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            end = at
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[at:end])
            at = end
        pixels = ppm[at + 1:]
        return {tuple(pixels[i:i + 3]) for i in range(0, len(pixels) - 2, 3)}


def main(scenarios, description, **session_options):
    """Runs each scenario (a function taking the session and the arguments) in one session (made
    with `session_options`, see Session) and exits with 1 when any of them failed."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--exe", required=True, help="Zindle.exe")
    parser.add_argument("--probe", required=True, help="e2e_probe.exe")
    parser.add_argument("--browser", help="ZindleBrowser.exe, the stand-in for the game's browser "
                        "(default: the one beside --exe)")
    parser.add_argument("--out", required=True, help="folder for screenshots and logs")
    parser.add_argument("--keep-prefix", action="store_true")
    parser.add_argument("--only", action="append", metavar="SCENARIO",
                        help="run only this scenario (may be given more than once)")
    args = parser.parse_args()
    if not args.browser:
        args.browser = os.path.join(os.path.dirname(args.exe), "ZindleBrowser.exe")
    for path in (args.exe, args.probe):
        if not os.path.isfile(path):
            print(f"FAILED: {path} does not exist; build the Windows programs first "
                  "(scripts/build.sh)")
            return 1
    failures = 0
    started = time.monotonic()
    # A watchdog below CTest's limit, so that a hung program still leaves through the clean-up.
    def give_up(*_):
        raise SessionTimedOut("the end-to-end session ran out of time")
    signal.signal(signal.SIGALRM, give_up)
    signal.alarm(SESSION_LIMIT_S)
    try:
        with Session(args.out, args.probe, args.keep_prefix, **session_options) as session:
            print(f"session ready on display {session.display} in "
                  f"{time.monotonic() - started:.1f} s", flush=True)
            for scenario in scenarios:
                name = scenario.__name__
                if args.only and name not in args.only:
                    continue
                t0 = time.monotonic()
                try:
                    scenario(session, args)
                    print(f"PASSED {name} ({time.monotonic() - t0:.1f} s)", flush=True)
                except Exception:  # a failed scenario must not stop the others
                    failures += 1
                    print(f"FAILED {name}", flush=True)
                    traceback.print_exc()
                    try:
                        session.screenshot(f"failed-{name}")
                    except Exception:
                        pass
                finally:
                    for program in session.programs:
                        program.stop()
                    session.programs = []
                    # The next scenario's Zindle must not meet this one's claim on the session.
                    try:
                        session.wait_zindle_gone()
                    except Exception:
                        traceback.print_exc()
    except (Exception, SessionTimedOut):
        traceback.print_exc()
        return 1
    print(f"{len(scenarios) - failures} of {len(scenarios)} scenarios passed in "
          f"{time.monotonic() - started:.1f} s; screenshots in {args.out}")
    return 1 if failures else 0
