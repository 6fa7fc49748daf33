// Whether a start of the program runs under a lock keeper: only a password-protected saver on
// the real screen does, and never a saver that a keeper started itself.
#pragma once

#include <string_view>

namespace lock_keeper {

struct StartConditions {
    // The program's arguments joined by single blanks, as WinMain receives them.
    std::string_view command_line;
    // $VORNELIX_BACKEND and $DISPLAY, empty when unset.
    std::string_view backend;
    std::string_view display;
    // The keeper's variable is set: this process is a keeper's saver.
    bool under_keeper = false;
};

// True for the command lines that run the saver full screen ("/s", "-s", "s", in any case).
bool is_saver_command_line(std::string_view command_line);

// Whether the start would run the saver on the real screen, before the protection flag is read.
bool could_keep(const StartConditions& start);

}  // namespace lock_keeper
