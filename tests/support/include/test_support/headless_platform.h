// The platform started on a headless backend for one test: a Windows directory of its own,
// a virtual clock, scripted input, a way to run the message loop until nothing is left to do,
// ways to find windows, and screenshots. One per test process.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "headless/headless_backend.h"
#include "win16/resources.h"
#include "win16/user.h"

namespace test_support {

struct PlatformSetup {
    static PlatformSetup with_display(int width, int height)
    {
        PlatformSetup setup;
        setup.display = backend::Size{width, height};
        return setup;
    }

    backend::Size display{640, 480};
    const MODULERESOURCES* resources = nullptr;
    // Lines written to system.ini and win.ini before the platform starts
    // ("[boot]\ndisplay.drv=vga.drv").
    std::string system_ini;
    // Initialised here, as the fields after it are, so that a setup written in braces up to
    // system_ini draws no warning of a field left out.
    std::string win_ini{};
    // The display's dots per inch, as its desktop would tell them.
    int dpi = 96;
    // The choice of the login password as a lock keeper hands it over; nothing: win.ini's.
    std::optional<bool> login_password_chosen{};
};

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(const PlatformSetup& setup = {});
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    headless::HeadlessBackend& backend() { return *m_backend; }
    const headless::HeadlessBackend& backend() const { return *m_backend; }
    const std::string& windows_directory() const { return m_windows_directory; }
    HINSTANCE instance() const;

    // Input, delivered at the backend's next wait. Script lines (see headless/input_script.h)
    // have times relative to now.
    void script(const std::string& lines);
    void key(uint8_t virtual_key, uint8_t character = 0, uint8_t modifiers = 0);
    void type(const std::string& text);
    void move_mouse(int x, int y);
    void click(int x, int y, backend::MouseButton button = backend::MouseButton::Left);
    // Scrolls a list box's row to the top and clicks it (clicks times) x pixels from its left,
    // half a row down: rows are as high as the list's font.
    void click_list_row(HWND list, LRESULT index, int clicks = 1, int x = 6);
    void lose_focus();

    // Dispatches messages until the queue is empty (due timers and painting included), then
    // presents what was drawn.
    void run_until_idle();
    // Lets virtual time pass, dispatching what arrives meanwhile (timers, scripted input).
    void advance(uint64_t milliseconds);

    // Finding windows: top-level windows by class and caption (either may be null), controls
    // of a window by identifier.
    HWND find_window(LPCSTR class_name, LPCSTR caption) const;
    HWND find_control(HWND parent, int id) const;

    // The screen as shown, 0x00RRGGBB, and one pixel of it.
    std::vector<uint32_t> screen() const;
    uint32_t screen_pixel(int x, int y) const;
    bool save_screenshot(const std::string& path) const;

private:
    std::unique_ptr<headless::HeadlessBackend> m_backend;
    std::string m_windows_directory;
};

// Compares the screen with a golden PNG of the test sources; on a difference the screen is
// written next to the build as <name>.actual.png. With $VORNELIX_UPDATE_GOLDEN set the golden
// image is written instead.
::testing::AssertionResult matches_golden(const HeadlessPlatform& platform,
                                          const std::string& golden_path);
::testing::AssertionResult matches_golden_image(const std::vector<uint32_t>& pixels, int width,
                                                int height, const std::string& golden_path);
// The same for the part of the screen that a window covers, its frame included.
::testing::AssertionResult matches_golden_window(const HeadlessPlatform& platform, HWND window,
                                                 const std::string& golden_path);

}  // namespace test_support
