// The handoff's words: the descriptor named in the environment, trusted only as a socket from
// the parent, and the saver's message as the keeper reads it in whatever pieces the socket
// gives.
#include "keeper_handoff/keeper_handoff.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "test_support/case_name.h"

namespace keeper_handoff {
namespace {

// Follows the handoff from the saver's side to the keeper's. Text from the environment is first
// parsed into a descriptor, with -1 for anything unfit. A forked child then asks whether the
// descriptor it names is its parent's socket and reports by exit status. Finally the message
// reader is fed pieces of a byte stream and its results are compared in order, up to the first
// garbage.
struct DescriptorCase {
    const char* name;
    const char* text;
    int fd;
};

class HandoffDescriptor : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(HandoffDescriptor, IsAPlainNumberAboveTheStandardStreams)
{
    EXPECT_EQ(descriptor_of(GetParam().text), GetParam().fd);
}

// The whole text must be the number. Library parsers such as strtol skip leading blanks and stop
// at trailing text, so " 7" and "7x" need refusing expressly. 99999999999 fits a 64-bit long but
// not an int, and would name some other descriptor if it were cut down.
INSTANTIATE_TEST_SUITE_P(Texts, HandoffDescriptor,
                         ::testing::Values(DescriptorCase{"Number", "7", 7},
                                           DescriptorCase{"Large", "1023", 1023},
                                           DescriptorCase{"Unset", nullptr, -1},
                                           DescriptorCase{"Empty", "", -1},
                                           DescriptorCase{"StandardError", "2", -1},
                                           DescriptorCase{"Negative", "-5", -1},
                                           DescriptorCase{"TrailingText", "7x", -1},
                                           DescriptorCase{"LeadingBlank", " 7", -1},
                                           DescriptorCase{"TooLarge", "99999999999", -1}),
                         test_support::case_name);

// What the child puts behind the descriptor number that it names in its environment.
enum class Handed { ParentsSocket, OwnSocket, Pipe, ClosedDescriptor };

struct TrustCase {
    const char* name;
    Handed handed;
    bool trusted;
};

class HandoffTrust : public ::testing::TestWithParam<TrustCase> {};

// The test's process stands for the keeper: it makes the pair, and a child of its own, standing
// for the saver, asks whether the descriptor its environment names is its keeper's.
TEST_P(HandoffTrust, OnlyASocketMadeByTheParentIsTheKeepers)
{
    // Made before the fork, so the parent is the maker and the child inherits both ends under the
    // same numbers.
    int parents[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, parents), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int fd = -1;
        int made[2] = {-1, -1};
        switch (GetParam().handed) {
            case Handed::ParentsSocket:
                fd = parents[1];
                break;
            case Handed::OwnSocket:
                // The same kind of socket, but made by the child itself, so being a socket cannot
                // be enough to earn trust.
                fd = socketpair(AF_UNIX, SOCK_STREAM, 0, made) == 0 ? made[1] : -1;
                break;
            case Handed::Pipe:
                // An open descriptor that is no socket at all.
                fd = pipe(made) == 0 ? made[0] : -1;
                break;
            case Handed::ClosedDescriptor:
                fd = parents[1];
                // Closes only the child's copy; the number stays in the environment but names
                // nothing open.
                close(fd);
                break;
        }
        setenv(FD_VARIABLE, std::to_string(fd).c_str(), 1);
        // A failed EXPECT in the child would not reach the parent's results, so the outcome
        // travels as the exit status. _exit also keeps the child from running the parent's exit
        // handlers or flushing its copied output a second time.
        _exit(trusted_descriptor() == (GetParam().trusted ? fd : -1) ? 0 : 1);
    }
    close(parents[0]);
    close(parents[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WIFEXITED comes first because the exit status has no meaning for a child killed by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, HandoffTrust,
                         ::testing::Values(TrustCase{"ParentsSocket", Handed::ParentsSocket, true},
                                           TrustCase{"OwnSocket", Handed::OwnSocket, false},
                                           TrustCase{"Pipe", Handed::Pipe, false},
                                           TrustCase{"ClosedDescriptor", Handed::ClosedDescriptor,
                                                     false}),
                         test_support::case_name);

using Result = MessageReader::Result;

// What the reader gives for the bytes fed in these pieces, up to the first Incomplete.
std::vector<Result> Read(std::initializer_list<std::string_view> pieces)
{
    // One reader for all the pieces, since it has to keep an unfinished message from one feed to
    // the next.
    MessageReader reader;
    std::vector<Result> results;
    for (std::string_view piece : pieces) {
        reader.feed(piece);
        // One piece can complete several messages, so next() is asked until it needs more bytes.
        for (Result result = reader.next(); result != Result::Incomplete; result = reader.next()) {
            results.push_back(result);
            // Pieces after the garbage are never fed.
            if (result == Result::Garbage) return results;
        }
    }
    return results;
}

TEST(HandoffMessage, IsReadWholeOrInPieces)
{
    EXPECT_EQ(Read({WINDOW_UP}), std::vector{Result::WindowUp});
    // "win" and "dow-up" give no result by themselves; the message counts only once its line end
    // arrives.
    EXPECT_EQ(Read({"win", "dow-up", "\n"}), std::vector{Result::WindowUp});
    // The cut falls inside the second message, so the first is reported while "unl" waits for the
    // rest.
    EXPECT_EQ(Read({"window-up\nunl", "ocked\n"}),
              (std::vector{Result::WindowUp, Result::Unlocked}));
    EXPECT_EQ(Read({"window-up\nunlocked\n"}), (std::vector{Result::WindowUp, Result::Unlocked}));
}

TEST(HandoffMessage, AnythingElseIsGarbageAtOnce)
{
    EXPECT_EQ(Read({"released\n"}), std::vector{Result::Garbage});
    // The second byte already fits no message. The reader has to say so without waiting for a line
    // end, which may never come.
    EXPECT_EQ(Read({"wx"}), std::vector{Result::Garbage});
    EXPECT_EQ(Read({"window-up!"}), std::vector{Result::Garbage});
    // The good message before the garbage is still reported, and the "unlocked" behind it is not.
    EXPECT_EQ(Read({"window-up\nx", "unlocked\n"}),
              (std::vector{Result::WindowUp, Result::Garbage}));
}

}  // namespace
}  // namespace keeper_handoff
