// The manifest's text: a first line that marks it, then one line a file, its fields separated
// by tabs, the source last (a path may hold a tab, never a newline). A seen JPEG file's line
// starts with SEEN_MARK, which is no name the tool makes, so that a tool that knows only the
// files' lines drops it.
#include "writing/manifest.h"

#include <charconv>

#include "exif/exif_date.h"

namespace vornelix_photos {
namespace {

constexpr std::string_view FIRST_LINE =
    "# vornelix-photos 1: the files of this folder that vornelix-photos made";
constexpr std::string_view SEEN_MARK = ".seen";
constexpr std::string_view NO_DATE = "-";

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
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::optional<ManifestEntry> parse_line(std::string_view line)
{
    ManifestEntry entry;
    entry.name = field(line);
    const auto made = made_of(field(line));
    if (entry.name.empty() || entry.name.find('/') != std::string::npos || entry.name[0] == '.' ||
        !made || !number(field(line), entry.size) || !number(field(line), entry.mtime) ||
        line.empty() || line[0] != '/')
        return std::nullopt;
    entry.made = *made;
    entry.source = line;
    return entry;
}

// The line behind SEEN_MARK: size, modification time, the EXIF date or NO_DATE, the source.
std::optional<SeenJpeg> parse_seen(std::string_view line)
{
    SeenJpeg seen;
    if (!number(field(line), seen.size) || !number(field(line), seen.mtime)) return std::nullopt;
    const std::string_view date = field(line);
    if (date != NO_DATE) {
        seen.date = exif::parse_date(date);
        if (!seen.date || date.size() != exif::DATE_LENGTH) return std::nullopt;
    }
    if (line.empty() || line[0] != '/') return std::nullopt;
    seen.source = line;
    return seen;
}

}  // namespace

std::string format_manifest(const Manifest& manifest)
{
    std::string text(FIRST_LINE);
    text += '\n';
    for (const ManifestEntry& e : manifest.entries) {
        text += e.name + '\t' + std::string(word_of(e.made)) + '\t' + std::to_string(e.size) +
                '\t' + std::to_string(e.mtime) + '\t' + e.source + '\n';
    }
    for (const SeenJpeg& s : manifest.seen) {
        text += std::string(SEEN_MARK) + '\t' + std::to_string(s.size) + '\t' +
                std::to_string(s.mtime) + '\t' +
                (s.date ? exif::format_date(*s.date) : std::string(NO_DATE)) + '\t' + s.source +
                '\n';
    }
    return text;
}

std::optional<Manifest> parse_manifest(std::string_view text)
{
    if (!text.starts_with(FIRST_LINE) || text.size() == FIRST_LINE.size() ||
        text[FIRST_LINE.size()] != '\n')
        return std::nullopt;
    Manifest manifest;
    text.remove_prefix(FIRST_LINE.size() + 1);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.starts_with(std::string(SEEN_MARK) + '\t')) {
            line.remove_prefix(SEEN_MARK.size() + 1);
            if (auto seen = parse_seen(line)) manifest.seen.push_back(std::move(*seen));
        } else if (auto entry = parse_line(line)) {
            manifest.entries.push_back(std::move(*entry));
        }
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return manifest;
}

}  // namespace vornelix_photos
