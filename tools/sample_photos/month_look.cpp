/*
 * Looks up one month's light, colours and ground in a fixed table of twelve rows, January first,
 * and copies the row into a MonthLook that the caller owns.
 */
#include "month_look.h"

#include <array>

namespace photos {

namespace {

// Has the fields of MonthLook in the same order, but with the name as a plain pointer to a
// literal, which lets the table be constexpr. The rows are filled by position, so a new or moved
// field has to change in all twelve.
struct Entry {
    const char* name;
    uint32_t sky_top, sky_horizon, sun;
    double sun_height;
    uint32_t far_hills, near_hills, water;
    Ground ground;
};

// Winter light is low and pale, summer light high and warm, autumn evenings red.
constexpr std::array<Entry, 12> LOOKS = {{
    {"January", 0xFF3A5A8C, 0xFFD8E4F0, 0xFFFFF4E0, 0.25, 0xFF9FB3CC, 0xFFE8EEF6, 0xFF4C6A90,
     Ground::Snow},
    {"February", 0xFF2E4E7E, 0xFFF0D8D0, 0xFFFFE8D0, 0.20, 0xFF8A9FBF, 0xFFDDE6F0, 0xFF44608A,
     Ground::Snow},
    {"March", 0xFF4A7AB8, 0xFFCFE3F2, 0xFFFFF8E8, 0.45, 0xFF7D9A86, 0xFF6E9A4E, 0xFF3E6E9A,
     Ground::Meadow},
    {"April", 0xFF5B8FD0, 0xFFE4EEF8, 0xFFFFFFF0, 0.55, 0xFF8AA98E, 0xFF78B050, 0xFF4A80B0,
     Ground::Blossom},
    {"May", 0xFF3C86D8, 0xFFD6ECFA, 0xFFFFFFE8, 0.70, 0xFF6F9C7A, 0xFF5AA03C, 0xFF3A7CC0,
     Ground::Blossom},
    {"June", 0xFF2A78D0, 0xFFCDE8FA, 0xFFFFFFE0, 0.80, 0xFF5E8E6A, 0xFF4C9432, 0xFF2E70B8,
     Ground::Meadow},
    {"July", 0xFF1F6CC8, 0xFFF6E6B8, 0xFFFFF0C0, 0.75, 0xFF6A8A66, 0xFF7A9A34, 0xFF2A68A8,
     Ground::Meadow},
    {"August", 0xFF2C5FA8, 0xFFF8D49A, 0xFFFFE0A0, 0.50, 0xFF7A7E62, 0xFFA89A3E, 0xFF2E5E96,
     Ground::Meadow},
    {"September", 0xFF3A5C9A, 0xFFF2C890, 0xFFFFD890, 0.35, 0xFF7E7A5E, 0xFFB08A36, 0xFF36588A,
     Ground::Leaves},
    {"October", 0xFF40426E, 0xFFF0A468, 0xFFFFC070, 0.22, 0xFF7A5E56, 0xFFC0602A, 0xFF3A4670,
     Ground::Leaves},
    {"November", 0xFF4A5068, 0xFFC8B8B0, 0xFFF0E0D0, 0.18, 0xFF6E6A70, 0xFF7E6448, 0xFF464E66,
     Ground::Leaves},
    {"December", 0xFF1C2A50, 0xFFB8C4DC, 0xFFFFF0E8, 0.12, 0xFF8496B8, 0xFFF2F6FA, 0xFF34466E,
     Ground::Snow},
}};

}  // namespace

MonthLook month_look(int month)
{
    // Month 1 is index 0. A month of 0 wraps to a huge index and 13 gives index 12; at() throws
    // std::out_of_range for both.
    const Entry& e = LOOKS.at(static_cast<size_t>(month - 1));
    return {e.name,      e.sky_top,    e.sky_horizon, e.sun,   e.sun_height,
            e.far_hills, e.near_hills, e.water,       e.ground};
}

}  // namespace photos
