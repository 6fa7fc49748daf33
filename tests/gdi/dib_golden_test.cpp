// DIBs drawn into a window of the headless platform, against small golden images: each depth,
// both row orders, widths whose rows are padded, a DIB clipped at the window's edge and a
// source rectangle. Every picture is written below as letters, top row first.
#include <string>
#include <vector>

#include "dib_builder.h"
#include "test_support/case_name.h"
#include "test_support/headless_platform.h"

namespace {

const std::vector<std::pair<char, uint32_t>> LEGEND = {
    {'R', 0xFF0000}, {'G', 0x00FF00}, {'B', 0x0000FF}, {'Y', 0xFFFF00}, {'C', 0x00FFFF},
    {'M', 0xFF00FF}, {'W', 0xFFFFFF}, {'O', 0xFF8000}, {'N', 0x000080}};

uint32_t color_of(char letter)
{
    for (const auto& [l, color] : LEGEND)
        if (l == letter) return color;
    ADD_FAILURE() << "no colour for '" << letter << "'";
    return 0;
}

// clang-format off
const std::vector<std::string> F_SHAPE = {
    "YYYYYYYYYYYYY",
    "YNNNNNNNNNNNN",
    "YYYYYYNNNNNNN",
    "YNNNNNNNNNNNN",
    "YNNNNNNNNNNNY",
};
const std::vector<std::string> STRIPES = {
    "RGBYC",
    "GBYCM",
    "BYCMW",
    "YCMWO",
    "CMWOR",
    "MWORG",
};
const std::vector<std::string> FRAME = {
    "MRRRRRO",
    "RGGGGGB",
    "RGYWCGB",
    "RGOBNGB",
    "CCCCCCB",
};
const std::vector<std::string> CORNER = {
    "RRRRG",
    "BWWWG",
    "BWOMG",
    "BWCWG",
    "BYYYY",
};
// clang-format on

struct GoldenCase {
    const char* name;
    int bit_count;
    bool top_down;
    const std::vector<std::string>* art;
    // The colour table's letters, from index `first_index` on; the other entries are black,
    // which no picture uses, so that a wrong index shows.
    const char* palette;
    int first_index;
    int x, y;                         // in the window
    int src_x, src_y, width, height;  // width 0: the whole DIB
    const char* golden;
};

const GoldenCase CASES[] = {
    // Rows of 13 bits padded to 4 bytes.
    {"Mono", 1, false, &F_SHAPE, "NY", 0, 4, 4, 0, 0, 0, 0, "mono_f"},
    // 5 pixels of 4 bits: a half-used last byte and one byte of padding.
    {"Four", 4, false, &STRIPES, "RGBYCMWO", 0, 4, 4, 0, 0, 0, 0, "four_stripes"},
    // 7 bytes padded to 8, indices above the first 16.
    {"Eight", 8, false, &FRAME, "MROGBYWCN", 200, 4, 4, 0, 0, 0, 0, "eight_frame"},
    {"EightTopDown", 8, true, &FRAME, "MROGBYWCN", 200, 4, 4, 0, 0, 0, 0, "eight_frame"},
    // 15 bytes padded to 16.
    {"TrueColour", 24, false, &CORNER, "", 0, 4, 4, 0, 0, 0, 0, "true_colour_corner"},
    {"ClippedAtTheWindowEdge", 24, false, &CORNER, "", 0, 44, 29, 0, 0, 0, 0,
     "true_colour_clipped"},
    // Columns 2..5 of the scan lines 1..3 counted from the bottom: the picture's rows 1..3.
    {"SourceRectangle", 8, false, &FRAME, "MROGBYWCN", 200, 4, 4, 2, 1, 4, 3,
     "eight_source_rectangle"},
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.name;
}

class DibGolden : public ::testing::TestWithParam<GoldenCase> {};

gdi_test::Dib make_dib(const GoldenCase& c)
{
    std::vector<uint32_t> table(c.bit_count == 24 ? 0 : 1u << c.bit_count, 0);
    const std::string palette = c.palette;
    for (size_t i = 0; i < palette.size(); ++i) table.at(c.first_index + i) = color_of(palette[i]);
    std::vector<std::vector<uint32_t>> rows;
    for (const std::string& line : *c.art) {
        std::vector<uint32_t> row;
        for (char letter : line)
            row.push_back(c.bit_count == 24 ? color_of(letter)
                                            : uint32_t(c.first_index + palette.find(letter)));
        rows.push_back(row);
    }
    return gdi_test::Dib(c.bit_count, rows, table, c.top_down);
}

// A 48 x 32 window at (8, 8) of a 64 x 48 screen: the dark grey in the images is the window,
// the black around it the rest of the screen.
TEST_P(DibGolden, DrawsWhatItsBytesSay)
{
    const GoldenCase& c = GetParam();
    test_support::HeadlessPlatform platform{test_support::PlatformSetup::with_display(64, 48)};
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = HBRUSH(GetStockObject(DKGRAY_BRUSH));
    wc.lpszClassName = "Canvas";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND window = CreateWindow("Canvas", "", WS_POPUP | WS_VISIBLE, 8, 8, 48, 32, 0, 0, 0, nullptr);
    platform.run_until_idle();

    gdi_test::Dib dib = make_dib(c);
    int width = c.width ? c.width : dib.width(), height = c.height ? c.height : dib.height();
    HDC dc = GetDC(window);
    EXPECT_EQ(SetDIBitsToDevice(dc, int16_t(c.x), int16_t(c.y), int16_t(width), int16_t(height),
                                int16_t(c.src_x), int16_t(c.src_y), 0, UINT(dib.height()),
                                dib.bits(), dib.info(), DIB_RGB_COLORS),
              dib.height());
    ReleaseDC(window, dc);
    platform.run_until_idle();
    EXPECT_TRUE(test_support::matches_golden(
        platform, std::string(VORNELIX_SOURCE_DIR) + "/tests/gdi/golden/" + c.golden + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DibGolden, ::testing::ValuesIn(CASES), test_support::case_name);

}  // namespace
