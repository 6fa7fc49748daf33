// The line is cut to the width of a usual terminal, so that it never wraps and stays one line.
#include "progress.h"

#include <cstdio>

namespace vornelix_photos {
namespace {

constexpr size_t WIDTH = 79;
constexpr auto INTERVAL = std::chrono::milliseconds(100);

}  // namespace

void Progress::show(const std::string& line)
{
    if (!m_on) return;
    const auto now = std::chrono::steady_clock::now();
    if (m_shown && now - m_last < INTERVAL) return;
    m_last = now;
    std::string text = line.size() > WIDTH ? line.substr(0, WIDTH - 3) + "..." : line;
    std::fprintf(stderr, "\r\033[K%s", text.c_str());
    std::fflush(stderr);
    m_shown = true;
}

void Progress::clear()
{
    if (m_shown) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        m_shown = false;
    }
}

}  // namespace vornelix_photos
