// The summary's texts.
#include "report.h"

#include <set>
#include <utility>

namespace vornelix_photos {
namespace {

constexpr const char* MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::vector<std::string> calendar_lines(const std::vector<PhotoDate>& dates)
{
    // The sets drop repeated months and years and keep them ascending, so the dates may come in
    // any order.
    std::set<std::pair<int, int>> months;
    std::set<int> years;
    for (const PhotoDate& date : dates) {
        months.insert({date.year, date.month});
        years.insert(date.year);
    }
    std::vector<std::string> lines;
    // A year without a date gets no line, even between two that have one.
    for (int year : years) {
        std::string line = std::to_string(year) + ":";
        // Months count from 1 and the table from 0, so July (7) reads MONTHS[6]. Each line has
        // twelve places, which keeps the months of different years in step.
        for (int month = 1; month <= 12; ++month)
            line += std::string(" ") + (months.contains({year, month}) ? MONTHS[month - 1] : "...");
        lines.push_back(line);
    }
    return lines;
}

std::string skipped_text(const std::array<size_t, FILE_KIND_COUNT>& skipped)
{
    std::string text;
    // The index is the FileKind value itself, so the text follows the enum's order, and kinds with
    // a count of zero leave no stray comma.
    for (size_t kind = 0; kind < FILE_KIND_COUNT; ++kind) {
        if (skipped[kind] == 0) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(skipped[kind]) + " " + kind_label(FileKind(kind));
    }
    return text;
}

}  // namespace vornelix_photos
