// A colour-keyed full-screen blit from a run-length encoded source against the
// same blit from the unencoded source (the keyed conversion loop), for a
// mostly transparent overlay and a half transparent one.
#include <benchmark/benchmark.h>

#include <random>

#include "ov/surface.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr uint32_t kKey = 0xFF00FF;

// Runs of 1 to 64 pixels; a run is transparent with the given percentage.
void FillOverlay(Surface* s, int transparentPercent) {
    std::mt19937 rng(9);
    for (int y = 0; y < s->height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(s->pixels + ptrdiff_t(y) * s->pitch);
        for (int x = 0; x < s->width;) {
            const int run = int(rng() % 64) + 1;
            const bool clear = int(rng() % 100) < transparentPercent;
            const uint32_t value = clear ? kKey : rng() & 0xFFFFFF;
            for (int i = 0; i < run && x < s->width; ++i, ++x)
                row[x] = value == kKey && !clear ? 0 : value;
        }
    }
}

void BM_KeyedBlit(benchmark::State& state) {
    const bool encoded = state.range(0) != 0;
    const int transparent = int(state.range(1));
    state.SetLabel(encoded ? "rle" : "unencoded");
    Surface* src = CreateSurface(0, kWidth, kHeight, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    Surface* dst = CreateSurface(0, kWidth, kHeight, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    FillOverlay(src, transparent);
    SetSurfaceColorKey(src, SURFACE_COLOR_KEY | (encoded ? SURFACE_RLE_OK : 0), kKey);
    SurfaceRect warm{0, 0, 0, 0};
    BlitSurface(src, nullptr, dst, &warm); // plans the blit (and encodes)
    for (auto _ : state) {
        SurfaceRect to{0, 0, 0, 0};
        benchmark::DoNotOptimize(BlitSurface(src, nullptr, dst, &to));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
    FreeSurface(src);
    FreeSurface(dst);
}
BENCHMARK(BM_KeyedBlit)->ArgsProduct({{0, 1}, {50, 90}})->ArgNames({"rle", "transparent%"});

} // namespace
