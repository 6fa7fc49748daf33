// The fit of a photo to the screen.
#include "photo_fit.h"

#include <cmath>
#include <utility>

namespace wimjexp {
namespace {

struct Size {
    int64_t width;
    int64_t height;
};

int64_t rounded_ratio(int64_t a, int64_t b, int64_t c)  // a * b / c, rounded
{
    // Doubling both parts adds half of c before dividing, so a half rounds up: 3 * 1 / 2 gives (6
    // + 2) / 4 = 2.
    return (2 * a * b + c) / (2 * c);
}

int64_t scaled_up(int64_t size, int n)  // the decompressor's size at n/8: rounded up
{
    return (size * n + 7) / 8;
}

// The largest size of the photo's proportions that fits the screen; at least 1 x 1.
Size largest_fit(Size shown, Size screen)
{
    Size fit = screen;
    if (shown.width * screen.height >= shown.height * screen.width)
        fit.height = rounded_ratio(shown.height, screen.width, shown.width);
    else
        fit.width = rounded_ratio(shown.width, screen.height, shown.height);
    return {fit.width < 1 ? 1 : fit.width, fit.height < 1 ? 1 : fit.height};
}

// The fit made smaller, proportions kept, until it holds at most max_pixels: its longer side
// is taken from the square root of the pixels allowed and the other side follows from it.
Size within_pixels(Size shown, Size fit, uint64_t max_pixels)
{
    if (uint64_t(fit.width) * uint64_t(fit.height) <= max_pixels) return fit;
    const bool wide = shown.width >= shown.height;
    const int64_t shown_long = wide ? shown.width : shown.height;
    const int64_t shown_short = wide ? shown.height : shown.width;
    const double scale =
        std::sqrt(double(max_pixels) / (double(shown.width) * double(shown.height)));
    int64_t long_side = int64_t(std::floor(double(shown_long) * scale));
    auto short_side = [&] {
        const int64_t side = rounded_ratio(shown_short, long_side, shown_long);
        return side < 1 ? int64_t(1) : side;
    };
    while (long_side > 1 && uint64_t(long_side) * uint64_t(short_side()) > max_pixels) --long_side;
    return wide ? Size{long_side, short_side()} : Size{short_side(), long_side};
}

void plan_reduction(const FitRequest& request, Size fit, FitPlan& plan)
{
    if (request.turned) std::swap(fit.width, fit.height);
    plan.width = int(fit.width);
    plan.height = int(fit.height);
    for (int n = 1; n <= 8; ++n) {
        if (scaled_up(request.width, n) >= fit.width &&
            scaled_up(request.height, n) >= fit.height) {
            plan.scale_num = n;
            break;
        }
    }
}

void plan_enlargement(const FitRequest& request, Size shown, Size fit, FitPlan& plan)
{
    fit = within_pixels(shown, fit, request.max_enlarged_pixels);
    if (fit.width <= shown.width && fit.height <= shown.height) return;
    plan.enlarged_width = int(fit.width);
    plan.enlarged_height = int(fit.height);
}

}  // namespace

FitPlan plan_fit(const FitRequest& request)
{
    FitPlan plan{8, request.width, request.height};
    const Size shown =
        request.turned ? Size{request.height, request.width} : Size{request.width, request.height};
    const Size screen{request.screen_width, request.screen_height};
    if (screen.width <= 0 || screen.height <= 0) return plan;

    const bool larger = shown.width > screen.width || shown.height > screen.height;
    if (larger && request.fit_to_screen)
        plan_reduction(request, largest_fit(shown, screen), plan);
    else if (!larger && request.enlarge)
        plan_enlargement(request, shown, largest_fit(shown, screen), plan);
    return plan;
}

}  // namespace wimjexp
