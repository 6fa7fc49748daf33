// The fit of a photo to the screen.
#include "photo_fit.h"

#include <cstdint>
#include <utility>

namespace wimjexp {
namespace {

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

}  // namespace

FitPlan plan_fit(const FitRequest& request)
{
    FitPlan plan{8, request.width, request.height};
    int64_t shown_w = request.turned ? request.height : request.width;
    int64_t shown_h = request.turned ? request.width : request.height;
    int64_t screen_w = request.screen_width;
    int64_t screen_h = request.screen_height;
    if (!request.fit_to_screen || screen_w <= 0 || screen_h <= 0 ||
        (shown_w <= screen_w && shown_h <= screen_h))
        return plan;

    int64_t fit_w = screen_w;
    int64_t fit_h = screen_h;
    // Cross-multiplying compares the proportions without division. A 4000x2000 photo on a 640x480
    // screen is bound by its width and becomes 640x320.
    if (shown_w * screen_h >= shown_h * screen_w)
        fit_h = rounded_ratio(shown_h, screen_w, shown_w);
    else
        fit_w = rounded_ratio(shown_w, screen_h, shown_h);
    // A very thin photo can round to 0 on its short side.
    fit_w = fit_w < 1 ? 1 : fit_w;
    fit_h = fit_h < 1 ? 1 : fit_h;
    // Back to the stored orientation, in which the decompressor works.
    if (request.turned) std::swap(fit_w, fit_h);

    plan.width = int(fit_w);
    plan.height = int(fit_h);
    // For 4000 reduced to 640, n = 1 gives only 500, so n = 2 is taken.
    for (int n = 1; n <= 8; ++n) {
        if (scaled_up(request.width, n) >= fit_w && scaled_up(request.height, n) >= fit_h) {
            plan.scale_num = n;
            break;
        }
    }
    return plan;
}

}  // namespace wimjexp
