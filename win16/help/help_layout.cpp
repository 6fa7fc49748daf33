/*
 * Turns a topic into one flat list of styled lines for a given pixel width. lay_out_topic passes
 * the title and then each block through add_wrapped, which has wrap_text break the text and gives
 * each resulting line its indent, style and link target. Nothing is kept between calls, so a new
 * width, font or topic needs the whole list built again.
 */
#include "help_layout.h"

namespace user::help {

namespace {

// The longest prefix of word that fits, at least one character.
size_t fitting_prefix(std::string_view word, int width, LineStyle style, const Measure& measure)
{
    // Starting at one character, even when that one is too wide, lets the loop in wrap_text
    // shorten the word on each pass and so come to an end.
    size_t n = 1;
    while (n < word.size() && measure(word.substr(0, n + 1), style) <= width) ++n;
    return n;
}

void add_wrapped(std::vector<Line>& lines, std::string_view text, int width, int indent,
                 LineStyle style, const Measure& measure, bool bullet, uint32_t target)
{
    bool first = true;
    for (std::string& piece : wrap_text(text, width - indent, style, measure)) {
        // A wrapped link puts its target on each of its lines, while a bullet marks just the first
        // line of its item.
        lines.push_back({std::move(piece), indent, style, target, bullet && first});
        first = false;
    }
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view text, int width, LineStyle style,
                                   const Measure& measure)
{
    std::vector<std::string> lines;
    std::string current;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(at, end - at);
        at = end;
        if (word.empty()) break;
        const std::string joined =
            current.empty() ? std::string(word) : current + ' ' + std::string(word);
        if (measure(joined, style) <= width) {
            current = joined;
            continue;
        }
        if (!current.empty()) lines.push_back(std::move(current));
        current.clear();
        // Each piece measures only the prefixes of one line, so a long word costs its length
        // times a line's, not its length squared.
        for (size_t n = fitting_prefix(word, width, style, measure); n < word.size();
             n = fitting_prefix(word, width, style, measure)) {
            lines.emplace_back(word.substr(0, n));
            word.remove_prefix(n);
        }
        // At a width of three characters, "abcdefgh" gives "abc" and "def" above, and "gh" stays
        // open here for the next word to join.
        current = std::string(word);
    }
    // Empty or blank text still yields one empty line.
    if (!current.empty() || lines.empty()) lines.push_back(std::move(current));
    return lines;
}

std::vector<Line> lay_out_topic(const Topic& topic, int width, int bullet_indent,
                                const Measure& measure)
{
    std::vector<Line> lines;
    add_wrapped(lines, topic.title, width, 0, LineStyle::Title, measure, false, 0);
    BlockKind previous = BlockKind::Paragraph;
    bool first = true;
    for (const Block& block : topic.blocks) {
        // Links and bullets that follow their own kind stand together, without a blank line.
        const bool grouped = !first && block.kind == previous && block.kind != BlockKind::Paragraph;
        // A default Line is an empty body line. The first block gets one too, which sets it off
        // from the title.
        if (!grouped) lines.push_back({});
        switch (block.kind) {
            case BlockKind::Paragraph:
                add_wrapped(lines, block.text, width, 0, LineStyle::Body, measure, false, 0);
                break;
            case BlockKind::Bullet:
                add_wrapped(lines, block.text, width, bullet_indent, LineStyle::Body, measure, true,
                            0);
                break;
            case BlockKind::Link:
                add_wrapped(lines, block.text, width, 0, LineStyle::Link, measure, false,
                            block.target);
                break;
        }
        previous = block.kind;
        first = false;
    }
    return lines;
}

}  // namespace user::help
