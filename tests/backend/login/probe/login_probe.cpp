// A small program that runs the login check as its tests need it in a process of their own
// (under pam_wrapper's preload, or as a test user): one check for each argument, a typed text
// in hexadecimal (its Windows-1252 bytes, so that any byte can be given), one after the other on
// the same check. It prints a line for each, the verdict, a tab and the reason, and ends with 0.
// It ends with 1, saying why, when the check breaks its promises: a begin refused, a descriptor
// that is not readable exactly while a result waits, a second begin accepted while one runs.
//
//     login_probe [--hold FIFO] HEX...
//
// With --hold, the first check's PAM service is expected to wait until FIFO is opened for
// writing (pam_exec running cat on it): meanwhile the probe tries a second begin.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "login/login_check.h"

namespace {

const char* name_of(login::LoginVerdict verdict)
{
    switch (verdict) {
        case login::LoginVerdict::Accepted:
            return "Accepted";
        case login::LoginVerdict::Refused:
            return "Refused";
        case login::LoginVerdict::AccountRefused:
            return "AccountRefused";
        case login::LoginVerdict::Unavailable:
            return "Unavailable";
    }
    return "?";
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "login_probe: %s\n", what);
    std::exit(1);
}

std::string from_hex(std::string_view hex)
{
    if (hex.size() % 2 != 0) {
        fail("an odd number of hexadecimal digits");
    }
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

bool readable(int fd, int timeout_ms)
{
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, timeout_ms) == 1 && (watched.revents & POLLIN) != 0;
}

// While the first check waits on the FIFO: a second begin is refused and nothing is ready.
void try_while_held(login::LoginCheck& check, const char* fifo)
{
    if (check.begin("second") || !check.running() || check.take_result() ||
        readable(check.ready_fd(), 0)) {
        fail("a check that runs took a second begin or told of a result");
    }
    const int writer = open(fifo, O_WRONLY);
    if (writer < 0) {
        fail("the FIFO cannot be opened");
    }
    close(writer);
}

}  // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const char* fifo = nullptr;
    if (argc > 2 && std::string_view(argv[1]) == "--hold") {
        fifo = argv[2];
        first = 3;
    }
    login::LoginCheck check;
    for (int i = first; i < argc; ++i) {
        if (!check.begin(from_hex(argv[i]))) {
            fail("begin was refused");
        }
        if (fifo != nullptr && i == first) {
            try_while_held(check, fifo);
        }
        // A guard against a hang only: PAM answers within seconds.
        if (!readable(check.ready_fd(), 60000)) {
            fail("no result came");
        }
        const std::optional<login::LoginResult> result = check.take_result();
        if (!result || check.running() || readable(check.ready_fd(), 0)) {
            fail("the descriptor was readable without a result, or stayed readable after it");
        }
        std::printf("%s\t%s\n", name_of(result->verdict), result->reason.c_str());
    }
    return 0;
}
