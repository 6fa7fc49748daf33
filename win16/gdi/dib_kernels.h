// The inner loops of DIB drawing onto 32-bit pixels, in the widest form the processor runs
// (chosen once, at first use).
#pragma once

#include <cstdint>

namespace gdi {

// count 8-bit indices through a 256-entry table.
void lookup8_to32(const uint8_t* in, int count, const uint32_t* table, uint32_t* out);
// count pixels of 4 bits, two a byte starting with a high nibble, through a table of the two
// pixels of each byte value.
void lookup4_to32(const uint8_t* in, int count, const uint64_t* pairs, uint32_t* out);
// count B, G, R pixels.
void bgr24_to32(const uint8_t* in, int count, uint32_t* out);

}  // namespace gdi
