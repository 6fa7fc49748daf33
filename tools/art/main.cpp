// vornelix_art <source folder> [preview folder]: draws the platform's stock icons and cursors
// and the saver's loading bitmap and icon, and writes them as the C++ sources that the build
// compiles (win16/user/art/stock_art.cpp, saver/resources/loading_bitmap.cpp and saver_icon.cpp).
// With a preview folder it also writes each picture there as a PNG, scaled up to look at.
#include <cstdio>
#include <string>

#include "font_text.h"
#include "headless/png_file.h"
#include "indexed_bitmap.h"
#include "saver_drawings.h"
#include "source_writer.h"
#include "stock_drawings.h"

namespace {

std::string stock_art_source()
{
    std::string text = art::generated_banner(
        "The platform's stock icons and cursors, 32 x 32, in the look of the 1992 system.");
    text += "#include \"art/stock_art.h\"\n\n#include <cstdint>\n\nnamespace user::art {\n\n";
    for (const art::Drawing& drawing : art::stock_drawings())
        text += art::icon_definition(drawing, drawing.name) + "\n";
    text += "}  // namespace user::art\n";
    return text;
}

std::string loading_bitmap_source()
{
    const std::vector<uint8_t> file = art::bitmap_file(art::quantise(art::loading_bitmap().canvas));
    std::string text = art::generated_banner(
        "The loading bitmap: a Windows bitmap file, 164 x 72, 8 bits with 256 colours.");
    text += "#include \"resources/art.h\"\n\n";
    text += art::bytes_definition(file, "LOADING_BITMAP", "LOADING_BITMAP_SIZE");
    return text;
}

std::string saver_icon_source()
{
    std::string text = art::generated_banner("The saver's icon: a calendar sheet with a photo.");
    text += "#include \"resources/art.h\"\n\n#include <cstdint>\n\n";
    text += art::icon_definition(art::saver_icon(), "SAVER_ICON");
    return text;
}

// Each picture, scaled up four times, on a checked ground that shows transparency.
void write_previews(const std::string& folder)
{
    std::vector<art::Drawing> drawings = art::stock_drawings();
    drawings.push_back(art::saver_icon());
    drawings.push_back(art::loading_bitmap());
    for (const art::Drawing& drawing : drawings) {
        constexpr int SCALE = 4;
        const art::Canvas& small = drawing.canvas;
        art::Canvas big(small.width() * SCALE, small.height() * SCALE);
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x) {
                const bool light = ((x / 8) + (y / 8)) % 2 == 0;
                big.set(x, y, light ? art::rgb(0, 128, 128) : art::rgb(0, 96, 96));
                big.blend(x, y, small.at(x / SCALE, y / SCALE));
            }
        headless::write_png(folder + "/" + drawing.name + ".png", big.pixels().data(), big.width(),
                            big.height(), big.width(), true);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <source folder> [preview folder]\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    const bool written =
        art::write_text_file(root + "/win16/user/art/stock_art.cpp", stock_art_source()) &&
        art::write_text_file(root + "/saver/resources/loading_bitmap.cpp",
                             loading_bitmap_source()) &&
        art::write_text_file(root + "/saver/resources/saver_icon.cpp", saver_icon_source());
    if (!written) {
        std::fprintf(stderr, "%s: cannot write the sources under %s\n", argv[0], root.c_str());
        return 1;
    }
    if (argc == 3) write_previews(argv[2]);
    art::release_fonts();
    return 0;
}
