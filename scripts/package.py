#!/usr/bin/env python3
"""Makes the release package <out>/Zindle-<version>-win64.zip from a Windows build folder, and
beside it its SHA-256 checksum, <out>/Zindle-<version>-win64.zip.sha256.

The package holds one folder named after the release, Zindle-<version>-win64, so that unpacking
it anywhere ("Extract here" too) gives one folder. In it: Zindle.exe, README.txt (the README's
section "Using Zindle on Windows" as plain text), the pictures that section shows, LICENSE.txt
(Zindle's own licence) and THIRD_PARTY_NOTICES.txt; the text files have Windows (CRLF) line ends.
The version is the project's version as CMake recorded it in the build folder's CMakeCache.txt.
Every entry carries the time of the last commit (or SOURCE_DATE_EPOCH) and fixed attributes, in a
fixed order, so the same sources and exe give the same bytes. The checksum file is one line as
sha256sum writes it: the digest in lower-case hex, two spaces, the zip's name.
"""

import argparse
import hashlib
import os
import re
import subprocess
import sys
import time
import zipfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SECTION = "Using Zindle on Windows"
NOTICES = "THIRD_PARTY_NOTICES.txt"
LICENSE = "LICENSE"


class PackageError(Exception):
    pass


def cmake_version(build_dir):
    """CMAKE_PROJECT_VERSION from the build folder's CMakeCache.txt."""
    cache = os.path.join(build_dir, "CMakeCache.txt")
    try:
        with open(cache, encoding="utf-8") as f:
            match = re.search(r"^CMAKE_PROJECT_VERSION:\w+=(\S+)$", f.read(), re.MULTILINE)
    except FileNotFoundError:
        raise PackageError(f"{cache} is missing: configure the Windows build first")
    if not match:
        raise PackageError(f"{cache} has no CMAKE_PROJECT_VERSION: project() sets no VERSION")
    return match.group(1)


def plain_text(markdown):
    """Markdown inline markup as plain text: **bold** and `code` lose their marks, links show
    their address in brackets, pictures name their file."""
    text = re.sub(r"!\[([^\]]+)\]\(([^)]+)\)",
                  lambda m: f"(Picture: {os.path.basename(m.group(2))}, beside this file: {m.group(1)})",
                  markdown)
    text = re.sub(r"\*\*(.+?)\*\*", r"\1", text)
    text = re.sub(r"`([^`]+)`", r"\1", text)
    text = re.sub(r"\[([^\]]+)\]\(([^)]+)\)", r"\1 (\2)", text)
    for mark in ("**", "`", "]("):
        if mark in text:
            raise PackageError(f"README section {SECTION!r} has markup that plain text cannot "
                               f"show: {mark!r}")
    return text


def readme_section(readme_path, title):
    """The lines of the README's section `title` (## heading) up to the next heading."""
    with open(readme_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    try:
        start = lines.index("## " + title) + 1
    except ValueError:
        raise PackageError(f"{readme_path} has no section '## {title}'")
    end = next((i for i in range(start, len(lines)) if re.match(r"#{1,2} ", lines[i])),
               len(lines))
    body = lines[start:end]
    while body and not body[0].strip():
        body.pop(0)
    while body and not body[-1].strip():
        body.pop()
    if not body:
        raise PackageError(f"the section '## {title}' of {readme_path} is empty")
    return body


def windows_text(text):
    """Text with Windows line ends, as UTF-8."""
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def windows_readme(version):
    heading = f"Zindle {version} for Windows"
    body = []
    for line in readme_section(os.path.join(REPO, "README.md"), SECTION):
        if line.startswith("### "):  # a part of the section: underlined, as the section is
            title = plain_text(line[4:])
            body += [title, "~" * len(title)]
        else:
            body.append(plain_text(line))
    lines = [heading, "=" * len(heading), "", SECTION, "-" * len(SECTION), "", *body, "",
             f"Zindle is free software under the MIT licence, in {LICENSE}.txt. The licence "
             f"notices of the word list built into Zindle.exe are in {NOTICES}."]
    return windows_text("\n".join(lines) + "\n")


def section_pictures():
    """The files of the pictures (![text](path)) in the README's section, as they are written."""
    section = "\n".join(readme_section(os.path.join(REPO, "README.md"), SECTION))
    return re.findall(r"!\[[^\]]+\]\(([^)]+)\)", section)


def repository_text(name):
    """A text file of the repository with Windows line ends."""
    with open(os.path.join(REPO, name), encoding="utf-8") as f:
        return windows_text(f.read())


def package_name(version):
    """The release's name: the zip's name without ".zip", and the folder inside it."""
    return f"Zindle-{version}-win64"


def entry_time():
    """SOURCE_DATE_EPOCH, else the time of the last commit, else now."""
    stamp = os.environ.get("SOURCE_DATE_EPOCH")
    if not stamp:
        result = subprocess.run(["git", "-C", REPO, "log", "-1", "--format=%ct"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        stamp = result.stdout.strip() if result.returncode == 0 else ""
    seconds = int(stamp) if stamp else int(time.time())
    return time.gmtime(max(seconds, 315532800))[:6]  # a zip cannot date before 1980


def write_package(path, folder, entries):
    """Writes the zip, its entries in the folder `folder`, beside its final name and then moves it
    there, so that a failed run leaves no half-written package; then its checksum file beside
    it. Returns the checksum file's path."""
    stamp = entry_time()
    partial = path + ".partial"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as zf:
        directory = zipfile.ZipInfo(folder + "/", date_time=stamp)
        directory.external_attr = (0o40755 << 16) | 0x10  # a folder, for Unix and for Windows
        zf.writestr(directory, b"")
        for name, data in entries:
            info = zipfile.ZipInfo(f"{folder}/{name}", date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            zf.writestr(info, data)
    with open(partial, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    checksum = path + ".sha256"
    with open(checksum + ".partial", "w", encoding="ascii", newline="\n") as f:
        f.write(f"{digest}  {os.path.basename(path)}\n")
    os.replace(partial, path)
    os.replace(checksum + ".partial", checksum)
    return checksum


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build-win"),
                        help="the Windows build folder with Zindle.exe and CMakeCache.txt")
    parser.add_argument("--out", default=os.path.join(REPO, "dist"), help="where the zip goes")
    args = parser.parse_args()
    try:
        version = cmake_version(args.build)
        exe = os.path.join(args.build, "Zindle.exe")
        if not os.path.isfile(exe):
            raise PackageError(f"{exe} is missing: build it first")
        with open(exe, "rb") as f:
            program = f.read()
        entries = [("Zindle.exe", program), ("README.txt", windows_readme(version)),
                   (LICENSE + ".txt", repository_text(LICENSE)),
                   (NOTICES, repository_text(NOTICES))]
        # The pictures the section shows go beside README.txt, which names them.
        for picture in section_pictures():
            with open(os.path.join(REPO, picture), "rb") as f:
                entries.append((os.path.basename(picture), f.read()))
        os.makedirs(args.out, exist_ok=True)
        name = package_name(version)
        path = os.path.join(args.out, name + ".zip")
        checksum = write_package(path, name, entries)
    except PackageError as e:
        print(f"package: {e}", file=sys.stderr)
        return 1
    print(f"package: {os.path.relpath(path)} ({os.path.getsize(path)} bytes): {name}/ with "
          + ", ".join(name for name, _ in entries) + f"; checksum in {os.path.relpath(checksum)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
