// The Change Password dialog from template 2000, run owned by a small window as the
// configuration dialog runs it, answered by typed keys: both states and their enabling rules,
// the messages, the stored form in control.ini, help by button and by F1.
#include "password/change_password_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "help_viewer.h"
#include "host/help_key_hook.h"
#include "host/saver_globals.h"
#include "kernel/file_io.h"
#include "password/password_dialogs.h"
#include "password/password_encoding.h"
#include "password/stored_password.h"
#include "resources/resource_ids.h"
#include "saver_fixture.h"
#include "test_support/case_name.h"
#include "test_support/message_box.h"

namespace {

namespace fs = std::filesystem;

// What the user can see of the dialog's state at one moment.
struct Look {
    bool oldOpen;
    bool newOpen;  // edits 105 and 106 with their labels
    bool okEnabled;
    // 0 when the dialog has no default button.
    UINT defaultId;
    // The control id of the focused window, not its handle, so that a look can be written as a
    // constant.
    int16_t focus;
};

// Lets EXPECT_EQ compare two looks as a whole; a field added to Look has to be added here too, or
// a difference in it goes unseen.
bool operator==(const Look& a, const Look& b)
{
    return a.oldOpen == b.oldOpen && a.newOpen == b.newOpen && a.okEnabled == b.okEnabled &&
           a.defaultId == b.defaultId && a.focus == b.focus;
}

std::ostream& operator<<(std::ostream& out, const Look& look)
{
    return out << "{old " << look.oldOpen << ", new " << look.newOpen << ", ok " << look.okEnabled
               << ", default " << look.defaultId << ", focus " << look.focus << "}";
}

// Takes the place of the file layer's rename, so that saving control.ini fails whatever the names
// are.
int RenameFails(const char*, const char*)
{
    return -1;
}

// The Password line of control.ini that stores the typed password.
std::string Scrambled(std::string typed)
{
    ScramblePassword(typed.data());
    return "Password=" + typed;
}

class ChangePassword : public SaverFixture {
protected:
    void SetUp() override
    {
        m_owner = CreateWindow("STATIC", "Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 420,
                               440, 0, 0, AppInstance, nullptr);
        m_platform.run_until_idle();
        HelpMessage = RegisterWindowMessage(SaverSection.data());
        // A WH_MSGFILTER hook sees the messages of a dialog's modal loop before they are
        // dispatched, so F1 can be caught whichever control has the focus. NextHook keeps the hook
        // that was there before.
        NextHook = SetWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
    }

    // Called only by tests that need the help file in place;
    // HelpThatCannotStartIsToldInTheSaversName leaves it out to get the failure message.
    void InstallHelpFile()
    {
        fs::copy_file(fs::path(VORNELIX_SOURCE_DIR) / "data/help/control.hlp",
                      fs::path(m_platform.windows_directory()) / "control.hlp");
    }

    int16_t Run()
    {
        // Notes the handle at 10 ms, ahead of the first step that uses m_dialog at 100 ms. By 800
        // ms a message box may be the active window, so the handle could not be taken then.
        At(10, [this] { m_dialog = GetActiveWindow(); });
        return DialogBox(AppInstance, MAKEINTRESOURCE(CHANGE_PASSWORD_DIALOG), m_owner,
                         DLGCHANGEPASSWORD);
    }

    // Open means enabled here: a greyed control is still there but counts as closed.
    bool Open(int16_t id) const { return IsWindowEnabled(GetDlgItem(m_dialog, id)) != FALSE; }

    // Reduces the live dialog to a Look. The label checks sit in here, so each look taken by a
    // test also proves that a label is greyed together with its field.
    Look Seen() const
    {
        // The two new fields count as open only when both are; one open alone reads as closed.
        const bool newEdits = Open(NEW_EDIT) && Open(RETYPE_EDIT);
        const bool newLabels = Open(NEW_LABEL) && Open(RETYPE_LABEL);
        EXPECT_EQ(newEdits, newLabels) << "the labels follow their fields";
        EXPECT_EQ(Open(OLD_EDIT), Open(OLD_LABEL));
        // The answer carries DC_HASDEFID in its high word and the id in its low word; without that
        // mark the low word is no id, and 0 is noted instead.
        const LRESULT defId = SendMessage(m_dialog, DM_GETDEFID, 0, 0);
        return Look{Open(OLD_EDIT), newEdits, Open(IDOK),
                    static_cast<UINT>(HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : 0),
                    static_cast<int16_t>(GetDlgCtrlID(GetFocus()))};
    }

    // Checks the look at ms from now.
    void ExpectAt(uint64_t ms, Look expected, const char* when)
    {
        // The lambda runs after ExpectAt has returned, so it holds copies. Of the text only the
        // pointer is copied, which is enough for string literals.
        At(ms, [this, expected, when] { EXPECT_EQ(Seen(), expected) << when; });
    }

    // Takes note of the message box up at ms from now and answers it with Enter.
    void AnswerBoxAt(uint64_t ms)
    {
        At(ms, [this] {
            m_boxes.push_back(test_support::read_message_box(GetActiveWindow()));
            m_platform.key(VK_RETURN);
        });
    }

    std::string FieldText(int16_t id) const
    {
        PasswordText text{};
        GetDlgItemText(m_dialog, id, text.data(), static_cast<int16_t>(text.size()));
        return text.data();
    }

    std::string ControlIni() const
    {
        // Binary mode keeps the line ends and the scrambled bytes as they are on the disk.
        std::ifstream file(m_platform.windows_directory() + "/control.ini", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The Password line of control.ini, as its bytes stand in the file.
    std::string StoredLine() const
    {
        const std::string text = ControlIni();
        const size_t section = text.find("[ScreenSaver]");
        // Looks for the key from the section header onwards, or from the start of the file when
        // there is no such section.
        const size_t at = text.find("Password=", section == std::string::npos ? 0 : section);
        if (at == std::string::npos) {
            // Told apart from a bare \"Password=\", which is what clearing the password leaves
            // behind.
            return "<none>";
        }
        // On a last line without a line end the search gives npos, and substr then takes
        // everything up to the end of the text.
        return text.substr(at, text.find_first_of("\r\n", at) - at);
    }

    HWND m_owner = 0;
    HWND m_dialog = 0;
    std::vector<test_support::MessageBoxContents> m_boxes;
};

// The fields run old open, new open, OK enabled, default button, focus. With nothing typed OK is
// grey, so Cancel is the default and Enter would close the dialog.
constexpr Look NO_PASSWORD_EMPTY{false, true, false, IDCANCEL, NEW_EDIT};
constexpr Look NO_PASSWORD_TYPED{false, true, true, IDOK, NEW_EDIT};
// With a stored password OK is enabled from the start, even while the old field is empty; pressing
// it then brings up the wrong password message.
constexpr Look WITH_PASSWORD_CLOSED{true, false, true, IDOK, OLD_EDIT};
constexpr Look WITH_PASSWORD_OPEN{true, true, true, IDOK, OLD_EDIT};

// In both states the fields that a typed first field opens close again when it is emptied.
struct OpeningCase {
    const char* name;
    const char* password;  // stored before; "" for none
    Look empty;            // the first field empty
    Look typed;            // a character in it
};

void PrintTo(const OpeningCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChangePasswordOpening : public ChangePassword,
                              public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(ChangePasswordOpening, FollowsTheFirstField)
{
    const OpeningCase& c = GetParam();
    WriteControlIni({}, c.password);
    ExpectAt(100, c.empty, "at the start");
    m_platform.script("200 type s\n");
    ExpectAt(300, c.typed, "after a character");
    m_platform.script("400 key 0x08 8\n");
    ExpectAt(500, c.empty, "after it was taken back");
    m_platform.script("600 key 0x1B\n");
    EXPECT_EQ(Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, ChangePasswordOpening,
    ::testing::Values(
        // The new password alone: OK is grey, and Cancel the default, while it is empty.
        OpeningCase{"WithoutAPassword", "", NO_PASSWORD_EMPTY, NO_PASSWORD_TYPED},
        // The new fields are closed until the old password is typed.
        OpeningCase{"WithAPassword", "secret", WITH_PASSWORD_CLOSED, WITH_PASSWORD_OPEN}),
    test_support::case_name);

TEST_F(ChangePassword, WithoutAPasswordOkSetsTheNewOne)
{
    WriteControlIni({});
    m_platform.script("100 type Sesame\n200 key 0x09\n300 type sesame\n");
    At(400, [this] { EXPECT_EQ(FieldText(RETYPE_EDIT), "sesame"); });
    m_platform.script("500 key 0x0D\n");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(StoredLine(), Scrambled("sesame"));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ChangePassword, WithAPasswordTheOldAndTheRetypedOneMayDifferInCase)
{
    WriteControlIni({}, "secret");
    m_platform.script(
        "100 type SECRET\n200 key 0x09\n300 type Hello\n400 key 0x09\n"
        "500 type hELLO\n600 key 0x0D\n");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(StoredLine(), Scrambled("hello"));
    EXPECT_EQ(StoredLine(), Scrambled("HELLO"));
}

TEST_F(ChangePassword, TheRightOldPasswordWithEmptyNewFieldsClearsThePassword)
{
    WriteControlIni({}, "secret");
    m_platform.script("100 type secret\n200 key 0x0D\n");
    EXPECT_EQ(Run(), 1);
    // The key stays in the file with an empty value; reading it back below gives an empty
    // password.
    EXPECT_EQ(StoredLine(), "Password=");
    PasswordText stored{};
    ReadStoredPassword(stored);
    EXPECT_STREQ(stored.data(), "");
}

// What the dialog refuses is told in a message box; once it is answered the dialog stands as the
// row says, and the key that follows ends it.
struct RefusalCase {
    const char* name;
    const char* password;  // stored before; "" for none
    bool renameFails;      // control.ini cannot be replaced until the box is answered
    const char* typed;     // its last key, at 100 ms or later, brings the box up before BOX_AT
    const char* caption;
    const char* text;
    bool handIcon;             // else no icon
    const char* fields;        // the three fields' texts, joined, once the box is answered
    std::optional<Look> look;  // the dialog's look then, when the row says
    uint8_t endKey;            // pressed then
    int16_t result;
    const char* stored;  // the password control.ini holds at the end; nullptr for none
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

constexpr uint64_t BOX_AT = 800;
constexpr const char* CHANGE_PASSWORD = "Change Password";
constexpr const char* OLD_PASSWORD_WRONG =
    "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try "
    "again.";

class ChangePasswordRefusal : public ChangePassword,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ChangePasswordRefusal, IsToldAndTheDialogStaysOpen)
{
    const RefusalCase& c = GetParam();
    WriteControlIni({}, c.password);
    if (c.renameFails) At(50, [] { kernel::set_rename_function(RenameFails); });
    m_platform.script(c.typed);
    AnswerBoxAt(BOX_AT);
    At(BOX_AT + 200, [this, &c] {
        kernel::set_rename_function(nullptr);
        EXPECT_EQ(GetActiveWindow(), m_dialog) << "still open";
        EXPECT_EQ(FieldText(OLD_EDIT) + FieldText(NEW_EDIT) + FieldText(RETYPE_EDIT), c.fields);
        if (c.look) {
            EXPECT_EQ(Seen(), *c.look);
        }
        m_platform.key(c.endKey);
    });
    EXPECT_EQ(Run(), c.result);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, c.caption);
    EXPECT_EQ(m_boxes[0].text, c.text);
    EXPECT_EQ(m_boxes[0].icon, c.handIcon ? LoadIcon(0, IDI_HAND) : HICON(0));
    EXPECT_EQ(StoredLine(), c.stored ? Scrambled(c.stored) : "<none>");
    EXPECT_EQ(PasswordHelpStarted, FALSE);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ChangePasswordRefusal,
    ::testing::Values(
        // A wrong old password empties all three fields and closes the new ones.
        RefusalCase{"AWrongOldPassword", "secret", false,
                    "100 type wrong\n200 key 0x09\n300 type new\n400 key 0x09\n500 type new\n"
                    "600 key 0x0D\n",
                    CHANGE_PASSWORD, OLD_PASSWORD_WRONG, true, "", WITH_PASSWORD_CLOSED, VK_ESCAPE,
                    0, "secret"},
        RefusalCase{"AnEmptyOldPassword", "secret", false, "100 key 0x0D\n", CHANGE_PASSWORD,
                    OLD_PASSWORD_WRONG, true, "", std::nullopt, VK_ESCAPE, 0, "secret"},
        // A mismatch empties the new fields and greys OK again: Enter then means Cancel.
        RefusalCase{"AMismatch", "", false,
                    "100 type abc\n200 key 0x09\n300 type abd\n400 key 0x0D\n", CHANGE_PASSWORD,
                    "The values for New Password and Retype New Password do not match.\n\nTry "
                    "again.",
                    true, "", NO_PASSWORD_EMPTY, VK_RETURN, 0, nullptr},
        // Nothing typed is lost, and OK tries again.
        RefusalCase{"AFailedWrite", "secret", true,
                    "100 type secret\n200 key 0x09\n300 type fresh\n400 key 0x09\n"
                    "500 type fresh\n600 key 0x0D\n",
                    CHANGE_PASSWORD,
                    "The new password could not be saved.\n\nCheck that the settings can be "
                    "written, and then try again.",
                    true, "secretfreshfresh", std::nullopt, VK_RETURN, 1, "fresh"},
        // F1 without control.hlp: the box carries the saver's name and no icon.
        RefusalCase{"HelpThatCannotStart", "", false, "100 key 0x70\n", "Brevanto Calendar",
                    "Not enough memory to start Help.\n\nQuit one or more applications to "
                    "increase available memory, and then try again.",
                    false, "", std::nullopt, VK_ESCAPE, 0, nullptr}),
    test_support::case_name);

TEST_F(ChangePassword, CancelWritesNothing)
{
    WriteControlIni({}, "secret");
    // Escape comes after a right old password and a half-finished change, the point where a too
    // early write would show.
    m_platform.script("100 type secret\n200 key 0x09\n300 type other\n400 key 0x1B\n");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(StoredLine(), Scrambled("secret"));
}

// F1 with the focus on each control that can take it, and the Help button itself.
struct HelpCase {
    const char* name;
    int16_t control;
};

void PrintTo(const HelpCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChangePasswordHelp : public ChangePassword, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(ChangePasswordHelp, OpensThePasswordTopicAndQuitsItAtTheEnd)
{
    InstallHelpFile();
    WriteControlIni({}, "secret");
    // With text in the old field every control is open.
    m_platform.script("100 type s\n");
    const int16_t control = GetParam().control;
    At(200, [this, control] {
        SendMessage(m_dialog, WM_NEXTDLGCTL,
                    reinterpret_cast<WPARAM>(GetDlgItem(m_dialog, control)), TRUE);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), control);
        if (control == PASSWORD_HELP_BUTTON) {
            m_platform.key(VK_SPACE, ' ');
        } else {
            m_platform.key(VK_F1);
        }
    });
    bool viewerShown = false;
    At(400, [&] {
        const auto viewer = user::help::viewer_of(m_dialog);
        ASSERT_TRUE(viewer.has_value());
        viewerShown = true;
        EXPECT_EQ(viewer->topic, PASSWORD_HELP_CONTEXT);
        EXPECT_EQ(fs::path(viewer->path).filename(), "control.hlp");
        EXPECT_EQ(FieldText(OLD_EDIT), "s") << "F1 typed nothing";
        EXPECT_NE(PasswordHelpStarted, FALSE);
        SetActiveWindow(m_dialog);
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(viewerShown);
    EXPECT_FALSE(user::help::viewer_of(m_dialog).has_value()) << "HELP_QUIT closed it";
    EXPECT_TRUE(m_boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ChangePasswordHelp,
    ::testing::Values(HelpCase{"OldPassword", OLD_EDIT}, HelpCase{"NewPassword", NEW_EDIT},
                      HelpCase{"RetypedPassword", RETYPE_EDIT}, HelpCase{"Ok", IDOK},
                      HelpCase{"HelpButton", PASSWORD_HELP_BUTTON}, HelpCase{"Cancel", IDCANCEL}),
    test_support::case_name);

TEST_F(ChangePassword, F1InTheEnterPasswordDialogDoesNothing)
{
    InstallHelpFile();
    WriteControlIni({{"PWProtected", "1"}}, "secret");
    HWND dialog = 0;
    At(100, [&] {
        dialog = GetActiveWindow();
        m_platform.key(VK_F1);
    });
    At(300, [&] {
        EXPECT_EQ(GetActiveWindow(), dialog) << "no message box, no viewer";
        EXPECT_FALSE(user::help::viewer_of(dialog).has_value());
        m_platform.key(VK_ESCAPE);
    });
    // Run is not used, as this is another template with another procedure; Escape makes it return
    // 0.
    EXPECT_EQ(
        DialogBox(AppInstance, MAKEINTRESOURCE(ENTER_PASSWORD_DIALOG), m_owner, DLGGETPASSWORD), 0);
    // Proves that the first step ran with a dialog up; otherwise both handles in the comparison
    // above could be 0.
    EXPECT_NE(dialog, 0);
}

// Screenshots of both states as they open, written next to the build for a person to look at.
struct ScreenshotCase {
    const char* name;
    const char* file;  // change_password_<file>.png
    // An empty string stands for no stored password and gives the state with the old field closed.
    const char* password;
};

void PrintTo(const ScreenshotCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChangePasswordLook : public ChangePassword,
                           public ::testing::WithParamInterface<ScreenshotCase> {};

TEST_P(ChangePasswordLook, IsDrawnInItsState)
{
    WriteControlIni({}, GetParam().password);
    const std::string path =
        std::string(VORNELIX_BINARY_DIR) + "/change_password_" + GetParam().file + ".png";
    m_platform.script("300 screenshot " + path + "\n400 key 0x1B\n");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(fs::exists(path));
}

INSTANTIATE_TEST_SUITE_P(States, ChangePasswordLook,
                         ::testing::Values(ScreenshotCase{"NoPassword", "no_password", ""},
                                           ScreenshotCase{"WithPassword", "with_password",
                                                          "secret"}),
                         test_support::case_name);

}  // namespace
