#!/usr/bin/env python3
"""Zindle's value-change runner: changes one value (or one check) of the code at a time in a copy
of the tree and sees whether the tests notice. A change that leaves every test green shows a test
that is missing.

  python3 scripts/value_changes.py [--list scripts/value_changes.tsv] [--only TEXT] [--jobs N]
                                   [--test 'ctest ...']

The list has one change a line, three tab-separated fields: what the change is, a Python regular
expression searched in the files under src/ (the first file that matches, its first match, also
across lines), and the text it is replaced with (\\g<1> for groups). Lines starting with # and
blank lines are skipped. --only keeps the changes whose description contains TEXT.

The tree is copied to a temporary folder and never changed; the copy is built once (Release) and
its tests must pass unchanged. Then each change is made, built incrementally, tested and undone:
"killed" when the build or a test fails, "SURVIVED" when everything stays green, "NOT FOUND" when
its pattern matches nothing (the list is out of date). Prints "killed K of N" and exits with 1
unless every change was found and killed. The tests run are the unit and integration tests
(ctest without the end-to-end tests, the package's tests and the soak) unless --test says
otherwise."""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# The programs that hold the unit and integration tests.
TEST_TARGETS = ["zindle_unit_tests", "zindle_integration_tests", "zindle_alloc_tests"]
ROOT = os.path.dirname(HERE)


def read_list(path, only):
    changes = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 3:
                sys.exit(f"{path}:{number}: not three tab-separated fields: {line!r}")
            if only and only not in fields[0]:
                continue
            changes.append(fields)
    return changes


def run(command, cwd, log):
    with open(log, "a") as out:
        out.write(f"\n$ {command if isinstance(command, str) else ' '.join(command)}\n")
        out.flush()
        return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                              shell=isinstance(command, str)).returncode


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--list", default=os.path.join(HERE, "value_changes.tsv"))
    ap.add_argument("--only", default="")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--test", default=None)
    a = ap.parse_args()
    # A change is killed by the first test that fails: the rest need not run. A change that makes
    # a test hang (a loop that never ends) fails it by the timeout, before it fills the memory.
    test = a.test or (f"ctest --test-dir build -E '^(e2e|package|soak)\\.' -j {a.jobs} "
                      "--stop-on-failure --timeout 300")
    changes = read_list(a.list, a.only)
    if not changes:
        sys.exit("no changes to make")

    work = tempfile.mkdtemp(prefix="zindle-value-changes.")
    tree = os.path.join(work, "tree")
    shutil.copytree(ROOT, tree, ignore=shutil.ignore_patterns(
        ".git", "build", "build-*", "dist", "node_modules"))
    log = os.path.join(work, "log.txt")
    jobs = str(a.jobs)
    print(f"{len(changes)} changes; building the unchanged copy in {tree}", flush=True)
    # A change that only draws a warning is left to the tests to notice.
    if (run(["cmake", "-S", ".", "-B", "build", "-DCMAKE_BUILD_TYPE=Release",
             "-DZINDLE_WARNINGS_FAIL=OFF"], tree, log)
            or run(["cmake", "--build", "build", "-j", jobs, "--target"] + TEST_TARGETS, tree, log)
            or run(test, tree, log)):
        print(f"the unchanged copy does not build or pass its tests; see {log}")
        return 2

    files = sorted(f for f in glob.glob(os.path.join(tree, "src", "**", "*"), recursive=True)
                   if os.path.isfile(f) and f.endswith((".h", ".cpp")))
    killed = tried = missing = 0
    for name, pattern, replacement in changes:
        target = None
        for f in files:
            with open(f, encoding="utf-8") as source:
                if re.search(pattern, source.read()):
                    target = f
                    break
        if not target:
            print(f"NOT FOUND {name}", flush=True)
            missing += 1
            continue
        with open(target, encoding="utf-8") as source:
            original = source.read()
        with open(target, "w", encoding="utf-8") as out:
            out.write(re.sub(pattern, replacement, original, count=1))
        tried += 1
        try:
            # Only what the tests run is rebuilt for a change.
            built = run(["cmake", "--build", "build", "-j", jobs, "--target"] + TEST_TARGETS,
                        tree, log) == 0
            failed = not built or run(test, tree, log) != 0
        finally:
            with open(target, "w", encoding="utf-8") as out:
                out.write(original)
        killed += failed
        where = os.path.relpath(target, tree)
        print(("killed    " if failed else "SURVIVED  ") + f"{name} ({where})"
              + ("" if built else " (did not build)"), flush=True)

    kept = os.path.join(tempfile.gettempdir(), "zindle-value-changes.log")
    shutil.copy(log, kept)
    shutil.rmtree(work, ignore_errors=True)
    print(f"killed {killed} of {tried}" + (f"; {missing} not found" if missing else "")
          + f"; build and test log: {kept}")
    return 0 if killed == tried and not missing else 1


if __name__ == "__main__":
    sys.exit(main())
