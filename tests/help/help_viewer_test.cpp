// WinHelp and the help viewer on the headless platform: topics opened, reopened and closed
// for their owner, the files that cannot be opened, scrolling, links and the buttons, and its
// size on a screen of 192 dpi.
#include "help_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_support/headless_platform.h"
#include "win16/user.h"

namespace {

namespace fs = std::filesystem;
using user::help::viewer_of;

// Topic 1 holds one paragraph and one link, to topic 20. The link test relies on that being the
// only link, as a single Tab has to select it.
std::string long_topic()
{
    std::string text =
        "@help Test Help\n@contents 1\n@topic 1 Contents\nThe start.\n"
        "@link 20 A long topic\n@topic 20 Long\n";
    // The second newline leaves a blank line that ends the paragraph. Without it the 80 sentences
    // would run together into one block.
    for (int i = 0; i < 80; ++i)
        text += "Paragraph " + std::to_string(i) + " of the long topic.\n\n";
    return text;
}

class HelpViewer : public testing::Test {
protected:
    // The platform is a member and is built before SetUp runs, so the dpi has to come in through
    // the constructor.
    explicit HelpViewer(int dpi = 96) : m_platform(setup_at(dpi)) {}

    // Static because it runs in the initializer list, before the fixture's members exist.
    static test_support::PlatformSetup setup_at(int dpi)
    {
        test_support::PlatformSetup setup;
        // The screen grows with the dpi, 640x480 at 96 and 1280x960 at 192, so the viewer has the
        // same room in proportion.
        setup.display = {640 * dpi / 96, 480 * dpi / 96};
        setup.dpi = dpi;
        return setup;
    }

    void SetUp() override
    {
        put("test.hlp", long_topic());
        // The shipped file is copied as it is, so these tests depend on its topics 1 and 9000. If
        // it cannot be read, an empty control.hlp is written and the failure appears at the first
        // WinHelp that names it.
        std::ifstream shipped(std::string(VORNELIX_SOURCE_DIR) + "/data/help/control.hlp");
        std::stringstream text;
        text << shipped.rdbuf();
        put("control.hlp", text.str());
        m_owner = CreateWindow("STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, 0, 0,
                               m_platform.instance(), nullptr);
        ASSERT_NE(m_owner, 0);
    }

    void put(const std::string& name, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the whole text is in the
        // file before WinHelp opens it. An older file of that name is replaced.
        std::ofstream(fs::path(m_platform.windows_directory()) / name) << text;
    }

    // Looks the viewer up on every call, so after a close it gives 0 and not a stale handle.
    HWND viewer_window() const { return viewer_of(m_owner) ? viewer_of(m_owner)->window : 0; }

    // Sends a real click at the centre of the button in screen coordinates, so position and hit
    // testing are tested along with the command. It runs the platform until idle, and callers can
    // check the result at once.
    void click_button(int16_t id)
    {
        RECT rect;
        GetWindowRect(GetDlgItem(viewer_window(), id), &rect);
        m_platform.click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        m_platform.run_until_idle();
    }

    test_support::HeadlessPlatform m_platform;
    HWND m_owner = 0;
};

TEST_F(HelpViewer, ContextOpensTheTopicInAnUnownedWindow)
{
    ASSERT_TRUE(WinHelp(m_owner, "control.hlp", HELP_CONTEXT, 9000));
    m_platform.run_until_idle();
    const auto state = viewer_of(m_owner);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->topic, 9000u);
    EXPECT_TRUE(IsWindowVisible(state->window));
    // The window has neither owner nor parent although WinHelp was given m_owner; the tie between
    // the two is found only through viewer_of.
    EXPECT_EQ(GetWindow(state->window, GW_OWNER), 0);
    EXPECT_EQ(GetParent(state->window), 0);
    char caption[64];
    GetWindowText(state->window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Screen Saver Help");
    EXPECT_GT(state->line_count, 10);
    // The picture is there to be looked at; no check reads it.
    m_platform.save_screenshot(std::string(VORNELIX_BINARY_DIR) + "/help_viewer_9000.png");
}

TEST_F(HelpViewer, ContentsAndUnknownContextsOpenTheContentsTopic)
{
    // The file was written as control.hlp, so the lookup must ignore case.
    ASSERT_TRUE(WinHelp(m_owner, "CONTROL.HLP", HELP_CONTENTS, 0));
    EXPECT_EQ(viewer_of(m_owner)->topic, 1u);
    // A context number the file does not have is no error: the call succeeds and shows the
    // contents topic.
    ASSERT_TRUE(WinHelp(m_owner, "control.hlp", HELP_CONTEXT, 4242));
    EXPECT_EQ(viewer_of(m_owner)->topic, 1u);
}

TEST_F(HelpViewer, ASecondRequestReusesTheOwnersViewerAndQuitClosesIt)
{
    ASSERT_TRUE(WinHelp(m_owner, "control.hlp", HELP_INDEX, 0));
    const HWND first = viewer_window();
    // Another file as well as another topic, and still the same window: the viewer belongs to the
    // owner, not to the file.
    ASSERT_TRUE(WinHelp(m_owner, "test.hlp", HELP_CONTEXT, 20));
    EXPECT_EQ(viewer_window(), first);
    EXPECT_EQ(viewer_of(m_owner)->topic, 20u);
    EXPECT_TRUE(WinHelp(m_owner, "", HELP_QUIT, 0));
    m_platform.run_until_idle();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(viewer_of(m_owner));
    // Quitting with no viewer open succeeds too, so a program may send HELP_QUIT without keeping
    // track.
    EXPECT_TRUE(WinHelp(m_owner, "", HELP_QUIT, 0));
}

TEST_F(HelpViewer, EachOwnerHasItsOwnViewer)
{
    const HWND other = CreateWindow("STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 60, 100, 50, 0, 0,
                                    m_platform.instance(), nullptr);
    ASSERT_TRUE(WinHelp(m_owner, "control.hlp", HELP_CONTEXT, 9000));
    ASSERT_TRUE(WinHelp(other, "test.hlp", HELP_CONTENTS, 0));
    ASSERT_TRUE(viewer_of(other));
    EXPECT_NE(viewer_of(other)->window, viewer_window());
    // Quit reaches only the viewer of the window it names; the one opened for m_owner must
    // survive.
    WinHelp(other, "", HELP_QUIT, 0);
    EXPECT_TRUE(IsWindow(viewer_window()));
}

TEST_F(HelpViewer, FilesThatCannotBeOpenedGiveZeroAndLeaveTheViewerAsItWas)
{
    put("broken.hlp", "@help Broken\n@topic 1 A\n@link 2 nowhere\n");
    // A folder with a help file's name can be found by that name but cannot be read as a file.
    fs::create_directories(fs::path(m_platform.windows_directory()) / "folder.hlp");
    ASSERT_TRUE(WinHelp(m_owner, "control.hlp", HELP_CONTEXT, 9000));
    const HWND window = viewer_window();
    // Absent, refused by the parser for its link to topic 2, a folder, and no name at all. The
    // viewer already shows topic 9000, so a failed call that closed or changed it would be noticed
    // below.
    for (const char* name : {"missing.hlp", "broken.hlp", "folder.hlp", ""})
        EXPECT_FALSE(WinHelp(m_owner, name, HELP_CONTEXT, 1)) << name;
    EXPECT_FALSE(WinHelp(m_owner, nullptr, HELP_CONTENTS, 0));
    EXPECT_EQ(viewer_window(), window);
    EXPECT_EQ(viewer_of(m_owner)->topic, 9000u);
}

TEST_F(HelpViewer, CommandsItDoesNotKnowGiveZero)
{
    // The file is a good one, so it is the command alone that makes the call fail, and no window
    // may be left behind.
    EXPECT_FALSE(WinHelp(m_owner, "control.hlp", HELP_KEY, 0));
    EXPECT_FALSE(WinHelp(m_owner, "control.hlp", HELP_HELPONHELP, 0));
    EXPECT_FALSE(viewer_of(m_owner));
}

TEST_F(HelpViewer, AFileWithADirectoryIsOpenedAsGiven)
{
    const fs::path folder = fs::path(m_platform.windows_directory()) / "elsewhere";
    fs::create_directories(folder);
    std::ofstream(folder / "other.hlp") << "@help Other\n@topic 5 Five\nText.\n";
    // A file in a subfolder, which its bare name would not lead to. It has no @contents line, so
    // HELP_CONTENTS opens its first topic, 5.
    const std::string path = m_platform.windows_directory() + "\\elsewhere\\other.hlp";
    ASSERT_TRUE(WinHelp(m_owner, path.c_str(), HELP_CONTENTS, 0));
    EXPECT_EQ(viewer_of(m_owner)->topic, 5u);
}

TEST_F(HelpViewer, KeysAndTheScrollBarScrollTheTopic)
{
    ASSERT_TRUE(WinHelp(m_owner, "test.hlp", HELP_CONTEXT, 20));
    m_platform.run_until_idle();
    // The scroll bar is a child control with its own handle, so the calls below take SB_CTL and
    // not SB_VERT.
    const HWND bar = GetDlgItem(viewer_window(), user::help::HELP_SCROLL_BAR);
    EXPECT_EQ(viewer_of(m_owner)->first_line, 0);
    m_platform.key(VK_DOWN);
    m_platform.run_until_idle();
    EXPECT_EQ(viewer_of(m_owner)->first_line, 1);
    m_platform.key(VK_NEXT);
    m_platform.run_until_idle();
    // How far a page goes depends on the window and font, so the test asks only for more than a
    // few lines and for the bar to agree with the view.
    const int after_page = viewer_of(m_owner)->first_line;
    EXPECT_GT(after_page, 5);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), after_page);
    m_platform.key(VK_END);
    m_platform.run_until_idle();
    int16_t low = 0, high = 0;
    GetScrollRange(bar, SB_CTL, &low, &high);
    EXPECT_GT(high, after_page);
    // The top of the range is the last line allowed at the top of the view, and a further VK_DOWN
    // must not go past it.
    EXPECT_EQ(viewer_of(m_owner)->first_line, high);
    m_platform.key(VK_DOWN);
    m_platform.run_until_idle();
    EXPECT_EQ(viewer_of(m_owner)->first_line, high);
    // In the 16-bit message the position is in the low word of lParam and the bar's handle in the
    // high word. SendMessage returns after the handling, so no idle run is needed.
    SendMessage(viewer_window(), WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(3, bar));
    EXPECT_EQ(viewer_of(m_owner)->first_line, 3);
    m_platform.key(VK_HOME);
    m_platform.run_until_idle();
    EXPECT_EQ(viewer_of(m_owner)->first_line, 0);
}

TEST_F(HelpViewer, LinksOpenTheirTopicAndBackReturns)
{
    ASSERT_TRUE(WinHelp(m_owner, "test.hlp", HELP_CONTENTS, 0));
    m_platform.run_until_idle();
    // Tab selects the link and Return follows it, the way through a topic without a mouse.
    m_platform.key(VK_TAB);
    m_platform.key(VK_RETURN);
    m_platform.run_until_idle();
    EXPECT_EQ(viewer_of(m_owner)->topic, 20u);
    click_button(user::help::HELP_BACK_BUTTON);
    EXPECT_EQ(viewer_of(m_owner)->topic, 1u);
    // A click on the text opens nothing until it reaches the link below the paragraph.
    int y = 30;
    // Clicks move down the column x = 20 in steps of 2 until the topic changes, and stop at 200 if
    // no link is hit. y is raised once more after the click that hits, so a link hit at 64 leaves
    // y at 66.
    for (; y < 200 && viewer_of(m_owner)->topic == 1; y += 2)
        SendMessage(viewer_window(), WM_LBUTTONDOWN, 0, MAKELPARAM(20, y));
    EXPECT_EQ(viewer_of(m_owner)->topic, 20u);
    EXPECT_GT(y, 60);
    click_button(user::help::HELP_CONTENTS_BUTTON);
    EXPECT_EQ(viewer_of(m_owner)->topic, 1u);
}

TEST_F(HelpViewer, TheCloseButtonAndEscapeCloseIt)
{
    ASSERT_TRUE(WinHelp(m_owner, "control.hlp", HELP_CONTEXT, 9000));
    m_platform.run_until_idle();
    click_button(user::help::HELP_CLOSE_BUTTON);
    EXPECT_FALSE(viewer_of(m_owner));
    // The same owner can open a viewer again after the button closed the first one.
    ASSERT_TRUE(WinHelp(m_owner, "control.hlp", HELP_CONTEXT, 9000));
    m_platform.run_until_idle();
    m_platform.key(VK_ESCAPE);
    m_platform.run_until_idle();
    EXPECT_FALSE(viewer_of(m_owner));
}

// GoogleTest builds a fixture with its default constructor, so another dpi needs a class of its
// own.
class HelpViewerAt192Dpi : public HelpViewer {
protected:
    HelpViewerAt192Dpi() : HelpViewer(192) {}
};

TEST_F(HelpViewerAt192Dpi, ItsButtonsAreTwiceAsLargeAndStillWork)
{
    ASSERT_TRUE(WinHelp(m_owner, "test.hlp", HELP_CONTEXT, 20));
    m_platform.run_until_idle();
    RECT close{};
    GetWindowRect(GetDlgItem(viewer_window(), user::help::HELP_CLOSE_BUTTON), &close);
    // The buttons measure 72 by 22 at 96 dpi, so 144 by 44 are expected here.
    EXPECT_EQ(close.right - close.left, 2 * 72);
    EXPECT_EQ(close.bottom - close.top, 2 * 22);
    HDC dc = GetDC(0);
    // GetTextExtent packs the height in the high word and the width in the low word; only the
    // height is compared.
    EXPECT_LT(HIWORD(GetTextExtent(dc, "Close", 5)), close.bottom - close.top)
        << "the label, in the system font of this screen, fits its button";
    ReleaseDC(0, dc);
    click_button(user::help::HELP_CLOSE_BUTTON);
    EXPECT_FALSE(viewer_of(m_owner));
}

}  // namespace
