// The table of SDL keys and their Windows 3.1 virtual-key codes, and the characters keys type
// by themselves.
#include "input/key_map.h"

#include <backend/backend.h>

#include <array>
#include <utility>

namespace sdl_backend {
namespace {

// Keys whose codes do not follow from a range of SDL's.
constexpr std::array<std::pair<SDL_Keycode, uint8_t>, 60> KEYS = {{
    {SDLK_BACKSPACE, 0x08},    {SDLK_TAB, 0x09},         {SDLK_CLEAR, 0x0C},
    {SDLK_RETURN, 0x0D},       {SDLK_KP_ENTER, 0x0D},    {SDLK_LSHIFT, 0x10},
    {SDLK_RSHIFT, 0x10},       {SDLK_LCTRL, 0x11},       {SDLK_RCTRL, 0x11},
    {SDLK_LALT, 0x12},         {SDLK_RALT, 0x12},        {SDLK_PAUSE, 0x13},
    {SDLK_CAPSLOCK, 0x14},     {SDLK_ESCAPE, 0x1B},      {SDLK_SPACE, 0x20},
    {SDLK_PAGEUP, 0x21},       {SDLK_PAGEDOWN, 0x22},    {SDLK_END, 0x23},
    {SDLK_HOME, 0x24},         {SDLK_LEFT, 0x25},        {SDLK_UP, 0x26},
    {SDLK_RIGHT, 0x27},        {SDLK_DOWN, 0x28},        {SDLK_SELECT, 0x29},
    {SDLK_EXECUTE, 0x2B},      {SDLK_PRINTSCREEN, 0x2C}, {SDLK_INSERT, 0x2D},
    {SDLK_DELETE, 0x2E},       {SDLK_HELP, 0x2F},        {SDLK_KP_0, 0x60},
    {SDLK_KP_1, 0x61},         {SDLK_KP_2, 0x62},        {SDLK_KP_3, 0x63},
    {SDLK_KP_4, 0x64},         {SDLK_KP_5, 0x65},        {SDLK_KP_6, 0x66},
    {SDLK_KP_7, 0x67},         {SDLK_KP_8, 0x68},        {SDLK_KP_9, 0x69},
    {SDLK_KP_MULTIPLY, 0x6A},  {SDLK_KP_PLUS, 0x6B},     {SDLK_SEPARATOR, 0x6C},
    {SDLK_KP_MINUS, 0x6D},     {SDLK_KP_PERIOD, 0x6E},   {SDLK_KP_DIVIDE, 0x6F},
    {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},  {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},       {SDLK_COMMA, 0xBC},       {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},       {SDLK_SLASH, 0xBF},       {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},  {SDLK_BACKSLASH, 0xDC},   {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},        {SDLK_KP_EQUALS, 0xBB},   {SDLK_APPLICATION, 0x5D},
}};

constexpr uint8_t VK_BACK = 0x08;
constexpr uint8_t VK_TAB = 0x09;
constexpr uint8_t VK_RETURN = 0x0D;
constexpr uint8_t VK_ESCAPE = 0x1B;

}  // namespace

// Tries the ranges first and then searches KEYS from its start, so a key outside both ends as 0.
// Left and right Shift, Ctrl and Alt each share one code, and callers can no longer tell the sides
// apart.
uint8_t virtual_key_of(SDL_Keycode key)
{
    // SDL names letter keys by their lowercase ASCII codes, while virtual keys use the uppercase
    // ones: SDLK_c is 2 past SDLK_a and gives 'A' + 2 = 0x43, with or without Shift.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<uint8_t>('A' + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<uint8_t>('0' + (key - SDLK_0));
    }
    // SDL numbers F1 to F12 in one run and starts F13 in another, hence two ranges. F5 gives 0x70
    // + 4 = 0x74.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<uint8_t>(0x70 + (key - SDLK_F1));
    }
    // Ends at F16 with 0x7F; F17 and up match nothing in KEYS either and give 0.
    if (key >= SDLK_F13 && key <= SDLK_F16) {
        return static_cast<uint8_t>(0x7C + (key - SDLK_F13));
    }
    for (const auto& [sdl_key, virtual_key] : KEYS) {
        if (sdl_key == key) {
            return virtual_key;
        }
    }
    return 0;
}

// translate_key asks this only when a pressed key brought no usable text.
uint8_t control_character_of(uint8_t virtual_key, uint8_t modifiers)
{
    switch (virtual_key) {
        // For these four keys the virtual-key code equals the ASCII control character, so it is
        // returned as it is, whatever modifiers are held.
        case VK_BACK:
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
            return virtual_key;
        default:
            break;
    }
    // Shift is masked out, so Ctrl+Shift+C counts like Ctrl+C, but Ctrl with Alt does not count.
    bool control_only =
        (modifiers & (backend::MOD_CONTROL | backend::MOD_ALT)) == backend::MOD_CONTROL;
    // Ctrl+A gives 1, Ctrl+C gives 0x43 - 0x41 + 1 = 3 and Ctrl+Z gives 26.
    if (control_only && virtual_key >= 'A' && virtual_key <= 'Z') {
        return static_cast<uint8_t>(virtual_key - 'A' + 1);
    }
    return 0;
}

// Each KMOD mask used here holds the left and the right bit, so either side sets the one flag.
// Lock states such as Caps Lock and Num Lock are dropped.
uint8_t modifiers_of(Uint16 sdl_modifiers)
{
    uint8_t modifiers = 0;
    if (sdl_modifiers & KMOD_SHIFT) {
        modifiers |= backend::MOD_SHIFT;
    }
    if (sdl_modifiers & KMOD_CTRL) {
        modifiers |= backend::MOD_CONTROL;
    }
    if (sdl_modifiers & KMOD_ALT) {
        modifiers |= backend::MOD_ALT;
    }
    return modifiers;
}

}  // namespace sdl_backend
