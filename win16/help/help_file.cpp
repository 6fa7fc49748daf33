// The help file format: a signature line, directives that start with '@', and the text of the
// topics in paragraphs, bullets and links. Every fault is reported with its line, and a file
// with any fault is refused whole, so that a viewer never shows half a topic.
#include "help_file.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

namespace user::help {

namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Only the end loses '\r', which remains there when run splits a file with CR LF line ends at
    // '\n'.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits "word rest" at the first blank; rest is trimmed.
std::pair<std::string_view, std::string_view> split_word(std::string_view s)
{
    s = trim(s);
    const size_t blank = s.find_first_of(" \t");
    if (blank == std::string_view::npos) return {s, {}};
    return {s.substr(0, blank), trim(s.substr(blank))};
}

std::optional<uint32_t> topic_number(std::string_view text)
{
    // The whole text must be a number that fits 32 bits: "12a" stops before the end and
    // "4294967296" is out of range, so both give nothing.
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Works for a single run: the document, line count and pending checks build up in the members.
// Each step returns false once fail has stored the error, and run stops at that first fault.
class Parser {
public:
    std::variant<Document, ParseError> run(std::string_view text);

private:
    bool line(std::string_view raw);
    bool directive(std::string_view name, std::string_view rest);
    bool text_line(std::string_view text);
    bool check_links();
    void end_block() { m_joinable = false; }
    bool fail(std::string message)
    {
        m_error = {m_line, std::move(message)};
        return false;
    }

    Document m_document;
    ParseError m_error;
    int m_line = 0;
    bool m_signed = false;
    std::optional<uint32_t> m_contents;
    int m_contents_line = 0;
    std::set<uint32_t> m_numbers;                   // of the topics so far, for the checks
    // Kept until the end, as a link may name a topic further down.
    std::vector<std::pair<uint32_t, int>> m_links;  // target, line
    bool m_joinable = false;                        // a text line joins the topic's last block
};

std::variant<Document, ParseError> Parser::run(std::string_view text)
{
    if (text.size() > MAX_HELP_FILE_BYTES)
        return ParseError{0, "the file is larger than a help file can be"};
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // Each round removes at least one character, so the loop ends; a last line without '\n' is
        // taken whole.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++m_line;
        if (!line(raw)) return m_error;
    }
    if (!m_signed) return ParseError{m_line, "the file does not begin with @help"};
    if (m_document.topics.empty()) return ParseError{m_line, "the file has no topic"};
    // front is evaluated even when @contents is given, so the check for no topics has to precede
    // it.
    m_document.contents = m_contents.value_or(m_document.topics.front().number);
    // Fails only for a number from @contents, since the first topic's number is in the set;
    // m_contents_line is therefore set.
    if (!m_numbers.count(m_document.contents))
        return ParseError{m_contents_line, "@contents names a topic the file does not have"};
    if (!check_links()) return m_error;
    return m_document;
}

bool Parser::line(std::string_view raw)
{
    const std::string_view text = trim(raw);
    if (!m_signed) {
        if (text.empty()) return true;
        const auto [name, rest] = split_word(text);
        if (name != "@help" || rest.empty())
            return fail("the file does not begin with @help and a title");
        m_document.title = std::string(rest);
        m_signed = true;
        return true;
    }
    if (text.empty()) {
        end_block();
        return true;
    }
    // A doubled '@' lets a text line begin with one: "@@home" is passed on as "@home".
    if (text.front() == '@' && text.substr(0, 2) != "@@") {
        const auto [name, rest] = split_word(text);
        return directive(name, rest);
    }
    return text_line(text.substr(0, 2) == "@@" ? text.substr(1) : text);
}

bool Parser::directive(std::string_view name, std::string_view rest)
{
    end_block();
    // Parsed before the name is looked at, since each directive takes a number: "@contents 3"
    // gives number 3 and an empty title.
    const auto [number_text, title] = split_word(rest);
    const std::optional<uint32_t> number = topic_number(number_text);
    if (name == "@topic") {
        if (!number || title.empty()) return fail("@topic needs a number and a title");
        if (!m_numbers.insert(*number).second)
            return fail("topic " + std::string(number_text) + " is defined twice");
        m_document.topics.push_back({*number, std::string(title), {}});
        return true;
    }
    if (name == "@contents") {
        if (!number || !title.empty()) return fail("@contents needs one topic number");
        if (m_contents) return fail("@contents is given twice");
        m_contents = number;
        m_contents_line = m_line;
        return true;
    }
    if (name == "@link") {
        if (m_document.topics.empty()) return fail("text before the first @topic");
        if (!number || title.empty()) return fail("@link needs a topic number and a text");
        // A link stands as its own block; end_block has already run, so text after it starts a new
        // paragraph.
        m_document.topics.back().blocks.push_back({BlockKind::Link, std::string(title), *number});
        m_links.emplace_back(*number, m_line);
        return true;
    }
    return fail("unknown directive " + std::string(name));
}

bool Parser::text_line(std::string_view text)
{
    if (m_document.topics.empty()) return fail("text before the first @topic");
    std::vector<Block>& blocks = m_document.topics.back().blocks;
    // A dash alone is plain text, because line has trimmed the blank that would make it a bullet.
    if (text.substr(0, 2) == "- ") {
        blocks.push_back({BlockKind::Bullet, std::string(trim(text.substr(2))), 0});
        m_joinable = true;
        return true;
    }
    // Text also continues a bullet: "- Press" followed by "Enter" gives one bullet "Press Enter",
    // until a blank line or a directive ends it.
    if (!m_joinable) {
        blocks.push_back({BlockKind::Paragraph, {}, 0});
        m_joinable = true;
    }
    std::string& joined = blocks.back().text;
    if (!joined.empty()) joined += ' ';
    joined += text;
    return true;
}

bool Parser::check_links()
{
    for (const auto& [target, line] : m_links) {
        if (!m_numbers.count(target)) {
            // The count stands at the last line by now, so it is set back to the link's line for
            // fail.
            m_line = line;
            return fail("@link names topic " + std::to_string(target) +
                        ", which the file does not have");
        }
    }
    return true;
}

}  // namespace

const Topic* Document::find(uint32_t number) const
{
    // The pointer leads into topics and holds only while that vector is unchanged.
    const auto found = std::find_if(topics.begin(), topics.end(),
                                    [number](const Topic& t) { return t.number == number; });
    return found == topics.end() ? nullptr : &*found;
}

std::variant<Document, ParseError> parse_help_file(std::string_view text)
{
    // A new Parser for each call starts with empty state. The result owns its strings, so text
    // need not outlive the call.
    return Parser().run(text);
}

}  // namespace user::help
