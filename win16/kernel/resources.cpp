/*
 * Finds resources in the table of the running module and copies string resources out of it. The
 * table is kept by pointer in one shared variable, so it has to stay alive until another table or
 * null is set; while it is null, lookups find nothing. Type and name are matched as numbers or as
 * text, and LoadString turns a match into a terminated, possibly shortened copy.
 */
#include "kernel/resources.h"

#include <algorithm>
#include <cstring>

#include "kernel/code_pages.h"
#include "kernel/runtime.h"
#include "win16/kernel.h"

namespace kernel {

namespace {

const MODULERESOURCES* s_resources = nullptr;

// A resource identifier as a number, when it is one: MAKEINTRESOURCE or "#digits".
bool as_number(LPCSTR id, WORD& number)
{
    if (IS_INTRESOURCE(id)) {
        number = static_cast<WORD>(reinterpret_cast<uintptr_t>(id));
        return true;
    }
    if (id[0] != '#' || id[1] == '\0') {
        return false;
    }
    unsigned long value = 0;
    for (const char* p = id + 1; *p; ++p) {
        // Testing the range before each multiplication keeps value from overflowing on long input:
        // "#65536" gets through the loop and is refused after it, "#655360" is refused at its last
        // digit.
        if (*p < '0' || *p > '9' || value > 0xFFFF) {
            return false;
        }
        value = value * 10 + static_cast<unsigned long>(*p - '0');
    }
    if (value > 0xFFFF) {
        return false;
    }
    number = static_cast<WORD>(value);
    return true;
}

bool equal_ignoring_case(LPCSTR a, LPCSTR b)
{
    for (;; ++a, ++b) {
        if (ansi_upper(static_cast<uint8_t>(*a)) != ansi_upper(static_cast<uint8_t>(*b))) {
            return false;
        }
        if (*a == '\0') {
            return true;
        }
    }
}

bool same_id(LPCSTR a, LPCSTR b)
{
    WORD na = 0;
    WORD nb = 0;
    const bool a_number = as_number(a, na);
    const bool b_number = as_number(b, nb);
    // A number never equals a text name: "#12" matches MAKEINTRESOURCE(12), while "12" is text and
    // matches neither.
    if (a_number || b_number) {
        return a_number && b_number && na == nb;
    }
    return equal_ignoring_case(a, b);
}

}  // namespace

const RESOURCEENTRY* find_resource(HINSTANCE instance, LPCSTR type, LPCSTR name)
{
    if (!s_resources || instance != module_instance() || !type || !name) {
        return nullptr;
    }
    for (UINT i = 0; i < s_resources->count; ++i) {
        const RESOURCEENTRY& entry = s_resources->entries[i];
        if (same_id(entry.type, type) && same_id(entry.name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

void set_module_resources(const MODULERESOURCES* resources)
{
    s_resources = resources;
}

const MODULERESOURCES* module_resources()
{
    return s_resources;
}

}  // namespace kernel

int16_t WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int16_t size)
{
    if (!buffer || size <= 0) {
        return 0;
    }
    const RESOURCEENTRY* entry = kernel::find_resource(instance, RT_STRING, MAKEINTRESOURCE(id));
    if (!entry || !entry->data) {
        buffer[0] = '\0';
        return 0;
    }
    const auto* text = static_cast<const char*>(entry->data);
    // One byte is kept for the terminator: with size 5, "Hello" becomes "Hell" and the result is
    // 4.
    const size_t n = std::min(std::strlen(text), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return static_cast<int16_t>(n);
}
