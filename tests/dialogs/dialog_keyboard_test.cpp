// The dialog keyboard interface: Tab, arrows in groups, Enter, Escape and mnemonics, on one
// dialog, as a table of key sequences and what they leave behind.
#include "dialog_fixture.h"
#include "test_support/case_name.h"

namespace dialogs_test {
namespace {

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;

// WS_GROUP starts a new group, so the arrows move among 20, 21 and 22 and stop short of the check
// box, which opens the next one. The tab order is 10, 20, 30, IDOK, IDCANCEL, 3; button 4 is
// disabled. The check box and Help share the mnemonic H on purpose, for the case that presses it
// twice.
std::vector<DLGITEMDATA> keyboard_controls()
{
    return {
        {"STATIC", "&Name:", static_cast<UINT>(-1), CHILD | SS_LEFT | WS_GROUP, 4, 4, 30, 10},
        {"EDIT", "", 10, CHILD | WS_BORDER | WS_TABSTOP, 36, 4, 60, 12},
        {"BUTTON", "&Choices", static_cast<UINT>(-1), CHILD | BS_GROUPBOX | WS_GROUP, 4, 20, 90,
         50},
        {"BUTTON", "One", 20, CHILD | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 8, 30, 60, 10},
        {"BUTTON", "Two", 21, CHILD | BS_AUTORADIOBUTTON, 8, 42, 60, 10},
        {"BUTTON", "Three", 22, CHILD | BS_AUTORADIOBUTTON, 8, 54, 60, 10},
        {"BUTTON", "C&heck", 30, CHILD | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 100, 20, 50, 10},
        {"BUTTON", "OK", IDOK, CHILD | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 100, 40, 40, 14},
        {"BUTTON", "Cancel", IDCANCEL, CHILD | BS_PUSHBUTTON | WS_TABSTOP, 100, 58, 40, 14},
        {"BUTTON", "&Help", 3, CHILD | BS_PUSHBUTTON | WS_TABSTOP, 150, 40, 40, 14},
        {"BUTTON", "&Gone", 4, CHILD | BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 150, 58, 40, 14},
    };
}

enum class Key { Tab, ShiftTab, Up, Down, Enter, Escape, AltN, AltH, AltG, LetterH };

// One row: the keys to press from a fresh dialog and the state expected afterwards. When `result`
// is not 0 the dialog has ended, and the fields other than it are not compared.
struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    int16_t focus;          // the control with the focus afterwards; 0 when the dialog ended
    int16_t result;         // the dialog's end value; 0 when the script's end closed it
    int16_t checked_radio;  // which of 20..22 is checked afterwards
    UINT check_box;         // the state of 30 afterwards
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

// Focus starts on 10, so five Tabs reach Help (3) and a sixth skips disabled button 4 and wraps to
// 10. Alt+H first finds the check box 30; pressed again, the search goes on from there to Help,
// whose click ends the dialog with 3. Up from radio button 20 wraps to 22, and three Downs go 21,
// 22, 20.
const KeyCase KEY_CASES[] = {
    {"FirstFocusIsTheFirstTabStop", {}, 10, 0, 20, 0},
    {"TabMovesToTheNextTabStop", {Key::Tab}, 20, 0, 20, 0},
    {"TabPassesOverADisabledControlAndWraps",
     {Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab},
     10,
     0,
     20,
     0},
    {"ShiftTabGoesBackAndWraps", {Key::ShiftTab}, 3, 0, 20, 0},
    {"DownArrowChecksTheNextRadioButton", {Key::Tab, Key::Down}, 21, 0, 21, 0},
    {"UpArrowWrapsInsideTheGroup", {Key::Tab, Key::Up}, 22, 0, 22, 0},
    {"DownArrowWrapsInsideTheGroup", {Key::Tab, Key::Down, Key::Down, Key::Down}, 20, 0, 20, 0},
    {"EnterClicksTheDefaultButton", {Key::Enter}, 0, IDOK, 20, 0},
    {"EnterClicksThePushButtonWithTheFocus",
     {Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Enter},
     0,
     3,
     20,
     0},
    {"EscapeIsCancel", {Key::Escape}, 0, IDCANCEL, 20, 0},
    {"AltMnemonicClicksACheckBox", {Key::AltH}, 30, 0, 20, 1},
    {"TheSameMnemonicAgainClicksTheNextButtonWithIt", {Key::AltH, Key::AltH}, 0, 3, 20, 0},
    {"MnemonicOfAStaticFocusesTheControlAfterIt", {Key::Tab, Key::AltN}, 10, 0, 20, 0},
    {"MnemonicOfADisabledButtonDoesNothing", {Key::AltG}, 10, 0, 20, 0},
    {"ALetterInAnEditControlIsTyped", {Key::LetterH}, 10, 0, 20, 0},
    {"ALetterOutsideAnEditControlIsAMnemonic", {Key::Tab, Key::LetterH}, 30, 0, 20, 1},
};

class DialogKeyboard : public DialogFixture, public ::testing::WithParamInterface<KeyCase> {
protected:
    // Hides the fixture's mouse `press`, so within this class and its tests the name means a key.
    void press(Key k)
    {
        switch (k) {
            case Key::Tab:
                key(VK_TAB);
                break;
            case Key::ShiftTab:
                shift_tab();
                break;
            case Key::Up:
                key(VK_UP);
                break;
            case Key::Down:
                key(VK_DOWN);
                break;
            case Key::Enter:
                key(VK_RETURN);
                break;
            case Key::Escape:
                key(VK_ESCAPE);
                break;
            case Key::AltN:
                alt('N');
                break;
            case Key::AltH:
                alt('H');
                break;
            case Key::AltG:
                alt('G');
                break;
            case Key::LetterH:
                // Sent without Alt: an edit control takes it as text, while elsewhere the dialog
                // treats it as a mnemonic.
                key('H', 'h');
                break;
        }
    }
};

// Queues the keys and then a probe that reads the dialog while it is still open, since its
// controls are gone once the modal call returns. Only then does the dialog run, working through
// the queued steps.
TEST_P(DialogKeyboard, LeavesFocusAndChecks)
{
    const KeyCase& c = GetParam();
    Template dialog(keyboard_controls(), 200, 80);
    // With 3 added, a click on Help closes the dialog and shows up as its end value.
    recorder.ending = {IDOK, IDCANCEL, 3};
    // Radio button 20 is checked before any key arrives. Returning TRUE leaves it to the dialog
    // manager to put the focus on the first tab stop.
    recorder.on_init = [](HWND d) {
        CheckRadioButton(d, 20, 22, 20);
        return TRUE;
    };
    for (Key k : c.keys) {
        press(k);
    }
    // The starting values -1 and 9 match no row of the table, so a probe that never ran fails the
    // test instead of passing by chance.
    int16_t focus = -1;
    UINT radios[3] = {};
    UINT box = 9;
    std::string text;
    // Capturing locals by reference works because the step runs inside the modal call below, while
    // they are still alive.
    then([&] {
        focus = focus_id();
        for (int i = 0; i < 3; ++i) {
            radios[i] = IsDlgButtonChecked(recorder.dialog, static_cast<int16_t>(20 + i));
        }
        box = IsDlgButtonChecked(recorder.dialog, 30);
        char buffer[16] = {};
        GetDlgItemText(recorder.dialog, 10, buffer, sizeof buffer);
        text = buffer;
    });
    int16_t result = DialogBoxIndirectParam(0, dialog.get(), 0, RecordingProc, 0);

    EXPECT_EQ(result, c.result);
    // The dialog ended before the probe's turn, so there are no readings to compare.
    if (c.result != 0) {
        return;
    }
    EXPECT_EQ(focus, c.focus);
    for (int i = 0; i < 3; ++i) {
        // For checked_radio 21 the expected states are 0, 1, 0.
        EXPECT_EQ(radios[i], 20 + i == c.checked_radio ? 1u : 0u) << "radio " << 20 + i;
    }
    EXPECT_EQ(box, c.check_box);
    // Only the row that types H straight into the edit control leaves text. In the row with Tab
    // first, the letter acts as a mnemonic and the edit control stays empty.
    EXPECT_EQ(text, c.keys.size() == 1 && c.keys[0] == Key::LetterH ? "h" : "");
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyboard, ::testing::ValuesIn(KEY_CASES),
                         test_support::case_name);

class DialogKeyboardDetails : public DialogFixture {};

TEST_F(DialogKeyboardDetails, ArrowOntoARadioButtonSendsBnClicked)
{
    Template dialog(keyboard_controls(), 200, 80);
    recorder.on_init = [](HWND d) {
        CheckRadioButton(d, 20, 22, 20);
        return TRUE;
    };
    // Tab puts the focus on 20, which is already checked, and Down moves to 21. Only the arrow's
    // move may report a click; neither the initial check nor the arrival by Tab does.
    keys({VK_TAB, VK_DOWN});
    DialogBoxIndirectParam(0, dialog.get(), 0, RecordingProc, 0);
    EXPECT_TRUE(recorder.saw(21, BN_CLICKED));
    EXPECT_FALSE(recorder.saw(20, BN_CLICKED));
}

TEST_F(DialogKeyboardDetails, DefaultLookFollowsTheFocusedPushButton)
{
    Template dialog(keyboard_controls(), 200, 80);
    LRESULT help_code = 0;
    LRESULT ok_code = 0;
    LRESULT ok_back = 0;
    // Five Tabs go from 10 through 20, 30, IDOK and IDCANCEL to Help, which should then carry the
    // default look in place of OK.
    keys({VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB});
    then([&] {
        help_code = SendDlgItemMessage(recorder.dialog, 3, WM_GETDLGCODE, 0, 0);
        ok_code = SendDlgItemMessage(recorder.dialog, IDOK, WM_GETDLGCODE, 0, 0);
    });
    key(VK_TAB);  // on to the edit control: the dialog's default button regains its look
    then([&] { ok_back = SendDlgItemMessage(recorder.dialog, IDOK, WM_GETDLGCODE, 0, 0); });
    DialogBoxIndirectParam(0, dialog.get(), 0, RecordingProc, 0);
    EXPECT_TRUE(help_code & DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(ok_code & DLGC_UNDEFPUSHBUTTON);
    EXPECT_TRUE(ok_back & DLGC_DEFPUSHBUTTON);
}

TEST_F(DialogKeyboardDetails, EnterWithADisabledDefaultButtonDoesNothing)
{
    Template dialog(keyboard_controls(), 200, 80);
    recorder.on_init = [](HWND d) {
        // Makes the disabled button 4 the default. Enter in the edit control must then click
        // neither it nor OK, so the dialog stays open until the script ends and returns 0.
        SendMessage(d, DM_SETDEFID, 4, 0);
        return TRUE;
    };
    key(VK_RETURN);
    EXPECT_EQ(DialogBoxIndirectParam(0, dialog.get(), 0, RecordingProc, 0), 0);
    EXPECT_FALSE(recorder.saw(4, BN_CLICKED));
    EXPECT_FALSE(recorder.saw(IDOK, BN_CLICKED));
}

// No button has BS_DEFPUSHBUTTON, so the dialog reports default id 0, yet Enter still arrives as
// IDOK. As default_id starts at -1, the 0 also proves that the init hook ran.
TEST_F(DialogKeyboardDetails, EnterWithoutADefaultButtonIsCommandOne)
{
    std::vector<DLGITEMDATA> controls = {
        {"EDIT", "", 10, CHILD | WS_BORDER | WS_TABSTOP, 4, 4, 60, 12},
        {"BUTTON", "OK", IDOK, CHILD | BS_PUSHBUTTON | WS_TABSTOP, 4, 20, 40, 14},
    };
    Template dialog(controls, 100, 40);
    LRESULT default_id = -1;
    recorder.on_init = [&](HWND d) {
        default_id = SendMessage(d, DM_GETDEFID, 0, 0);
        return TRUE;
    };
    key(VK_RETURN);
    EXPECT_EQ(DialogBoxIndirectParam(0, dialog.get(), 0, RecordingProc, 0), IDOK);
    EXPECT_EQ(default_id, 0);
}

// A nonzero return tells the dialog loop that the message has been dealt with, so it goes no
// further. The code is checked because a message filter is also called for other modal loops, such
// as menus.
LRESULT CALLBACK SwallowEscape(int16_t code, WPARAM, LPARAM lParam)
{
    const MSG* msg = LParamToPtr<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        return 1;
    }
    return 0;
}

TEST_F(DialogKeyboardDetails, AMessageFilterHookCanSwallowAKey)
{
    Template dialog(keyboard_controls(), 200, 80);
    // The hook stays installed for the whole modal call, because the queued Escape is only
    // delivered inside it.
    SetWindowsHook(WH_MSGFILTER, SwallowEscape);
    key(VK_ESCAPE);
    EXPECT_EQ(DialogBoxIndirectParam(0, dialog.get(), 0, RecordingProc, 0), 0);
    UnhookWindowsHook(WH_MSGFILTER, SwallowEscape);
    EXPECT_FALSE(recorder.saw(IDCANCEL, BN_CLICKED));
}

TEST_F(DialogKeyboardDetails, WmNextDlgCtlWithAHandleSelectsTheEditText)
{
    Template dialog(keyboard_controls(), 200, 80);
    LRESULT selection = 0;
    recorder.on_init = [](HWND d) {
        SetDlgItemText(d, 10, "hello");
        return TRUE;
    };
    // Moves the focus off the edit control, so that the message below has to bring it back.
    key(VK_TAB);
    then([&] {
        // A TRUE lParam means that wParam is the handle of the control to focus; FALSE would make
        // it a direction to step in.
        SendMessage(recorder.dialog, WM_NEXTDLGCTL, GetDlgItem(recorder.dialog, 10), TRUE);
        selection = SendDlgItemMessage(recorder.dialog, 10, EM_GETSEL, 0, 0);
    });
    DialogBoxIndirectParam(0, dialog.get(), 0, RecordingProc, 0);
    // EM_GETSEL packs the start in the low word and the end in the high word: all five characters
    // of "hello" give 0 and 5.
    EXPECT_EQ(selection, MAKELRESULT(0, 5));
}

}  // namespace
}  // namespace dialogs_test
