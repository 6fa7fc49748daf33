// The saver as the keeper runs it: this same program started again with the same arguments,
// one end of a socket left open in it and named in its environment for the handoff.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "keeper_handoff/keeper_handoff.h"
#include "saver_end.h"

namespace lock_keeper {

class SaverProcess {
public:
    using Message = keeper_handoff::MessageReader::Result;

    explicit SaverProcess(std::vector<std::string> arguments) : m_arguments(std::move(arguments)) {}
    SaverProcess(const SaverProcess&) = delete;
    SaverProcess& operator=(const SaverProcess&) = delete;
    ~SaverProcess();

    // Starts a saver; false (with the reason in error) when no process could be made.
    bool start(std::string& error);
    bool running() const { return m_pid > 0; }
    // The keeper's end of the handoff socket, -1 when no saver runs or the saver's end closed.
    int handoff_descriptor() const { return m_socket; }
    // The whole messages the saver sent since the last call, in order (WindowUp, Unlocked, or
    // Garbage last). At the end of the saver's stream, or after bytes that are no message, the
    // keeper's end is closed: a closed end would wake every wait, and nothing more can be heard.
    std::vector<Message> take_messages();
    // How long the running saver has run.
    std::chrono::milliseconds run_time() const;

    void send_signal(int number) const;
    // The saver's exit once it has ended; nothing while it runs.
    std::optional<SaverExit> reap();
    // Tells the saver that the keeper let go of the grabs.
    void answer_released() const;

private:
    void close_socket();

    std::vector<std::string> m_arguments;
    pid_t m_pid = 0;
    int m_socket = -1;
    keeper_handoff::MessageReader m_reader;
    std::chrono::steady_clock::time_point m_started;
};

}  // namespace lock_keeper
