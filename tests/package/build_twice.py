#!/usr/bin/env python3
"""The same sources give the same bytes. Zindle.exe is built a second time, in a build folder of
its own (build-win-again beside build-win, configured the same way), and must be byte for byte the
Zindle.exe of build-win; neither carries the time of its build (the PE header's time stamp is 0).
The release package made from each, with its checksum file, must be byte for byte the same too.
Prints the size and SHA-256 digest of each file compared, and how long the second build took.

Only the Zindle target is built the second time: the core and the Win32 platform, not the test
programs. The second folder is kept for the next run, which then builds only what changed."""

import argparse
import hashlib
import os
import struct
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def digest(path):
    with open(path, "rb") as f:
        data = f.read()
    return len(data), hashlib.sha256(data).hexdigest()


def pe_time_stamp(path):
    """The TimeDateStamp of the PE file header: 0 when the linker wrote no time."""
    with open(path, "rb") as f:
        data = f.read(4096)
    offset = struct.unpack_from("<I", data, 0x3C)[0]
    if data[offset:offset + 4] != b"PE\0\0":
        raise SystemExit(f"FAILED: {path} is no PE file")
    return struct.unpack_from("<I", data, offset + 8)[0]


def run(command):
    print("$ " + " ".join(command), flush=True)
    subprocess.run(command, cwd=REPO, check=True)


def same(a, b, what):
    size_a, sha_a = digest(a)
    size_b, sha_b = digest(b)
    print(f"{what}: {size_a} bytes sha256 {sha_a} ({os.path.relpath(a, REPO)})")
    print(f"{what}: {size_b} bytes sha256 {sha_b} ({os.path.relpath(b, REPO)})")
    if (size_a, sha_a) != (size_b, sha_b):
        print(f"FAILED: the two builds give different {what}")
        return False
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--first", default=os.path.join(REPO, "build-win"),
                        help="the Windows build folder, built already")
    parser.add_argument("--again", default=os.path.join(REPO, "build-win-again"),
                        help="the folder of the second build")
    parser.add_argument("--jobs", default=os.environ.get("ZINDLE_JOBS", str(os.cpu_count() or 2)))
    args = parser.parse_args()
    first_exe = os.path.join(args.first, "Zindle.exe")
    if not os.path.isfile(first_exe):
        print(f"FAILED: {first_exe} is missing: build it first (scripts/build.sh)")
        return 1

    started = time.monotonic()
    if not os.path.isfile(os.path.join(args.again, "CMakeCache.txt")):
        run(["cmake", "-S", REPO, "-B", args.again, "-DCMAKE_BUILD_TYPE=Release",
             "-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake"])
    run(["cmake", "--build", args.again, "-j", args.jobs, "--target", "Zindle"])
    print(f"the second build took {time.monotonic() - started:.1f} s")
    again_exe = os.path.join(args.again, "Zindle.exe")

    ok = same(first_exe, again_exe, "Zindle.exe")
    for exe in (first_exe, again_exe):
        stamp = pe_time_stamp(exe)
        print(f"time stamp of {os.path.relpath(exe, REPO)}: {stamp}")
        if stamp != 0:
            print("FAILED: the linker wrote the time of the build into the exe")
            ok = False

    with tempfile.TemporaryDirectory(prefix="zindle-build-twice-") as out:
        zips = []
        for build, name in ((args.first, "first"), (args.again, "again")):
            folder = os.path.join(out, name)
            run([sys.executable, os.path.join(REPO, "scripts", "package.py"), "--build", build,
                 "--out", folder])
            packages = sorted(f for f in os.listdir(folder) if f.endswith(".zip"))
            if len(packages) != 1:
                print(f"FAILED: one package expected in {folder}: {packages}")
                return 1
            zips.append(os.path.join(folder, packages[0]))
        ok = same(zips[0], zips[1], "the package") and ok
        ok = same(zips[0] + ".sha256", zips[1] + ".sha256", "the checksum file") and ok
    print("PASSED: the same bytes twice" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
