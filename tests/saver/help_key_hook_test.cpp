// The F1 key in a dialog becomes the help message, posted to the dialog window.
#include "host/help_key_hook.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/saver_globals.h"
#include "resources/resource_ids.h"
#include "saver_fixture.h"

namespace {

// Hands key messages to the dialog message filter, first by direct calls and then through a
// running dialog, and checks which become the registered help message and which go on to the hook
// installed before it. SetUp registers the message, Install stacks the two hooks, Filter makes the
// call and TakeHelpMessage reads what was posted. The earlier hook's 42 differs from the filter's
// own answers, 1 and 0, so a result shows who gave it.
constexpr LRESULT NEXT_HOOK_RESULT = 42;

LRESULT CALLBACK EarlierHook(int16_t, WPARAM, LPARAM)
{
    return NEXT_HOOK_RESULT;
}

class HelpKeyHook : public SaverFixture {
protected:
    void SetUp() override
    {
        HelpMessage = RegisterWindowMessage(SaverSection.data());
        // PeekMessage takes two bounds of 0 as no filter at all, so a failed registration has to
        // stop the test here.
        ASSERT_NE(HelpMessage, 0);
    }

    void Install()
    {
        SetWindowsHook(WH_MSGFILTER, EarlierHook);
        // The return value is the hook installed before, which is where messages that are not for
        // the filter go on to.
        NextHook = SetWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
    }

    // A window with a child inside a child, as controls sit in a dialog.
    void MakeWindows()
    {
        m_top = CreateWindow("STATIC", "top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0,
                             AppInstance, nullptr);
        m_child = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, m_top,
                               static_cast<HMENU>(10), AppInstance, nullptr);
        m_grandchild = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_child,
                                    static_cast<HMENU>(11), AppInstance, nullptr);
    }

    LRESULT Filter(int16_t code, HWND window, UINT message, WPARAM key)
    {
        MSG msg{};
        msg.hwnd = window;
        msg.message = message;
        msg.wParam = key;
        return HELPMESSAGEFILTERHOOKFUNCTION(code, 0, PtrToLParam(&msg));
    }

    HWND TakeHelpMessage()
    {
        MSG msg;
        // Removing the message lets the next check see only a new one; window 0 matches the
        // windows of the whole thread.
        if (PeekMessage(&msg, 0, HelpMessage, HelpMessage, PM_REMOVE)) {
            return msg.hwnd;
        }
        return 0;
    }

    HWND m_top = 0;
    HWND m_child = 0;
    HWND m_grandchild = 0;
};

TEST_F(HelpKeyHook, PostsTheHelpMessageToTheWindowAboveTheControls)
{
    Install();
    MakeWindows();
    EXPECT_EQ(Filter(MSGF_DIALOGBOX, m_grandchild, WM_KEYDOWN, VK_F1), 1);
    EXPECT_EQ(TakeHelpMessage(), m_top);
    // F1 on the top window itself, which has no parent, goes to that same window.
    EXPECT_EQ(Filter(MSGF_DIALOGBOX, m_top, WM_KEYDOWN, VK_F1), 1);
    EXPECT_EQ(TakeHelpMessage(), m_top);
}

TEST_F(HelpKeyHook, HandsEverythingElseOn)
{
    Install();
    MakeWindows();
    EXPECT_EQ(Filter(MSGF_DIALOGBOX, m_child, WM_KEYDOWN, VK_F2), NEXT_HOOK_RESULT);
    EXPECT_EQ(Filter(MSGF_DIALOGBOX, m_child, WM_SYSKEYDOWN, VK_F1), NEXT_HOOK_RESULT);
    EXPECT_EQ(Filter(MSGF_DIALOGBOX, m_child, WM_KEYUP, VK_F1), NEXT_HOOK_RESULT);
    EXPECT_EQ(Filter(MSGF_DIALOGBOX, 0, WM_KEYDOWN, VK_F1), NEXT_HOOK_RESULT);
    EXPECT_EQ(Filter(-1, m_child, WM_KEYDOWN, VK_F1), NEXT_HOOK_RESULT);
    // Menus and scroll loops are not dialogs: nothing is handed on there.
    EXPECT_EQ(Filter(MSGF_MENU, m_child, WM_KEYDOWN, VK_F1), 0);
    EXPECT_EQ(Filter(MSGF_SCROLLBAR, m_child, WM_KEYDOWN, VK_F1), 0);
    // Covers all seven calls above: a message posted by one of them would still be in the queue.
    EXPECT_EQ(TakeHelpMessage(), 0);
}

// A dialog that counts the help messages it gets and ends on Escape.
std::vector<HWND> HelpReceivers;
BOOL CALLBACK CountingDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == HelpMessage) {
        HelpReceivers.push_back(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND && wParam == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST_F(HelpKeyHook, F1WithAnyShiftStateReachesTheDialogNotTheControl)
{
    // EarlierHook stays out here: its nonzero answer would mark the messages handed on as dealt
    // with, and the edit would not get the typed letters.
    NextHook = SetWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
    HWND dialog = 0;
    std::string typed;
    At(100, [&] { dialog = GetActiveWindow(); });
    m_platform.script("200 key 0x70\n300 key 0x70 0 shift\n400 key 0x70 0 ctrl\n500 type ab\n");
    // The text is read first, because Escape becomes WM_COMMAND with IDCANCEL, which ends the
    // dialog and lets DialogBox return.
    At(700, [&] {
        std::array<char, 32> text{};
        GetDlgItemText(dialog, 107, text.data(), static_cast<int16_t>(text.size()));
        typed = text.data();
        m_platform.key(VK_ESCAPE);
    });
    DialogBox(AppInstance, MAKEINTRESOURCE(ENTER_PASSWORD_DIALOG), 0, CountingDialog);
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(HelpReceivers, std::vector<HWND>(3, dialog));
    // Other keys take their course: the edit with the focus got them.
    EXPECT_EQ(typed, "ab");
}

}  // namespace
