// The handoff's words: the descriptor named in the environment and the saver's message as the
// keeper reads it in whatever pieces the socket gives.
#include "sdl_backend/keeper_handoff.h"

#include <gtest/gtest.h>

namespace sdl_backend::keeper_handoff {
namespace {

// An fd of -1 stands for a text that names no usable descriptor.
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

// Descriptors 0 to 2 belong to the standard streams and are refused. The whole text must be
// digits: a lenient parser such as atoi would take both "7x" and " 7" as 7. 99999999999 does not
// fit a 32-bit int and must be refused, not wrapped into some other descriptor.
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
                         [](const auto& info) { return std::string(info.param.name); });

using Result = MessageReader::Result;

TEST(HandoffMessage, IsReadWholeOrInPieces)
{
    // A reader remembers what it was fed, so each message gets one of its own.
    MessageReader whole;
    EXPECT_EQ(whole.feed(WINDOW_UP), Result::WindowUp);

    MessageReader pieces;
    // The pieces add up to "window-up" and a line feed. Before the line feed the message is still
    // incomplete, although its word is all there.
    EXPECT_EQ(pieces.feed("win"), Result::Incomplete);
    EXPECT_EQ(pieces.feed("dow-up"), Result::Incomplete);
    EXPECT_EQ(pieces.feed("\n"), Result::WindowUp);
}

// The reader does not wait for a line feed to refuse: "wx" fails at its second character and
// "window-up!" where the line feed should be. Each text goes to a fresh reader, so an earlier
// refusal cannot cause the next.
TEST(HandoffMessage, AnythingElseIsGarbageAtOnce)
{
    EXPECT_EQ(MessageReader().feed("released\n"), Result::Garbage);
    EXPECT_EQ(MessageReader().feed("wx"), Result::Garbage);
    EXPECT_EQ(MessageReader().feed("window-up!"), Result::Garbage);
}

}  // namespace
}  // namespace sdl_backend::keeper_handoff
