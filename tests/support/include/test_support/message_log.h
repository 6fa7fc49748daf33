// Recorded message sequences and their comparison with tables of what Windows 3.1 sends, in
// which entries may be marked optional.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win16/user.h"

namespace test_support {

struct Recorded {
    HWND window = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct Expected {
    Expected(UINT expected, HWND in = 0) : message(expected), window(in) {}
    Expected(UINT expected, HWND in, WPARAM word) : message(expected), window(in), wParam(word) {}

    UINT message = 0;
    HWND window = 0;               // 0: any window
    std::optional<WPARAM> wParam;  // checked when given
    bool optional = false;
};

Expected optional(UINT message, HWND window = 0);

class MessageLog {
public:
    static MessageLog& instance();
    void record(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void clear() { m_entries.clear(); }
    const std::vector<Recorded>& entries() const { return m_entries; }
    // Only these messages are kept; empty keeps all.
    void keep_only(std::vector<UINT> messages) { m_kept = std::move(messages); }

private:
    std::vector<Recorded> m_entries;
    std::vector<UINT> m_kept;
};

const char* message_name(UINT message);
// Empty when the recorded messages follow the table (optional entries may be missing);
// otherwise both sequences, written out, with the first difference marked.
std::string compare_sequence(const std::vector<Recorded>& recorded,
                             const std::vector<Expected>& expected);

// A window procedure that records every message in MessageLog::instance() and passes it to
// DefWindowProc, and a class of it.
LRESULT CALLBACK RecordingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
ATOM register_recording_class(LPCSTR name, UINT style = 0, HBRUSH background = 0);

}  // namespace test_support
