// What the tests of the program as a display mode share: a Windows directory whose settings
// show one green photo, the test of that photo on a screenshot, a record of the directory to
// tell that nothing in it was written, and the running of the real screen saver frameworks
// (which refuse the superuser) as an ordinary user.
#pragma once

#include <sys/stat.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "desktop_session.h"

namespace real_display {

inline const std::string PROGRAM = std::string(VORNELIX_BINARY_DIR) + "/vornelix";

// Makes directory/photos with the one photo and directory/windows/control.ini that shows it
// with password protection on; false when they cannot be written.
bool make_show_settings(const std::string& directory);

// The photo, scaled by scale, centred in the place, with black beside it; its edges are left
// out, where scaling and centring may round either way. The 16-colour decoder dithers a few of
// its pixels.
bool shows_photo_in(const Screenshot& shot, const Place& place, double scale = 1.0);

// Every file and folder under the directory, with its size and the time it last changed;
// equal records mean that nothing there was made, removed or written.
struct FileState {
    off_t size = 0;
    long long changed_ns = 0;
    bool operator==(const FileState&) const = default;
};
void PrintTo(const FileState& state, std::ostream* out);
using DirectoryRecord = std::map<std::string, FileState>;
DirectoryRecord record_of(const std::string& directory);

// The argument vector run as the unprivileged user when this process is the superuser.
std::vector<std::string> as_ordinary_user(std::vector<std::string> argv);
// Hands the directory and everything under it to that user when this process is the
// superuser; false when it cannot.
bool hand_over(const std::string& directory);

}  // namespace real_display
