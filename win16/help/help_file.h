// The help viewer's file format: a text file of numbered topics (see docs/help-format.md).
// The parser is pure: text in, document out. Not part of the API.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace user::help {

enum class BlockKind { Paragraph, Bullet, Link };

// One piece of a topic's text. Paragraphs and bullets are wrapped to the window; a link is one
// line that opens the topic `target`.
struct Block {
    BlockKind kind = BlockKind::Paragraph;
    std::string text;
    uint32_t target = 0;
};

struct Topic {
    uint32_t number = 0;
    std::string title;
    std::vector<Block> blocks;
};

struct Document {
    std::string title;
    uint32_t contents = 0;  // the topic that HELP_CONTENTS shows
    std::vector<Topic> topics;

    const Topic* find(uint32_t number) const;
};

// What went wrong, with the line it went wrong on (from 1).
struct ParseError {
    int line = 0;
    std::string message;
};

// Files larger than this are refused: help text is never that long.
inline constexpr size_t MAX_HELP_FILE_BYTES = 1 << 20;

std::variant<Document, ParseError> parse_help_file(std::string_view text);

}  // namespace user::help
