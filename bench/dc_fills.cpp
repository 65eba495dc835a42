// 10,000 small fills through the screen DC (clip lock, screen lock, cursor
// lock, clipped runs, each rectangle pushed to the host window), beside the
// same fills with the push left out and the same fills written straight into
// the frame buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gui/gdi/device_context.h"
#include "ov/video.h"

namespace {

constexpr int kFills = 10000;
constexpr int kSide = 16;

void StopScreen() {
    ShutDownGDI();
    DestroyClipRectHeap();
    QuitVideoEngine();
}

bool StartScreen() {
    setenv("SDL_VIDEODRIVER", "dummy", 1); // headless whatever the desktop
    if (InitScreen() != 0) return false;
    if (SetUpGDI() != 1) {
        QuitVideoEngine();
        return false;
    }
    std::atexit(StopScreen);
    return true;
}

bool ScreenReady() {
    static const bool ready = StartScreen();
    return ready;
}

// The same pseudo-random boxes for every variant.
const std::vector<RECT>& Boxes() {
    static const std::vector<RECT> boxes = [] {
        std::vector<RECT> b;
        uint32_t seed = 12345;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
        for (int i = 0; i < kFills; ++i) {
            const int x = int(next() % (1024 - kSide)), y = int(next() % (768 - kSide));
            b.push_back(RECT{x, y, x + kSide, y + kSide});
        }
        return b;
    }();
    return boxes;
}

// A box filled through the drawing protocol of the screen DC.
void FillThroughScreenDC(const RECT& box, uint32_t pixel) {
    DCClipScope scope(HDC_SCREEN);
    DeviceContext* dc = scope.get();
    dc->outputRect = box;
    dc->curPixel = pixel;
    dc->pixelStep = 1;
    DCDrawScope draw(dc);
    if (!draw) return;
    const RECT& out = dc->outputRect;
    for (const ClipRect* node = dc->effClip.head; node; node = node->next) {
        const int top = std::max(out.top, node->rc.top),
                  bottom = std::min(out.bottom, node->rc.bottom);
        const int left = std::max(out.left, node->rc.left),
                  right = std::min(out.right, node->rc.right);
        for (int y = top; y < bottom && left < right; ++y) {
            dc->ops.moveTo(dc, left, y);
            dc->ops.putRun(dc, right - left);
        }
    }
}

void RunDCFills(benchmark::State& state) {
    uint32_t pixel = 0;
    for (auto _ : state) {
        for (const RECT& box : Boxes())
            FillThroughScreenDC(box, ++pixel);
    }
    state.SetItemsProcessed(state.iterations() * kFills);
}

void BM_ScreenDCFillsWithHost(benchmark::State& state) {
    if (!ScreenReady()) {
        state.SkipWithError("the screen did not start");
        return;
    }
    RunDCFills(state);
}
BENCHMARK(BM_ScreenDCFillsWithHost)->Unit(benchmark::kMillisecond);

// The DC's own share: the same calls with the host push detached.
void BM_ScreenDCFillsWithoutPush(benchmark::State& state) {
    if (!ScreenReady()) {
        state.SkipWithError("the screen did not start");
        return;
    }
    auto* const update = CurrentVideoDevice->update_rects;
    CurrentVideoDevice->update_rects = nullptr;
    RunDCFills(state);
    CurrentVideoDevice->update_rects = update;
}
BENCHMARK(BM_ScreenDCFillsWithoutPush)->Unit(benchmark::kMillisecond);

// Reference: the same boxes written straight into the frame buffer.
void BM_FrameBufferFills(benchmark::State& state) {
    if (!ScreenReady()) {
        state.SkipWithError("the screen did not start");
        return;
    }
    uint8_t* pixels = ScreenSurface->pixels;
    const int pitch = ScreenSurface->pitch;
    uint32_t pixel = 0;
    for (auto _ : state) {
        for (const RECT& box : Boxes()) {
            ++pixel;
            for (int y = box.top; y < box.bottom; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(pixels + y * pitch) + box.left;
                std::fill_n(row, box.right - box.left, pixel);
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFills);
}
BENCHMARK(BM_FrameBufferFills)->Unit(benchmark::kMillisecond);

} // namespace
