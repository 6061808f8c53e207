#!/usr/bin/env python3
"""Thinking waves under wine in a real window (win32_wave_bench.exe, built beside Zindle.exe): the
expansions per 500 ms wave with the event pump that keeps the window alive and without it, and
their ratio. The figures are printed for the record; the check is only that the waves ran and
that the pump left the search a fair share of its pace."""

import os
import re
import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check  # noqa: E402

# Far below what the pump should cost; a pump on every expansion would come near it.
LEAST_RATIO = 0.2
RATIO = re.compile(r"expansions per 500 ms with the pump / without: ([0-9.]+)")


def waves_with_and_without_the_pump(s, args):
    output = s.run_beside_zindle(args, "win32_wave_bench.exe", "Bench", 300)
    check("waves ran" in output, "the waves ran")
    found = RATIO.search(output)
    check(found, "the ratio is reported")
    ratio = float(found.group(1))
    check(ratio > LEAST_RATIO, f"the pump leaves the search {ratio:.2f} of its pace, "
          f"more than {LEAST_RATIO}")


if __name__ == "__main__":
    sys.exit(harness.main([waves_with_and_without_the_pump], __doc__))
