// Where the decoder reads a file's bytes from.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wimjexp {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `buffer`: the count read, 0 at the end, -1 when reading failed.
    virtual long read(uint8_t* buffer, size_t size) = 0;
};

}  // namespace wimjexp
