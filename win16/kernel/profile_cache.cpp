// The last known text of each profile file, answering reads while the file cannot be read.
#include "profile_cache.h"

#include <map>

#include "kernel/file_io.h"

namespace kernel::profile {

namespace {

std::map<std::string, std::string> s_texts;

}  // namespace

std::string current_text(const std::string& native_path)
{
    std::string text;
    if (read_whole_file(native_path, text) == ReadResult::Read) {
        s_texts[native_path] = text;
        return text;
    }
    const auto known = s_texts.find(native_path);
    return known != s_texts.end() ? known->second : std::string();
}

void remember_text(const std::string& native_path, std::string text)
{
    s_texts[native_path] = std::move(text);
}

void forget_texts()
{
    s_texts.clear();
}

}  // namespace kernel::profile
