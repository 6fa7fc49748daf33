#!/usr/bin/env python3
"""Fails when a C++ file of the project differs from what clang-format makes of it with the
project's .clang-format, or when any text file still holds the markers of an unresolved merge.
The sources that tools/art writes are left out of the format: the tool's output is what they
hold, and the generated_art test checks them.
  check_format.py [ROOT]        (ROOT defaults to the folder above this script)
  clang-format -i FILE          formats a file that this check names"""
import pathlib
import re
import subprocess
import sys

SUFFIXES = (".cpp", ".h")
GENERATED_MARK = "Made by tools/art"
MERGE_MARKER = re.compile(rb"^(<{7} |={7}$|>{7} )", re.MULTILINE)


def tracked_files(root):
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z"], check=True,
                            capture_output=True).stdout.decode().split("\0")
    return [root / name for name in listed if name and (root / name).is_file()]


def has_merge_markers(path):
    data = path.read_bytes()
    return b"\0" not in data and MERGE_MARKER.search(data) is not None


def is_generated(path):
    with path.open(errors="replace") as text:
        return any(GENERATED_MARK in text.readline() for _ in range(3))


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    root = root.resolve()
    tracked = tracked_files(root)
    unmerged = [path.relative_to(root) for path in tracked if has_merge_markers(path)]
    for path in unmerged:
        print(f"{path}: holds the markers of an unresolved merge")
    files = [path for path in tracked if path.name.endswith(SUFFIXES) and not is_generated(path)]
    unformatted = []
    for path in files:
        check = subprocess.run(["clang-format", "--dry-run", "--Werror", str(path)],
                               capture_output=True)
        if check.returncode != 0:
            unformatted.append(path.relative_to(root))
    for path in unformatted:
        print(f"{path}: not formatted; run clang-format -i {path}")
    print(f"format check: {len(files) - len(unformatted)} passed, {len(unformatted)} failed")
    return 1 if unformatted or unmerged else 0


if __name__ == "__main__":
    sys.exit(main())
