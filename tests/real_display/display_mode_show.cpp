// The display-mode tests' settings, photo test, directory record and ordinary user.
#include "display_mode_show.h"

#include <jpeg_writer.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "test_support/unprivileged.h"

namespace real_display {
namespace {

namespace fs = std::filesystem;

// The same colour as the bytes 0x10, 0xC0, 0x20 that write_photo stores, packed as 0xRRGGBB; the
// two must change together.
constexpr uint32_t GREEN = 0x10C020;
constexpr int PHOTO_W = 160;
constexpr int PHOTO_H = 120;
// JPEG is lossy even at quality 95, so the decoded green is not compared exactly.
constexpr int TOLERANCE = 24;

bool write_photo(const std::string& path)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < PHOTO_W * PHOTO_H; ++i) {
        pixels.insert(pixels.end(), {0x10, 0xC0, 0x20});
    }
    return photo_making::WriteJpegFile(path.c_str(), pixels.data(), PHOTO_W, PHOTO_H, 95, false,
                                       false);
}

}  // namespace

bool make_show_settings(const std::string& directory)
{
    std::error_code error;
    fs::create_directories(directory + "/photos", error);
    fs::create_directories(directory + "/windows", error);
    if (error || !write_photo(directory + "/photos/BR2601.IMJ")) return false;
    std::ofstream settings(directory + "/windows/control.ini");
    settings << "[ScreenSaver.Brevanto]\nIMAGE DIR=" << directory
             << "/photos\nDISPLAY=2005\nINDEX=0\nPWProtected=1\n"
             << "[ScreenSaver]\nPassword=SECRET\n";
    return settings.good();
}

// In a 320 x 240 place at (40, 40) with scale 1, the photo's corner comes to (120, 100). Of the
// 154 x 114 pixels inside its edges, 17556 / 20 = 877 may differ. The place's top left corner and
// a strip 12 to 5 pixels left of the photo must be pure black, so the place needs a margin wider
// than that strip.
bool shows_photo_in(const Screenshot& shot, const Place& place, double scale)
{
    const int width = static_cast<int>(PHOTO_W * scale);
    const int height = static_cast<int>(PHOTO_H * scale);
    const int x = place.x + (place.width - width) / 2;
    const int y = place.y + (place.height - height) / 2;
    return shot.width > 0 &&
           shot.count_unlike(x + 3, y + 3, width - 6, height - 6, GREEN, TOLERANCE) <=
               (width - 6) * (height - 6) / 20 &&
           shot.count_unlike(place.x + 1, place.y + 1, 8, 8, 0, 0) == 0 &&
           shot.count_unlike(x - 12, y + 3, 8, height - 6, 0, 0) == 0;
}

void PrintTo(const FileState& state, std::ostream* out)
{
    *out << state.size << " bytes, changed at " << state.changed_ns << " ns";
}

DirectoryRecord record_of(const std::string& directory)
{
    DirectoryRecord record;
    std::error_code error;
    // With the error code given, a directory that cannot be opened yields an empty record instead
    // of an exception.
    for (const auto& entry : fs::recursive_directory_iterator(directory, error)) {
        struct stat info {};
        // lstat records a symbolic link itself, not its target; an entry gone since the listing is
        // left out.
        if (lstat(entry.path().c_str(), &info) != 0) continue;
        record[entry.path().string()] =
            FileState{info.st_size, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000 +
                                        info.st_mtim.tv_nsec};
    }
    return record;
}

std::vector<std::string> as_ordinary_user(std::vector<std::string> argv)
{
    if (geteuid() != 0) return argv;
    // setpriv executes the rest of argv in its own process, so the pid stays the same.
    argv.insert(argv.begin(),
                {"setpriv", "--reuid=" + std::to_string(test_support::UNPRIVILEGED_ID),
                 "--regid=" + std::to_string(test_support::UNPRIVILEGED_ID), "--clear-groups"});
    return argv;
}

bool hand_over(const std::string& directory)
{
    if (geteuid() != 0) return true;
    const unsigned id = test_support::UNPRIVILEGED_ID;
    // Files created after this call still belong to the superuser, so it comes after the setup.
    for (const auto& entry : fs::recursive_directory_iterator(directory))
        if (lchown(entry.path().c_str(), id, id) != 0) return false;
    return chown(directory.c_str(), id, id) == 0;
}

}  // namespace real_display
