// The restart delays: none for the first quick failure, then doubling up to a ceiling.
#include "restart_backoff.h"

#include <algorithm>

namespace lock_keeper {

RestartBackoff::Duration RestartBackoff::after_failure(Duration run_time)
{
    m_quick_failures = run_time >= STEADY_RUN ? 1 : m_quick_failures + 1;
    if (m_quick_failures == 1) {
        return Duration{0};
    }
    Duration delay = FIRST_DELAY;
    for (int step = 2; step < m_quick_failures && delay < LONGEST_DELAY; ++step) {
        delay *= 2;
    }
    return std::min(delay, LONGEST_DELAY);
}

}  // namespace lock_keeper
