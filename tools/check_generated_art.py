#!/usr/bin/env python3
"""Draws the generated art sources again into an empty folder and compares them with the
sources in the tree: a drawing changed without regenerating its source (or a source edited by
hand) fails.
  check_generated_art.py ART_TOOL SOURCE_ROOT"""
import pathlib
import subprocess
import sys
import tempfile


def main():
    tool, root = sys.argv[1], pathlib.Path(sys.argv[2])
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([tool, folder], check=True)
        written = sorted(p for p in pathlib.Path(folder).rglob("*") if p.is_file())
        if not written:
            print("the art tool wrote nothing")
            return 1
        stale = []
        for path in written:
            relative = path.relative_to(folder)
            in_tree = root / relative
            if not in_tree.is_file() or in_tree.read_bytes() != path.read_bytes():
                stale.append(str(relative))
        for name in stale:
            print(f"{name} differs from what {pathlib.Path(tool).name} draws: "
                  f"run it with the source folder to regenerate")
        print(f"{len(written) - len(stale)} passed, {len(stale)} failed")
        return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
