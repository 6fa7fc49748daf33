// How long the keeper waits before it starts a failed saver again: at once after a saver that
// ran for a while, and ever longer while savers keep failing soon after their start, so that a
// saver that cannot run does not spin; the screen stays covered and held all the while.
#pragma once

#include <chrono>

namespace lock_keeper {

class RestartBackoff {
public:
    using Duration = std::chrono::milliseconds;

    // A run at least this long was not failing at its start: the next failure starts afresh.
    static constexpr Duration STEADY_RUN{10000};
    static constexpr Duration FIRST_DELAY{500};
    static constexpr Duration LONGEST_DELAY{30000};

    // The wait before the next start, after a saver that failed having run for run_time.
    Duration after_failure(Duration run_time);
    // How many failures in a row came soon after their start, the last one included.
    int quick_failures() const { return m_quick_failures; }

private:
    int m_quick_failures = 0;
};

}  // namespace lock_keeper
