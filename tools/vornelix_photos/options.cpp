// Options by table: each takes a value or sets a flag.
#include "options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "names/photo_choice.h"

namespace vornelix_photos {

namespace {

// Turns the arguments into an Options value, or into an error text for the first one that is
// wrong. parse_options sorts each argument into a source, a flag that is_flag finds in FLAGS, or a
// name from VALUED whose text take_value checks and stores. The usage text and the default folder
// are made apart from that, from the decoder list and the environment.
constexpr std::string_view USAGE_TEXT =
    "usage: vornelix-photos [options] SOURCE...\n"
    "Makes the photos under each SOURCE (folders, searched with their subfolders, or files)\n"
    "into the saver's photo folder, each named by the date it was taken\n"
    "(20260715-143005-2607.IMJ), at most 1000. JPEG files are linked; PNG, HEIC/HEIF, AVIF,\n"
    "WebP, TIFF, GIF and BMP files are converted once into JPEG files.\n"
    "\n"
    "  --into DIR   the photo folder (default ${XDG_DATA_HOME:-~/.local/share}/vornelix/photos)\n"
    "  --copy       copy the JPEG files instead of linking them\n"
    "  --limit N    take at most N photos (1 to 1000; default 1000)\n"
    "  --shuffle    a random choice instead of the newest photos\n"
    "  --seed N     the seed of the random choice, to repeat it\n"
    "  --set        make the folder the saver's IMAGE DIR in control.ini\n"
    "  --dry-run    say what would be done and change nothing\n"
    "  --force      use a folder that holds files vornelix-photos did not make\n"
    "  --jobs N     read and convert N files at once (1 to 256; default one a processor)\n"
    "  --help       show this text\n"
    "  --version    show the version\n"
    "\n"
    "The summary tells, for each kind, how many photos were taken and skipped, and how many\n"
    "photos each month has. A SOURCE that does not exist or cannot be read changes nothing; the\n"
    "photos of a subfolder that cannot be read stay as they were made.\n"
    "Exit status: 0 every photo taken (files that are no photos, or of a kind this machine\n"
    "cannot decode, are only counted); 1 a photo or folder could not be read or converted, or\n"
    "the setting could not be written; 2 bad arguments, a photo folder that may not be used,\n"
    "or a SOURCE that is missing or cannot be read.\n";

// Pairs a flag's name with the bool it sets, so a new flag needs its row in FLAGS and no change in
// is_flag.
struct FlagOption {
    std::string_view name;
    bool Options::*member;
};

constexpr FlagOption FLAGS[] = {
    {"--copy", &Options::copy},       {"--dry-run", &Options::dry_run},
    {"--force", &Options::force},     {"--shuffle", &Options::shuffle},
    {"--set", &Options::set},         {"--help", &Options::help},
    {"--version", &Options::version},
};

// These names only tell parse_options that a value belongs to the option. A name added here needs
// its own branch in take_value too, or its value is checked and stored as the one of --limit.
constexpr std::string_view VALUED[] = {"--into", "--limit", "--seed", "--jobs"};

std::optional<uint64_t> whole_number(std::string_view text)
{
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "20x" stops early, "-1" does not parse as unsigned, and a
    // value beyond 64 bits gives an error, so all three return nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Gives option `name` its value; the reason when the value is wrong.
std::string take_value(Options& options, std::string_view name, const std::string& value)
{
    if (name == "--into") {
        if (value.empty()) return "--into needs a folder";
        options.into = value;
        return {};
    }
    // Read once here because each option still left takes a number; --into has already returned.
    const auto number = whole_number(value);
    if (name == "--seed") {
        if (!number) return "--seed needs a whole number, not '" + value + "'";
        options.seed = number;
        return {};
    }
    if (name == "--jobs") {
        if (!number || *number < 1 || *number > MOST_JOBS)
            return "--jobs needs a number from 1 to 256, not '" + value + "'";
        options.jobs = size_t(*number);
        return {};
    }
    // No name is tested here: parse_options passes only names from VALUED, so what is left is
    // --limit.
    if (!number || *number < 1 || *number > SAVER_PHOTO_LIMIT)
        return "--limit needs a number from 1 to 1000, not '" + value + "'";
    options.limit = size_t(*number);
    return {};
}

bool is_flag(Options& options, std::string_view argument)
{
    for (const FlagOption& flag : FLAGS) {
        if (argument == flag.name) {
            options.*flag.member = true;
            return true;
        }
    }
    return false;
}

}  // namespace

Options parse_options(const std::vector<std::string>& arguments, std::string& error)
{
    Options options;
    bool only_sources = false;
    // The loop runs only while error is empty, so the caller must pass in an empty string, and the
    // first wrong argument is the one reported.
    for (size_t i = 0; i < arguments.size() && error.empty(); ++i) {
        const std::string& argument = arguments[i];
        // An empty argument and a lone "-" count as sources, and after "--" so does everything
        // else, even "--copy".
        if (only_sources || argument.empty() || argument[0] != '-' || argument == "-") {
            options.sources.push_back(argument);
            continue;
        }
        if (argument == "--") {
            only_sources = true;
            continue;
        }
        // Flags are matched against the whole argument before it is split at '=', so "--copy=1" is
        // no flag, and since "--copy" is not in VALUED either, it ends as an unknown option.
        if (is_flag(options, argument)) continue;
        const size_t equals = argument.find('=');
        // Without '=' equals is npos and name is the whole argument. "--limit=20" gives the name
        // "--limit" and the value "20".
        const std::string_view name = std::string_view(argument).substr(0, equals);
        bool known = false;
        for (std::string_view valued : VALUED) known = known || name == valued;
        if (!known) {
            error = "unknown option " + argument;
        } else if (equals != std::string::npos) {
            error = take_value(options, name, argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // The next argument is the value whatever it looks like, and stepping i here keeps the
            // loop from reading it again as an option or a source.
            error = take_value(options, name, arguments[++i]);
        } else {
            error = std::string(name) + " needs a value";
        }
    }
    // --help and --version are complete without a source, so they must be exempt here.
    if (error.empty() && options.sources.empty() && !options.help && !options.version)
        error = "no SOURCE given: name the folders of your photos";
    return options;
}

std::string usage(const std::vector<std::string>& missing_decoders)
{
    std::string text(USAGE_TEXT);
    if (missing_decoders.empty()) return text + "This machine decodes HEIC/HEIF and AVIF photos.\n";
    text += "This machine has no decoder for";
    for (size_t i = 0; i < missing_decoders.size(); ++i)
        text += (i ? ", " : " ") + missing_decoders[i];
    return text + ": those photos are counted and skipped.\n";
}

std::string default_photo_folder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, as if it were not set, and HOME decides.
    if (data && data[0] == '/') return std::string(data) + "/vornelix/photos";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/vornelix/photos";
    return {};
}

}  // namespace vornelix_photos
