// The data of a window: styles, identifiers, extra bytes, procedure and text.
#include <cstring>

#include "win16/far_pointer.h"
#include "windows/text_copy.h"
#include "windows/window.h"

namespace user {

namespace {

// Reads and changes the record that find_window gives for a handle; a handle with no record yields
// zero or null and changes nothing. A named index selects a field of the record, while any other
// is a byte offset into its extra bytes. Those offsets must pass extra_fits first, because
// read_extra and write_extra copy without checking. The text takes another path: it is set,
// fetched and measured by messages, so the window's own procedure can answer for it.
bool extra_fits(const Window* w, int16_t index, size_t size)
{
    return index >= 0 && size_t(index) + size <= w->extra.size();
}

template <class T>
T read_extra(const Window* w, int16_t index)
{
    T value{};
    // Copied bytewise because an offset may be odd, where a direct load of T could be misaligned.
    std::memcpy(&value, w->extra.data() + index, sizeof value);
    return value;
}

template <class T>
T write_extra(Window* w, int16_t index, T value)
{
    T old = read_extra<T>(w, index);
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

}  // namespace

}  // namespace user

using user::Window;

LONG WINAPI GetWindowLong(HWND window, int16_t index)
{
    Window* w = user::find_window(window);
    if (!w) return 0;
    switch (index) {
        case GWL_STYLE:
            return LONG(w->style);
        case GWL_EXSTYLE:
            return LONG(w->ex_style);
        default:
            // With 6 extra bytes, offset 2 is accepted since 2 + 4 = 6, but offset 3 would end at
            // 7 and gives 0, as does an unlisted negative index.
            return user::extra_fits(w, index, 4) ? user::read_extra<LONG>(w, index) : 0;
    }
}

LONG WINAPI SetWindowLong(HWND window, int16_t index, LONG value)
{
    Window* w = user::find_window(window);
    if (!w) return 0;
    LONG old = 0;
    switch (index) {
        case GWL_STYLE:
            old = LONG(w->style);
            w->style = DWORD(value);
            return old;
        case GWL_EXSTYLE:
            old = LONG(w->ex_style);
            w->ex_style = DWORD(value);
            return old;
        default:
            return user::extra_fits(w, index, 4) ? user::write_extra<LONG>(w, index, value) : 0;
    }
}

WORD WINAPI GetWindowWord(HWND window, int16_t index)
{
    Window* w = user::find_window(window);
    if (!w) return 0;
    switch (index) {
        case GWW_HINSTANCE:
            return w->instance;
        case GWW_HWNDPARENT:
            // A child reports its parent; a window without one reports its owner, which may be 0.
            return w->parent != 0 ? w->parent : w->owner;
        case GWW_ID:
            return WORD(w->id);
        default:
            return user::extra_fits(w, index, 2) ? user::read_extra<WORD>(w, index) : 0;
    }
}

WORD WINAPI SetWindowWord(HWND window, int16_t index, WORD value)
{
    Window* w = user::find_window(window);
    if (!w) return 0;
    WORD old = 0;
    switch (index) {
        case GWW_ID:
            old = WORD(w->id);
            w->id = value;
            return old;
        case GWW_HINSTANCE:
            old = w->instance;
            w->instance = value;
            return old;
        default:
            return user::extra_fits(w, index, 2) ? user::write_extra<WORD>(w, index, value) : 0;
    }
}

WNDPROC WINAPI GetWindowProc(HWND window)
{
    Window* w = user::find_window(window);
    return w ? w->proc : nullptr;
}

WNDPROC WINAPI SetWindowProc(HWND window, WNDPROC proc)
{
    Window* w = user::find_window(window);
    // A null procedure is refused and the old one stays, so a null result means that nothing was
    // replaced.
    if (!w || !proc) return nullptr;
    WNDPROC old = w->proc;
    w->proc = proc;
    return old;
}

void WINAPI SetWindowText(HWND window, LPCSTR text)
{
    SendMessage(window, WM_SETTEXT, 0, PtrToLParam(text ? text : ""));
}

int16_t WINAPI GetWindowText(HWND window, LPSTR buffer, int16_t size)
{
    if (!buffer || size <= 0) return 0;
    // Terminated before the message goes out, so the caller has an empty string even if the
    // procedure writes nothing.
    buffer[0] = '\0';
    return int16_t(SendMessage(window, WM_GETTEXT, WPARAM(size), PtrToLParam(buffer)));
}

int16_t WINAPI GetWindowTextLength(HWND window)
{
    return int16_t(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}
