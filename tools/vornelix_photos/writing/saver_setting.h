// The saver's IMAGE DIR setting, written through the platform's own profile writer into
// control.ini of its Windows directory, so that the writer's rules (a whole new file renamed
// over the old, every other line kept) apply as they do for the saver.
#pragma once

#include <string>

namespace vornelix_photos {

inline constexpr char SAVER_SECTION[] = "ScreenSaver.Brevanto";
inline constexpr char IMAGE_DIR_KEY[] = "IMAGE DIR";

struct SettingResult {
    std::string error;        // empty when written
    std::string control_ini;  // the file written (or that would be)
};

// Writes folder as IMAGE DIR.
SettingResult set_image_dir(const std::string& folder);

// Where control.ini is, without starting the platform; empty when no Windows directory is
// found.
std::string control_ini_path();

}  // namespace vornelix_photos
