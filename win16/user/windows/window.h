// The window manager's records of classes and windows, and the tables that find them by
// handle. Not part of the API.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win16/user.h"

namespace user {

struct Surface;

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    int window_extra = 0;
    std::vector<uint8_t> extra;
    int windows = 0;  // windows of the class that exist; it cannot be unregistered meanwhile
};

struct Window {
    HWND handle = 0;
    WindowClass* window_class = nullptr;
    WNDPROC proc = nullptr;
    std::string text;
    DWORD style = 0;
    DWORD ex_style = 0;
    // Both in the parent's client coordinates; a top-level window's in screen coordinates.
    RECT window_rect{};
    RECT client_rect{};
    HWND parent = 0;             // child windows only
    HWND owner = 0;              // top-level windows only
    std::vector<HWND> children;  // the top of the z-order first
    UINT id = 0;
    HINSTANCE instance = 0;
    std::vector<uint8_t> extra;

    // Painting: the part of the client area to paint (client coordinates), its erase flag,
    // and whether the frame must be drawn again.
    bool has_update = false;
    RECT update{};
    bool erase = false;
    bool erase_left = false;  // WM_ERASEBKGND answered 0: BeginPaint's fErase tells so
    bool frame_dirty = false;
    bool caption_active = false;
    bool painting = false;

    // Presentation: the surface of an unowned window (or of an owned one that stands outside its
    // owner), and for CS_SAVEBITS the pixels it covers.
    std::unique_ptr<Surface> surface;
    std::vector<uint8_t> saved_bits;
    RECT saved_rect{};
    bool saved_valid = false;
    uint64_t saved_generation = 0;

    bool created = false;     // WM_CREATE has succeeded
    bool destroying = false;  // DestroyWindow has begun
};

Window* find_window(HWND handle);
// Makes a record with a new handle; 0 when every handle is taken.
Window* add_window();
void remove_window(HWND handle);

// Top-level windows, the top of the z-order first; topmost windows stand before the others.
const std::vector<HWND>& top_level_order();
void insert_top_level(HWND window, HWND insert_after);
void remove_top_level(HWND window);

WindowClass* find_class(LPCSTR name, HINSTANCE instance);
void forget_classes();

// The top-level window a window belongs to (itself for a top-level window).
HWND top_level_of(HWND window);
// The end of the owner chain of a top-level window (itself when it has no owner).
HWND root_owner_of(HWND window);
bool is_visible(const Window* window);  // itself and every ancestor visible
bool is_enabled_chain(const Window* window);
// The screen position of a window's client origin and of its window rectangle.
POINT client_origin(const Window* window);
RECT screen_window_rect(const Window* window);
RECT screen_client_rect(const Window* window);

// Asks the window for its client rectangle (WM_NCCALCSIZE) from its window rectangle.
void calculate_client(Window* window);

LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace user
