// The summary's texts, in the order a run prints them.
#include "report.h"

#include <map>
#include <set>
#include <utility>

namespace vornelix_photos {
namespace {

// Turns the figures of a finished run into lines of text without printing them. report_lines fixes
// the order and asks a helper for each line that needs composing; a helper with nothing to tell
// returns an empty string, and that line is left out. The calendar comes from calendar_lines,
// which counts the chosen dates by month and can be called by itself.
constexpr const char* MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

size_t photos_found(const RunReport& report)
{
    size_t found = 0;
    // Damaged photos and those without a decoder were still found, so they count: 240 taken and 2
    // damaged make 242. Files that are no photos or could not be read stay out of the sum.
    for (const KindTally& kind : report.kinds) found += kind.taken + kind.damaged + kind.no_decoder;
    return found;
}

// "  HEIC/HEIF: 240 taken, 2 skipped (damaged)"; empty for a kind of which none was found.
std::string kind_line(FileKind kind, const KindTally& tally)
{
    std::string counts;
    const std::pair<size_t, const char*> parts[] = {
        {tally.taken, " taken"},
        {tally.damaged, " skipped (damaged)"},
        {tally.no_decoder, " skipped (no decoder on this machine)"},
    };
    for (const auto& [count, what] : parts)
        if (count > 0) counts += (counts.empty() ? "" : ", ") + std::to_string(count) + what;
    return counts.empty() ? counts : "  " + std::string(kind_label(kind)) + ": " + counts;
}

// "skipped 2 not a photo, 1 unreadable"; empty when no such file was found.
std::string others_line(const RunReport& report)
{
    std::string text;
    if (report.not_photos > 0) text = std::to_string(report.not_photos) + " not a photo";
    if (report.unreadable > 0)
        text += (text.empty() ? "" : ", ") + std::to_string(report.unreadable) + " unreadable";
    return text.empty() ? text : "skipped " + text;
}

// "chosen 12 at random (--seed 7 repeats this choice): 3 made, 1 removed, 2 converted"
std::string chosen_line(const RunReport& report)
{
    std::string line = std::string(report.dry_run ? "would choose " : "chosen ") +
                       std::to_string(report.chosen) + (report.shuffle ? " at random" : "");
    // The seed is told only when the choice was random and the user did not give the seed, since
    // otherwise there is nothing new to repeat it with.
    if (report.shuffle && report.untold_seed)
        line += " (--seed " + std::to_string(*report.untold_seed) + " repeats this choice)";
    // A dry run changes nothing, so its line ends after the choice, without the counts of work
    // done.
    if (!report.dry_run)
        line += ": " + std::to_string(report.made) + " made, " + std::to_string(report.removed) +
                " removed, " + std::to_string(report.converted) + " converted";
    return line;
}

}  // namespace

std::vector<std::string> report_lines(const RunReport& report)
{
    std::vector<std::string> lines = {"found " + std::to_string(photos_found(report)) +
                                      " photos in " + std::to_string(report.folders) + " folders"};
    // The index serves both as the place in kinds and as the FileKind, so the photo kinds must be
    // the first PHOTO_KIND_COUNT values of that enum.
    for (size_t kind = 0; kind < PHOTO_KIND_COUNT; ++kind) {
        const std::string line = kind_line(FileKind(kind), report.kinds[kind]);
        if (!line.empty()) lines.push_back(line);
    }
    if (const std::string others = others_line(report); !others.empty()) lines.push_back(others);
    if (report.kept > 0)
        lines.push_back("kept " + std::to_string(report.kept) +
                        " photos made from folders and files that cannot be read now");
    lines.push_back(chosen_line(report));
    if (report.known > 0)
        lines.push_back(std::to_string(report.known) +
                        " JPEG files as the last run saw them, not read again");
    for (const std::string& year : calendar_lines(report.chosen_dates))
        lines.push_back("calendar " + year);
    lines.push_back("photo folder: " + report.folder);
    return lines;
}

std::vector<std::string> calendar_lines(const std::vector<PhotoDate>& dates)
{
    std::map<std::pair<int, int>, size_t> months;
    std::set<int> years;
    for (const PhotoDate& date : dates) {
        // A month's count starts at 0 when it is first seen. The set of years is kept beside it in
        // ascending order, which puts the oldest year's line first.
        ++months[{date.year, date.month}];
        years.insert(date.year);
    }
    std::vector<std::string> lines;
    for (int year : years) {
        std::string line = std::to_string(year) + ":";
        for (int month = 1; month <= 12; ++month) {
            const auto found = months.find({year, month});
            // Each line has twelve places, so an empty month still takes one. A single photo in
            // March 2025 gives "2025: ... ... Mar 1" and then nine more "...".
            line += found == months.end() ? std::string(" ...")
                                          : " " + std::string(MONTHS[month - 1]) + " " +
                                                std::to_string(found->second);
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace vornelix_photos
