// One small screen update through the windib engine on SDL's dummy driver
// (the drawing thread hands the rectangle to the host thread and waits until
// it is shown), beside copying the same rectangle's pixels with memcpy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "ov/video.h"

namespace {

bool StartScreen() {
    setenv("SDL_VIDEODRIVER", "dummy", 1); // headless whatever the desktop
    return InitScreen() == 0;
}

void BM_UpdateSurfaceRect(benchmark::State& state) {
    static const bool ready = StartScreen();
    if (!ready) {
        state.SkipWithError("the screen did not start");
        return;
    }
    const int side = int(state.range(0));
    for (auto _ : state)
        UpdateSurfaceRect(ScreenSurface, 100, 100, side, side);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpdateSurfaceRect)->Arg(16)->Arg(64);

// Reference: the pixel copy such an update makes, without the hand-off.
void BM_MemcpyRect(benchmark::State& state) {
    const int side = int(state.range(0));
    std::vector<uint8_t> src(1024 * 768 * 4), dst(src.size());
    for (auto _ : state) {
        for (int y = 100; y < 100 + side; ++y)
            memcpy(dst.data() + y * 4096 + 400, src.data() + y * 4096 + 400, size_t(side) * 4);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemcpyRect)->Arg(16)->Arg(64);

} // namespace
