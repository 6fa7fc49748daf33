// Laying a help topic out: word wrap at the width, long words broken, blank lines between
// blocks but not inside runs of links or bullets.
#include "help_layout.h"

#include <gtest/gtest.h>

#include "test_support/case_name.h"

namespace {

using user::help::BlockKind;
using user::help::LineStyle;

// Every character is 10 pixels wide, title characters 20.
int measure(std::string_view text, LineStyle style)
{
    // With these sizes a width is easy to count in characters: 70 holds seven of body text. The
    // tests need no font or device context.
    return static_cast<int>(text.size()) * (style == LineStyle::Title ? 20 : 10);
}

// A text, the width in pixels and the exact lines expected. The name labels the case in the test
// list and in failures.
struct WrapCase {
    const char* name;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* out)
{
    *out << c.name;
}

class HelpWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(HelpWrap, BreaksAtTheWidth)
{
    // The body style is passed on to measure, so each character counts 10.
    EXPECT_EQ(user::help::wrap_text(GetParam().text, GetParam().width, LineStyle::Body, measure),
              GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpWrap,
    testing::Values(WrapCase{"Fits", "one two", 70, {"one two"}},
                    WrapCase{"ExactWidth", "one two", 70, {"one two"}},
                    WrapCase{"OneTooWide", "one two", 60, {"one", "two"}},
                    WrapCase{"Greedy", "a bb ccc dd e", 60, {"a bb", "ccc dd", "e"}},
                    WrapCase{"ExtraBlanks", "  a   b  ", 100, {"a b"}},
                    WrapCase{"LongWordBroken", "abcdefghij xy", 40, {"abcd", "efgh", "ij", "xy"}},
                    WrapCase{"LongWordAfterText", "x abcdefgh", 40, {"x", "abcd", "efgh"}},
                    WrapCase{"NarrowerThanOneCharacter", "ab", 5, {"a", "b"}},
                    WrapCase{"Empty", "", 50, {""}}),
    test_support::case_name);

TEST(HelpLayout, TitleThenBlocksWithBlankLinesBetweenThem)
{
    const user::help::Topic topic{5,
                                  "Top",
                                  {{BlockKind::Paragraph, "aaa bbb ccc", 0},
                                   {BlockKind::Bullet, "ddd eee", 0},
                                   {BlockKind::Bullet, "fff", 0},
                                   {BlockKind::Link, "Go", 9},
                                   {BlockKind::Link, "Back", 1},
                                   {BlockKind::Paragraph, "end", 0}}};
    // The 70 is the full width and the 20 is the indent of a bullet, which leaves 50 for its text.
    // So "aaa bbb" fits on a line but "ddd eee", just as long, is split.
    const auto lines = user::help::lay_out_topic(topic, 70, 20, measure);
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line.text);
    // An empty line follows the title and separates blocks of different kinds, but the two bullets
    // stay together, as do the two links.
    EXPECT_EQ(texts, (std::vector<std::string>{"Top", "", "aaa bbb", "ccc", "", "ddd", "eee", "fff",
                                               "", "Go", "Back", "", "end"}));
    EXPECT_EQ(lines[0].style, LineStyle::Title);
    EXPECT_TRUE(lines[5].bullet);
    // The mark belongs to the first line of a bullet. The continuation has none but keeps the same
    // indent.
    EXPECT_FALSE(lines[6].bullet);
    EXPECT_EQ(lines[6].indent, 20);
    EXPECT_TRUE(lines[7].bullet);
    EXPECT_EQ(lines[9].style, LineStyle::Link);
    // The topic number travels with the laid out line, so a link can be followed from its line.
    EXPECT_EQ(lines[9].target, 9u);
    EXPECT_EQ(lines[10].target, 1u);
}

// A help file may hold one word of most of a megabyte: breaking it must look at each line's
// characters, not at the whole rest of the word for every line.
TEST(HelpWrapLongWord, MeasuresALineAtATime)
{
    const std::string word(100000, 'w');
    size_t measured = 0;
    // The wrapper adds up the characters handed to it, which gives the cost as a count that does
    // not depend on the machine's speed.
    const user::help::Measure counting = [&](std::string_view text, LineStyle style) {
        measured += text.size();
        return measure(text, style);
    };
    const auto lines = user::help::wrap_text(word, 1000, LineStyle::Body, counting);
    // 1000 pixels hold 100 characters, so 100000 characters make 1000 full lines.
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines.front(), std::string(100, 'w'));
    EXPECT_EQ(lines.back(), std::string(100, 'w'));
    // This allows 10200 measured characters for each line, enough to try lengths from 1 to 101 one
    // by one, which adds up to 5151. Measuring the rest of the word for each line would take about
    // 50 million, against the 10.2 million allowed.
    EXPECT_LE(measured, word.size() * 102);
}

}  // namespace
