// The character sets of the platform: the API's ANSI set is Windows-1252, the OEM set is code
// page 437, and the file system speaks UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kernel {

uint8_t oem_to_ansi(uint8_t oem);
uint8_t ansi_to_oem(uint8_t ansi);

// Case mapping of Windows-1252: ASCII letters, the accented letters and the three pairs of
// 0x8A-0x9F; characters without a case (0xDF, 0xB5) stay as they are.
uint8_t ansi_upper(uint8_t c);
uint8_t ansi_lower(uint8_t c);

// An ANSI text as UTF-8, and back; the way back is empty when Windows-1252 cannot hold the text
// (or it is not valid UTF-8).
std::string ansi_to_utf8(std::string_view ansi);
std::optional<std::string> utf8_to_ansi(std::string_view utf8);

}  // namespace kernel
