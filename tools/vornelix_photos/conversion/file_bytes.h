// A file's bytes in memory, for the readers whose libraries decode from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vornelix_photos {

// The whole file, if it holds at most `largest` bytes; empty on success, else the reason.
std::string read_file_bytes(const std::string& path, size_t largest, std::vector<uint8_t>& bytes);

// The file's first bytes, at most `count` of them (fewer for a shorter or unreadable file).
std::vector<uint8_t> read_file_head(const std::string& path, size_t count);

}  // namespace vornelix_photos
