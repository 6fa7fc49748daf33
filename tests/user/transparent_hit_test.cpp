// A child that answers HTTRANSPARENT to the hit test, such as a group box or a static text, lets
// the mouse through to the sibling beneath it, or to its parent, as in Windows.
#include <gtest/gtest.h>

#include "test_support/headless_platform.h"
#include "test_support/message_log.h"

using test_support::MessageLog;

namespace {

class TransparentHit : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::register_recording_class("Recorder");
        MessageLog::instance().keep_only({WM_LBUTTONDOWN});
        parent =
            CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
        // Made first, so above the children made after it, as a dialog's group box is.
        group = CreateWindow("BUTTON", "Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 200,
                             100, parent, static_cast<HMENU>(1), 0, nullptr);
        inside = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 20, 30, 50, 20, parent,
                              static_cast<HMENU>(2), 0, nullptr);
        platform.run_until_idle();
        MessageLog::instance().clear();
    }
    void TearDown() override { MessageLog::instance().keep_only({}); }

    HWND clicked(int x, int y)
    {
        MessageLog::instance().clear();
        platform.click(x, y);
        platform.run_until_idle();
        const auto& entries = MessageLog::instance().entries();
        return entries.empty() ? 0 : entries.front().window;
    }

    test_support::HeadlessPlatform platform;
    HWND parent = 0;
    HWND group = 0;
    HWND inside = 0;
};

TEST_F(TransparentHit, AClickInsideAGroupBoxReachesTheControlBeneathIt)
{
    EXPECT_EQ(clicked(30, 35), inside);
}

TEST_F(TransparentHit, AClickOnTheGroupBoxAloneReachesItsParent)
{
    EXPECT_EQ(clicked(150, 80), parent);
}

}  // namespace
