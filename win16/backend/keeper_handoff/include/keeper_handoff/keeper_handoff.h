// The handoff between a lock keeper and the saver it runs: the keeper covers the screen and
// holds keyboard and pointer while no saver window is up, and a saver started by it tells it,
// over a socket whose descriptor the environment names, when its locking window is up, so that
// the keeper lets go and the saver's grab finds keyboard and pointer free. The saver keeps its
// end open for as long as it runs and says "unlocked" only when the lock ended as it should
// (the password was accepted, or protection is off); any other end of the saver, whatever its
// exit value, leaves the screen locked. Both sides use the words and the reader declared here.
#pragma once

#include <string>
#include <string_view>

namespace keeper_handoff {

// The environment variable that names the saver's end of the socket.
inline constexpr const char* FD_VARIABLE = "VORNELIX_KEEPER_FD";
// From the saver: its locking window is up. From the keeper: it has let go of the grabs.
inline constexpr std::string_view WINDOW_UP = "window-up\n";
inline constexpr std::string_view RELEASED = "released\n";
// From the saver, as it ends: the lock ended through the password (or protection was off).
inline constexpr std::string_view UNLOCKED = "unlocked\n";

// The descriptor that the variable's text names; -1 for anything but a plain decimal number
// above the standard streams (a keeper never hands those over).
int descriptor_of(const char* text);

// The saver's end of its keeper's socket: the descriptor that the variable names, when it is
// a socket whose peer is this process's parent, the keeper that made the pair and started this
// process; -1 otherwise. A variable set by anyone else names nothing a keeper listens to.
int trusted_descriptor();

// Collects the bytes a keeper reads from its saver into whole messages.
class MessageReader {
public:
    enum class Result { Incomplete, WindowUp, Unlocked, Garbage };
    // Adds the bytes received; then next() gives the messages they complete.
    void feed(std::string_view bytes);
    // The next whole message, Incomplete when none is whole yet, Garbage (for good) once the
    // bytes cannot be a message.
    Result next();

private:
    std::string m_pending;
    bool m_garbage = false;
};

// Whether a keeper runs this saver: the environment names a socket. Asked first as the backend
// starts, before the saver opens anything, so that the descriptor is the one the keeper handed
// over; from then on it is closed in the programs that the saver starts, which must not keep
// the keeper's lock open.
bool under_keeper();

// Called where the locking window is shown: tells the keeper, if one runs this saver, that the
// window is up, and waits a moment for it to let go of the grabs. Once a process; a no-op
// without a keeper.
void tell_window_up();
// Whether the locking window came up in this process, keeper or not.
bool window_came_up();

// Called as the saver ends because the lock ended as it should: tells the keeper, if one runs
// this saver, that it may end the lock. A no-op without a keeper.
void tell_unlocked();

}  // namespace keeper_handoff
