// The list of what the tool made in the saver's photo folder, kept in that folder, so that a
// later run knows which files are its own: it updates those and leaves every other file alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornelix_photos {

inline constexpr char MANIFEST_NAME[] = ".vornelix-photos";

// How a photo was put into the folder.
enum class Made { Link, Copy, Converted };

struct ManifestEntry {
    std::string name;  // the file's name in the folder
    Made made = Made::Link;
    int64_t size = 0;    // the source's size and modification time when it was made: a copy
    int64_t mtime = 0;   // or conversion is made again when they change
    std::string source;  // the photo's absolute path
    bool operator==(const ManifestEntry&) const = default;
};

std::string format_manifest(const std::vector<ManifestEntry>& entries);
// Nothing when the text is not a manifest of this tool's; lines that cannot be read are
// dropped (their files then count as foreign, never as the tool's own).
std::optional<std::vector<ManifestEntry>> parse_manifest(std::string_view text);

}  // namespace vornelix_photos
