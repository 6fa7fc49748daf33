// The keeper's loop and what it does on each event.
#include "keeper_loop.h"

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "keeper_signals.h"

namespace lock_keeper {
namespace {

// A saver asked to end gets this long before it is killed.
constexpr std::chrono::milliseconds END_GRACE{5000};
// The grab is retried often at first: the dead saver's grab goes once the server has seen its
// connection close. A grab still refused after that is held by another program.
constexpr std::chrono::milliseconds GRAB_RETRY_SOON{20};
constexpr std::chrono::milliseconds GRAB_RETRY_LATER{250};
constexpr std::chrono::milliseconds GRAB_BRIEFLY{2000};

void say(const std::string& text)
{
    std::fprintf(stderr, "vornelix: %s\n", text.c_str());
}

std::string what_ended(const SaverExit& exit)
{
    if (exit.by_signal) {
        return "the saver was ended by signal " + std::to_string(exit.value) + " (" +
               strsignal(exit.value) + ")";
    }
    return "the saver ended with " + std::to_string(exit.value) + " before its window came up";
}

}  // namespace

std::optional<int> KeeperLoop::run()
{
    std::string error;
    if (!m_cover.open(error) || !watch_keeper_signals()) {
        say("no lock keeper (" + (error.empty() ? std::string("no signal pipe") : error) + ")");
        return std::nullopt;
    }
    if (!start_saver()) {
        return std::nullopt;
    }
    while (!m_result) {
        std::array<pollfd, 3> waited{{{m_cover.connection(), POLLIN, 0},
                                      {signal_descriptor(), POLLIN, 0},
                                      {m_saver.handoff_descriptor(), POLLIN, 0}}};
        if (poll(waited.data(), waited.size(), poll_timeout_ms()) < 0 && errno != EINTR) {
            say(std::string("the keeper cannot wait: ") + std::strerror(errno));
        }
        m_cover.handle_events();
        read_handoff();
        take_signals();
        meet_deadlines();
    }
    m_cover.release_input();
    return m_result;
}

bool KeeperLoop::start_saver()
{
    m_restart_at.reset();
    m_window_up = false;
    m_reader = {};
    // The saver's windows come up above the cover; until the handoff the cover keeps the grabs.
    m_cover.let_windows_above();
    std::string error;
    if (m_saver.start(error)) {
        return true;
    }
    say(error);
    if (!m_covering_for_failure) {
        return false;
    }
    m_restart_at = Clock::now() + m_backoff.after_failure(std::chrono::milliseconds{0});
    return false;
}

void KeeperLoop::take_signals()
{
    for (int signal : lock_keeper::take_signals()) {
        if (signal == SIGCHLD) {
            if (std::optional<SaverExit> exit = m_saver.reap()) {
                saver_ended(*exit);
            }
        } else {
            begin_ending(signal);
        }
    }
}

void KeeperLoop::read_handoff()
{
    const int socket = m_saver.handoff_descriptor();
    if (socket < 0) {
        return;
    }
    std::array<char, 64> bytes{};
    ssize_t count = 0;
    while ((count = recv(socket, bytes.data(), bytes.size(), MSG_DONTWAIT)) > 0) {
        m_reader.feed({bytes.data(), static_cast<size_t>(count)});
    }
    using Result = sdl_backend::keeper_handoff::MessageReader::Result;
    for (Result result = m_reader.next(); result != Result::Incomplete; result = m_reader.next()) {
        if (result == Result::Garbage) {
            say("the saver's handoff message cannot be read; the keeper keeps the grabs");
            return;
        }
        if (result == Result::WindowUp && !m_window_up) {
            m_window_up = true;
            m_cover.release_input();
            m_grab_since.reset();
            m_saver.answer_released();
        }
    }
}

void KeeperLoop::saver_ended(const SaverExit& exit)
{
    if (m_ending_signal) {
        m_result = exit.by_signal ? exit_value_of({true, *m_ending_signal}) : exit.value;
        return;
    }
    if (judge_saver_end(exit, m_window_up, m_covering_for_failure) == SaverEnd::EndsTheLock) {
        m_result = exit.value;
        return;
    }
    cover_for_failure(exit);
}

// The screen stays covered and held, and a saver starts again, at once or after a back-off.
void KeeperLoop::cover_for_failure(const SaverExit& exit)
{
    m_covering_for_failure = true;
    m_cover.stay_on_top();
    if (!m_cover.holds_input()) {
        m_grab_since = Clock::now();
        m_grab_retry_at = Clock::now();
        retry_grab();
    }
    const std::chrono::milliseconds delay = m_backoff.after_failure(m_saver.run_time());
    std::string plan = "the screen stays locked and the saver starts again";
    if (delay.count() > 0) {
        plan += " in " + std::to_string(delay.count()) + " ms (" +
                std::to_string(m_backoff.quick_failures()) + " failures in a row)";
    }
    say(what_ended(exit) + "; " + plan);
    m_restart_at = Clock::now() + delay;
}

void KeeperLoop::begin_ending(int signal)
{
    if (!m_saver.running()) {
        m_result = exit_value_of({true, signal});
        return;
    }
    m_saver.send_signal(signal);
    if (!m_ending_signal) {
        m_ending_signal = signal;
        m_kill_at = Clock::now() + END_GRACE;
    }
}

void KeeperLoop::retry_grab()
{
    const Clock::time_point now = Clock::now();
    if (!m_grab_since || now < m_grab_retry_at) {
        return;
    }
    if (m_cover.grab_input()) {
        if (m_grab_reported) {
            say("the keeper now holds the keyboard and the pointer");
        }
        m_grab_since.reset();
        m_grab_reported = false;
        return;
    }
    const bool briefly = now - *m_grab_since < GRAB_BRIEFLY;
    if (!briefly && !m_grab_reported) {
        say("another program holds the keyboard or the pointer; the screen stays covered and "
            "the keeper keeps trying to take them");
        m_grab_reported = true;
    }
    m_grab_retry_at = now + (briefly ? GRAB_RETRY_SOON : GRAB_RETRY_LATER);
}

void KeeperLoop::meet_deadlines()
{
    retry_grab();
    const Clock::time_point now = Clock::now();
    if (m_ending_signal && m_kill_at && now >= *m_kill_at) {
        say("the saver did not end in time and is killed");
        m_saver.send_signal(SIGKILL);
        m_kill_at.reset();
    }
    if (m_restart_at && now >= *m_restart_at && !m_ending_signal) {
        start_saver();
    }
}

int KeeperLoop::poll_timeout_ms() const
{
    std::optional<Clock::time_point> next;
    for (const auto& deadline :
         {m_restart_at, m_kill_at, m_grab_since ? std::optional(m_grab_retry_at) : std::nullopt}) {
        if (deadline && (!next || *deadline < *next)) {
            next = deadline;
        }
    }
    if (!next) {
        return -1;
    }
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(*next - Clock::now());
    return static_cast<int>(std::max<long long>(wait.count(), 0) + 1);
}

}  // namespace lock_keeper
