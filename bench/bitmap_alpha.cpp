// An RGBA bitmap (64 x 64 and full screen) drawn with its alpha channel onto
// the 32-bit screen through the screen DC, beside the same drawing as a plain
// copy (no alpha) and a memcpy of the same bytes into the frame buffer. The
// host push is detached so only the drawing is measured. The full-screen
// alpha drawing is also a goal pair (bench/goals.txt) against one memcpy of
// the whole frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gui/gdi/device_context.h"
#include "ov/bitmap.h"
#include "ov/video.h"

namespace {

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
    CurrentVideoDevice->update_rects = nullptr;
    std::atexit(StopScreen);
    return true;
}

bool ScreenReady() {
    static const bool ready = StartScreen();
    return ready;
}

// A w x h bitmap in the screen's format; with alpha it carries a per-pixel
// alpha ramp in the toolkit's alpha format.
struct RgbaBitmap {
    Bitmap b{};
    RgbaBitmap(int w, int h, bool alpha) {
        InitBitmap(HDC_SCREEN, uint32_t(w), uint32_t(h), 0, nullptr, &b);
        if (alpha) {
            b.type = BITMAP_ALPHA_CHANNEL;
            InitBitmapPixelFormat(HDC_SCREEN, &b);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t r = uint8_t(x), g = uint8_t(y), a = uint8_t(x * 255 / w);
                SetPixelInBitmap(&b, x, y,
                                 alpha ? MapRGBAColor(b.alpha_format, r, g, 128, a)
                                       : RGB2Pixel(HDC_SCREEN, r, g, 128));
            }
    }
    ~RgbaBitmap() { UnloadBitmap(&b); }
};

void DrawBitmap(benchmark::State& state, int w, int h, bool alpha) {
    if (!ScreenReady()) {
        state.SkipWithError("the screen did not start");
        return;
    }
    RgbaBitmap bitmap(w, h, alpha);
    for (auto _ : state)
        FillBoxWithBitmapEx(HDC_SCREEN, 0, 0, 0, 0, &bitmap.b, 0);
    state.SetBytesProcessed(state.iterations() * int64_t(w) * h * 4);
}

void BM_BitmapAlphaChannel(benchmark::State& state) {
    DrawBitmap(state, int(state.range(0)), int(state.range(1)), true);
}
BENCHMARK(BM_BitmapAlphaChannel)->Args({64, 64})->Args({1024, 768});

void BM_BitmapPlainCopy(benchmark::State& state) {
    DrawBitmap(state, int(state.range(0)), int(state.range(1)), false);
}
BENCHMARK(BM_BitmapPlainCopy)->Args({64, 64})->Args({1024, 768});

// Reference: the same bytes copied row by row into the frame buffer.
void BM_MemcpyReference(benchmark::State& state) {
    if (!ScreenReady()) {
        state.SkipWithError("the screen did not start");
        return;
    }
    const int w = int(state.range(0)), h = int(state.range(1));
    std::vector<uint32_t> src(size_t(w) * h, 0x80402010u);
    for (auto _ : state) {
        for (int y = 0; y < h; ++y)
            memcpy(ScreenSurface->pixels + size_t(y) * ScreenSurface->pitch, &src[size_t(y) * w],
                   size_t(w) * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(w) * h * 4);
}
BENCHMARK(BM_MemcpyReference)->Args({64, 64})->Args({1024, 768});

void BM_Goal_FillBoxAlpha_Toolkit(benchmark::State& state) {
    state.SetLabel("1024 x 768 RGBA bitmap with its alpha channel");
    DrawBitmap(state, 1024, 768, true);
}
BENCHMARK(BM_Goal_FillBoxAlpha_Toolkit);

// Reference: one memcpy of the whole frame.
void BM_Goal_FillBoxAlpha_Reference(benchmark::State& state) {
    if (!ScreenReady()) {
        state.SkipWithError("the screen did not start");
        return;
    }
    const size_t bytes = size_t(ScreenSurface->pitch) * ScreenSurface->height;
    std::vector<uint8_t> src(bytes, 0x5A);
    for (auto _ : state) {
        memcpy(ScreenSurface->pixels, src.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}
BENCHMARK(BM_Goal_FillBoxAlpha_Reference);

} // namespace
