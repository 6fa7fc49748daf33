// Recording messages and comparing the recorded sequence with a table that may have optional
// entries.
#include "test_support/message_log.h"

#include <algorithm>
#include <cstdio>

namespace test_support {

namespace {

struct MessageName {
    UINT message;
    const char* name;
};

// Only message_name reads this table, and only reports use the names. A message that is absent
// here still compares correctly and merely prints as "WM_?".
constexpr MessageName NAMES[] = {
    {WM_NULL, "WM_NULL"},
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_GETTEXT, "WM_GETTEXT"},
    {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_CTLCOLOR, "WM_CTLCOLOR"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
    {WM_CANCELMODE, "WM_CANCELMODE"},
    {WM_SETCURSOR, "WM_SETCURSOR"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
    {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
    {WM_NCHITTEST, "WM_NCHITTEST"},
    {WM_NCPAINT, "WM_NCPAINT"},
    {WM_NCACTIVATE, "WM_NCACTIVATE"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_INITDIALOG, "WM_INITDIALOG"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_ENTERIDLE, "WM_ENTERIDLE"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
    {WM_MBUTTONUP, "WM_MBUTTONUP"},
    {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
    {WM_SETFONT, "WM_SETFONT"},
    {WM_GETDLGCODE, "WM_GETDLGCODE"},
    {WM_PALETTECHANGED, "WM_PALETTECHANGED"},
    {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
};

// Window 0x12 receiving WM_SIZE with wParam 0 reads "0012 WM_SIZE(0)". An expected entry for any
// window has window 0 and so prints as 0000.
std::string describe(HWND window, UINT message, WPARAM wParam)
{
    char text[96];
    std::snprintf(text, sizeof text, "%04X %s(%u)", window, message_name(message), wParam);
    return text;
}

// lParam takes no part in the comparison, so a test that cares about it has to look at the
// recorded entry itself.
bool same(const Recorded& r, const Expected& e)
{
    return r.message == e.message && (e.window == 0 || e.window == r.window) &&
           (!e.wParam || *e.wParam == r.wParam);
}

// Matches recorded[i...] against expected[j...], letting optional entries be skipped.
bool follows(const std::vector<Recorded>& recorded, size_t i, const std::vector<Expected>& expected,
             size_t j, size_t& deepest)
{
    // One counter is shared by the whole search and only grows, so backtracking does not lower it.
    // It ends as the largest number of recorded messages that some path matched, which is also the
    // index of the first message that no path got past.
    deepest = std::max(deepest, i);
    // With the table used up, messages left over in the recording make the path fail, so
    // unexpected messages at the end are noticed too.
    if (j == expected.size()) return i == recorded.size();
    // A matching entry is used first, and skipped only when the rest then fails. With A recorded
    // once and a table of optional A followed by required A, the first try spends the message on
    // the optional entry and fails at the required one; the second try skips the optional entry
    // and succeeds.
    if (i < recorded.size() && same(recorded[i], expected[j]) &&
        follows(recorded, i + 1, expected, j + 1, deepest)) {
        return true;
    }
    // Skipping keeps i where it is. This also lets optional entries at the end of the table go
    // unmatched once the recording has run out.
    return expected[j].optional && follows(recorded, i, expected, j + 1, deepest);
}

}  // namespace

Expected optional(UINT message, HWND window)
{
    // This constructor leaves wParam without a value, so an optional entry accepts whatever wParam
    // arrives unless the caller sets one afterwards.
    Expected entry(message, window);
    entry.optional = true;
    return entry;
}

MessageLog& MessageLog::instance()
{
    // One log serves the whole process. Its entries and its filter carry over from one test to the
    // next until clear and keep_only are called.
    static MessageLog log;
    return log;
}

void MessageLog::record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The filter works while recording, so a message dropped here cannot be recovered by widening
    // the filter later, and narrowing it does not remove entries already stored.
    if (!m_kept.empty() && std::find(m_kept.begin(), m_kept.end(), message) == m_kept.end()) return;
    m_entries.push_back(Recorded{window, message, wParam, lParam});
}

const char* message_name(UINT message)
{
    for (const MessageName& entry : NAMES) {
        if (entry.message == message) return entry.name;
    }
    return "WM_?";
}

std::string compare_sequence(const std::vector<Recorded>& recorded,
                             const std::vector<Expected>& expected)
{
    size_t deepest = 0;
    if (follows(recorded, 0, expected, 0, deepest)) return {};
    std::string report = "recorded:\n";
    for (size_t i = 0; i < recorded.size(); ++i) {
        // When the recording stops too early, deepest equals its size and no line is marked: two
        // messages that match the first two of three required entries give deepest 2, past the
        // last index 1.
        report += (i == deepest ? " >> " : "    ") +
                  describe(recorded[i].window, recorded[i].message, recorded[i].wParam) + "\n";
    }
    report += "expected:\n";
    for (const Expected& e : expected) {
        // An entry that does not check wParam prints 0, just like one that demands 0.
        report += std::string(e.optional ? "  ? " : "    ") +
                  describe(e.window, e.message, e.wParam ? *e.wParam : 0) + "\n";
    }
    return report;
}

LRESULT CALLBACK RecordingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recording comes before the default handling, so messages that DefWindowProc sends in turn
    // appear after the one that caused them.
    MessageLog::instance().record(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

ATOM register_recording_class(LPCSTR name, UINT style, HBRUSH background)
{
    // The fields not set below stay zero, so the class has no cursor, icon or menu of its own. A
    // failed registration comes back to the caller as 0.
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = RecordingWindowProc;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}

}  // namespace test_support
