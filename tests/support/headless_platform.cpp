// The headless platform of a test: start and end, input, running the loop, finding, screenshots.
#include "test_support/headless_platform.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "headless/input_script.h"
#include "headless/png_file.h"
#include "kernel/runtime.h"
#include "messages/input.h"
#include "messages/message_queue.h"
#include "messages/timers.h"
#include "painting/presentation.h"
#include "user/platform.h"

namespace test_support {

namespace {

// Returns the new directory's path, or an empty string when it could not be made; the destructor
// tests for that before it removes anything.
std::string make_temporary_directory()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vornelix-test-XXXXXX").string();
    // mkdtemp replaces the six X's inside the string's own buffer, so afterwards pattern holds the
    // real name.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Handles at most one message. False means either an empty queue or a quit, and both end the loop
// in run_until_idle().
bool dispatch_one()
{
    MSG msg;
    if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) return false;
    // PM_REMOVE has already taken the quit off the queue, so it is posted again. Returning true
    // here would make run_until_idle() fetch the same quit round after round.
    if (msg.message == WM_QUIT) {
        // A test that runs the loop itself sees the quit again.
        PostQuitMessage(int16_t(msg.wParam));
        return false;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return true;
}

}  // namespace

// The order matters: the directory, the variable and both ini files must be in place before
// platform_start() runs.
HeadlessPlatform::HeadlessPlatform(const PlatformSetup& setup)
    : m_backend(std::make_unique<headless::HeadlessBackend>(setup.display, setup.dpi)),
      m_windows_directory(make_temporary_directory())
{
    setenv("VORNELIX_WINDIR", m_windows_directory.c_str(), 1);
    if (!setup.system_ini.empty()) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the platform starts.
        std::ofstream(m_windows_directory + "/system.ini") << setup.system_ini << "\n";
    }
    if (!setup.win_ini.empty()) {
        std::ofstream(m_windows_directory + "/win.ini") << setup.win_ini << "\n";
    }
    user::PlatformOptions options;
    // Only a raw pointer is handed over; m_backend keeps ownership and must outlive the running
    // platform.
    options.backend = m_backend.get();
    options.resources = setup.resources;
    options.data_directory = m_windows_directory;
    options.login_password_chosen = setup.login_password_chosen;
    // ADD_FAILURE marks the test as failed but does not end it, so the object is still
    // constructed.
    if (!user::platform_start(options)) ADD_FAILURE() << "the platform did not start";
}

HeadlessPlatform::~HeadlessPlatform()
{
    // Stops the platform while its directory and backend still exist; the backend is freed only
    // after this body, with the other members.
    user::platform_stop();
    std::error_code ignored;
    // With an error_code, a failed removal does not throw out of the destructor.
    if (!m_windows_directory.empty()) std::filesystem::remove_all(m_windows_directory, ignored);
}

HINSTANCE HeadlessPlatform::instance() const
{
    return kernel::module_instance();
}

void HeadlessPlatform::script(const std::string& lines)
{
    // The script's times count from now.
    uint64_t now = m_backend->now_ms();
    std::string shifted;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        uint64_t at = 0;
        std::string rest;
        // A line that does not begin with a number is passed on as it stands. Otherwise rest keeps
        // the blank after the number: with the clock at 500, "20 type abc" becomes "520 type abc".
        if (words >> at) {
            std::getline(words, rest);
            line = std::to_string(at + now) + rest;
        }
        shifted += line + "\n";
    }
    std::string error;
    if (!headless::load_script(*m_backend, shifted, error))
        ADD_FAILURE() << "bad script: " << error;
}

void HeadlessPlatform::key(uint8_t virtual_key, uint8_t character, uint8_t modifiers)
{
    backend::Event event;
    event.type = backend::EventType::KeyDown;
    event.virtual_key = virtual_key;
    event.character = character;
    event.modifiers = modifiers;
    m_backend->add_event(m_backend->now_ms(), event);
    event.type = backend::EventType::KeyUp;
    // The release repeats the key and its modifiers but carries no character.
    event.character = 0;
    m_backend->add_event(m_backend->now_ms(), event);
}

void HeadlessPlatform::type(const std::string& text)
{
    // The text becomes the rest of one script line, so it must not hold a newline: script() would
    // take what follows as a separate line.
    script("0 type " + text);
}

void HeadlessPlatform::move_mouse(int x, int y)
{
    backend::Event event;
    event.type = backend::EventType::MouseMove;
    event.x = x;
    event.y = y;
    m_backend->add_event(m_backend->now_ms(), event);
}

void HeadlessPlatform::click(int x, int y, backend::MouseButton button)
{
    move_mouse(x, y);
    backend::Event event;
    event.x = x;
    event.y = y;
    event.button = button;
    event.type = backend::EventType::ButtonDown;
    m_backend->add_event(m_backend->now_ms(), event);
    event.type = backend::EventType::ButtonUp;
    m_backend->add_event(m_backend->now_ms(), event);
}

void HeadlessPlatform::click_list_row(HWND list, LRESULT index, int clicks, int x)
{
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    // Near the end of a list the row may not reach the top, so the real top row is read back. With
    // index 9, top 5 and a height of 16, y is 4 * 16 + 8 = 72.
    const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
    HDC dc = GetDC(list);
    // The row height is taken from the list's own font, so that font must be selected before
    // measuring; the old one goes back before the DC is released.
    HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0)));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    POINT where{static_cast<int16_t>(x),
                static_cast<int16_t>((index - top) * metrics.tmHeight + metrics.tmHeight / 2)};
    // click() takes screen coordinates, while the point was worked out within the list.
    ClientToScreen(list, &where);
    for (int i = 0; i < clicks; ++i) {
        click(where.x, where.y);
    }
}

void HeadlessPlatform::lose_focus()
{
    backend::Event event;
    event.type = backend::EventType::FocusLost;
    m_backend->add_event(m_backend->now_ms(), event);
}

void HeadlessPlatform::run_until_idle()
{
    // The limit ends the loop even when handling messages keeps producing new ones.
    for (int round = 0; round < 100000 && dispatch_one(); ++round) {
    }
    user::present_all();
}

void HeadlessPlatform::advance(uint64_t milliseconds)
{
    // The end is fixed once, so time used up by earlier waits is not counted again.
    uint64_t end = m_backend->now_ms() + milliseconds;
    for (;;) {
        run_until_idle();
        uint64_t now = m_backend->now_ms();
        // Checked after dispatching, so work that is due exactly at the end still runs. With 0
        // milliseconds this returns without waiting.
        if (now >= end) return;
        int64_t timer = user::time_to_next_timer();
        uint64_t wait = end - now;
        // Waits no further than the next timer, so that timers fire at their own times: with 100
        // ms left and a timer due in 30, the wait is 30. A negative value sets no limit.
        if (timer >= 0 && uint64_t(timer) < wait) wait = uint64_t(timer);
        backend::Event event;
        if (m_backend->wait_event(event, int(wait))) user::handle_backend_event(event);
    }
}

HWND HeadlessPlatform::find_window(LPCSTR class_name, LPCSTR caption) const
{
    return FindWindow(class_name, caption);
}

// Searches depth first: a child is compared before its own children, and those before its next
// sibling. Where identifiers repeat, the first in that order wins.
HWND HeadlessPlatform::find_control(HWND parent, int id) const
{
    for (HWND child = GetWindow(parent, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowWord(child, GWW_ID) == id) return child;
        if (HWND inner = find_control(child, id)) return inner;
    }
    return 0;
}

std::vector<uint32_t> HeadlessPlatform::screen() const
{
    return m_backend->screen_pixels();
}

uint32_t HeadlessPlatform::screen_pixel(int x, int y) const
{
    backend::Size size = m_backend->screen_size();
    // A point outside the screen gives 0, which is also the value of a black pixel.
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) return 0;
    // Fetches the whole screen for each call; to check many pixels, call screen() once and index
    // it by y * width + x.
    return screen()[size_t(y) * size.width + x];
}

bool HeadlessPlatform::save_screenshot(const std::string& path) const
{
    return m_backend->save_screen_png(path);
}

::testing::AssertionResult matches_golden(const HeadlessPlatform& platform,
                                          const std::string& golden_path)
{
    backend::Size size = platform.backend().screen_size();
    return matches_golden_image(platform.screen(), size.width, size.height, golden_path);
}

::testing::AssertionResult matches_golden_window(const HeadlessPlatform& platform, HWND window,
                                                 const std::string& golden_path)
{
    if (!IsWindow(window)) return ::testing::AssertionFailure() << "no window";
    RECT frame{};
    GetWindowRect(window, &frame);
    const backend::Size size = platform.backend().screen_size();
    // Clips the frame to the screen, so the golden image holds the visible part only: a window
    // from -10 to 100 gives columns 0 to 99.
    const int left = std::max<int>(frame.left, 0), top = std::max<int>(frame.top, 0);
    const int right = std::min<int>(frame.right, size.width);
    const int bottom = std::min<int>(frame.bottom, size.height);
    if (right <= left || bottom <= top) return ::testing::AssertionFailure() << "off the screen";
    const std::vector<uint32_t> screen = platform.screen();
    std::vector<uint32_t> part;
    for (int y = top; y < bottom; ++y) {
        const auto row = screen.begin() + static_cast<std::ptrdiff_t>(y) * size.width;
        part.insert(part.end(), row + left, row + right);
    }
    return matches_golden_image(part, right - left, bottom - top, golden_path);
}

::testing::AssertionResult matches_golden_image(const std::vector<uint32_t>& pixels, int width,
                                                int height, const std::string& golden_path)
{
    // Only the variable's presence counts, not its value; nothing is compared in this mode.
    if (std::getenv("VORNELIX_UPDATE_GOLDEN")) {
        headless::write_png(golden_path, pixels.data(), width, height, width);
        return ::testing::AssertionSuccess();
    }
    headless::Image golden;
    // Beside the build, whatever folder the module under test made current.
    std::string actual = std::string(VORNELIX_BINARY_DIR) + "/" +
                         std::filesystem::path(golden_path).stem().string() + ".actual.png";
    if (!headless::read_png(golden_path, golden)) {
        headless::write_png(actual, pixels.data(), width, height, width);
        return ::testing::AssertionFailure()
               << "cannot read " << golden_path << "; the screen is in "
               << std::filesystem::absolute(actual);
    }
    // The match is exact, without tolerance. The sizes are compared too, because 2 x 8 and 4 x 4
    // pictures have equally long pixel vectors.
    if (golden.width == width && golden.height == height && golden.pixels == pixels) {
        return ::testing::AssertionSuccess();
    }
    headless::write_png(actual, pixels.data(), width, height, width);
    return ::testing::AssertionFailure() << "the screen differs from " << golden_path
                                         << "; it is in " << std::filesystem::absolute(actual);
}

}  // namespace test_support
