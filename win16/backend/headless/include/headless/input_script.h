// Scripts of input for a headless run, as a program started by a test reads them from the file
// named by $VORNELIX_HEADLESS_SCRIPT. One step a line, "<ms> <action> <arguments>", times in
// virtual milliseconds from the start; '#' starts a comment.
//   100 move 10 20          the pointer moves to (10, 20)
//   100 down left|right|middle     100 up left    100 click 10 20 [left|right|middle]
//   200 key 0x1B [char] [shift|ctrl|alt...]   a key pressed and released; char is a number
//                           and the only character the key types: "key 0x48 104 alt" is
//                           Alt+H that a dialog takes as a mnemonic, "key 0x48 alt" types none
//   200 keydown 0x12 [char] [mods]            200 keyup 0x12 [mods]
//   300 type hello          each character as a key press
//   400 focuslost           the desktop's focus goes to another program
//   500 screenshot out.png  the screen as shown is saved as PNG
//   900 terminate           the process is asked to end
// A run ends when virtual time reaches one hour (3600000 ms), as if terminated, so that no run
// lasts for ever; a line "limit <ms>" (no time in front, ms above 0) moves that end, as
// "limit 7200000" to two hours. A line "logintime <ms>" makes each login check take that long in
// virtual time (0 by default: the verdict comes before any step of a later time), so that a
// script can act while a check runs.
#pragma once

#include <string>

#include "headless/headless_backend.h"

namespace headless {

// Adds the steps of a script to the backend; false with a message naming the bad line.
bool load_script(HeadlessBackend& backend, const std::string& text, std::string& error);
bool load_script_file(HeadlessBackend& backend, const std::string& path, std::string& error);

// The Windows 3.1 virtual key of a typed character and whether Shift is needed (US layout);
// 0 when no key types it.
struct KeyStroke {
    uint8_t virtual_key = 0;
    bool shift = false;
};
KeyStroke key_for_character(char c);

}  // namespace headless
