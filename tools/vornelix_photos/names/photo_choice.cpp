// The choice: one photo of each month first, then as many more as the limit allows, the
// newest first or in a random order.
#include "names/photo_choice.h"

#include <algorithm>
#include <map>
#include <random>
#include <utility>

namespace vornelix_photos {
namespace {

// A Fisher-Yates shuffle on the engine's own numbers, which the standard fixes for every seed,
// so that a seed gives the same choice everywhere.
void shuffle(std::vector<size_t>& items, std::mt19937_64& engine)
{
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[size_t(engine() % i)]);
}

// The order in which photos are taken: newest first, or random.
std::vector<size_t> preference(size_t count, const ChoiceOptions& options, std::mt19937_64& engine)
{
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = count - 1 - i;
    if (options.shuffle) shuffle(order, engine);
    return order;
}

}  // namespace

std::vector<size_t> choose_photos(const std::vector<PhotoDate>& dates, const ChoiceOptions& options)
{
    std::mt19937_64 engine(options.seed);
    const std::vector<size_t> order = preference(dates.size(), options, engine);
    // Each month's first photo in the order of preference stands for the month.
    std::map<std::pair<int, int>, size_t> months;
    for (size_t index : order)
        if (!options.left_out.contains(index))
            months.try_emplace({dates[index].year, dates[index].month}, index);
    std::vector<bool> chosen(dates.size(), false);
    size_t taken = 0;
    for (auto month = months.rbegin(); month != months.rend() && taken < options.limit;
         ++month, ++taken)
        chosen[month->second] = true;
    for (size_t index : order) {
        if (taken >= options.limit) break;
        if (!chosen[index] && !options.left_out.contains(index)) {
            chosen[index] = true;
            ++taken;
        }
    }
    std::vector<size_t> result;
    for (size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i]) result.push_back(i);
    return result;
}

}  // namespace vornelix_photos
