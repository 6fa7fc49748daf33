// The keeper's one loop: it waits on the X connection, its signals and the saver's handoff
// socket, and on the deadlines of a restart, a grab to retry and a saver slow to end.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "cover_window.h"
#include "restart_backoff.h"
#include "saver_process.h"
#include "sdl_backend/keeper_handoff.h"

namespace lock_keeper {

class KeeperLoop {
public:
    explicit KeeperLoop(std::vector<std::string> saver_arguments)
        : m_saver(std::move(saver_arguments))
    {
    }

    // Covers the screen, starts the saver and keeps the lock until it ends: the exit value to
    // end with, or nothing when no keeper could be set up (the saver is then to run in this
    // process, as it does without a keeper).
    std::optional<int> run();

private:
    using Clock = std::chrono::steady_clock;

    bool start_saver();
    void take_signals();
    void read_handoff();
    void saver_ended(const SaverExit& exit);
    void cover_for_failure(const SaverExit& exit);
    void begin_ending(int signal);
    void retry_grab();
    void meet_deadlines();
    int poll_timeout_ms() const;

    CoverWindow m_cover;
    SaverProcess m_saver;
    RestartBackoff m_backoff;
    sdl_backend::keeper_handoff::MessageReader m_reader;
    bool m_window_up = false;
    bool m_covering_for_failure = false;
    std::optional<int> m_ending_signal;
    std::optional<int> m_result;
    std::optional<Clock::time_point> m_restart_at;
    std::optional<Clock::time_point> m_kill_at;
    std::optional<Clock::time_point> m_grab_since;
    Clock::time_point m_grab_retry_at;
    bool m_grab_reported = false;
};

}  // namespace lock_keeper
