// Modal dialogs: templates from the module's resources, the owner disabled while they run, the
// nested loop with its message-filter hook and timers, the focus rule of WM_INITDIALOG, the
// answers DefDlgProc gives for the dialog procedure, and what a dialog leaves behind.
#include "dialog_fixture.h"
#include "gdi/surface_dc.h"
#include "test_support/case_name.h"
#include "test_support/message_box.h"
#include "test_support/message_log.h"

namespace dialogs_test {
namespace {

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;

// The order matters: 104 is the first tab stop, where the focus goes when initialization answers
// TRUE, and OK is the default button that Enter presses.
const DLGITEMDATA NAMED_ITEMS[] = {
    {"EDIT", "", 104, CHILD | WS_BORDER | WS_TABSTOP | ES_PASSWORD, 84, 3, 80, 14},
    {"EDIT", "", 105, CHILD | WS_BORDER | WS_TABSTOP | ES_PASSWORD, 84, 21, 80, 14},
    {"BUTTON", "OK", IDOK, CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 59, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, CHILD | BS_PUSHBUTTON | WS_TABSTOP, 124, 59, 40, 14},
};
// The closing 4 must equal the number of rows in NAMED_ITEMS. The placement test below repeats 8,
// 16, 174 and 79, so the two change together.
const DLGTEMPLATEDATA NAMED_DIALOG = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    8,
    16,
    174,
    79,
    "Change Password",
    nullptr,
    8,
    "MS Sans Serif",
    NAMED_ITEMS,
    4};
// One template under two identities, a number and a name, so that both kinds of lookup lead to the
// same dialog.
const RESOURCEENTRY ENTRIES[] = {
    {RT_DIALOG, MAKEINTRESOURCE(2000), &NAMED_DIALOG, 0},
    {RT_DIALOG, "SELECTDIRECTORY", &NAMED_DIALOG, 0},
};
const MODULERESOURCES RESOURCES = {"TESTMOD", ENTRIES, 2};

// Kept outside the fixture so that the free functions below can open dialogs too; SetUp fills it
// in before a test body runs.
HINSTANCE module_instance = 0;

// Gives each test a visible owner window whose procedure logs the messages that a running dialog
// causes it to get. Tests queue their input first and then call DialogBox, which plays it in its
// own loop and returns the result.
class Modal : public DialogFixture {
protected:
    // Set in the constructor, so that the base class already has the table when its SetUp runs.
    Modal() { m_resources = &RESOURCES; }
    void SetUp() override
    {
        DialogFixture::SetUp();
        module_instance = m_platform->instance();
        WNDCLASS owner_class{};
        owner_class.lpfnWndProc = OwnerProc;
        owner_class.lpszClassName = "Owner";
        owner_class.hInstance = instance();
        // A class background may be a system colour's index plus one, which keeps index 0 apart
        // from no brush at all.
        owner_class.hbrBackground = COLOR_APPWORKSPACE + 1;
        RegisterClass(&owner_class);
        m_owner = CreateWindow("Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 500, 400,
                               0, 0, instance(), nullptr);
        ASSERT_NE(m_owner, 0);
        // The log outlives a single test, and creating the window may add to it, so counting
        // starts from here.
        owner_log().clear();
    }
    static HINSTANCE instance() { return module_instance; }
    // A static log, because OwnerProc is a plain callback with no fixture object to reach.
    static std::vector<std::pair<UINT, WPARAM>>& owner_log()
    {
        static std::vector<std::pair<UINT, WPARAM>> log;
        return log;
    }
    static LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_ENABLE || message == WM_TIMER || message == WM_ENTERIDLE) {
            owner_log().emplace_back(message, wParam);
        }
        return DefWindowProc(window, message, wParam, lParam);
    }
    // Counts by message alone; the wParam stored with each entry is not looked at.
    int count(UINT message) const
    {
        int n = 0;
        for (const auto& entry : owner_log()) {
            n += entry.first == message;
        }
        return n;
    }
    HWND m_owner = 0;

public:
    using DialogFixture::key;
    using DialogFixture::then;
    // A button event where the cursor is at that time.
    void button_at_cursor(backend::EventType type)
    {
        // With at_cursor set the event carries no position of its own, so an earlier step can move
        // the cursor to a place known only once the dialog is open. Moving m_next on by 20 ms
        // keeps the steps in order.
        headless::ScriptStep step;
        step.at_ms = m_next;
        step.event.type = type;
        step.at_cursor = true;
        backend().add_step(step);
        m_next += 20;
    }
};

TEST_F(Modal, TemplatesAreFoundByNumberAndByName)
{
    key(VK_ESCAPE);
    EXPECT_EQ(DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc), IDCANCEL);
    key(VK_RETURN);
    // The resource is listed in capitals and asked for in small letters: names are matched without
    // regard to case.
    EXPECT_EQ(DialogBox(instance(), "selectdirectory", m_owner, RecordingProc), IDOK);
}

TEST_F(Modal, AMissingTemplateGivesMinusOneAndLeavesTheOwnerEnabled)
{
    EXPECT_EQ(DialogBox(instance(), "NOSUCHDIALOG", m_owner, RecordingProc), -1);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
}

TEST_F(Modal, TheOwnerIsDisabledWhileTheDialogRuns)
{
    // Both variables start with values that would fail, so the test can't pass if the queued step
    // never runs.
    BOOL enabled_inside = TRUE;
    HWND active_inside = 0;
    then([&] {
        enabled_inside = IsWindowEnabled(m_owner);
        active_inside = GetActiveWindow();
    });
    key(VK_ESCAPE);
    EXPECT_EQ(DialogBoxParam(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc, 77),
              IDCANCEL);
    EXPECT_EQ(recorder.init_param, 77);
    EXPECT_FALSE(enabled_inside);
    EXPECT_EQ(active_inside, recorder.dialog);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    EXPECT_FALSE(IsWindow(recorder.dialog));
    EXPECT_EQ(GetActiveWindow(), m_owner);
    // One message for disabling the owner and one for enabling it again; a third would mean that
    // the owner was switched more often than needed.
    ASSERT_EQ(count(WM_ENABLE), 2);
    // The owner hears WM_ENTERIDLE when the dialog's loop finds no message waiting.
    EXPECT_GT(count(WM_ENTERIDLE), 0);
}

TEST_F(Modal, OpeningAndClosingSendTheMessagesOfWindows31InOrder)
{
    using test_support::Expected;
    using test_support::MessageLog;
    test_support::register_recording_class("RecordedOwner");
    HWND owner = CreateWindow("RecordedOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                              400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(owner, 0);
    // Lets the messages from creating the owner drain first, so that they don't end up in the
    // recorded sequence.
    m_platform->run_until_idle();
    MessageLog::instance().keep_only(
        {WM_ENABLE, WM_INITDIALOG, WM_SHOWWINDOW, WM_ACTIVATE, WM_DESTROY});
    MessageLog::instance().clear();
    // The dialog's procedure is not the recording class's, so its messages are put in the log by
    // hand: WM_INITDIALOG here and the others in on_message. Owner and dialog then share one
    // sequence.
    recorder.on_init = [](HWND dialog) {
        MessageLog::instance().record(dialog, WM_INITDIALOG, 0, 0);
        return TRUE;
    };
    recorder.on_message = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        MessageLog::instance().record(dialog, message, wParam, lParam);
        // FALSE keeps the recording from changing how the dialog handles its messages.
        return FALSE;
    };
    key(VK_ESCAPE);
    DialogBox(instance(), MAKEINTRESOURCE(2000), owner, RecordingProc);
    HWND dialog = recorder.dialog;
    // The owner is enabled before the dialog gives up the activation, since a disabled window
    // could not take it over. The dialog's handle serves only for comparison here; its window no
    // longer exists.
    std::vector<Expected> expected = {
        {WM_ENABLE, owner, FALSE},
        {WM_INITDIALOG, dialog},
        {WM_SHOWWINDOW, dialog, TRUE},
        {WM_ACTIVATE, owner, WA_INACTIVE},
        {WM_ACTIVATE, dialog, WA_ACTIVE},
        {WM_ENABLE, owner, TRUE},
        test_support::optional(WM_SHOWWINDOW, dialog),
        {WM_ACTIVATE, dialog, WA_INACTIVE},
        {WM_ACTIVATE, owner, WA_ACTIVE},
        {WM_DESTROY, dialog},
    };
    EXPECT_EQ(test_support::compare_sequence(MessageLog::instance().entries(), expected), "");
}

TEST_F(Modal, EndDialogDuringInitNeverShowsTheDialog)
{
    bool shown = false;
    recorder.on_init = [](HWND dialog) {
        EndDialog(dialog, 5);
        return FALSE;
    };
    recorder.on_message = [&](HWND, UINT message, WPARAM wParam, LPARAM) {
        // WM_SHOWWINDOW with a nonzero wParam means showing; a message for hiding would not count.
        shown = shown || (message == WM_SHOWWINDOW && wParam);
        return FALSE;
    };
    EXPECT_EQ(DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc), 5);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
}

TEST_F(Modal, InitDialogTrueFocusesTheFirstTabStopAndFalseKeepsTheProceduresChoice)
{
    int16_t with_true = 0;
    then([&] { with_true = focus_id(); });
    key(VK_ESCAPE);
    DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc);

    // The procedure moves the focus to the second field and answers FALSE to keep it there. With
    // TRUE the dialog would put it on 104, as the first run shows.
    recorder.on_init = [](HWND dialog) {
        SetFocus(GetDlgItem(dialog, 105));
        return FALSE;
    };
    int16_t with_false = 0;
    then([&] { with_false = focus_id(); });
    key(VK_ESCAPE);
    DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc);
    EXPECT_EQ(with_true, 104);
    EXPECT_EQ(with_false, 105);
}

TEST_F(Modal, ADialogProcedureAnswersThroughDwlMsgResult)
{
    LRESULT refused = -1, plain = -1, custom = -1;
    recorder.on_message = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        // TRUE with no DWL_MSGRESULT set means handled with the answer 0, which for this message
        // refuses the deactivation.
        if (message == WM_NCACTIVATE && wParam == FALSE) {
            return TRUE;
        }
        if (message == WM_USER + 50) {
            // The answer is stored before returning TRUE, because the return value itself only
            // says that the message was handled.
            SetWindowLong(dialog, DWL_MSGRESULT, 4242);
            return TRUE;
        }
        return FALSE;
    };
    then([&] {
        refused = SendMessage(recorder.dialog, WM_NCACTIVATE, FALSE, 0);
        plain = SendMessage(recorder.dialog, WM_NCACTIVATE, TRUE, 0);
        custom = SendMessage(recorder.dialog, WM_USER + 50, 0, 0);
    });
    key(VK_ESCAPE);
    DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc);
    EXPECT_EQ(refused, 0);
    // The procedure returns FALSE for this one, so the nonzero answer comes from DefDlgProc.
    EXPECT_NE(plain, 0);
    EXPECT_EQ(custom, 4242);
    EXPECT_EQ(GetActiveWindow(), m_owner);  // an ended dialog cannot hold on to the activation
}

int16_t inner_result = 0;
BOOL inner_owner_enabled = TRUE;

// A separate procedure for the inner dialog, so that recorder.dialog still names the outer one.
// Its state is read before EndDialog, while it should still be disabled as the inner dialog's
// owner.
BOOL CALLBACK InnerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && wParam == IDOK) {
        inner_owner_enabled = IsWindowEnabled(recorder.dialog);
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

TEST_F(Modal, TimersOfOtherWindowsFireWhileNestedDialogsRun)
{
    // A tick each 100 ms over the 1500 ms of waiting makes about 15. The test asks for 10, which
    // leaves room for delays but could not be reached in the last 500 ms alone.
    SetTimer(m_owner, 1, 100, nullptr);
    recorder.ending = {IDCANCEL};
    recorder.on_message = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_COMMAND && wParam == IDOK) {
            // Runs inside the outer dialog's WM_COMMAND, so the outer loop stands still until this
            // returns. The owner's timer messages have to be dispatched by the inner loop
            // meanwhile.
            inner_result = DialogBox(instance(), "SELECTDIRECTORY", dialog, InnerProc);
            return TRUE;
        }
        return FALSE;
    };
    key(VK_RETURN);  // opens the inner dialog
    wait(1000);
    key(VK_RETURN);  // ends the inner one
    wait(500);
    key(VK_ESCAPE);  // ends the outer one
    EXPECT_EQ(DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc), IDCANCEL);
    EXPECT_EQ(inner_result, IDOK);
    EXPECT_FALSE(inner_owner_enabled);
    EXPECT_GE(count(WM_TIMER), 10);
    KillTimer(m_owner, 1);
}

std::vector<int16_t> hook_codes;

LRESULT CALLBACK RecordFilter(int16_t code, WPARAM, LPARAM)
{
    hook_codes.push_back(code);
    // 0 lets the loop go on with the message; a nonzero answer would keep it from the dialog, and
    // the Escape key would not end it.
    return 0;
}

TEST_F(Modal, TheLoopCallsTheMessageFilterWithMsgfDialogbox)
{
    hook_codes.clear();
    SetWindowsHook(WH_MSGFILTER, RecordFilter);
    key(VK_ESCAPE);
    DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc);
    // Removed before the checks, because a failing ASSERT leaves the test at once and the hook
    // would stay in place.
    UnhookWindowsHook(WH_MSGFILTER, RecordFilter);
    ASSERT_FALSE(hook_codes.empty());
    for (int16_t code : hook_codes) {
        EXPECT_EQ(code, MSGF_DIALOGBOX);
    }
}

TEST_F(Modal, DialogsAndMessageBoxesReleaseWhatTheyMade)
{
    // Counted after the owner exists, so its own objects are in both figures and only what the
    // dialogs leave behind makes a difference.
    int objects = gdi::live_object_count();
    int dcs = gdi::live_dc_count();
    type("pw");
    key(VK_RETURN);
    DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc);
    key(VK_RETURN);
    MessageBox(m_owner, "The values do not match.\n\nTry again.", "Change Password",
               MB_OK | MB_ICONSTOP);
    EXPECT_EQ(gdi::live_object_count(), objects);
    EXPECT_EQ(gdi::live_dc_count(), dcs);
}

TEST_F(Modal, AClosedDialogGivesBackTheBitsItCovered)
{
    // Pending painting must be finished before the picture is taken, or the owner's own late
    // drawing would look like a difference.
    m_platform->run_until_idle();
    std::vector<uint32_t> before = backend().screen_pixels();
    std::vector<uint32_t> during;
    then([&] { during = backend().screen_pixels(); });
    key(VK_ESCAPE);
    DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc);
    m_platform->run_until_idle();
    // Shows that the dialog did cover something; without this the comparison below would hold even
    // for a dialog that never appeared.
    EXPECT_NE(during, before);
    EXPECT_EQ(backend().screen_pixels(), before);
    WNDCLASS dialog_class{};
    ASSERT_TRUE(GetClassInfo(0, "#32770", &dialog_class));
    EXPECT_TRUE(dialog_class.style & CS_SAVEBITS);
}

TEST_F(Modal, TheTemplateIsPlacedInDialogUnitsFromTheOwnersClientArea)
{
    RECT client_rect{}, expected{8, 16, 8 + 174, 16 + 79};
    POINT origin{0, 0};
    ClientToScreen(m_owner, &origin);
    then([&] {
        GetClientRect(recorder.dialog, &client_rect);
        POINT at{0, 0};
        ClientToScreen(recorder.dialog, &at);
        OffsetRect(&client_rect, at.x, at.y);
        // Converts 8, 16, 182 and 95 from dialog units to pixels. That depends on the dialog's
        // font, so it has to happen while the dialog exists.
        MapDialogRect(recorder.dialog, &expected);
    });
    key(VK_ESCAPE);
    DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc);
    // Client areas are compared on both sides: the template's position and size leave out the
    // dialog's caption and frame.
    EXPECT_EQ(client_rect.left, origin.x + expected.left);
    EXPECT_EQ(client_rect.top, origin.y + expected.top);
    EXPECT_EQ(client_rect.right - client_rect.left, expected.right - expected.left);
    EXPECT_EQ(client_rect.bottom - client_rect.top, expected.bottom - expected.top);
}

// Message boxes.

struct BoxCase {
    const char* name;
    UINT type;
    std::vector<uint8_t> keys;
    int16_t result;
};

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

// Escape answers IDCANCEL where there is a Cancel button and IDOK where OK stands alone. In
// TabThenEnter the focus starts on Retry, Tab moves it to Cancel, and Enter presses that.
const BoxCase BOX_CASES[] = {
    {"EnterIsOk", MB_OK | MB_ICONEXCLAMATION, {VK_RETURN}, IDOK},
    {"EscapeOnOkAloneIsOk", MB_OK, {VK_ESCAPE}, IDOK},
    {"EscapeIsCancel", MB_OKCANCEL | MB_ICONQUESTION, {VK_ESCAPE}, IDCANCEL},
    {"SecondDefaultButton", MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
    {"TabThenEnter", MB_RETRYCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
    {"Mnemonic", MB_YESNOCANCEL | MB_ICONHAND, {'Y'}, IDYES},
};

class MessageBoxes : public Modal, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxes, Answer)
{
    for (uint8_t k : GetParam().keys) {
        // A letter key carries its small letter as the character, 'y' for 'Y'; Enter, Escape and
        // Tab are sent here without one.
        key(k, k >= 'A' && k <= 'Z' ? static_cast<uint8_t>(k + 32) : 0);
    }
    EXPECT_EQ(MessageBox(m_owner, "Question?", "Caption", GetParam().type), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxes, ::testing::ValuesIn(BOX_CASES),
                         test_support::case_name);

TEST_F(Modal, AMessageBoxIsOwnedShowsItsIconAndFitsItsText)
{
    BOOL owner_enabled = TRUE;
    HWND box = 0;
    HWND box_owner = 0;
    HICON icon = 0;
    RECT box_rect{};
    then([&] {
        // MessageBox gives out no window handle, so the box is found as the active window while it
        // runs.
        box = GetActiveWindow();
        box_owner = GetWindow(box, GW_OWNER);
        owner_enabled = IsWindowEnabled(m_owner);
        GetWindowRect(box, &box_rect);
        icon = test_support::read_message_box(box).icon;
    });
    key(VK_RETURN);
    std::string text(40, 'x');
    MessageBox(m_owner, text.c_str(), "Wide", MB_OK | MB_ICONSTOP);
    EXPECT_FALSE(owner_enabled);
    EXPECT_EQ(box_owner, m_owner);
    EXPECT_EQ(icon, LoadIcon(0, IDI_HAND));
    HDC dc = GetDC(0);
    // The width is in the low word of the extent. The box must be wider than text and icon
    // together, so a frame that cuts off the text fails.
    int16_t text_width = static_cast<int16_t>(LOWORD(GetTextExtent(dc, text.c_str(), 40)));
    ReleaseDC(0, dc);
    EXPECT_GT(box_rect.right - box_rect.left, text_width + GetSystemMetrics(SM_CXICON));
}

TEST_F(Modal, AMessageBoxOfSeveralLinesIsAsWideAsItsLongestLine)
{
    RECT box_rect{};
    then([&] { GetWindowRect(GetActiveWindow(), &box_rect); });
    key(VK_RETURN);
    MessageBox(m_owner, "Short.\n\nA line a little longer.", "Lines", MB_OK | MB_ICONSTOP);
    HDC dc = GetDC(0);
    int longest = LOWORD(GetTextExtent(dc, "A line a little longer.", 23));
    ReleaseDC(0, dc);
    // The bounds rest on the longest line, of 23 characters, plus the icon. Measuring the text as
    // one line, or always taking the greatest width, would go beyond the 100 pixels of allowance.
    int text_and_icon = longest + GetSystemMetrics(SM_CXICON);
    EXPECT_GT(box_rect.right - box_rect.left, text_and_icon);
    EXPECT_LT(box_rect.right - box_rect.left, text_and_icon + 100)
        << "the box is not widened to the most that its text could take";
}

// The system menu.

TEST_F(Modal, AGreyedCloseRefusesAltF4UntilTheMenuIsRestored)
{
    recorder.on_init = [](HWND dialog) {
        HMENU menu = GetSystemMenu(dialog, FALSE);
        EXPECT_NE(menu, 0);
        // EnableMenuItem answers the item's earlier state, 0 for enabled, while an identifier that
        // is not in the menu gives -1, as the call with 0x1234 shows.
        EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED), 0);
        EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), MF_DISABLED | MF_GRAYED);
        EXPECT_EQ(EnableMenuItem(menu, 0x1234, MF_BYCOMMAND | MF_GRAYED), -1);
        return TRUE;
    };
    BOOL alive_after_alt_f4 = FALSE;
    key(VK_F4, 0, backend::MOD_ALT);
    then([&] {
        alive_after_alt_f4 = IsWindowVisible(recorder.dialog);
        // TRUE drops the dialog's altered copy of the menu and brings back the standard one, so
        // the same key closes the dialog the second time.
        GetSystemMenu(recorder.dialog, TRUE);
    });
    key(VK_F4, 0, backend::MOD_ALT);
    EXPECT_EQ(DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc), IDCANCEL);
    EXPECT_TRUE(alive_after_alt_f4);
    EXPECT_TRUE(recorder.saw(IDCANCEL, BN_CLICKED));
}

TEST_F(Modal, AGreyedCloseCannotBeChosenFromTheMenu)
{
    recorder.on_init = [](HWND dialog) {
        EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE,
                       MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
        return TRUE;
    };
    // Alt+Space opens the system menu and C asks for Close by its mnemonic. Since the item is
    // greyed, the menu stays open and Escape has to leave it.
    key(VK_SPACE, ' ', backend::MOD_ALT);
    key('C', 'c');
    key(VK_ESCAPE);  // leaves the menu
    BOOL open_after = FALSE;
    then([&] { open_after = IsWindowVisible(recorder.dialog); });
    DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc);
    EXPECT_TRUE(open_after);
    EXPECT_FALSE(recorder.saw(IDCANCEL, BN_CLICKED));
}

TEST_F(Modal, TheSystemMenusCloseItemSendsTheCommand)
{
    key(VK_SPACE, ' ', backend::MOD_ALT);
    key('C', 'c');
    EXPECT_EQ(DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc), IDCANCEL);
}

// A left click (or two) on the system-menu box of the active window, at the box's lower left.
void click_system_menu_box(Modal& test, bool twice)
{
    test.then([] {
        // Client coordinates with a negative y lie above the client area, in the caption. They are
        // converted when the step runs, because the dialog has no position earlier.
        POINT box{4, -4};
        ClientToScreen(GetActiveWindow(), &box);
        SetCursorPos(box.x, box.y);
    });
    for (int n = twice ? 2 : 1; n > 0; --n) {
        test.button_at_cursor(backend::EventType::ButtonDown);
        test.button_at_cursor(backend::EventType::ButtonUp);
    }
}

std::vector<WPARAM>& system_commands()
{
    static std::vector<WPARAM> commands;
    return commands;
}

BOOL RecordSystemCommand(HWND, UINT message, WPARAM wParam, LPARAM)
{
    // The system uses the low four bits of wParam for itself, so they are masked off before the
    // command is compared.
    if (message == WM_SYSCOMMAND) system_commands().push_back(wParam & 0xFFF0);
    return FALSE;
}

TEST_F(Modal, AClickOnTheSystemMenuBoxOpensTheMenu)
{
    recorder.on_message = RecordSystemCommand;
    click_system_menu_box(*this, false);
    BOOL menu_shown = FALSE;
    // "#32768" is the window class of menus. The menu is looked for after the click and before C,
    // which closes it again.
    then([&] { menu_shown = IsWindowVisible(m_platform->find_window("#32768", nullptr)); });
    key('C', 'c');
    EXPECT_EQ(DialogBox(instance(), MAKEINTRESOURCE(2000), m_owner, RecordingProc), IDCANCEL);
    EXPECT_TRUE(menu_shown);
    // The click asks for the menu and the mnemonic then chooses Close, so two separate commands
    // arrive.
    EXPECT_EQ(system_commands(), (std::vector<WPARAM>{SC_MOUSEMENU, SC_CLOSE}));
}

// Double-clicks the system-menu box of a dialog whose Close is greyed or not; true when the
// dialog was still open afterwards. Either way the menu has gone and Close was asked for.
bool survives_double_click(Modal& test, bool greyed)
{
    recorder.on_message = RecordSystemCommand;
    recorder.on_init = [greyed](HWND dialog) {
        if (greyed) {
            EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE,
                           MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
        }
        return TRUE;
    };
    click_system_menu_box(test, true);
    BOOL open_after = FALSE;
    HWND menu_after = 0;
    test.then([&] {
        // IsWindow comes first, because without the greyed item the double click has already
        // destroyed the dialog.
        open_after = IsWindow(recorder.dialog) && IsWindowVisible(recorder.dialog);
        menu_after = FindWindow("#32768", nullptr);
    });
    // Ends the dialog that stayed open. Escape works there because it sends IDCANCEL and does not
    // go through the greyed Close.
    test.key(VK_ESCAPE);
    DialogBox(module_instance, MAKEINTRESOURCE(2000), 0, RecordingProc);
    EXPECT_EQ(menu_after, 0);
    // The same pair is expected in both cases: a greyed item does not stop the command from being
    // sent, only from closing the dialog.
    EXPECT_EQ(system_commands(), (std::vector<WPARAM>{SC_MOUSEMENU, SC_CLOSE}));
    return open_after;
}

TEST_F(Modal, ADoubleClickOnTheSystemMenuBoxClosesTheDialog)
{
    EXPECT_FALSE(survives_double_click(*this, false));
    EXPECT_TRUE(recorder.saw(IDCANCEL, BN_CLICKED));
}

TEST_F(Modal, ADoubleClickOnTheSystemMenuBoxLeavesADialogWithAGreyedCloseOpen)
{
    EXPECT_TRUE(survives_double_click(*this, true));
}

}  // namespace
}  // namespace dialogs_test
