#!/usr/bin/env python3
"""Fails when an include crosses a layer the wrong way.

Each folder may include the headers of the layers below it only: the module sees the API and
the decoder, the decoder sees the API, and inside the platform user -> gdi -> kernel ->
backend interface. SDL stays inside the SDL backend and libjpeg inside the decoder.
"""
import pathlib
import re
import sys

# Folder -> include prefixes it may use (besides the standard library and its own folder).
LAYERS = {
    "app": ["windows.h", "win16/", "user/", "backend/", "headless/", "sdl_backend/"],
    "saver": ["windows.h", "win16/", "wimjexp", "host/", "settings/", "slideshow/", "config/",
              "password/", "resources/"],
    "wimjexp": ["windows.h", "win16/", "wimjexp"],
    "win16/user": ["windows.h", "win16/", "user/", "gdi/", "kernel/", "backend/"],
    "win16/gdi": ["windows.h", "win16/", "gdi/", "kernel/", "backend/"],
    "win16/kernel": ["windows.h", "win16/", "kernel/", "backend/"],
    "win16/backend/headless": ["backend/", "headless/"],
    "win16/backend/sdl": ["backend/", "sdl_backend/"],
    "win16/backend/include": ["backend/"],
    "win16/include": ["win16/"],
}
# Headers of outside libraries and the one folder allowed to use each.
# The art tools draw their text with FreeType too.
CONFINED = {"SDL": "win16/backend/sdl", "X11/": "win16/backend/sdl", "jpeglib.h": "wimjexp",
            "jerror.h": "wimjexp", "ft2build.h": ("win16/gdi", "tools"),
            "freetype/": ("win16/gdi", "tools"), "fontconfig/": ("win16/gdi", "tools"),
            "png.h": None}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCES = ("*.cpp", "*.h", "*.hpp", "*.cc")


def layer_of(rel):
    best = None
    for name in LAYERS:
        if rel == name or rel.startswith(name + "/"):
            if best is None or len(name) > len(best):
                best = name
    return best


def confined_owner(header):
    for prefix, owner in CONFINED.items():
        if header.startswith(prefix):
            return prefix, owner
    return None, None


def check(root):
    problems = []
    for pattern in SOURCES:
        for path in root.rglob(pattern):
            rel = path.relative_to(root).as_posix()
            layer = layer_of(rel)
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1)
                prefix, owner = confined_owner(header)
                if prefix is not None:
                    owners = (owner,) if isinstance(owner, str) else owner or ()
                    if not any(rel == o or rel.startswith(o + "/") for o in owners):
                        if not (prefix == "png.h" and not rel.startswith(("saver/", "wimjexp/", "win16/kernel", "win16/user", "win16/gdi"))):
                            problems.append(f"{rel}:{number}: {header} belongs to {owner}")
                    continue
                if layer is None or "/" not in header and not header.endswith("windows.h"):
                    continue
                if not any(header.startswith(p) for p in LAYERS[layer]) and not header.startswith(("./", "../")):
                    problems.append(f"{rel}:{number}: {layer} may not include {header}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = check(root)
    for problem in problems:
        print(problem)
    print(f"layer check: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
