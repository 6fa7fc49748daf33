#!/usr/bin/env python3
"""Fails when the program or the photo tool reads a VORNELIX_* environment variable that neither
README.md nor a manual page in data/man/ names: a setting a user cannot find is one they cannot
use, or undo.

Usage: check_documented_variables.py [ROOT]        (ROOT defaults to the current directory)
"""
import pathlib
import re
import sys

# The folders whose code ends up in vornelix and vornelix-photos; tests and benchmarks set
# variables of their own for themselves.
PRODUCT_FOLDERS = ["app", "saver", "win16", "wimjexp", "exif", "tools/vornelix_photos"]
VARIABLE = re.compile(r'"(VORNELIX_[A-Z0-9_]+)"')
SOURCES = ("*.cpp", "*.h")


def variables_read(root):
    found = {}
    for folder in PRODUCT_FOLDERS:
        for pattern in SOURCES:
            for path in sorted((root / folder).rglob(pattern)):
                for name in VARIABLE.findall(path.read_text(errors="replace")):
                    found.setdefault(name, path.relative_to(root))
    return found


def documentation(root):
    texts = [(root / "README.md").read_text()]
    for page in sorted((root / "data/man").glob("*.1")):
        # groff's no-hyphenation and minus escapes inside a name.
        texts.append(page.read_text().replace("\\%", "").replace("\\-", "-").replace("\\_", "_"))
    return "\n".join(texts)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    documented = documentation(root)
    missing = {name: path for name, path in variables_read(root).items()
               if not re.search(r"\b" + name + r"\b", documented)}
    for name, path in sorted(missing.items()):
        print(f"{path}: reads {name}, which neither README.md nor a manual page names")
    print(f"documented variables: {len(missing)} undocumented")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
