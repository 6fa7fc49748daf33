// The keeper's one loop: it sleeps on the X connection, its signals and the saver's handoff
// socket, and on the deadlines of a restart, a grab to retry, a connection to make again and a
// saver slow to end; nothing else wakes it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "cover_window.h"
#include "restart_backoff.h"
#include "saver_process.h"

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
    void wait();
    void take_messages();
    void take_signals();
    void saver_ended(const SaverExit& exit);
    void cover_for_failure(const SaverExit& exit);
    void begin_ending(int signal);
    void cover_again_if_lost();
    void connect_again();
    void retry_grab();
    void start_grabbing();
    void meet_deadlines();
    int poll_timeout_ms() const;

    CoverWindow m_cover;
    SaverProcess m_saver;
    RestartBackoff m_backoff;
    // What the keeper saw of the saver that runs (told_unlocked, window_came_up) and of the
    // lock so far (covering_for_failure).
    SaverRun m_run;
    std::optional<int> m_ending_signal;
    // The exit value when the keeper ends the lock for a reason of its own, not the saver's.
    std::optional<int> m_own_exit_value;
    std::optional<int> m_result;
    std::optional<Clock::time_point> m_restart_at;
    std::optional<Clock::time_point> m_kill_at;
    std::optional<Clock::time_point> m_grab_since;
    Clock::time_point m_grab_retry_at;
    bool m_grab_reported = false;
    // While the X connection is to be made again: when it was lost, and the next attempt.
    std::optional<Clock::time_point> m_disconnected_since;
    Clock::time_point m_connect_at;
};

}  // namespace lock_keeper
