#!/usr/bin/env python3
"""Fails when an include crosses a layer the wrong way.

Each layer may include its own headers and those of the layers below it: the module sees the
API and the decoder, the decoder sees the API, and inside the platform user -> gdi -> kernel ->
backend interface, with the backends beside each other under that interface. SDL stays inside
the SDL backend, X11 there and in the lock keeper (which outlives a crashed saver without SDL),
libjpeg inside the decoder, FreeType and fontconfig inside GDI (and the tools that draw
resource art).
Tests, benchmarks and tools may include anything but the confined outside headers; the tests may
also speak to the X server themselves.

Usage: check_layers.py [ROOT]        (ROOT defaults to the current directory)
"""
import pathlib
import re
import sys

# Layer -> the folder that holds its sources and headers.
FOLDERS = {
    "api": "win16/include",
    "backend": "win16/backend/include",
    "headless": "win16/backend/headless",
    "sdl": "win16/backend/sdl",
    "kernel": "win16/kernel",
    "gdi": "win16/gdi",
    "user": "win16/user",
    "wimjexp": "wimjexp",
    "saver": "saver",
    "app": "app",
    "keeper": "app/lock_keeper",
    "tests": "tests",
    "bench": "bench",
    "tools": "tools",
}

# Layer -> the layers whose headers it may include (its own always).
ALLOWED = {
    "api": set(),
    "backend": set(),
    "headless": {"backend"},
    "sdl": {"backend"},
    "kernel": {"api", "backend"},
    "gdi": {"api", "backend", "kernel"},
    "user": {"api", "backend", "kernel", "gdi"},
    "wimjexp": {"api"},
    "saver": {"api", "wimjexp"},
    "app": {"api", "backend", "kernel", "gdi", "user", "headless", "sdl", "keeper"},
    "keeper": {"api", "backend", "kernel", "sdl"},
}
UNCHECKED = {"tests", "bench", "tools"}

# Include search folders of each layer: an include is looked up in them, in this order.
INCLUDE_DIRS = [
    ("api", "win16/include"),
    ("backend", "win16/backend/include"),
    ("headless", "win16/backend/headless/include"),
    ("sdl", "win16/backend/sdl/include"),
    ("kernel", "win16/kernel/include"),
    ("gdi", "win16/gdi/include"),
    ("user", "win16/user/include"),
    ("wimjexp", "wimjexp/include"),
    ("saver", "saver"),
    ("tests", "tests/support/include"),
]

# Outside headers (by prefix) and the layers that may include them.
CONFINED = {
    "SDL": {"sdl"},
    "X11/": {"sdl", "keeper", "tests"},
    "jpeglib.h": {"wimjexp"},
    "jerror.h": {"wimjexp"},
    "jconfig.h": {"wimjexp"},
    "jmorecfg.h": {"wimjexp"},
    "turbojpeg.h": {"wimjexp"},
    "ft2build.h": {"gdi", "tools"},
    "freetype/": {"gdi", "tools"},
    "fontconfig/": {"gdi", "tools"},
    "png.h": {"headless", "sdl", "app", "tests", "bench", "tools"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = ("*.cpp", "*.h", "*.hpp", "*.cc", "*.c")
SKIPPED = ("build", ".git", "out")


def layer_of(rel):
    """The layer of a path relative to the root, or None outside every layer."""
    best = None
    for name, folder in FOLDERS.items():
        if rel == folder or rel.startswith(folder + "/"):
            if best is None or len(folder) > len(FOLDERS[best]):
                best = name
    return best


def confined_layers(header):
    for prefix, layers in CONFINED.items():
        if header.startswith(prefix):
            return layers
    return None


def resolve(root, path, quote, header):
    """The layer of the project header that an include names, or None for an outside one."""
    if quote == '"':
        local = (path.parent / header).resolve()
        if local.is_file() and local.is_relative_to(root):
            return layer_of(local.relative_to(root).as_posix())
    for layer, folder in INCLUDE_DIRS:
        if (root / folder / header).is_file():
            return layer
    return None


def check_file(root, path):
    rel = path.relative_to(root).as_posix()
    layer = layer_of(rel)
    problems = []
    text = path.read_text(errors="replace")
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        quote, header = match.groups()
        allowed = confined_layers(header)
        if allowed is not None:
            if layer not in allowed:
                problems.append(f"{rel}:{number}: {header} is kept to {', '.join(sorted(allowed))}")
            continue
        if layer is None or layer in UNCHECKED:
            continue
        target = resolve(root, path, quote, header)
        if target is not None and target != layer and target not in ALLOWED[layer]:
            problems.append(f"{rel}:{number}: {layer} may not include {header} ({target})")
    return problems


def source_files(root):
    for pattern in SOURCES:
        for path in root.rglob(pattern):
            parts = path.relative_to(root).parts
            if parts and any(parts[0].startswith(s) for s in SKIPPED):
                continue
            yield path


def check(root):
    problems = []
    for path in sorted(source_files(root)):
        problems.extend(check_file(root, path))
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
