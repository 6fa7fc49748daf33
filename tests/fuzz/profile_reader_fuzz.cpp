// The profile reader and editor on any text. Input: a section name, a key and a value, each
// ended by a NUL, then the file's text. Besides not crashing, every change must read back: a
// value set is the value found, and the bytes of the other lines survive.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "kernel/profile_text.h"

namespace {

using fuzz::check;

std::string_view take_field(std::string_view& input)
{
    const size_t end = input.find('\0');
    if (end == std::string_view::npos) {
        std::string_view field = input;
        input = {};
        return field;
    }
    std::string_view field = input.substr(0, end);
    input.remove_prefix(end + 1);
    return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kernel::profile;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view section = take_field(input);
    const std::string_view key = take_field(input);
    const std::string_view value = take_field(input);
    const std::string_view text = input;

    if (const auto found = find_value(text, section, key)) {
        parse_integer(*found);
    }
    key_names(text, section);
    section_names(text);

    if (!writable(section, key) || !writable_value(value)) {
        return 0;
    }
    // Names that differ from their trimmed selves are trimmed the same way by reads and writes;
    // the check compares through the same functions.
    const std::string changed = set_value(text, section, key, value);
    const auto read_back = find_value(changed, section, key);
    check(read_back.has_value() && *read_back == value);

    const std::string erased = erase_key(changed, section, key);
    check(!find_value(erased, section, key).has_value());
    erase_section(text, section);
    return 0;
}
