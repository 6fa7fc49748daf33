// The manifest's text: a first line that marks it, then one line a file, its fields separated
// by tabs, the source last (a path may hold a tab, never a newline).
#include "manifest.h"

#include <charconv>

namespace vornelix_photos {
namespace {

// Turns the list of made files into text and back. Both directions use FIRST_LINE and the
// MADE_WORDS table, so they agree on the marker and the words. Reading checks the marker first,
// then hands each line to parse_line, which takes the fields off the front in the order they were
// written; a line that fails is dropped and the others stay.
constexpr std::string_view FIRST_LINE =
    "# vornelix-photos 1: the files of this folder that vornelix-photos made";

struct MadeWord {
    Made made;
    std::string_view word;
};
constexpr MadeWord MADE_WORDS[] = {
    {Made::Link, "link"}, {Made::Copy, "copy"}, {Made::Converted, "converted"}};

std::string_view word_of(Made made)
{
    for (const MadeWord& entry : MADE_WORDS)
        if (entry.made == made) return entry.word;
    return "";
}

std::optional<Made> made_of(std::string_view word)
{
    for (const MadeWord& entry : MADE_WORDS)
        if (entry.word == word) return entry.made;
    return std::nullopt;
}

// The field up to the next tab, taken off the front of line.
std::string_view field(std::string_view& line)
{
    const size_t tab = line.find('\t');
    const std::string_view result = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return result;
}

bool number(std::string_view text, int64_t& value)
{
    // from_chars stops at the first character that does not fit, so end must reach the end of the
    // text: "12x" fails although 12 was read.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::optional<ManifestEntry> parse_line(std::string_view line)
{
    ManifestEntry entry;
    entry.name = field(line);
    const auto made = made_of(field(line));
    // The tests run left to right and each number() call takes the next field off line, so size
    // must come before mtime; what is then left in line is the source.
    if (entry.name.empty() || entry.name.find('/') != std::string::npos || entry.name[0] == '.' ||
        !made || !number(field(line), entry.size) || !number(field(line), entry.mtime) ||
        line.empty() || line[0] != '/')
        return std::nullopt;
    entry.made = *made;
    entry.source = line;
    return entry;
}

}  // namespace

std::string format_manifest(const std::vector<ManifestEntry>& entries)
{
    std::string text(FIRST_LINE);
    text += '\n';
    for (const ManifestEntry& e : entries) {
        text += e.name + '\t' + std::string(word_of(e.made)) + '\t' + std::to_string(e.size) +
                '\t' + std::to_string(e.mtime) + '\t' + e.source + '\n';
    }
    return text;
}

std::optional<std::vector<ManifestEntry>> parse_manifest(std::string_view text)
{
    // The size test must come before the index, which would otherwise read past a text that is the
    // marker alone.
    if (!text.starts_with(FIRST_LINE) || text.size() == FIRST_LINE.size() ||
        text[FIRST_LINE.size()] != '\n')
        return std::nullopt;
    std::vector<ManifestEntry> entries;
    text.remove_prefix(FIRST_LINE.size() + 1);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (auto entry = parse_line(text.substr(0, end))) entries.push_back(std::move(*entry));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return entries;
}

}  // namespace vornelix_photos
