// Ten thousand steps of the Cycle mode in virtual time over good and broken photos: the show
// keeps nothing from one photo to the next.
#include <gtest/gtest.h>
#include <win16/module.h>

#include "gdi/surface_dc.h"
#include "kernel/global_memory.h"
#include "saver_scene.h"
#include "slideshow/show_state.h"

namespace {

struct LiveCounts {
    int objects = 0;
    int deviceContexts = 0;
    size_t memoryBlocks = 0;
};

LiveCounts Now()
{
    return LiveCounts{gdi::live_object_count(), gdi::live_dc_count(),
                      kernel::global_memory::live_block_count()};
}

TEST(SaverSoak, TenThousandCycleStepsKeepNothing)
{
    constexpr int STEPS = 10000;
    // One step a second at most, and a little more where the tick falls late.
    constexpr uint64_t STEP_MS = 1100;
    test_support::PlatformSetup setup;
    setup.display = {160, 120};
    setup.resources = &ModuleResources;
    test_support::HeadlessPlatform platform(setup);
    const std::string photos = platform.windows_directory() + "/photos";
    scene::WritePhotos(photos, {{"A.IMJ", 40, 30, 0xC02020},
                                {"B.IMJ", 0, 0, 0, true},
                                {"C.IMJ", 200, 150, 0x20C020},
                                {"D.IMJ", 0, 0, 0, true},
                                {"E.IMJ", 16, 16, 0x2020C0}});
    scene::WriteControlIni(platform.windows_directory(),
                           {{"IMAGE DIR", photos}, {"DISPLAY", "2004"}, {"CYCLE_DELAY", "1"}});
    const uint64_t end = 500 + STEPS * STEP_MS;
    platform.backend().set_time_limit(end + 10000);

    scene::SaverRun run(platform);
    LiveCounts afterFirst;
    LiveCounts atEnd;
    int steps = 0;
    int16_t lastPosition = 0;
    run.At(500, [&] { afterFirst = Now(); });
    // Every step moves the position by one, so counting its changes counts the steps.
    for (uint64_t t = 1000; t < end; t += 500) {
        run.At(t, [&] {
            if (CyclePosition != lastPosition) {
                ++steps;
                lastPosition = CyclePosition;
            }
        });
    }
    run.At(end, [&] { atEnd = Now(); });
    run.At(end + 100, [&] { platform.key(VK_SPACE, ' '); });
    EXPECT_EQ(run.Run(), 0);

    EXPECT_GE(steps, STEPS);
    EXPECT_EQ(atEnd.objects, afterFirst.objects);
    EXPECT_EQ(atEnd.deviceContexts, afterFirst.deviceContexts);
    EXPECT_EQ(atEnd.memoryBlocks, afterFirst.memoryBlocks);
}

}  // namespace
