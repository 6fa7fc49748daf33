// The handoff's words: the descriptor named in the environment and the saver's message as the
// keeper reads it in whatever pieces the socket gives.
#include "sdl_backend/keeper_handoff.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "test_support/case_name.h"

namespace sdl_backend::keeper_handoff {
namespace {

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

using Result = MessageReader::Result;

// What the reader gives for the bytes fed in these pieces, up to the first Incomplete.
std::vector<Result> Read(std::initializer_list<std::string_view> pieces)
{
    MessageReader reader;
    std::vector<Result> results;
    for (std::string_view piece : pieces) {
        reader.feed(piece);
        for (Result result = reader.next(); result != Result::Incomplete; result = reader.next()) {
            results.push_back(result);
            if (result == Result::Garbage) return results;
        }
    }
    return results;
}

TEST(HandoffMessage, IsReadWholeOrInPieces)
{
    EXPECT_EQ(Read({WINDOW_UP}), std::vector{Result::WindowUp});
    EXPECT_EQ(Read({"win", "dow-up", "\n"}), std::vector{Result::WindowUp});
    EXPECT_EQ(Read({"window-up\nunl", "ocked\n"}),
              (std::vector{Result::WindowUp, Result::Unlocked}));
    EXPECT_EQ(Read({"window-up\nunlocked\n"}), (std::vector{Result::WindowUp, Result::Unlocked}));
}

TEST(HandoffMessage, AnythingElseIsGarbageAtOnce)
{
    EXPECT_EQ(Read({"released\n"}), std::vector{Result::Garbage});
    EXPECT_EQ(Read({"wx"}), std::vector{Result::Garbage});
    EXPECT_EQ(Read({"window-up!"}), std::vector{Result::Garbage});
    EXPECT_EQ(Read({"window-up\nx", "unlocked\n"}),
              (std::vector{Result::WindowUp, Result::Garbage}));
}

}  // namespace
}  // namespace sdl_backend::keeper_handoff
