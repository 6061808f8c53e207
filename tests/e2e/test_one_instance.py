#!/usr/bin/env python3
"""One Zindle a user session. With Zindle.exe running from one folder, a second Zindle.exe
started from another folder says "Zindle is already running", brings the first one's window to
the front and exits: it clicks nothing, moves no pointer and writes no file. The first one goes on
as before."""

import os
import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402

ALREADY_RUNNING = "Zindle is already running"


def a_second_zindle_leaves_at_once(s, args):
    log = os.path.join(s.out_dir, "browser-one.log")
    if os.path.exists(log):
        os.remove(log)
    browser_exe = s.install(args.browser, "Games\\Browser")
    s.start(browser_exe, "--script", "Title", "--at", "40,60", "--log", s.windows_path(log))
    s.wait_window(harness.BROWSER_CLASS, harness.BROWSER_TITLE)
    first_exe = s.install(args.exe, "Games\\Zindle")
    first = s.start(first_exe)
    main = s.wait_window("ZindleMain", "Zindle")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Click Start to begin", 20,
               "the first Zindle's start-up")
    check(s.zindle_running(), "the first Zindle holds the session's claim")
    s.focus(s.focus_sink())  # another program has the front

    second_exe = s.install(args.exe, "Other\\Zindle")
    second_folder = os.path.dirname(second_exe)
    pointer = s.probe("cursor")
    second = s.start(second_exe)
    box = s.wait_window("#32770", "Zindle", timeout=30)
    texts = [c["text"] for c in s.info(box)["children"] if c["class"].lower() == "static"]
    check(ALREADY_RUNNING in texts, f"the message says {ALREADY_RUNNING!r}: {texts}")
    s.screenshot("one_instance-already-running")
    check_equal(len([w for w in s.windows("ZindleMain") if w["visible"]]), 1,
                "one Zindle window shows")
    s.keys(box, "Return")
    check(second.wait_exit(20), "the second Zindle ends once its message is read")
    check_equal(s.foreground(), main, "the first Zindle's window is in front")

    check_equal(sorted(os.listdir(second_folder)), ["Zindle.exe"],
                "the second Zindle wrote nothing beside itself")
    check_equal(s.probe("cursor"), pointer, "the pointer did not move")
    clicks = [e for e in harness.read_stand_in_log(log) if e[1] == "click"]
    check_equal(clicks, [], "clicks the game received")
    check(first.running(), "the first Zindle runs on")
    check_equal(s.child_text(main, "lblInfo"), "Click Start to begin", "its status")
    s.post(main, harness.WM_CLOSE)
    check(first.wait_exit(20), "the first Zindle ends when its window is closed")


if __name__ == "__main__":
    sys.exit(harness.main([a_second_zindle_leaves_at_once], __doc__))
