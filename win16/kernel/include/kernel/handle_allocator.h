// Hands out 16-bit handles from a range in turn, skipping those still in use and wrapping
// within the range, so that a handle is not given again soon after its object went away and
// is never 0. Global memory, GDI objects, windows and menus each draw from one of their own.
#pragma once

#include <cstdint>

namespace kernel {

class HandleAllocator {
public:
    // Handles first, first + step, ... up to last; step 2 gives even handles from an even first.
    constexpr HandleAllocator(uint16_t first, uint16_t last, uint16_t step = 1)
        : m_first(first), m_last(last), m_step(step), m_next(first)
    {
    }

    // The next handle for which in_use(handle) is false, or 0 when every handle is in use.
    template <typename InUse>
    uint16_t next(InUse in_use)
    {
        const unsigned count = (unsigned(m_last) - m_first) / m_step + 1;
        for (unsigned tries = 0; tries < count; ++tries) {
            const uint16_t handle = m_next;
            m_next = handle > m_last - m_step ? m_first : uint16_t(handle + m_step);
            if (!in_use(handle)) return handle;
        }
        return 0;
    }

    // Starts again from the first handle, as when every object has gone.
    void reset() { m_next = m_first; }

private:
    uint16_t m_first;
    uint16_t m_last;
    uint16_t m_step;
    uint16_t m_next;
};

}  // namespace kernel
