// The text of a profile file, read and changed without file I/O. Sections start with "[name]";
// entries are "key=value" lines. Section and key names compare without regard to case, blanks
// (spaces and tabs) around names and values are dropped, a value in a matching pair of quotes
// loses the pair, and the first of duplicate sections or keys is the one found. Lines whose key
// starts with ';' are comments; lines without '=' are not entries. Changes keep every other
// line byte for byte, line endings included.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel::profile {

// The value of key in the first section named section; empty when either is missing.
std::optional<std::string_view> find_value(std::string_view text, std::string_view section,
                                           std::string_view key);
// The keys of the first section named section, in file order (comments left out).
std::vector<std::string_view> key_names(std::string_view text, std::string_view section);
std::vector<std::string_view> section_names(std::string_view text);

// The leading decimal digits of a value as a 16-bit number: no digits gives 0, a sign is not a
// digit, and larger numbers wrap.
uint16_t parse_integer(std::string_view value);

// Whether set_value can write these names and value: no CR, LF or NUL anywhere, no ']' in the
// section name, and a key that is not empty and neither starts with ';' or '[' nor holds '='.
bool writable(std::string_view section, std::string_view key);
bool writable_value(std::string_view value);

// The value as written in a line: quoted where the reader would otherwise drop blanks or a pair
// of quotes, so that it reads back byte for byte.
std::string encode_value(std::string_view value);

// The text with key set to value in the first section named section; the key is added at the
// end of the section and the section at the end of the text where missing.
std::string set_value(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value);
// The text without key's entries in the first section named section.
std::string erase_key(std::string_view text, std::string_view section, std::string_view key);
// The text without the first section named section and its entries; its comments stay.
std::string erase_section(std::string_view text, std::string_view section);

}  // namespace kernel::profile
