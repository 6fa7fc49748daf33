// The keeper's loop and what it does on each event.
#include "keeper_loop.h"

#include <poll.h>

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
// A lost connection is made again at once; a server that cannot be reached for this long has
// ended, and with it everything there was to cover.
constexpr std::chrono::milliseconds CONNECT_RETRY{100};
constexpr std::chrono::milliseconds CONNECT_LIMIT{5000};
// The program's exit value when the screen cannot be opened.
constexpr int EXIT_NO_SCREEN = 2;

void say(const std::string& text)
{
    std::fprintf(stderr, "vornelix: %s\n", text.c_str());
}

std::string what_ended(const SaverExit& exit, const SaverRun& run)
{
    if (exit.by_signal) {
        return "the saver was ended by signal " + std::to_string(exit.value) + " (" +
               strsignal(exit.value) + ")";
    }
    return "the saver ended with " + std::to_string(exit.value) +
           (run.window_came_up ? " while the screen was locked" : " before its window came up");
}

}  // namespace

std::optional<int> KeeperLoop::run()
{
    std::string error;
    if (!m_cover.open(CoverWindow::Place::OnTop, error) || !watch_keeper_signals()) {
        say("no lock keeper (" + (error.empty() ? std::string("no signal pipe") : error) + ")");
        return std::nullopt;
    }
    // The keyboard and pointer are the lock's from the start; the saver takes them over once
    // its window is up.
    start_grabbing();
    if (!start_saver()) {
        return std::nullopt;
    }
    while (!m_result) {
        m_cover.handle_events();
        cover_again_if_lost();
        if (m_result) {
            break;
        }
        wait();
        take_messages();
        take_signals();
        meet_deadlines();
    }
    m_cover.release_input();
    return m_result;
}

bool KeeperLoop::start_saver()
{
    m_restart_at.reset();
    m_run.window_came_up = false;
    m_run.told_unlocked = false;
    // The saver's windows come up above the cover; until the handoff the cover keeps the grabs.
    m_cover.let_windows_above();
    std::string error;
    if (m_saver.start(error)) {
        return true;
    }
    say(error);
    if (!m_run.covering_for_failure) {
        return false;
    }
    m_restart_at = Clock::now() + m_backoff.after_failure(std::chrono::milliseconds{0});
    return false;
}

void KeeperLoop::wait()
{
    std::array<pollfd, 3> waited{{{m_cover.connection(), POLLIN, 0},
                                  {signal_descriptor(), POLLIN, 0},
                                  {m_saver.handoff_descriptor(), POLLIN, 0}}};
    if (poll(waited.data(), waited.size(), poll_timeout_ms()) < 0 && errno != EINTR) {
        say(std::string("the keeper cannot wait: ") + std::strerror(errno));
    }
}

void KeeperLoop::take_messages()
{
    using Message = SaverProcess::Message;
    for (Message message : m_saver.take_messages()) {
        if (message == Message::WindowUp && !m_run.window_came_up) {
            m_run.window_came_up = true;
            m_cover.release_input();
            m_grab_since.reset();
            m_saver.answer_released();
        } else if (message == Message::Unlocked) {
            m_run.told_unlocked = true;
        } else if (message == Message::Garbage) {
            say("the saver's handoff message cannot be read; the keeper no longer listens to it, "
                "and the saver's end will not end the lock");
        }
    }
}

void KeeperLoop::take_signals()
{
    for (int signal : lock_keeper::take_signals()) {
        if (signal == SIGCHLD) {
            // What the saver said before it ended is read before its end is judged.
            take_messages();
            if (std::optional<SaverExit> exit = m_saver.reap()) {
                saver_ended(*exit);
            }
        } else {
            begin_ending(signal);
        }
    }
}

void KeeperLoop::saver_ended(const SaverExit& exit)
{
    if (m_ending_signal) {
        m_result = m_own_exit_value
                       ? *m_own_exit_value
                       : exit_value_of(exit.by_signal ? SaverExit{true, *m_ending_signal} : exit);
        return;
    }
    if (judge_saver_end(exit, m_run) == SaverEnd::EndsTheLock) {
        m_result = exit_value_of(exit);
        return;
    }
    cover_for_failure(exit);
}

// The screen stays covered and held, and a saver starts again, at once or after a back-off.
void KeeperLoop::cover_for_failure(const SaverExit& exit)
{
    m_run.covering_for_failure = true;
    m_cover.stay_on_top();
    if (!m_cover.holds_input()) {
        start_grabbing();
    }
    const std::chrono::milliseconds delay = m_backoff.after_failure(m_saver.run_time());
    std::string plan = "the screen stays locked and the saver starts again";
    if (delay.count() > 0) {
        plan += " in " + std::to_string(delay.count()) + " ms (" +
                std::to_string(m_backoff.quick_failures()) + " failures in a row)";
    }
    say(what_ended(exit, m_run) + "; " + plan);
    m_restart_at = Clock::now() + delay;
}

void KeeperLoop::begin_ending(int signal)
{
    if (!m_saver.running()) {
        m_result = m_own_exit_value.value_or(exit_value_of({true, signal}));
        return;
    }
    m_saver.send_signal(signal);
    if (!m_ending_signal) {
        m_ending_signal = signal;
        m_kill_at = Clock::now() + END_GRACE;
    }
}

// The cover and its grabs went with the connection; the saver, if its window is up, still
// holds the screen. The keeper connects again and puts the cover back as the lock has it.
void KeeperLoop::cover_again_if_lost()
{
    if (!m_cover.lost()) {
        return;
    }
    m_cover.close();
    m_grab_since.reset();
    say("the keeper lost its connection to the X server; it connects again and covers the "
        "screen again");
    m_disconnected_since = Clock::now();
    connect_again();
}

void KeeperLoop::connect_again()
{
    const bool saver_up = m_saver.running() && m_run.window_came_up;
    std::string error;
    if (m_cover.open(saver_up ? CoverWindow::Place::AtBottom : CoverWindow::Place::OnTop, error)) {
        m_disconnected_since.reset();
        // As cover_for_failure left it: on top until a saver starts, holding the input until
        // the restarted saver's window is up.
        if (!m_saver.running()) {
            m_cover.stay_on_top();
        }
        if (m_run.covering_for_failure && !m_run.window_came_up) {
            start_grabbing();
        }
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now - *m_disconnected_since < CONNECT_LIMIT) {
        m_connect_at = now + CONNECT_RETRY;
        return;
    }
    say("the X server cannot be reached (" + error + "); the lock ends");
    m_disconnected_since.reset();
    m_own_exit_value = EXIT_NO_SCREEN;
    begin_ending(SIGTERM);
}

void KeeperLoop::start_grabbing()
{
    m_grab_since = Clock::now();
    m_grab_retry_at = Clock::now();
    retry_grab();
}

void KeeperLoop::retry_grab()
{
    const Clock::time_point now = Clock::now();
    if (!m_grab_since || now < m_grab_retry_at || !m_cover.connected()) {
        return;
    }
    if (m_cover.grab_input()) {
        m_run.input_held = true;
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
    if (m_disconnected_since && now >= m_connect_at) {
        connect_again();
    }
    if (m_ending_signal && m_kill_at && now >= *m_kill_at) {
        say("the saver did not end in time and is killed");
        m_saver.send_signal(SIGKILL);
        m_kill_at.reset();
    }
    // A saver needs the display as much as the cover does.
    if (m_restart_at && now >= *m_restart_at && !m_ending_signal && m_cover.connected()) {
        start_saver();
    }
}

int KeeperLoop::poll_timeout_ms() const
{
    std::optional<Clock::time_point> next;
    const std::optional<Clock::time_point> restart =
        m_cover.connected() ? m_restart_at : std::nullopt;
    const std::optional<Clock::time_point> grab =
        m_grab_since ? std::optional(m_grab_retry_at) : std::nullopt;
    const std::optional<Clock::time_point> connect =
        m_disconnected_since ? std::optional(m_connect_at) : std::nullopt;
    for (const auto& deadline : {restart, m_kill_at, grab, connect}) {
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
