// The configuration dialog as the dialog manager builds it from template 2003: every control
// where the table puts it, with its kind, text and styles, in its tab order; the radio buttons
// that CheckOptionButtons checks; the answers of its procedures to messages they do not take.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "config/about_box.h"
#include "config/configure_dialog.h"
#include "host/saver_globals.h"
#include "resources/resource_ids.h"
#include "saver_fixture.h"
#include "settings/settings_store.h"
#include "test_support/case_name.h"

namespace {

// The real dialog is run and read through its window handles, against a table of expected controls
// and against the checks and enabling that the stored settings should give. RunLooking queues a
// callback, starts the modal dialog and cancels it after the callback, so all reading of live
// windows happens inside that call and results leave it through captured references. A separate
// suite calls the about box's procedure directly with single messages and no window.
struct ControlRow {
    int16_t id;
    const char* className;
    const char* text;
    RECT units;   // left, top, right, bottom in dialog units
    DWORD style;  // the bits that must be set
};

// Added to the styles of each row, so the rows need not repeat it.
constexpr DWORD VISIBLE_CHILD = WS_CHILD | WS_VISIBLE;

// The order of the rows is part of the test: they are matched by position with the dialog's
// children, whose order also sets the tab order. Labels and group boxes share the id -1, so a
// control cannot be looked up by id alone. Index 15 is the Ok button, which the first test uses
// directly.
const ControlRow CONTROLS[] = {
    {-1, "Button", "Co&lor Options", {4, 4, 64, 64}, BS_GROUPBOX},
    {2019, "Button", "Color", {8, 24, 59, 36}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {2020, "Button", "Grayscale", {8, 40, 59, 52}, BS_AUTORADIOBUTTON},
    {2012, "Button", "&Display Options", {4, 68, 80, 118}, BS_GROUPBOX | WS_GROUP},
    {2004, "Button", "Cycle photos", {8, 80, 68, 92}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {2005, "Button", "Select photos", {8, 92, 68, 104}, BS_AUTORADIOBUTTON},
    {2006, "Button", "Calendar photos", {8, 104, 68, 116}, BS_AUTORADIOBUTTON},
    // The list box's own scroll bar stands for WS_VSCROLL, which it takes out of its style.
    {2017, "ListBox", "", {87, 72, 179, 115}, LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_TABSTOP},
    {2014, "Button", "&Timer Controls", {4, 120, 179, 152}, BS_GROUPBOX},
    {-1, "Static", "Cycle delay in seconds:", {14, 132, 134, 141}, SS_RIGHT},
    {2007, "Static", " 10", {139, 132, 154, 144}, SS_LEFT | WS_BORDER},
    {2009, "ScrollBar", "", {154, 132, 163, 144}, SBS_VERT | WS_TABSTOP},
    {-1, "Button", "Password Options", {4, 156, 179, 192}, BS_GROUPBOX},
    {108, "Button", "&Password Protected", {14, 172, 92, 182}, BS_AUTOCHECKBOX | WS_TABSTOP},
    {109, "Button", "&Set Password...", {104, 168, 170, 184}, BS_PUSHBUTTON | WS_TABSTOP},
    {1, "Button", "&Ok", {72, 8, 124, 24}, BS_PUSHBUTTON | WS_TABSTOP},
    {2, "Button", "&Cancel", {128, 8, 180, 24}, BS_PUSHBUTTON | WS_TABSTOP},
    {2021, "Button", "&Wallpaper", {72, 28, 124, 44}, BS_PUSHBUTTON | WS_TABSTOP},
    {1000, "Button", "&Help", {128, 28, 180, 44}, BS_PUSHBUTTON | WS_TABSTOP},
    {2022, "Button", "D&irectory...", {72, 48, 124, 64}, BS_PUSHBUTTON | WS_TABSTOP},
    {1002, "Button", "&About...", {128, 48, 179, 64}, BS_PUSHBUTTON | WS_TABSTOP},
};

class ConfigureDialog : public SaverFixture {
protected:
    // Runs the dialog, calls look while it is up, then cancels it.
    int16_t RunLooking(std::function<void(HWND)> look)
    {
        // The callback is copied into the queued step. Escape is sent after it returns, so the
        // windows are still there while it looks.
        At(100, [this, look] {
            look(GetActiveWindow());
            m_platform.key(VK_ESCAPE);
        });
        return DialogBox(AppInstance, MAKEINTRESOURCE(CONFIGURE_DIALOG), 0,
                         SCREENSAVERCONFIGUREDIALOG);
    }

    static std::string TextOf(HWND window)
    {
        std::array<char, 128> text{};
        GetWindowText(window, text.data(), static_cast<int16_t>(text.size()));
        return text.data();
    }
};

TEST_F(ConfigureDialog, HoldsEveryControlOfItsTableInTemplateOrder)
{
    WriteControlIni({});
    std::vector<HWND> children;
    RECT client{};
    // In dialog units at first; MapDialogRect turns it into pixels with the dialog's own font, a
    // quarter of the average character width across and an eighth of the height down. A font of 8
    // by 16 pixels would make it 366 by 404.
    RECT expectedClient{0, 0, 183, 202};
    std::string caption;
    const int16_t result = RunLooking([&](HWND dialog) {
        caption = TextOf(dialog);
        GetClientRect(dialog, &client);
        MapDialogRect(dialog, &expectedClient);
        for (HWND child = GetWindow(dialog, GW_CHILD); child != 0;
             child = GetWindow(child, GW_HWNDNEXT)) {
            children.push_back(child);
        }
        // Stops the callback on a wrong count, because the loop and the later use of children[15]
        // index by position.
        ASSERT_EQ(children.size(), std::size(CONTROLS));
        for (size_t i = 0; i < children.size(); ++i) {
            const ControlRow& row = CONTROLS[i];
            SCOPED_TRACE(row.text);
            const HWND child = children[i];
            EXPECT_EQ(GetDlgCtrlID(child), row.id);
            std::array<char, 32> className{};
            GetClassName(child, className.data(), static_cast<int16_t>(className.size()));
            // Window class names do not depend on case.
            EXPECT_STRCASEEQ(className.data(), row.className);
            EXPECT_EQ(TextOf(child), row.text);
            const DWORD style = static_cast<DWORD>(GetWindowLong(child, GWL_STYLE));
            // Only the listed bits are required, and further ones are let pass. A kind with the
            // value 0, such as BS_PUSHBUTTON or SS_LEFT, adds no bit to this check, which is why
            // Ok is compared by its low four bits after the loop.
            EXPECT_EQ(style & (row.style | VISIBLE_CHILD), row.style | VISIBLE_CHILD);
            RECT expected = row.units;
            MapDialogRect(dialog, &expected);
            RECT actual{};
            GetWindowRect(child, &actual);
            POINT origin{0, 0};
            // GetWindowRect gives screen coordinates while the table counts from the dialog's
            // client area, so the place of the client's corner on the screen is taken off.
            ClientToScreen(dialog, &origin);
            EXPECT_EQ(actual.left - origin.x, expected.left);
            EXPECT_EQ(actual.top - origin.y, expected.top);
            EXPECT_EQ(actual.right - actual.left, expected.right - expected.left);
            // A list box keeps to whole rows of its font, as in Windows.
            if (row.id == 2017) {
                EXPECT_LE(actual.bottom - actual.top, expected.bottom - expected.top);
            } else {
                EXPECT_EQ(actual.bottom - actual.top, expected.bottom - expected.top);
            }
        }
        // OK is a plain button: nothing is the default one.
        EXPECT_EQ(GetWindowLong(children[15], GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(caption, "Brevanto");
    // A client rectangle starts at 0, 0, so its right and bottom are its size.
    EXPECT_EQ(client.right, expectedClient.right);
    EXPECT_EQ(client.bottom, expectedClient.bottom);
}

TEST_F(ConfigureDialog, TabVisitsTheStopsInTemplateOrder)
{
    // Greyed controls are skipped by Tab. Mode 2005 opens the list 2017, and the protected setting
    // goes with the password button 109, so every stop of the template can be visited.
    WriteControlIni({{"DISPLAY", "2005"}, {"PWProtected", "1"}});
    std::vector<int16_t> stops;
    RunLooking([&](HWND dialog) {
        HWND control = GetFocus();
        // Twelve controls have WS_TABSTOP; the thirteenth entry shows that Tab wraps round to the
        // first.
        for (int i = 0; i < 13; ++i) {
            stops.push_back(GetDlgCtrlID(control));
            control = GetNextDlgTabItem(dialog, control, FALSE);
        }
    });
    EXPECT_EQ(stops, (std::vector<int16_t>{2019, 2004, 2017, 2009, 108, 109, 1, 2, 2021, 1000, 2022,
                                           1002, 2019}));
}

struct OptionCase {
    // Used as the name of the test case, so it may hold only letters, digits and underscores.
    const char* name;
    // Both settings are text as it stands in control.ini, so that values outside the groups can be
    // tried too.
    const char* display;
    const char* color;
    int16_t checkedMode;
    int16_t checkedColor;
    // Whether the list of photos is enabled, which only mode 2005 does.
    bool listOpen;
};

void PrintTo(const OptionCase& c, std::ostream* out)
{
    *out << c.name;
}

class OptionButtons : public ConfigureDialog, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionButtons, CheckOneButtonOfEachGroup)
{
    WriteControlIni({{"DISPLAY", GetParam().display}, {"COLOR FLAG", GetParam().color}});
    RunLooking([&](HWND dialog) {
        // Goes over both groups and asks each button for its exact state, so a second checked
        // button in a group fails as well as a missing one.
        for (int16_t id : {2004, 2005, 2006, 2019, 2020}) {
            EXPECT_EQ(IsDlgButtonChecked(dialog, id) != 0,
                      id == GetParam().checkedMode || id == GetParam().checkedColor)
                << id;
        }
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 2017)) != 0, GetParam().listOpen);
    });
    // The settings themselves keep the stored values.
    EXPECT_EQ(SaverSettings.displayMode, static_cast<uint16_t>(std::stoul(GetParam().display)));
    // Guards against the dialog writing its substitute back: a stored 40000 shows button 2019 as
    // checked, yet the setting is still 40000.
    EXPECT_EQ(SaverSettings.colorFlag, static_cast<uint16_t>(std::stoul(GetParam().color)));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, OptionButtons,
    ::testing::Values(OptionCase{"CycleColor", "2004", "2019", 2004, 2019, false},
                      OptionCase{"SelectGrayscale", "2005", "2020", 2005, 2020, true},
                      OptionCase{"Calendar", "2006", "2019", 2006, 2019, false},
                      OptionCase{"ModeSeven", "7", "2020", 2004, 2020, false},
                      OptionCase{"ColorZero", "2005", "0", 2005, 2019, true},
                      // 65535 is -1 as a signed number, below the group.
                      OptionCase{"BothHigh", "65535", "40000", 2004, 2019, false}),
    test_support::case_name);

struct AnswerCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    BOOL expected;
};

void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProcedureAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ProcedureAnswers, OfTheAboutBox)
{
    // Called with no window, so only the answer counts. TRUE says that the message was handled,
    // FALSE leaves it to the dialog manager.
    EXPECT_EQ(ABOUTBOXPROC(0, GetParam().message, GetParam().wParam, 0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Messages, ProcedureAnswers,
                         ::testing::Values(AnswerCase{"InitDialog", WM_INITDIALOG, 0, TRUE},
                                           AnswerCase{"Ok", WM_COMMAND, IDOK, TRUE},
                                           AnswerCase{"Cancel", WM_COMMAND, IDCANCEL, TRUE},
                                           AnswerCase{"OtherCommand", WM_COMMAND, 7, FALSE},
                                           AnswerCase{"Paint", WM_PAINT, 0, FALSE}),
                         test_support::case_name);

}  // namespace
