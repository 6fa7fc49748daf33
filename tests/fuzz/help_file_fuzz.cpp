// The help file reader on any text. Besides not crashing, a file that it takes must be one that
// the viewer can show whole: its contents topic and every link's topic are in it, and no two
// topics share a number.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <variant>

#include "fuzz_input.h"
#include "help_file.h"

namespace {

using fuzz::check;

void check_document(const user::help::Document& document)
{
    check(!document.title.empty());
    check(!document.topics.empty());
    check(document.find(document.contents) != nullptr);
    std::set<uint32_t> numbers;
    for (const user::help::Topic& topic : document.topics) {
        check(numbers.insert(topic.number).second);
        check(!topic.title.empty());
        for (const user::help::Block& block : topic.blocks) {
            if (block.kind == user::help::BlockKind::Link) {
                check(document.find(block.target) != nullptr);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = user::help::parse_help_file(text);
    if (const auto* document = std::get_if<user::help::Document>(&result)) {
        check_document(*document);
    } else {
        check(std::get<user::help::ParseError>(result).line >= 0);
    }
    return 0;
}
