// The headless platform for dialog tests: a script of keys, clicks and checks that the modal
// loops under test consume as virtual time passes, and a recording dialog procedure.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "headless/headless_backend.h"
#include "test_support/headless_platform.h"
#include "windows.h"

namespace dialogs_test {

// What the recording dialog procedure saw. Commands whose id is in `ending` end the dialog
// with that id.
struct Recorder {
    HWND dialog = 0;
    LPARAM init_param = 0;
    std::vector<std::pair<int16_t, UINT>> commands;  // id, notification
    std::vector<int16_t> ending{IDOK, IDCANCEL};
    std::function<BOOL(HWND)> on_init;  // WM_INITDIALOG; returns its result (TRUE by default)
    std::function<BOOL(HWND, UINT, WPARAM, LPARAM)> on_message;  // anything else first

    bool saw(int16_t id, UINT code) const;
};

extern Recorder recorder;
BOOL CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Builds a template from items; the dialog has a caption, a system menu and the given font.
struct Template {
    std::vector<DLGITEMDATA> items;
    DLGTEMPLATEDATA data{};

    Template(std::vector<DLGITEMDATA> controls, int16_t cx, int16_t cy, LPCSTR face = "Helv",
             DWORD extra_style = 0);
    const DLGTEMPLATEDATA* get() { return &data; }
};

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Set in a test's constructor: the resources the test module offers, and the display's
    // dots per inch (the display, 640 x 480 at 96 dpi, grows with them).
    const MODULERESOURCES* m_resources = nullptr;
    int m_dpi = 96;

    // Input steps, each 20 ms of virtual time after the one before.
    void key(uint8_t virtual_key, uint8_t character = 0, uint8_t modifiers = 0);
    void keys(std::initializer_list<uint8_t> virtual_keys);
    void type(const std::string& text);
    void alt(char letter);
    void shift_tab();
    // A click on a point in the client area of the window that `find` names at that time;
    // negative coordinates count from the right and bottom edges.
    void click(std::function<HWND()> find, int16_t x, int16_t y, bool twice = false);
    void press(std::function<HWND()> find, int16_t x, int16_t y);
    void release();
    void wait(uint64_t ms) { m_next += ms; }
    void then(std::function<void()> action);

    // The id of the control with the focus, or 0.
    static int16_t focus_id();

    headless::HeadlessBackend& backend() { return m_platform->backend(); }
    std::unique_ptr<test_support::HeadlessPlatform> m_platform;
    uint64_t m_next = 0;

private:
    void event(backend::EventType type, uint8_t virtual_key, uint8_t character, uint8_t modifiers);
};

}  // namespace dialogs_test
