#!/usr/bin/env python3
"""Zindle.exe and the folder it runs from.

A folder it cannot write (here C:\\Program Files\\Zindle, made read-only): at start-up a message
box names the folder and what will not be kept (the settings, the record, the learned words) and
the status line says so; play goes on and scores a word, and nothing is written in the folder.

One Zindle a folder across logons: with a Zindle running from a folder, a Zindle of another user's
logon (another wine prefix, with a wine server of its own, on the same display and the same
folder, where the first one's session claim cannot be seen) says "Zindle is already running" and
ends, having touched nothing in the folder; once the first one has ended, the other logon's Zindle
runs from that folder.

Runs as root too: the session's programs are then held to the folders' permissions."""

import os
import shutil
import stat
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402

MAIN_CLASS = "ZindleMain"
ALREADY_RUNNING = "Zindle is already running"
READ_ONLY_STATUS = "Read-only folder"
# Speed 100 and Think Time 5, rests off (as in test_play.py).
SETTINGS = {85: 0, 140: 5, 141: 10, 280: 0, 430: 100, 434: 1, 504: 0, 869: 10, 932: 100}


def folder_files(folder):
    """The files in a folder with their contents."""
    files = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            files[name] = f.read()
    return files


def box_texts(s, box):
    return [c["text"] for c in s.info(box)["children"] if c["class"].lower() == "static"]


def a_read_only_folder_is_said_and_play_goes_on(s, args):
    exe = s.install(args.exe, "Program Files\\Zindle")
    folder = os.path.dirname(exe)
    harness.write_settings(folder, SETTINGS)
    os.chmod(folder, stat.S_IRUSR | stat.S_IXUSR | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH |
             stat.S_IXOTH)
    try:
        before = folder_files(folder)
        zindle = s.start(exe)
        box = s.wait_window("#32770", "Zindle", timeout=60)
        texts = box_texts(s, box)
        print(f"the message: {texts}", flush=True)
        message = " ".join(texts)
        for words in ("C:\\Program Files\\Zindle\\", "settings", "Brimlock.sav", "record",
                      "Zindle.log", "words it learns", "Zindle.refused.txt", "plays all the same"):
            check(words in message, f"the message names {words!r}: {texts}")
        main = s.wait_window(MAIN_CLASS, "Zindle")
        check_equal(s.child_text(main, "lblInfo"), READ_ONLY_STATUS, "the status behind the box")
        s.screenshot("read-only-folder")
        s.keys(box, "Return")
        wait_until(lambda: not [w for w in s.windows("#32770", "Zindle") if w["visible"]], 10,
                   "the message closed")
        check_equal(s.child_text(main, "lblInfo"), READ_ONLY_STATUS, "the status line")

        # Play goes on: the game is found and a word scored.
        log = os.path.join(s.out_dir, "read-only-browser.log")
        if os.path.exists(log):
            os.remove(log)
        browser = s.install(args.browser, "Games\\Browser")
        s.start(browser, "--script", "Title,StartGame,Normal:1", "--seed", "3", "--at", "40,60",
                "--log", s.windows_path(log))
        s.wait_window(harness.BROWSER_CLASS, harness.BROWSER_TITLE)
        s.command(main, "mnuStart")
        wait_until(lambda: [e for e in harness.read_stand_in_log(log)
                            if e[1] == "word" and e[2].get("scored") == "yes"], 90,
                   "a scored word")
        check_equal(folder_files(folder), before, "the folder: nothing written, nothing made")
        s.command(main, "mnuStart")
        wait_until(lambda: s.child_text(main, "lblInfo") == "Paused", 10, "Paused")
        s.post(main, harness.WM_CLOSE)
        check(zindle.wait_exit(20), "Zindle ends when its window is closed")
        check_equal(folder_files(folder), before, "the folder after Zindle ended")
    finally:
        os.chmod(folder, stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)


def a_zindle_of_another_logon_in_the_folder_is_refused(s, args):
    shared = tempfile.mkdtemp(prefix="zindle-e2e-shared-")
    try:
        folder = os.path.join(shared, "Zindle")
        os.makedirs(folder)
        exe = os.path.join(folder, "Zindle.exe")
        shutil.copy2(args.exe, exe)
        first = s.start(exe)
        main = s.wait_window(MAIN_CLASS, "Zindle")
        wait_until(lambda: s.child_text(main, "lblInfo") == "Click Start to begin", 20,
                   "the first Zindle's start-up")
        check("Zindle.lock" in os.listdir(folder), "the first Zindle made Zindle.lock")
        before = folder_files(folder)

        # Another user's logon: a wine prefix and server of its own, the same display and folder.
        with harness.Session(os.path.join(s.out_dir, "other-logon"), args.probe,
                             display=s.display, permissions_bind_root=True) as other:
            check(not other.zindle_running(), "no Zindle holds the other logon's session")
            second = other.start(exe)
            box = other.wait_window("#32770", "Zindle", timeout=60)
            texts = box_texts(other, box)
            check(ALREADY_RUNNING in texts, f"the message says {ALREADY_RUNNING!r}: {texts}")
            s.screenshot("other-logon-already-running")
            check_equal([w for w in other.windows(MAIN_CLASS) if w["visible"]], [],
                        "no Zindle window in the other logon")
            other.keys(box, "Return")
            check(second.wait_exit(20), "the other logon's Zindle ends once its message is read")
            check_equal(folder_files(folder), before, "the folder: the second one touched nothing")
            check(first.running(), "the first Zindle runs on")
            check_equal(s.child_text(main, "lblInfo"), "Click Start to begin", "its status")

            # Once the first has ended, the folder takes the other logon's Zindle.
            s.post(main, harness.WM_CLOSE)
            check(first.wait_exit(20), "the first Zindle ends when its window is closed")
            third = other.start(exe)
            main_other = other.wait_window(MAIN_CLASS, "Zindle")
            wait_until(lambda: other.child_text(main_other, "lblInfo") == "Click Start to begin",
                       20, "the other logon's Zindle starts up")
            check_equal([w for w in other.windows("#32770", "Zindle") if w["visible"]], [],
                        "no message")
            other.post(main_other, harness.WM_CLOSE)
            check(third.wait_exit(20), "it ends when its window is closed")
    finally:
        shutil.rmtree(shared, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(harness.main([a_read_only_folder_is_said_and_play_goes_on,
                           a_zindle_of_another_logon_in_the_folder_is_refused], __doc__,
                          permissions_bind_root=True))
