// vornelix_sample_photos <folder> [first year]: paints the sample photos into the folder, one
// for every month of the first year (the current one unless given) and of the year after,
// named BR<yy><mm>.IMJ as the calendar mode expects, e.g. BR2601.IMJ for January 2026.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "jpeg_writer.h"
#include "landscape.h"
#include "month_look.h"

namespace {

constexpr int WIDTH = 1024, HEIGHT = 768, YEARS = 2, QUALITY = 88;

int current_year()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

std::vector<uint8_t> rgb_bytes(const art::Canvas& canvas)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(canvas.pixels().size() * 3);
    for (uint32_t pixel : canvas.pixels()) {
        bytes.push_back(static_cast<uint8_t>(pixel >> 16));
        bytes.push_back(static_cast<uint8_t>(pixel >> 8));
        bytes.push_back(static_cast<uint8_t>(pixel));
    }
    return bytes;
}

bool write_photo(const std::string& folder, int year, int month)
{
    const photos::MonthLook look = photos::month_look(month);
    const std::string caption = look.name + " " + std::to_string(year);
    const art::Canvas canvas = photos::paint_landscape(
        WIDTH, HEIGHT, look, static_cast<uint32_t>(year * 100 + month), caption);
    char name[16];
    std::snprintf(name, sizeof name, "BR%02d%02d.IMJ", year % 100, month);
    const std::string path = folder + "/" + name;
    const std::vector<uint8_t> pixels = rgb_bytes(canvas);
    if (!photo_making::WriteJpegFile(path.c_str(), pixels.data(), WIDTH, HEIGHT, QUALITY, false,
                                     false)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s  %s\n", path.c_str(), caption.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // An option such as --help is asked for the usage, never taken as the folder to write into.
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s <folder> [first year]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    char* end = nullptr;
    const long first = argc == 3 ? std::strtol(argv[2], &end, 10) : current_year();
    if (argc == 3 && (*end != '\0' || first < 1900 || first > 9999)) {
        std::fprintf(stderr, "%s: the year must be a number from 1900 to 9999\n", argv[0]);
        return 2;
    }
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "%s: cannot make the folder %s\n", argv[0], folder.c_str());
        return 1;
    }
    for (int year = static_cast<int>(first); year < first + YEARS; ++year)
        for (int month = 1; month <= 12; ++month)
            if (!write_photo(folder, year, month)) return 1;
    return 0;
}
