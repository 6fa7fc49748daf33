/*
 * Feeds dialogs under test a timed script of input and records what their procedure receives.
 * SetUp clears the shared recorder and builds a fresh headless platform; the input helpers then
 * queue steps at m_next, moving it on by 20 ms a step. A test queues its whole script and sets the
 * recorder's hooks first, then enters the modal call that consumes the steps, and reads the
 * recorder once that call returns.
 */
#include "dialog_fixture.h"

namespace dialogs_test {

Recorder recorder;

bool Recorder::saw(int16_t id, UINT code) const
{
    for (const auto& command : commands) {
        if (command.first == id && command.second == code) {
            return true;
        }
    }
    return false;
}

BOOL CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A nonzero result from on_message ends the handling here, so a WM_COMMAND taken that way is
    // neither recorded nor able to end the dialog.
    if (recorder.on_message && message != WM_INITDIALOG &&
        recorder.on_message(dialog, message, wParam, lParam)) {
        return TRUE;
    }
    switch (message) {
        case WM_INITDIALOG:
            recorder.dialog = dialog;
            recorder.init_param = lParam;
            return recorder.on_init ? recorder.on_init(dialog) : TRUE;
        case WM_COMMAND: {
            int16_t id = static_cast<int16_t>(wParam);
            // In the 16-bit layout wParam is the id and the high word of lParam the notification.
            // Recording comes before the search of `ending`, so the command that closes the dialog
            // is listed too.
            recorder.commands.emplace_back(id, HIWORD(lParam));
            for (int16_t ending : recorder.ending) {
                if (id == ending) {
                    EndDialog(dialog, id);
                    return TRUE;
                }
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

Template::Template(std::vector<DLGITEMDATA> controls, int16_t cx, int16_t cy, LPCSTR face,
                   DWORD extra_style)
    : items(std::move(controls))
{
    data.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | extra_style |
                 (face != nullptr ? DS_SETFONT : 0);
    data.x = 10;
    data.y = 10;
    data.cx = cx;
    data.cy = cy;
    data.caption = "Test";
    data.pointSize = 8;
    data.faceName = face;
    // Points into this object's own vector: the Template must outlive the dialog call, and
    // changing `items` later would leave pointer and count stale.
    data.items = items.data();
    data.itemCount = static_cast<UINT>(items.size());
}

void DialogFixture::SetUp()
{
    // The recorder is global, so without this the hooks and commands of the previous test would
    // carry over.
    recorder = Recorder{};
    test_support::PlatformSetup setup;
    setup.resources = m_resources;
    setup.dpi = m_dpi;
    // At 192 dpi this gives 1280 x 960.
    setup.display = {640 * m_dpi / 96, 480 * m_dpi / 96};
    m_platform = std::make_unique<test_support::HeadlessPlatform>(setup);
    m_next = backend().now_ms() + 20;
}

void DialogFixture::TearDown()
{
    m_platform.reset();
}

void DialogFixture::event(backend::EventType type, uint8_t virtual_key, uint8_t character,
                          uint8_t modifiers)
{
    backend::Event e;
    e.type = type;
    e.virtual_key = virtual_key;
    e.character = character;
    e.modifiers = modifiers;
    backend().add_event(m_next, e);
    m_next += 20;
}

void DialogFixture::key(uint8_t virtual_key, uint8_t character, uint8_t modifiers)
{
    event(backend::EventType::KeyDown, virtual_key, character, modifiers);
    event(backend::EventType::KeyUp, virtual_key, 0, modifiers);
}

void DialogFixture::keys(std::initializer_list<uint8_t> virtual_keys)
{
    for (uint8_t k : virtual_keys) {
        key(k);
    }
}

void DialogFixture::type(const std::string& text)
{
    for (char c : text) {
        // Virtual keys of letters are their capitals: 'h' (104) becomes 72, 'H'.
        uint8_t upper = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
        key(upper, static_cast<uint8_t>(c));
    }
}

void DialogFixture::alt(char letter)
{
    event(backend::EventType::KeyDown, VK_MENU, 0, backend::MOD_ALT);
    // Expects a capital letter: 'N' (78) gives the character 'n' (110).
    key(static_cast<uint8_t>(letter), static_cast<uint8_t>(letter + 32), backend::MOD_ALT);
    event(backend::EventType::KeyUp, VK_MENU, 0, 0);
}

void DialogFixture::shift_tab()
{
    event(backend::EventType::KeyDown, VK_SHIFT, 0, backend::MOD_SHIFT);
    key(VK_TAB, 0, backend::MOD_SHIFT);
    event(backend::EventType::KeyUp, VK_SHIFT, 0, 0);
}

void DialogFixture::press(std::function<HWND()> find, int16_t x, int16_t y)
{
    // The window need not exist yet when the script is written, so it is looked up one step before
    // the button goes down. In a client area 100 wide, x = -1 means 99.
    then([find, x, y] {
        HWND window = find();
        RECT client;
        GetClientRect(window, &client);
        POINT point{x < 0 ? static_cast<int16_t>(client.right + x) : x,
                    y < 0 ? static_cast<int16_t>(client.bottom + y) : y};
        ClientToScreen(window, &point);
        SetCursorPos(point.x, point.y);
    });
    headless::ScriptStep step;
    step.at_ms = m_next;
    step.event.type = backend::EventType::ButtonDown;
    step.at_cursor = true;
    backend().add_step(step);
    m_next += 20;
}

void DialogFixture::release()
{
    headless::ScriptStep step;
    step.at_ms = m_next;
    step.event.type = backend::EventType::ButtonUp;
    step.at_cursor = true;
    backend().add_step(step);
    m_next += 20;
}

void DialogFixture::click(std::function<HWND()> find, int16_t x, int16_t y, bool twice)
{
    press(find, x, y);
    release();
    // The second button press comes 60 ms after the first.
    if (twice) {
        press(find, x, y);
        release();
    }
}

void DialogFixture::then(std::function<void()> action)
{
    headless::ScriptStep step;
    step.at_ms = m_next;
    step.action = std::move(action);
    backend().add_step(step);
    m_next += 20;
}

int16_t DialogFixture::focus_id()
{
    HWND focus = GetFocus();
    return focus != 0 ? GetDlgCtrlID(focus) : 0;
}

}  // namespace dialogs_test
