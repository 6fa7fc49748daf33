// The command line of vornelix-photos and its usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vornelix_photos {

struct Options {
    std::vector<std::string> sources;
    std::string into;  // empty: the default photo folder
    bool copy = false;
    bool dry_run = false;
    bool force = false;
    bool shuffle = false;
    bool set = false;
    bool help = false;
    bool version = false;
    size_t limit = 1000;
    std::optional<uint64_t> seed;
    size_t jobs = 0;  // the files read and made at once; 0: one for each processor
};

// The most --jobs takes.
inline constexpr size_t MOST_JOBS = 256;

// The options, or the reason the command line is wrong in error.
Options parse_options(const std::vector<std::string>& arguments, std::string& error);

// ${XDG_DATA_HOME:-~/.local/share}/vornelix/photos; empty when neither is set.
std::string default_photo_folder();

// The usage text; it names the kinds this machine has no decoder for ("AVIF (AV1)").
std::string usage(const std::vector<std::string>& missing_decoders);

}  // namespace vornelix_photos
