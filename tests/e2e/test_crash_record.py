#!/usr/bin/env python3
"""A crash of Zindle.exe under wine leaves its record beside the program: one line in Zindle.log
that names the fault and where it lies, and a small dump, Zindle.dmp, of the crash; then the
process ends as the system ends a crashed program. The faults come from outside the process:
e2e_probe.exe starts a thread inside the running Zindle.exe at code that faults. An unhandled C++
exception leaves the same record (crash_record_check.exe, built beside Zindle.exe, throws one that
no catch takes). An ordinary run leaves no dump."""

import os
import re
import struct
import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check, check_equal, wait_until  # noqa: E402

MAIN_CLASS = "ZindleMain"
ACCESS_VIOLATION = 0xC0000005
# "2026-12-13 09:05:07.042  Crash: exception 0xC0000005 (access violation writing
# 0x0000000000000000) at 0x00000001400123A4 in Zindle.exe+0x123A4"
CRASH_LINE = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}  Crash: exception 0x([0-9A-F]{8}) "
                        r"\((.+)\) at 0x([0-9A-F]{16}) in (no module|(.+)\+0x([0-9A-F]+))$")


def log_lines(folder):
    path = os.path.join(folder, "Zindle.log")
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        data = f.read()
    check(data.endswith(b"\r\n"), "Zindle.log ends with a whole line")
    return data.decode("utf-8").split("\r\n")[:-1]


class Crash:
    """The last line of Zindle.log as a crash line: code, what, address, module, offset."""

    def __init__(self, line):
        match = CRASH_LINE.match(line)
        check(match, f"the last line of Zindle.log is a crash line: {line!r}")
        self.line = line
        self.code = int(match.group(1), 16)
        self.what = match.group(2)
        self.address = int(match.group(3), 16)
        self.module = match.group(5)  # None: in no module
        self.offset = int(match.group(6), 16) if match.group(6) else None


def read_dump(folder):
    """Zindle.dmp's size and its exception: (thread, code, address), checked against its threads."""
    path = os.path.join(folder, "Zindle.dmp")
    check(os.path.isfile(path), f"{path} was written")
    with open(path, "rb") as f:
        data = f.read()
    check(len(data) > 0, "Zindle.dmp is not empty")
    check_equal(data[:4], b"MDMP", "the dump's signature")
    streams, directory = struct.unpack_from("<II", data, 8)
    found = {}
    for i in range(streams):
        kind, size, rva = struct.unpack_from("<III", data, directory + 12 * i)
        found[kind] = (size, rva)
    check(6 in found, f"the dump has an exception stream: {sorted(found)}")
    check(3 in found, f"the dump has a thread list: {sorted(found)}")
    thread, = struct.unpack_from("<I", data, found[6][1])
    code, _, _, address = struct.unpack_from("<IIQQ", data, found[6][1] + 8)
    count, = struct.unpack_from("<I", data, found[3][1])
    threads = {struct.unpack_from("<I", data, found[3][1] + 4 + 48 * i)[0] for i in range(count)}
    check(thread in threads, f"the crashing thread {thread} is among the dump's threads {threads}")
    return len(data), code, address


def system_crash_handling(s, name):
    """The system's own handling of a crash that the program left to it: under wine, its
    debugger's dialog saying that the program has to close. Returns the dialog."""
    def shown():
        for window in s.windows("#32770", "Program Error"):
            texts = [c["text"] for c in s.info(window["hwnd"]).get("children", [])]
            if window["visible"] and any(f"The program {name} has encountered a serious problem"
                                         in text for text in texts):
                return window["hwnd"]
        return None
    return wait_until(shown, 60, f"the system's crash dialog for {name}")


def close_crash_dialog(s, dialog, program):
    s.post(dialog, harness.WM_CLOSE)
    check(program.wait_exit(30), "closing the crash dialog ends the process")


def start_zindle(s, args, folder):
    exe = s.install(args.exe, folder)
    program = s.start(exe)
    main = s.wait_window(MAIN_CLASS, "Zindle")
    wait_until(lambda: s.child_text(main, "lblInfo") == "Click Start to begin", 20,
               "the end of start-up")
    return program, main, os.path.dirname(exe)


def crash_zindle(s, args, folder, where):
    """Starts Zindle.exe, makes it fault from outside, and returns the fault as the probe made it,
    the record's line and the dump (size, code, address)."""
    program, main, folder = start_zindle(s, args, folder)
    before = log_lines(folder)
    check(before, "Zindle.log has the start-up's lines before the crash")
    fault = s.probe("fault", main, where)
    check(fault.get("ok"), f"the probe made a fault: {fault}")
    # The record is complete before the system's own handling begins.
    dialog = system_crash_handling(s, "Zindle.exe")
    lines = log_lines(folder)
    check_equal(lines[:len(before)], before, "the lines before the crash")
    check_equal(len(lines), len(before) + 1, "lines added by the crash")
    crash = Crash(lines[-1])
    dump = read_dump(folder)
    close_crash_dialog(s, dialog, program)
    check(not s.windows(MAIN_CLASS), "Zindle's window is gone")
    print(f"{where}: {crash.line}\n{where}: Zindle.dmp of {dump[0]} bytes", flush=True)
    return fault, crash, dump


def fault_on_a_page_of_no_module(s, args):
    fault, crash, (_, code, address) = crash_zindle(s, args, "Games\\Zindle", "page")
    check_equal(crash.code, ACCESS_VIOLATION, "the crash's exception code")
    check_equal(crash.what, "access violation writing 0x0000000000000000", "what the crash was")
    check_equal(crash.address, fault["address"], "the crash's address")
    check_equal(crash.module, None, "the crash's module")
    check_equal((code, address), (crash.code, crash.address), "the dump's exception")


def fault_inside_the_program_file(s, args):
    folder = s.drive_c("Games", "Zindle ñ")
    os.makedirs(folder, exist_ok=True)
    # Only the latest dump is kept: a crash replaces whatever was there.
    with open(os.path.join(folder, "Zindle.dmp"), "wb") as f:
        f.write(b"an older dump" * 100000)
    fault, crash, (_, code, address) = crash_zindle(s, args, "Games\\Zindle ñ", "image")
    check_equal(crash.code, ACCESS_VIOLATION, "the crash's exception code")
    check_equal(crash.what, f"access violation executing 0x{fault['address']:016X}",
                "what the crash was")
    check_equal(crash.address, fault["address"], "the crash's address")
    check_equal(crash.module, "Zindle.exe", "the crash's module")
    check_equal(crash.offset, fault["address"] - fault["base"],
                f"the crash's offset in Zindle.exe (the start of {fault['section']})")
    check_equal((code, address), (crash.code, crash.address), "the dump's exception")


def unhandled_cpp_exception(s, args):
    exe = os.path.join(os.path.dirname(args.exe), "crash_record_check.exe")
    check(os.path.isfile(exe), f"{exe} is built")
    for how in ("throw", "noexcept"):
        program = s.start(s.install(exe, "Games\\Check " + how), how)
        folder = os.path.dirname(program.path)
        dialog = system_crash_handling(s, "crash_record_check.exe")
        lines = log_lines(folder)
        check_equal(len(lines), 1, f"lines in Zindle.log ({how})")
        crash = Crash(lines[-1])
        check_equal(crash.what, "unhandled C++ exception St13runtime_error",
                    f"what the crash was ({how})")
        check(crash.module, f"the exception was raised inside a module ({how}): {crash.line}")
        size, code, address = read_dump(folder)
        check_equal((code, address), (crash.code, crash.address), f"the dump's exception ({how})")
        close_crash_dialog(s, dialog, program)
        print(f"{how}: {crash.line}\n{how}: Zindle.dmp of {size} bytes", flush=True)


def ordinary_run_leaves_no_dump(s, args):
    program, main, folder = start_zindle(s, args, "Games\\Ordinary")
    s.command(main, "mnuQuit")
    check(program.wait_exit(10), "Quit ends the process")
    check(not os.path.exists(os.path.join(folder, "Zindle.dmp")), "no Zindle.dmp after Quit")
    lines = log_lines(folder)
    check(lines and not any("Crash:" in line for line in lines),
          f"no crash line in Zindle.log: {lines}")


if __name__ == "__main__":
    sys.exit(harness.main([fault_on_a_page_of_no_module, fault_inside_the_program_file,
                           unhandled_cpp_exception, ordinary_run_leaves_no_dump], __doc__))
