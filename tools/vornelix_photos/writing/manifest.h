// The list of what the tool made in the saver's photo folder, kept in that folder, so that a
// later run knows which files are its own: it updates those and leaves every other file alone.
// It also keeps what the run learnt of each whole JPEG file of the library, so that the next run
// reads only the files that are new or have changed since.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names/photo_date.h"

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

// A JPEG file of the library that a run read through and found whole, with its EXIF date; its
// size and modification time tell a later run whether it is still the same file.
struct SeenJpeg {
    std::string source;  // the file's absolute path
    int64_t size = 0;
    int64_t mtime = 0;
    std::optional<PhotoDate> date;
    bool operator==(const SeenJpeg&) const = default;
};

struct Manifest {
    std::vector<ManifestEntry> entries;
    std::vector<SeenJpeg> seen;
    bool operator==(const Manifest&) const = default;
};

std::string format_manifest(const Manifest& manifest);
// Nothing when the text is not a manifest of this tool's; lines that cannot be read are
// dropped (their files then count as foreign, never as the tool's own, and files of the library
// not seen are read again).
std::optional<Manifest> parse_manifest(std::string_view text);

}  // namespace vornelix_photos
