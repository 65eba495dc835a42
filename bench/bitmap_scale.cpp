// A 256 x 192 bitmap scaled to 1024 x 768: drawn scaled onto the screen
// through the screen DC, scaled into a bitmap with ScaleBitmap, and, as the
// reference, a memcpy of the 1024 x 768 result's bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gui/gdi/device_context.h"
#include "ov/bitmap.h"
#include "ov/video.h"

namespace {

// Both axes grow by the same whole factor, 1024 / 256 = 768 / 192 = 4, so one source pixel stands
// for a 4 x 4 block of the target.
constexpr int kSourceW = 256, kSourceH = 192, kTargetW = 1024, kTargetH = 768;

void StopScreen() {
    ShutDownGDI();
    DestroyClipRectHeap();
    QuitVideoEngine();
}

bool StartScreen() {
    setenv("SDL_VIDEODRIVER", "dummy", 1); // headless whatever the desktop
    if (InitScreen() != 0) return false;
    // StopScreen is not registered yet at this point, so a failed GDI start has to shut the video
    // engine down itself.
    if (SetUpGDI() != 1) {
        QuitVideoEngine();
        return false;
    }
    CurrentVideoDevice->update_rects = nullptr;
    std::atexit(StopScreen);
    return true;
}

bool ScreenReady() {
    // The static runs StartScreen once, for whichever benchmark asks first; a failure is kept as
    // well and not retried.
    static const bool ready = StartScreen();
    return ready;
}

struct Picture {
    Bitmap b{};
    Picture(int w, int h) {
        InitBitmap(HDC_SCREEN, uint32_t(w), uint32_t(h), 0, nullptr, &b);
        // x goes into each of the three low bytes and y is added on top, so x = 5, y = 2 gives
        // 0x050507 and neighbouring pixels differ.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                SetPixelInBitmap(&b, x, y, uint32_t(x * 0x10101 + y));
    }
    ~Picture() { UnloadBitmap(&b); }
};

void BM_ScaledDrawOntoScreen(benchmark::State& state) {
    if (!ScreenReady()) {
        state.SkipWithError("the screen did not start");
        return;
    }
    Picture source(kSourceW, kSourceH);
    for (auto _ : state)
        FillBoxWithBitmapEx(HDC_SCREEN, 0, 0, kTargetW, kTargetH, &source.b, 0);
    // Counts the bytes of the target, not of the source: 1024 x 768 x 4 = 3,145,728 per iteration,
    // the same as the memcpy, so the rates compare directly.
    state.SetBytesProcessed(state.iterations() * int64_t(kTargetW) * kTargetH * 4);
}
BENCHMARK(BM_ScaledDrawOntoScreen)->Unit(benchmark::kMillisecond);

void BM_ScaleBitmap(benchmark::State& state) {
    if (!ScreenReady()) {
        state.SkipWithError("the screen did not start");
        return;
    }
    // Both bitmaps are created against HDC_SCREEN, so the screen must be up even though this
    // benchmark draws nothing on it.
    Picture source(kSourceW, kSourceH), target(kTargetW, kTargetH);
    for (auto _ : state) {
        ScaleBitmap(&target.b, &source.b);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kTargetW) * kTargetH * 4);
}
BENCHMARK(BM_ScaleBitmap)->Unit(benchmark::kMillisecond);

void BM_MemcpyOfTheResult(benchmark::State& state) {
    std::vector<uint8_t> from(size_t(kTargetW) * kTargetH * 4, 0x5A), to(from.size());
    for (auto _ : state) {
        memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(from.size()));
}
BENCHMARK(BM_MemcpyOfTheResult)->Unit(benchmark::kMillisecond);

} // namespace
