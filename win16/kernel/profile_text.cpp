/*
 * Reads and edits profile text through one line scanner: Lines cuts the text into lines, and
 * classify decides what each one holds. The lookups walk those lines and stop where the first
 * matching section ends. The edits first get that section's bounds from find_section, then build a
 * new string from the untouched bytes and the changed ones. No state is kept between calls, and
 * the names and values found are views into the caller's text, which must outlive them.
 */
#include "kernel/profile_text.h"

#include "kernel/code_pages.h"

namespace kernel::profile {

namespace {

enum class Kind { Section, Entry, Comment, Other };

// One line of the text: where it starts, where its content ends (before CR LF), where the next
// line starts, and what the content holds.
struct Line {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
    Kind kind = Kind::Other;
    std::string_view name;   // section name or key
    std::string_view value;  // entry value, blanks and quotes removed
};

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && is_blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && is_blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool is_quote(char c)
{
    return c == '"' || c == '\'';
}

std::string_view unquote(std::string_view value)
{
    // Drops one pair only, and a lone quote is no pair. Since classify trims before it calls this,
    // blanks inside the quotes survive.
    if (value.size() >= 2 && is_quote(value.front()) && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool same_name(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (ansi_upper(static_cast<uint8_t>(a[i])) != ansi_upper(static_cast<uint8_t>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The bracket is tested before '=', so "[a=b" without a closing bracket is Other and not an entry.
// A line like ";note" is Other as well, because only a line with '=' can become a Comment. Text
// after the ']' of a header is ignored.
void classify(std::string_view content, Line& line)
{
    const std::string_view trimmed = trim(content);
    if (!trimmed.empty() && trimmed.front() == '[') {
        const size_t close = trimmed.find(']');
        if (close != std::string_view::npos) {
            line.kind = Kind::Section;
            line.name = trim(trimmed.substr(1, close - 1));
        }
        return;
    }
    // The first '=' splits the line, so a value may hold more of them: "a = b=c" has the key "a"
    // and the value "b=c".
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    line.name = trim(trimmed.substr(0, equals));
    if (!line.name.empty() && line.name.front() == ';') {
        line.kind = Kind::Comment;
        return;
    }
    line.kind = Kind::Entry;
    line.value = unquote(trim(trimmed.substr(equals + 1)));
}

// Walks the text line by line.
class Lines {
public:
    explicit Lines(std::string_view text) : m_text(text) {}

    // For "a=1\r\nb=2" the first line has begin 0, end 3 and next 5, the second 5, 8 and 8. The
    // last line needs no line ending, and a text that ends with one yields no empty line after it.
    bool next(Line& line)
    {
        if (m_pos >= m_text.size()) {
            return false;
        }
        line = Line{};
        line.begin = m_pos;
        const size_t newline = m_text.find('\n', m_pos);
        line.next = newline == std::string_view::npos ? m_text.size() : newline + 1;
        line.end = newline == std::string_view::npos ? m_text.size() : newline;
        if (line.end > line.begin && m_text[line.end - 1] == '\r') {
            --line.end;
        }
        classify(m_text.substr(line.begin, line.end - line.begin), line);
        m_pos = line.next;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

// Where a section lies: its header line and the lines up to the next section.
struct SectionSpan {
    bool found = false;
    Line header;
    size_t body_end = 0;      // start of the next section's header, or the end of the text
    size_t last_content = 0;  // end (next) of the header or the section's last non-blank line
};

// In "[a]\r\nx=1\r\n\r\n[b]\r\n" the section a has last_content 10 and body_end 12, so a key added
// at last_content lands before the blank line that parts the sections. Comments count as content.
// The section name must come trimmed.
SectionSpan find_section(std::string_view text, std::string_view section)
{
    SectionSpan span;
    Lines lines(text);
    Line line;
    while (lines.next(line)) {
        if (line.kind == Kind::Section) {
            // Any header ends the section, even one that repeats its name.
            if (span.found) {
                span.body_end = line.begin;
                return span;
            }
            if (same_name(line.name, section)) {
                span.found = true;
                span.header = line;
                span.last_content = line.next;
            }
            continue;
        }
        if (span.found && !trim(text.substr(line.begin, line.end - line.begin)).empty()) {
            span.last_content = line.next;
        }
    }
    span.body_end = text.size();
    return span;
}

// The first line ending speaks for the whole text; a text without one gets CR LF.
std::string_view newline_of(std::string_view text)
{
    const size_t first = text.find('\n');
    if (first != std::string_view::npos && (first == 0 || text[first - 1] != '\r')) {
        return "\n";
    }
    return "\r\n";
}

bool ends_with_newline(std::string_view text)
{
    return !text.empty() && text.back() == '\n';
}

bool ends_with_blank_line(std::string_view text)
{
    return text == "\n" || text == "\r\n" || text.ends_with("\n\n") || text.ends_with("\n\r\n");
}

// The text with the bytes [from, to) replaced by insert.
std::string splice(std::string_view text, size_t from, size_t to, std::string_view insert)
{
    // With from equal to to this is a plain insertion; from must not exceed to, nor to the text's
    // size, or the sizes below wrap.
    std::string out;
    out.reserve(text.size() - (to - from) + insert.size());
    out.append(text.substr(0, from));
    out.append(insert);
    out.append(text.substr(to));
    return out;
}

}  // namespace

std::optional<std::string_view> find_value(std::string_view text, std::string_view section,
                                           std::string_view key)
{
    const std::string_view wanted_section = trim(section);
    const std::string_view wanted_key = trim(key);
    bool inside = false;
    Lines lines(text);
    Line line;
    while (lines.next(line)) {
        if (line.kind == Kind::Section) {
            // A second header ends the search, so a key that stands only in a later section of the
            // same name is not found.
            if (inside) {
                return std::nullopt;
            }
            inside = same_name(line.name, wanted_section);
        } else if (inside && line.kind == Kind::Entry && same_name(line.name, wanted_key)) {
            return line.value;
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> key_names(std::string_view text, std::string_view section)
{
    const std::string_view wanted = trim(section);
    std::vector<std::string_view> names;
    bool inside = false;
    Lines lines(text);
    Line line;
    while (lines.next(line)) {
        if (line.kind == Kind::Section) {
            if (inside) {
                break;
            }
            inside = same_name(line.name, wanted);
        } else if (inside && line.kind == Kind::Entry) {
            names.push_back(line.name);
        }
    }
    return names;
}

std::vector<std::string_view> section_names(std::string_view text)
{
    std::vector<std::string_view> names;
    Lines lines(text);
    Line line;
    while (lines.next(line)) {
        if (line.kind == Kind::Section) {
            names.push_back(line.name);
        }
    }
    return names;
}

uint16_t parse_integer(std::string_view value)
{
    uint16_t result = 0;
    for (char c : value) {
        if (c < '0' || c > '9') {
            break;
        }
        // The cast keeps the low 16 bits at every step: "65537" becomes 6553 * 10 + 7 and wraps to
        // 1. "12ab" gives 12, "-5" gives 0.
        result = static_cast<uint16_t>(result * 10 + (c - '0'));
    }
    return result;
}

bool writable(std::string_view section, std::string_view key)
{
    const auto clean = [](std::string_view s) {
        // The length is given because the NUL would otherwise end the set after two characters.
        return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
    };
    // The key is judged trimmed, as set_value writes it. A leading ';' would read back as a
    // comment, a leading '[' as a header or nothing, and an '=' would end the key early.
    const std::string_view k = trim(key);
    return clean(section) && section.find(']') == std::string_view::npos && clean(key) &&
           !k.empty() && k.front() != ';' && k.front() != '[' &&
           k.find('=') == std::string_view::npos;
}

bool writable_value(std::string_view value)
{
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string encode_value(std::string_view value)
{
    const bool loses_blanks = !value.empty() && (is_blank(value.front()) || is_blank(value.back()));
    // unquote shortens a value only when it would drop a pair. So 'x' in single quotes is written
    // as "'x'", and the reader takes off the outer pair alone.
    if (loses_blanks || unquote(value).size() != value.size()) {
        return "\"" + std::string(value) + "\"";
    }
    return std::string(value);
}

// Nothing is checked here: names and value must have passed writable and writable_value, or a line
// break in them would add lines of its own.
std::string set_value(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value)
{
    const std::string_view wanted_key = trim(key);
    const std::string entry = std::string(wanted_key) + "=" + encode_value(value);
    const std::string_view newline = newline_of(text);
    const SectionSpan span = find_section(text, trim(section));
    if (!span.found) {
        std::string add;
        // Adding k=v in section b to "[a]\nx=1" takes both breaks, one to end the last line and
        // one for the blank line: "[a]\nx=1\n\n[b]\nk=v\n". An empty text takes neither.
        if (!text.empty() && !ends_with_newline(text)) {
            add += newline;
        }
        // A blank line before the new section, unless the text ends with one already.
        if (!text.empty() && !ends_with_blank_line(text)) {
            add += newline;
        }
        add += "[" + std::string(trim(section)) + "]";
        add += newline;
        add += entry;
        add += newline;
        return std::string(text) + add;
    }
    // The walk starts at 0, not at the header, so that the line offsets are valid in text as well.
    Lines lines(text.substr(0, span.body_end));
    Line line;
    while (lines.next(line)) {
        if (line.begin > span.header.begin && line.kind == Kind::Entry &&
            same_name(line.name, wanted_key)) {
            // Only the first of duplicate keys changes, the one find_value reads. The line ending
            // stays, while the key takes the caller's spelling.
            return splice(text, line.begin, line.end, entry);
        }
    }
    const size_t at = span.last_content;
    // Only a last line without a line ending needs the break in front. Adding y=2 to "[a]\nx=1"
    // then gives "[a]\nx=1\ny=2", which again ends without one.
    const bool needs_break = at > 0 && text[at - 1] != '\n';
    return splice(text, at, at,
                  (needs_break ? std::string(newline) : std::string()) + entry +
                      std::string(needs_break ? "" : newline));
}

std::string erase_key(std::string_view text, std::string_view section, std::string_view key)
{
    const std::string_view wanted_key = trim(key);
    const SectionSpan span = find_section(text, trim(section));
    if (!span.found) {
        return std::string(text);
    }
    std::string out(text.substr(0, span.header.next));
    Lines lines(text.substr(0, span.body_end));
    Line line;
    while (lines.next(line)) {
        if (line.begin < span.header.next) {
            continue;
        }
        // All duplicates of the key go; if just the first went, find_value would turn up the next
        // one.
        if (!(line.kind == Kind::Entry && same_name(line.name, wanted_key))) {
            out.append(text.substr(line.begin, line.next - line.begin));
        }
    }
    out.append(text.substr(span.body_end));
    return out;
}

std::string erase_section(std::string_view text, std::string_view section)
{
    const SectionSpan span = find_section(text, trim(section));
    if (!span.found) {
        return std::string(text);
    }
    std::string out(text.substr(0, span.header.begin));
    Lines lines(text.substr(0, span.body_end));
    Line line;
    while (lines.next(line)) {
        // Skips the header and what the prefix above already holds. Comments, blank lines and
        // other non-entries stay, and now follow whatever section came before. A later section of
        // the same name is untouched and becomes the one found.
        if (line.begin > span.header.begin && line.kind != Kind::Entry) {
            out.append(text.substr(line.begin, line.next - line.begin));
        }
    }
    out.append(text.substr(span.body_end));
    return out;
}

}  // namespace kernel::profile
