#!/usr/bin/env python3
"""The Win32 platform's own check (win32_platform_check.exe, built beside Zindle.exe) under wine,
run from a folder whose name is not ASCII."""

import os
import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check  # noqa: E402


def platform_check(s, args):
    output = s.run_beside_zindle(args, "win32_platform_check.exe", "Programme\\Prüfung ñ 蜂", 120)
    check("checks passed" in output, "every check passed")
    check("ending while a task waits" in output, "EndProgram ran while a task waited")


if __name__ == "__main__":
    sys.exit(harness.main([platform_check], __doc__))
