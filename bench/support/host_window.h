// A plain window of the benchmark's own on the X display of $DISPLAY, as large as its screen and
// mapped, for the embedded desktop to draw in as in a screen saver framework's window.
// Xlib's headers stay in the source: their macros name words of the backend interface.
#pragma once

#include <cstdint>
#include <optional>

namespace bench_support {

// The window's id once it is mapped; none when the display cannot be opened. The connection
// that made it stays open for the life of the process, which the window lives as long as.
std::optional<uint32_t> make_host_window();

}  // namespace bench_support
