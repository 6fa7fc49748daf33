#!/usr/bin/env python3
"""Fails when an include crosses a layer the wrong way or reaches into another layer's privates.

Each layer may include its own headers and the public headers of the layers below it: the
module sees the API and the decoder, the decoder sees the API and the EXIF reader (which sees
nothing of the project: it is the standard library's alone), and inside the platform
help -> user -> gdi -> kernel -> backend interface, with the backends beside each other under
that interface; the SDL backend sets the desktop's wallpaper through the desktop tools' layer,
which needs nothing of the platform, nor do the login password's check, which both backends
run, and the lock keeper's handoff, which the SDL backend (the saver's side), the start-up and
the keeper share. A layer's public
headers are those of its include folder; every other header of the layer is private to it,
wherever it is found from (a path relative to the including file, or another layer's folder of
private headers). SDL stays inside the SDL backend, X11 in its x11/ folder (the wrappers that
every other folder of the backend talks to the X server through) and in the lock keeper (which
outlives a crashed saver without SDL), libjpeg inside the decoder (and the photo makers of
tools/photo_making), PAM's headers inside the login check, FreeType and fontconfig inside GDI
(and the tools that draw resource art).
Tests, benchmarks and tools may include anything but the confined outside headers; the tests and
the benchmarks may also speak to the X server themselves, and the tests ask SDL what it sees of
the display.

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
    "desktop": "win16/backend/desktop",
    "login": "win16/backend/login",
    "charset": "win16/backend/charset",
    "handoff": "win16/backend/keeper_handoff",
    "kernel": "win16/kernel",
    "gdi": "win16/gdi",
    "user": "win16/user",
    "help": "win16/help",
    "wimjexp": "wimjexp",
    "exif": "exif",
    "saver": "saver",
    "app": "app",
    "keeper": "app/lock_keeper",
    "tests": "tests",
    "bench": "bench",
    "tools": "tools",
    "photo_making": "tools/photo_making",
}

# Layer -> the layers whose headers it may include (its own always).
ALLOWED = {
    "api": set(),
    "backend": set(),
    "headless": {"backend", "login"},
    "sdl": {"backend", "desktop", "handoff", "login", "charset"},
    "desktop": set(),
    "login": {"charset"},
    "charset": set(),
    "handoff": set(),
    "kernel": {"api", "backend"},
    "gdi": {"api", "backend", "kernel"},
    "user": {"api", "backend", "kernel", "gdi"},
    "help": {"api", "kernel", "user"},
    "exif": set(),
    "wimjexp": {"api", "exif"},
    "saver": {"api", "wimjexp"},
    "app": {"api", "backend", "kernel", "gdi", "user", "headless", "sdl", "handoff", "keeper"},
    "keeper": {"api", "backend", "kernel", "handoff"},
}
UNCHECKED = {"tests", "bench", "tools", "photo_making"}

# The folders of the layers' public headers: an include is looked up in them, in this order.
INCLUDE_DIRS = [
    ("api", "win16/include"),
    ("backend", "win16/backend/include"),
    ("headless", "win16/backend/headless/include"),
    ("sdl", "win16/backend/sdl/include"),
    ("desktop", "win16/backend/desktop/include"),
    ("login", "win16/backend/login/include"),
    ("charset", "win16/backend/charset/include"),
    ("handoff", "win16/backend/keeper_handoff/include"),
    ("kernel", "win16/kernel/include"),
    ("gdi", "win16/gdi/include"),
    ("user", "win16/user/include"),
    ("wimjexp", "wimjexp/include"),
    ("exif", "exif/include"),
    ("saver", "saver"),
    ("keeper", "app"),
    ("tests", "tests/support/include"),
]

# The folders of the layers' private headers: the layer's own sources find them on their
# include path (as do the tests of its internals); any other layer that names one fails.
INTERNAL_DIRS = [
    ("user", "win16/user"),
    ("help", "win16/help"),
    ("sdl", "win16/backend/sdl"),
    ("desktop", "win16/backend/desktop"),
    ("login", "win16/backend/login"),
    ("wimjexp", "wimjexp/src"),
]
PUBLIC_DIRS = dict(INCLUDE_DIRS)

# Outside headers (by prefix) and the layers that may include them.
CONFINED = {
    "SDL": {"sdl", "tests"},
    "X11/": {"sdl", "keeper", "tests", "bench"},
    "jpeglib.h": {"wimjexp", "photo_making"},
    "jerror.h": {"wimjexp"},
    "jconfig.h": {"wimjexp"},
    "jmorecfg.h": {"wimjexp"},
    "turbojpeg.h": {"wimjexp"},
    "ft2build.h": {"gdi", "tools", "photo_making"},
    "freetype/": {"gdi", "tools", "photo_making"},
    "fontconfig/": {"gdi", "tools", "photo_making"},
    "security/": {"login"},
    "png.h": {"headless", "sdl", "app", "tests", "bench", "tools", "photo_making"},
}

# Inside a layer that may include an outside header: the folder that alone includes it there.
CONFINED_WITHIN = {
    ("sdl", "X11/"): "win16/backend/sdl/x11",
    ("sdl", "SDL_syswm.h"): "win16/backend/sdl/x11",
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


def confined_folder(layer, header):
    for (owner, prefix), folder in CONFINED_WITHIN.items():
        if owner == layer and header.startswith(prefix):
            return folder
    return None


def resolve(root, path, quote, header, including):
    """The project header that an include names, relative to the root, or None for an outside
    one. The including layer's own private folder comes before every public one."""
    if quote == '"':
        local = (path.parent / header).resolve()
        if local.is_file() and local.is_relative_to(root):
            return local.relative_to(root).as_posix()
    own = [entry for entry in INTERNAL_DIRS if entry[0] == including]
    others = [entry for entry in INTERNAL_DIRS if entry[0] != including]
    for _, folder in own + INCLUDE_DIRS + others:
        if (root / folder / header).is_file():
            return f"{folder}/{header}"
    return None


def is_public(layer, rel):
    folder = PUBLIC_DIRS.get(layer)
    return folder is not None and rel.startswith(folder + "/")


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
            folder = confined_folder(layer, header)
            if folder is not None and not rel.startswith(folder + "/"):
                problems.append(f"{rel}:{number}: {header} is kept to {folder}/ in its layer")
            continue
        if layer is None or layer in UNCHECKED:
            continue
        found = resolve(root, path, quote, header, layer)
        target = layer_of(found) if found is not None else None
        if target is None or target == layer:
            continue
        if target not in ALLOWED[layer]:
            problems.append(f"{rel}:{number}: {layer} may not include {header} ({target})")
        elif not is_public(target, found):
            problems.append(f"{rel}:{number}: {header} is private to {target} ({found})")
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
