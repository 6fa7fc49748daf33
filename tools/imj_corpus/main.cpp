// imj_corpus DIRECTORY
// Writes small photos of every kind the decoder reads: baseline and progressive, grey, CMYK
// and YCCK, restart markers, the eight EXIF orientations, and a truncated one.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "jpeg_writer.h"
#include "photo_pattern.h"

namespace {

// One file to write. A null name makes main build the name from the EXIF orientation.
struct Seed {
    const char* name;
    photo_making::JpegWriteOptions options;
};

photo_making::JpegWriteOptions with(bool progressive, bool grey, photo_making::JpegStore store,
                                    int restart_rows, int orientation)
{
    photo_making::JpegWriteOptions o;
    o.quality = 75;
    o.progressive = progressive;
    o.grey = grey;
    o.store = store;
    o.restart_rows = restart_rows;
    o.exif_orientation = orientation;
    return o;
}

bool write(const std::string& path, const Seed& seed, const std::vector<uint8_t>& rgb,
           const std::vector<uint8_t>& grey, int w, int h)
{
    // The writer reads one byte per pixel for grey and three for colour, so the buffer has to
    // match the option.
    const uint8_t* pixels = seed.options.grey ? grey.data() : rgb.data();
    return photo_making::WriteJpegFile(path.c_str(), pixels, w, h, seed.options);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: imj_corpus DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Unequal sides make a turn visible: orientations 5 to 8 swap the axes, so a decoder that
    // applies them gives 32 x 48.
    const int w = 48, h = 32;
    const std::vector<uint8_t> rgb = photo_making::PhotoLikePixels(w, h, 5);
    std::vector<uint8_t> grey(size_t(w) * h);
    // Green alone serves as the brightness; byte 3 * i + 1 is the green of pixel i.
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = rgb[3 * i + 1];

    using S = photo_making::JpegStore;
    std::vector<Seed> seeds = {
        {"baseline", with(false, false, S::Colour, 0, 0)},
        {"progressive", with(true, false, S::Colour, 0, 0)},
        {"grey", with(false, true, S::Colour, 0, 0)},
        {"grey_progressive", with(true, true, S::Colour, 0, 0)},
        {"cmyk", with(false, false, S::Cmyk, 0, 0)},
        {"ycck_progressive", with(true, false, S::Ycck, 0, 0)},
        {"restarts", with(false, false, S::Colour, 1, 0)},
    };
    // Even orientations are progressive and odd ones baseline, so both kinds meet the EXIF
    // handling.
    for (int o = 1; o <= 8; ++o)
        seeds.push_back({nullptr, with(o % 2 == 0, false, S::Colour, 0, o)});
    int written = 0;
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::string name =
            seeds[i].name ? seeds[i].name
                          : "exif_orientation_" + std::to_string(seeds[i].options.exif_orientation);
        // The first failure ends the run; files already written stay.
        if (!write(dir + "/" + name + ".jpg", seeds[i], rgb, grey, w, h)) {
            std::fprintf(stderr, "imj_corpus: cannot write into %s\n", dir.c_str());
            return 1;
        }
        ++written;
    }
    // A truncated file: the first half of the baseline one.
    std::ifstream in(dir + "/baseline.jpg", std::ios::binary);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The temporary stream closes at the end of the statement; integer halving turns 1001 bytes
    // into 500.
    std::ofstream(dir + "/truncated.jpg", std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size() / 2));
    // The seven listed, the eight orientations and the truncated file make 16.
    std::printf("%d files in %s\n", written + 1, dir.c_str());
    return 0;
}
