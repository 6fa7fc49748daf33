// The help file format: what the parser makes of good files, which faults it refuses and on
// which line, and the help files the project ships.
#include "help_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <variant>

#include "test_support/case_name.h"

namespace {

using user::help::BlockKind;
using user::help::Document;
using user::help::parse_help_file;
using user::help::ParseError;

// A refused text is reported with ADD_FAILURE, which lets the test run on, and an empty Document
// comes back. Callers that index into topics or blocks should therefore check the size with an
// ASSERT first, or a parse failure turns into an access past the end.
Document parse_ok(const std::string& text)
{
    auto result = parse_help_file(text);
    if (auto* error = std::get_if<ParseError>(&result))
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return std::holds_alternative<Document>(result) ? std::get<Document>(result) : Document{};
}

TEST(HelpFile, TopicsParagraphsBulletsAndLinks)
{
    // The text opens with a blank CRLF line and a padded title, and names topic 7 as contents long
    // before that topic is declared. So the signature need not be on the very first line, and
    // numbers may refer forward.
    const Document document = parse_ok(
        "\r\n@help  Saver Help \r\n"
        "@contents 7\n"
        "@topic 1 First\n"
        "One line\n"
        "  and its continuation.\n"
        "\n"
        "- a bullet\n"
        "  going on\n"
        "- another\n"
        "@link 7 See seven\n"
        "@@at sign\n"
        "@topic 4294967295 Last\n"
        "@topic 7 Seven\n"
        "text\n");
    EXPECT_EQ(document.title, "Saver Help");
    EXPECT_EQ(document.contents, 7u);
    ASSERT_EQ(document.topics.size(), 3u);
    const auto& blocks = document.topics[0].blocks;
    // Five blocks: the first two lines join into one paragraph, each "- " starts a bullet and the
    // indented line joins the bullet above it, then come the link and the "@@" line.
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0].kind, BlockKind::Paragraph);
    EXPECT_EQ(blocks[0].text, "One line and its continuation.");
    EXPECT_EQ(blocks[1].kind, BlockKind::Bullet);
    EXPECT_EQ(blocks[1].text, "a bullet going on");
    EXPECT_EQ(blocks[2].text, "another");
    EXPECT_EQ(blocks[3].kind, BlockKind::Link);
    EXPECT_EQ(blocks[3].target, 7u);
    EXPECT_EQ(blocks[3].text, "See seven");
    EXPECT_EQ(blocks[4].kind, BlockKind::Paragraph);
    // A doubled @ at the start of a line is text with one @ left, not a directive, and after a
    // link it starts a paragraph of its own.
    EXPECT_EQ(blocks[4].text, "@at sign");
    // 4294967295 is 2^32 - 1, the largest topic number accepted; the fault table below has
    // 4294967296 refused.
    ASSERT_NE(document.find(4294967295u), nullptr);
    // A topic followed at once by the next @topic has no blocks and is still valid.
    EXPECT_TRUE(document.find(4294967295u)->blocks.empty());
    EXPECT_EQ(document.find(2), nullptr);
}

TEST(HelpFile, ContentsIsTheFirstTopicWhenNotGiven)
{
    // Topic 30 comes first but is not the lowest number, so the result shows that the order in the
    // file decides.
    EXPECT_EQ(parse_ok("@help H\n@topic 30 A\n@topic 20 B\n").contents, 30u);
}

// One refused text and the line its error must carry. Lines count from 1; 0 stands for the empty
// text, which has no line to blame.
struct Fault {
    const char* name;
    const char* text;
    int line;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fault.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const Fault& c, std::ostream* out)
{
    *out << c.name;
}

class HelpFileFault : public testing::TestWithParam<Fault> {};

TEST_P(HelpFileFault, IsRefusedWithItsLine)
{
    const auto result = parse_help_file(GetParam().text);
    // An ASSERT, because std::get throws when the variant holds the other alternative.
    ASSERT_TRUE(std::holds_alternative<ParseError>(result));
    EXPECT_EQ(std::get<ParseError>(result).line, GetParam().line)
        << std::get<ParseError>(result).message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpFileFault,
    testing::Values(Fault{"Empty", "", 0}, Fault{"NoSignature", "@topic 1 A\n", 1},
                    Fault{"SignatureWithoutTitle", "@help\n@topic 1 A\n", 1},
                    Fault{"NoTopic", "@help H\n", 1},
                    Fault{"TextBeforeTopic", "@help H\ntext\n@topic 1 A\n", 2},
                    Fault{"TopicWithoutTitle", "@help H\n@topic 1\n", 2},
                    Fault{"TopicNumberNotANumber", "@help H\n@topic x1 A\n", 2},
                    Fault{"TopicNumberTooLarge", "@help H\n@topic 4294967296 A\n", 2},
                    Fault{"NegativeTopicNumber", "@help H\n@topic -1 A\n", 2},
                    Fault{"TopicTwice", "@help H\n@topic 1 A\n@topic 1 B\n", 3},
                    Fault{"TopicTwiceApart", "@help H\n@topic 1 A\n@topic 2 B\n@topic 1 C\n", 4},
                    Fault{"TopicTwiceBeforeAMissingLink",
                          "@help H\n@topic 1 A\n@link 5 five\n@topic 1 B\n", 4},
                    Fault{"ContentsTwice", "@help H\n@contents 1\n@contents 1\n@topic 1 A\n", 3},
                    Fault{"ContentsMissing", "@help H\n@contents 5\n@topic 1 A\n", 2},
                    Fault{"LinkToMissingTopic", "@help H\n@topic 1 A\n\n@link 2 B\n", 4},
                    Fault{"FirstOfTheMissingLinks",
                          "@help H\n@topic 1 A\n@link 1 self\n@link 9 B\n@link 8 C\n", 4},
                    Fault{"LinkWithoutText", "@help H\n@topic 1 A\n@link 1\n", 3},
                    Fault{"UnknownDirective", "@help H\n@topic 1 A\n@image x.bmp\n", 3}),
    test_support::case_name);

TEST(HelpFile, LinksMayPointForwardBackAndToTheirOwnTopic)
{
    const Document document =
        parse_ok("@help H\n@topic 2 A\n@link 3 on\n@link 2 here\n@topic 3 B\n@link 2 back\n");
    ASSERT_EQ(document.topics.size(), 2u);
    EXPECT_EQ(document.topics[0].blocks[0].target, 3u);
    EXPECT_EQ(document.topics[1].blocks[0].target, 2u);
}

// A file near the size limit with a topic a line, each linking to the one before it.
std::string many_topics(int count)
{
    // The text has 1 + count + count / 10 lines: the signature, a topic for each n, and a link
    // after every tenth topic. The line numbers expected in the test below rest on this sum.
    std::string text = "@help H\n";
    for (int n = 0; n < count; ++n) {
        text += "@topic " + std::to_string(n) + " t\n";
        // First true at n = 9, where topic 9 gets a link to topic 8, so the target is always a
        // topic already written.
        if (n % 10 == 9) text += "@link " + std::to_string(n - 1) + " l\n";
    }
    return text;
}

TEST(HelpFile, TakesTheTopicsOfAFileNearTheLimitAndRefusesADuplicateAmongThem)
{
    const std::string text = many_topics(60000);
    // Past the limit the text would be refused for its size, and the test would say nothing about
    // the number of topics.
    ASSERT_LT(text.size(), user::help::MAX_HELP_FILE_BYTES);
    const Document document = parse_ok(text);
    EXPECT_EQ(document.topics.size(), 60000u);
    EXPECT_NE(document.find(59999), nullptr);

    const auto twice = parse_help_file(text + "@topic 30000 again\n");
    ASSERT_TRUE(std::holds_alternative<ParseError>(twice));
    // The text has 1 + 60000 + 6000 = 66001 lines, so the appended line is number 66002.
    EXPECT_EQ(std::get<ParseError>(twice).line, 60000 + 6000 + 2);
    // Topics run from 0 to 59999, so 60000 is the first number that leads nowhere.
    const auto missing = parse_help_file(text + "@link 60000 none\n");
    ASSERT_TRUE(std::holds_alternative<ParseError>(missing));
    EXPECT_EQ(std::get<ParseError>(missing).line, 60000 + 6000 + 2);
}

TEST(HelpFile, RefusesAFileLargerThanAHelpFileCanBe)
{
    std::string text = "@help H\n@topic 1 A\n";
    // The two lines before this are valid and the run of x is plain text of that topic, so size is
    // the only ground for refusal.
    text.append(user::help::MAX_HELP_FILE_BYTES, 'x');
    EXPECT_TRUE(std::holds_alternative<ParseError>(parse_help_file(text)));
}

std::string read_shipped(const char* name)
{
    std::ifstream file(std::string(VORNELIX_SOURCE_DIR) + "/data/help/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(HelpFile, TheShippedFilesHaveTheTopicsTheSaverOpens)
{
    const Document saver = parse_ok(read_shipped("vornelix.hlp"));
    ASSERT_NE(saver.find(saver.contents), nullptr);
    EXPECT_GE(saver.topics.size(), 5u);
    const Document password = parse_ok(read_shipped("control.hlp"));
    // Topic 9000 is the context number the viewer tests ask for in control.hlp. The ASSERT guards
    // the pointer used on the next line.
    ASSERT_NE(password.find(9000), nullptr);
    EXPECT_FALSE(password.find(9000)->blocks.empty());
}

}  // namespace
