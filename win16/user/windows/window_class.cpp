// RegisterClass and its companions. Class names are compared without regard to case; a class
// belongs to the instance that registered it, and CS_GLOBALCLASS classes (the built-in ones)
// are found from every instance.
#include <list>

#include "win16/kernel.h"
#include "windows/text_copy.h"
#include "windows/window.h"

namespace user {

namespace {

// Holds the table of window classes behind registration, lookup and removal. Windows keep pointers
// to these records, and a list leaves the others in place when one is added or erased. Lookups go
// through find_class, while each record's count of windows guards its removal.
std::list<WindowClass> s_classes;
// Counts up with each registration; UnregisterClass does not give a number back.
ATOM s_next_atom = 0xC000;

bool same_name(const std::string& a, LPCSTR b)
{
    return lstrcmpi(a.c_str(), b) == 0;
}

// A class named by its atom (MAKEINTRESOURCE of it) or by its text.
bool class_matches(const WindowClass& c, LPCSTR name)
{
    // An atom passed as a name has only its low word set, so it is compared as a number and not
    // read as text.
    if (IS_INTRESOURCE(name)) return c.atom == ATOM(uintptr_t(name));
    return same_name(c.name, name);
}

}  // namespace

WindowClass* find_class(LPCSTR name, HINSTANCE instance)
{
    if (!name) return nullptr;
    WindowClass* global = nullptr;
    for (WindowClass& c : s_classes) {
        if (!class_matches(c, name)) continue;
        // The instance's own class wins at once; a global one is only remembered, in case no own
        // class follows.
        if (c.instance == instance) return &c;
        if ((c.style & CS_GLOBALCLASS) || instance == 0) global = &c;
    }
    return global;
}

void forget_classes()
{
    // Windows must be gone by now, as their class pointers would be left dangling.
    s_classes.clear();
    s_next_atom = 0xC000;
}

}  // namespace user

using user::WindowClass;

ATOM WINAPI RegisterClass(const WNDCLASS* wndClass)
{
    if (!wndClass || !wndClass->lpfnWndProc || !wndClass->lpszClassName ||
        IS_INTRESOURCE(wndClass->lpszClassName) || wndClass->cbClsExtra < 0 ||
        wndClass->cbWndExtra < 0) {
        return 0;
    }
    WindowClass* existing = user::find_class(wndClass->lpszClassName, wndClass->hInstance);
    // Only a class of the same instance blocks the name, so a program may register its own
    // "BUTTON" beside the global one.
    if (existing && existing->instance == wndClass->hInstance) return 0;
    WindowClass c;
    c.name = wndClass->lpszClassName;
    c.atom = user::s_next_atom++;
    c.style = wndClass->style;
    c.proc = wndClass->lpfnWndProc;
    c.instance = wndClass->hInstance;
    c.icon = wndClass->hIcon;
    c.cursor = wndClass->hCursor;
    c.background = wndClass->hbrBackground;
    c.window_extra = wndClass->cbWndExtra;
    c.extra.assign(size_t(wndClass->cbClsExtra), 0);
    user::s_classes.push_back(std::move(c));
    return user::s_classes.back().atom;
}

BOOL WINAPI UnregisterClass(LPCSTR className, HINSTANCE instance)
{
    for (auto it = user::s_classes.begin(); it != user::s_classes.end(); ++it) {
        if (user::class_matches(*it, className) && it->instance == instance) {
            // new_window and free_window keep this count.
            if (it->windows > 0) return FALSE;
            user::s_classes.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wndClass)
{
    WindowClass* c = user::find_class(className, instance);
    if (!c || !wndClass) return FALSE;
    wndClass->style = c->style;
    wndClass->lpfnWndProc = c->proc;
    wndClass->cbClsExtra = int16_t(c->extra.size());
    wndClass->cbWndExtra = int16_t(c->window_extra);
    wndClass->hInstance = c->instance;
    wndClass->hIcon = c->icon;
    wndClass->hCursor = c->cursor;
    wndClass->hbrBackground = c->background;
    wndClass->lpszMenuName = nullptr;
    // This points into the class record, so it lasts only until the class is unregistered.
    wndClass->lpszClassName = c->name.c_str();
    return TRUE;
}

int16_t WINAPI GetClassName(HWND window, LPSTR buffer, int16_t size)
{
    user::Window* w = user::find_window(window);
    if (!w) return 0;
    return user::copy_text(buffer, size, w->window_class->name);
}
