#!/usr/bin/env python3
"""The layer check on small trees: each include below must pass or fail as its case says."""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

HEADERS = [
    "win16/include/windows.h",
    "win16/include/win16/kernel.h",
    "win16/backend/include/backend/backend.h",
    "win16/kernel/include/kernel/clock.h",
    "win16/gdi/include/gdi/surface_dc.h",
    "win16/user/include/user/platform.h",
    "win16/user/painting/painting.h",
    "win16/gdi/dc.h",
    "win16/help/help_viewer.h",
    "wimjexp/src/jpeg_decode.h",
    "wimjexp/include/wimjexp.h",
    "exif/include/exif/exif_reader.h",
    "saver/settings/settings_store.h",
    "win16/backend/sdl/include/sdl_backend/sdl_backend.h",
    "win16/backend/keeper_handoff/include/keeper_handoff/keeper_handoff.h",
    "win16/backend/sdl/x11/window.h",
    "app/lock_keeper/lock_keeper.h",
    "win16/backend/desktop/include/desktop/wallpaper.h",
    "win16/backend/desktop/tool_process.h",
    "win16/backend/login/include/login/login_check.h",
    "win16/backend/login/secret_text.h",
]

# (file, include line, passes)
CASES = [
    ("saver/host/a.cpp", '#include <windows.h>', True),
    ("saver/host/a.cpp", '#include "settings/settings_store.h"', True),
    ("saver/host/a.cpp", '#include "wimjexp.h"', True),
    ("saver/host/a.cpp", '#include "kernel/clock.h"', False),
    ("saver/host/a.cpp", '#include "user/platform.h"', False),
    ("saver/host/a.cpp", '#include <SDL.h>', False),
    ("saver/host/a.cpp", '#include <sys/stat.h>', True),
    ("wimjexp/src/a.cpp", '#include <jpeglib.h>', True),
    ("wimjexp/src/a.cpp", '#include "settings/settings_store.h"', False),
    # The EXIF reader: the decoder's and the tools' (which are not checked), and itself of the
    # standard library alone.
    ("wimjexp/src/a.cpp", '#include "exif/exif_reader.h"', True),
    ("saver/host/a.cpp", '#include "exif/exif_reader.h"', False),
    ("win16/kernel/a.cpp", '#include "exif/exif_reader.h"', False),
    ("exif/src/a.cpp", '#include "exif/exif_reader.h"', True),
    ("exif/src/a.cpp", '#include <cstdint>', True),
    ("exif/src/a.cpp", '#include <windows.h>', False),
    ("exif/src/a.cpp", '#include "wimjexp.h"', False),
    ("exif/src/a.cpp", '#include "kernel/clock.h"', False),
    ("win16/kernel/a.cpp", '#include "gdi/surface_dc.h"', False),
    ("win16/kernel/a.cpp", '#include "backend/backend.h"', True),
    ("win16/kernel/a.cpp", '#include <jpeglib.h>', False),
    ("win16/gdi/a.cpp", '#include "kernel/clock.h"', True),
    ("win16/gdi/a.cpp", '#include "user/platform.h"', False),
    ("win16/gdi/a.cpp", '#include <ft2build.h>', True),
    ("win16/user/a.cpp", '#include "gdi/surface_dc.h"', True),
    ("win16/user/a.cpp", '#include <SDL2/SDL.h>', False),
    ("win16/backend/sdl/a.cpp", '#include <SDL.h>', True),
    ("win16/backend/sdl/a.cpp", '#include "kernel/clock.h"', False),
    # Xlib inside the SDL backend: its x11/ folder alone.
    ("win16/backend/sdl/x11/a.cpp", '#include <X11/Xlib.h>', True),
    ("win16/backend/sdl/x11/a.cpp", '#include <SDL_syswm.h>', True),
    ("win16/backend/sdl/a.cpp", '#include <X11/Xlib.h>', False),
    ("win16/backend/sdl/lock/a.cpp", '#include <X11/extensions/Xrandr.h>', False),
    ("win16/backend/sdl/input/a.cpp", '#include <SDL_syswm.h>', False),
    ("win16/backend/sdl/lock/a.cpp", '#include "x11/window.h"', True),
    ("win16/user/a.cpp", '#include "x11/window.h"', False),
    ("win16/backend/headless/a.cpp", '#include <SDL.h>', False),
    # The desktop's tools: the SDL backend's alone, their process runner private to them.
    ("win16/backend/sdl/a.cpp", '#include <desktop/wallpaper.h>', True),
    ("win16/backend/sdl/a.cpp", '#include "tool_process.h"', False),
    ("win16/backend/headless/a.cpp", '#include <desktop/wallpaper.h>', False),
    ("win16/user/system/a.cpp", '#include "desktop/wallpaper.h"', False),
    ("win16/backend/desktop/a.cpp", '#include "tool_process.h"', True),
    ("win16/backend/desktop/a.cpp", '#include "kernel/clock.h"', False),
    ("win16/backend/desktop/a.cpp", '#include <SDL.h>', False),
    # The login check: PAM's headers its own, its helpers private to it, the platform unknown.
    ("win16/backend/login/a.cpp", '#include <security/pam_appl.h>', True),
    ("win16/backend/login/a.cpp", '#include "secret_text.h"', True),
    ("win16/backend/login/a.cpp", '#include "kernel/clock.h"', False),
    ("win16/backend/sdl/a.cpp", '#include <security/pam_appl.h>', False),
    ("win16/user/a.cpp", '#include <security/pam_appl.h>', False),
    ("tests/backend/a.cpp", '#include <security/pam_appl.h>', False),
    ("win16/backend/sdl/a.cpp", '#include "secret_text.h"', False),
    ("win16/include/win16/user.h", '#include "kernel/clock.h"', False),
    ("tests/kernel/a.cpp", '#include "kernel/clock.h"', True),
    ("tests/kernel/a.cpp", '#include <jpeglib.h>', False),
    ("tests/real_display/a.cpp", '#include <SDL.h>', True),
    ("bench/a.cpp", '#include <SDL.h>', False),
    ("app/lock_keeper/a.cpp", '#include <X11/Xlib.h>', True),
    # The keeper's handoff: the keeper's, the SDL backend's and the start-up's, needing nothing.
    ("app/lock_keeper/a.cpp", '#include "keeper_handoff/keeper_handoff.h"', True),
    ("app/lock_keeper/a.cpp", '#include "sdl_backend/sdl_backend.h"', False),
    ("win16/backend/sdl/a.cpp", '#include <keeper_handoff/keeper_handoff.h>', True),
    ("app/main.cpp", '#include "keeper_handoff/keeper_handoff.h"', True),
    ("win16/user/a.cpp", '#include "keeper_handoff/keeper_handoff.h"', False),
    ("win16/backend/keeper_handoff/a.cpp", '#include "kernel/clock.h"', False),
    ("win16/backend/keeper_handoff/a.cpp", '#include <sdl_backend/sdl_backend.h>', False),
    ("app/lock_keeper/a.cpp", '#include <SDL.h>', False),
    ("app/lock_keeper/a.cpp", '#include "user/platform.h"', False),
    ("app/main.cpp", '#include "lock_keeper/lock_keeper.h"', True),
    ("app/a.cpp", '#include <X11/Xlib.h>', False),
    ("bench/support/a.cpp", '#include <X11/Xlib.h>', True),
    ("tools/art/a.cpp", '#include <ft2build.h>', True),
    ("tools/photo_making/a.cpp", '#include <jpeglib.h>', True),
    ("tools/art/a.cpp", '#include <jpeglib.h>', False),
    ("saver/host/a.cpp", '#include "../../win16/kernel/include/kernel/clock.h"', False),
    # Private headers: found by a relative path or through another layer's private folder,
    # they fail even where the layer's public headers would pass.
    ("win16/user/a.cpp", '#include "../gdi/dc.h"', False),
    ("win16/gdi/a.cpp", '#include "dc.h"', True),
    ("saver/host/a.cpp", '#include "jpeg_decode.h"', False),
    ("saver/host/a.cpp", '#include "../../wimjexp/src/jpeg_decode.h"', False),
    ("wimjexp/src/a.cpp", '#include "jpeg_decode.h"', True),
    ("win16/user/windows/a.cpp", '#include "painting/painting.h"', True),
    ("win16/user/windows/a.cpp", '#include "../painting/painting.h"', True),
    ("win16/help/a.cpp", '#include "user/platform.h"', True),
    ("win16/help/a.cpp", '#include "painting/painting.h"', False),
    ("win16/help/a.cpp", '#include "../user/painting/painting.h"', False),
    ("win16/help/a.cpp", '#include "gdi/surface_dc.h"', False),
    ("win16/user/a.cpp", '#include "help_viewer.h"', False),
    ("app/a.cpp", '#include "user/platform.h"', True),
    ("app/a.cpp", '#include "painting/painting.h"', False),
    ("tests/user/a.cpp", '#include "painting/painting.h"', True),
]


def run_case(path, line):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for header in HEADERS:
            (root / header).parent.mkdir(parents=True, exist_ok=True)
            (root / header).write_text("#pragma once\n")
        source = root / path
        source.parent.mkdir(parents=True, exist_ok=True)
        source.write_text(line + "\n")
        return not check_layers.check(root.resolve())


def main():
    failures = 0
    for path, line, passes in CASES:
        if run_case(path, line) != passes:
            failures += 1
            print(f"wrong: {path}: {line} should {'pass' if passes else 'fail'}")
    print(f"layer check cases: {len(CASES) - failures} of {len(CASES)} right")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
