// The summary's texts, in the order a run prints them.
#include "report.h"

#include <set>
#include <utility>

namespace vornelix_photos {
namespace {

constexpr const char* MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "taken 12 at random (--seed 7 repeats this choice): 3 made, 1 removed, 0 converted from PNG"
std::string taken_line(const RunReport& report)
{
    std::string line = std::string(report.dry_run ? "would take " : "taken ") +
                       std::to_string(report.taken) + (report.shuffle ? " at random" : "");
    if (report.shuffle && report.untold_seed)
        line += " (--seed " + std::to_string(*report.untold_seed) + " repeats this choice)";
    if (!report.dry_run)
        line += ": " + std::to_string(report.made) + " made, " + std::to_string(report.removed) +
                " removed, " + std::to_string(report.converted) + " converted from PNG";
    return line;
}

}  // namespace

std::vector<std::string> report_lines(const RunReport& report)
{
    std::vector<std::string> lines = {"found " + std::to_string(report.jpeg + report.png) +
                                      " photos (" + std::to_string(report.jpeg) + " JPEG, " +
                                      std::to_string(report.png) + " PNG) in " +
                                      std::to_string(report.folders) + " folders"};
    if (report.kept > 0)
        lines.push_back("kept " + std::to_string(report.kept) +
                        " photos made from folders and files that cannot be read now");
    lines.push_back(taken_line(report));
    if (report.known > 0)
        lines.push_back(std::to_string(report.known) +
                        " JPEG files as the last run saw them, not read again");
    const std::string skipped = skipped_text(report.skipped);
    if (!skipped.empty()) lines.push_back("skipped " + skipped);
    for (const std::string& year : calendar_lines(report.taken_dates))
        lines.push_back("calendar " + year);
    lines.push_back("photo folder: " + report.folder);
    return lines;
}

std::vector<std::string> calendar_lines(const std::vector<PhotoDate>& dates)
{
    std::set<std::pair<int, int>> months;
    std::set<int> years;
    for (const PhotoDate& date : dates) {
        months.insert({date.year, date.month});
        years.insert(date.year);
    }
    std::vector<std::string> lines;
    for (int year : years) {
        std::string line = std::to_string(year) + ":";
        for (int month = 1; month <= 12; ++month)
            line += std::string(" ") + (months.contains({year, month}) ? MONTHS[month - 1] : "...");
        lines.push_back(line);
    }
    return lines;
}

std::string skipped_text(const std::array<size_t, FILE_KIND_COUNT>& skipped)
{
    std::string text;
    for (size_t kind = 0; kind < FILE_KIND_COUNT; ++kind) {
        if (skipped[kind] == 0) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(skipped[kind]) + " " + kind_label(FileKind(kind));
    }
    return text;
}

}  // namespace vornelix_photos
