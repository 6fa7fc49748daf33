// The photo folder that vornelix-photos makes, shown by the saver: a library of photos of four
// months made at test time (EXIF dates, two photos of one second, a PNG dated by its file), the
// tool run with --set into the test's Windows directory, then WinMain on the headless platform
// in Cycle and Calendar mode and the configuration dialog, as a user would go from one to the
// next.
#include <gtest/gtest.h>
#include <win16/module.h>

#include <array>
#include <string>
#include <vector>

#include "saver_scene.h"
#include "settings/photo_catalog.h"
#include "slideshow/photo_choice.h"
#include "slideshow/show_state.h"
#include "test_support/photo_tree.h"

namespace {

using scene::Near;

constexpr uint32_t RED = 0xE01010;
constexpr uint32_t GREEN = 0x10C020;
constexpr uint32_t BLUE = 0x2030E0;
constexpr uint32_t YELLOW = 0xE0D020;
// The PNG that write_png paints, grey 200 at alpha 200, laid on black in linear light by the
// conversion to JPEG.
constexpr uint32_t PNG_GREY = 0xB3B3B3;

// The names the tool gives, in the saver's name order: the second photo of a second carries
// "-2" behind the time, which sorts before the first photo's name.
const std::vector<std::string> NAMES = {
    "20251102-101112-2511.IMJ",   "20251224-180000-2512.IMJ", "20260301-090000-2603.IMJ",
    "20260715-143005-2-2607.IMJ", "20260715-143005-2607.IMJ",
};

class PhotosToolRun : public ::testing::Test {
protected:
    PhotosToolRun() : m_platform(SaverPlatformSetup()), m_run(m_platform) {}

    static test_support::PlatformSetup SaverPlatformSetup()
    {
        test_support::PlatformSetup setup;
        setup.display = {640, 480};
        setup.resources = &ModuleResources;
        return setup;
    }

    // The library, then the settings of the saver, then the tool, which adds IMAGE DIR.
    void Prepare(const std::map<std::string, std::string>& settings)
    {
        using namespace test_support;
        write_jpeg(Library("2025/november.JPG"), "2025:11:02 10:11:12", YELLOW);
        write_png(Library("2025/drawing.png"));
        set_mtime(Library("2025/drawing.png"), 2025, 12, 24, 18, 0, 0);
        write_jpeg(Library("2026/march/DSC_0001.jpg"), "2026:03:01 09:00:00", RED);
        write_jpeg(Library("2026/july/a.jpg"), "2026:07:15 14:30:05", GREEN);
        write_jpeg(Library("2026/july/b.jpg"), "2026:07:15 14:30:05", BLUE);
        scene::WriteControlIni(m_platform.windows_directory(), settings);
        const ToolRun tool = run_tool({"--set", "--into", PhotoFolder(), Library()},
                                      {"VORNELIX_WINDIR=" + m_platform.windows_directory()});
        ASSERT_EQ(tool.status, 0) << tool.out << tool.err;
        ASSERT_EQ(names_in(PhotoFolder()), NAMES);
    }

    std::string Library(const std::string& name = "") const
    {
        return m_tree.path("library/" + name);
    }
    std::string PhotoFolder() const { return m_tree.path("photos"); }

    // The name of the photo that the show stands at.
    std::string Showing() const { return PhotoCatalog[static_cast<size_t>(CyclePosition)].data(); }

    test_support::TempFolder m_tree;
    test_support::HeadlessPlatform m_platform;
    scene::SaverRun m_run;
};

TEST_F(PhotosToolRun, CycleShowsThePhotosInTheOrderTheyWereTaken)
{
    Prepare({{"DISPLAY", "2004"}, {"CYCLE_DELAY", "1"}});
    // The first photo at the first tick, then one a second after the last was drawn, and round.
    const std::vector<uint64_t> times = {600, 1700, 2800, 3900, 5000, 6100};
    std::vector<std::string> shown;
    for (size_t i = 0; i < times.size(); ++i) {
        m_run.ShotAt(times[i], std::to_string(i));
        m_run.At(times[i], [&] { shown.push_back(Showing()); });
    }
    m_run.At(6200, [this] { m_platform.key(VK_SPACE, ' '); });
    EXPECT_EQ(m_run.Run(), 0);

    std::vector<std::string> expected = NAMES;
    expected.push_back(NAMES[0]);
    EXPECT_EQ(shown, expected);
    const std::array<uint32_t, 6> colours = {YELLOW, PNG_GREY, RED, BLUE, GREEN, YELLOW};
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t pixel = m_run.PixelOf(std::to_string(i), 320, 240);
        EXPECT_TRUE(Near(pixel, colours[i])) << "photo " << i << " shows " << std::hex << pixel;
    }
}

CalendarDate March2026()
{
    return CalendarDate{3, 126};
}

TEST_F(PhotosToolRun, CalendarShowsThePhotoOfTheCurrentMonth)
{
    CurrentDate = March2026;
    Prepare({{"DISPLAY", "2006"}, {"CYCLE_DELAY", "1"}});
    m_run.ShotAt(500, "start");
    m_run.ShotAt(3000, "later");
    std::string shown;
    m_run.At(3000, [&] { shown = PhotoCatalog[ChoosePhoto()].data(); });
    m_run.At(3100, [this] { m_platform.key(VK_SPACE, ' '); });
    EXPECT_EQ(m_run.Run(), 0);
    EXPECT_EQ(shown, "20260301-090000-2603.IMJ");
    EXPECT_TRUE(Near(m_run.PixelOf("start", 320, 240), RED));
    EXPECT_TRUE(Near(m_run.PixelOf("later", 320, 240), RED));
}

TEST_F(PhotosToolRun, TheConfigurationDialogListsEachPhotoByItsYearAndMonth)
{
    Prepare({{"DISPLAY", "2005"}, {"INDEX", "2"}});
    std::vector<std::string> labels;
    LRESULT selected = LB_ERR;
    m_run.At(150, [&] {
        HWND dialog = m_platform.find_window(nullptr, "Brevanto");
        const LRESULT count = SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::array<char, 64> text{};
            SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETTEXT, static_cast<WPARAM>(i),
                               PtrToLParam(text.data()));
            labels.emplace_back(text.data());
        }
        selected = SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETCURSEL, 0, 0);
        m_platform.key(VK_ESCAPE, 27);
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    EXPECT_EQ(labels, (std::vector<std::string>{"Photo - 2511", "Photo - 2512", "Photo - 2603",
                                                "Photo - 2607", "Photo - 2607"}));
    EXPECT_EQ(selected, 2) << "INDEX 2 is the March photo, the third by date";
}

}  // namespace
