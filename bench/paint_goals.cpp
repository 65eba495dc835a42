// Goal pairs of the engine (see bench/goals.txt and tools/bench_goals.sh):
// each toolkit operation on the 1024 x 768 screen size beside one memset or
// memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "gui/kernel/display_state.h"
#include "ov/surface.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

size_t Bytes(int bytesPerPixel) {
    return size_t(kWidth) * kHeight * size_t(bytesPerPixel);
}

void Account(benchmark::State& state, int bytesPerPixel) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Bytes(bytesPerPixel)));
}

struct SurfaceDeleter {
    void operator()(Surface* s) const { FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<Surface, SurfaceDeleter>;

SurfacePtr Screen(int depth, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return SurfacePtr(CreateSurface(0, kWidth, kHeight, depth, r, g, b, a));
}

// Random pixels, so no shortcut for clear or opaque pixels can help.
void Randomise(Surface* s, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int y = 0; y < s->height; ++y) {
        uint8_t* row = s->pixels + ptrdiff_t(y) * s->pitch;
        for (int x = 0; x < s->width; ++x) {
            const uint32_t v = rng();
            memcpy(row + 4 * x, &v, 4);
        }
    }
}

// Reference: one memcpy of the whole block.
void CopyReference(benchmark::State& state, int bytesPerPixel) {
    std::vector<uint8_t> src(Bytes(bytesPerPixel), 0x5A), dst(Bytes(bytesPerPixel), 0);
    for (auto _ : state) {
        // The block escapes: the copy cannot be left out as never read.
        benchmark::DoNotOptimize(dst.data());
        memcpy(dst.data(), src.data(), dst.size());
        benchmark::ClobberMemory();
    }
    Account(state, bytesPerPixel);
}

// Reference: one memset of the whole block.
void SetReference(benchmark::State& state, int bytesPerPixel) {
    std::vector<uint8_t> dst(Bytes(bytesPerPixel), 0);
    int value = 0;
    for (auto _ : state) {
        memset(dst.data(), ++value, dst.size());
        benchmark::ClobberMemory();
    }
    Account(state, bytesPerPixel);
}

// A per-pixel alpha surface blitted onto an XRGB screen.
void AlphaBlit(benchmark::State& state, uint32_t r, uint32_t g, uint32_t b) {
    SurfacePtr src = Screen(32, r, g, b, 0xFF000000);
    SurfacePtr dst = Screen(32, 0xFF0000, 0xFF00, 0xFF, 0);
    Randomise(src.get(), 1);
    Randomise(dst.get(), 2);
    SetSurfaceAlpha(src.get(), SURFACE_ALPHA, 255);
    for (auto _ : state) {
        SurfaceRect to{0, 0, 0, 0};
        benchmark::DoNotOptimize(BlitSurface(src.get(), nullptr, dst.get(), &to));
        benchmark::ClobberMemory();
    }
    Account(state, 4);
}

// ARGB onto XRGB: the 888 path (floor of a division by 256).
void BM_Goal_AlphaBlit32_Toolkit(benchmark::State& state) {
    AlphaBlit(state, 0xFF0000, 0xFF00, 0xFF);
}
BENCHMARK(BM_Goal_AlphaBlit32_Toolkit);

void BM_Goal_AlphaBlit32_Reference(benchmark::State& state) {
    CopyReference(state, 4);
}
BENCHMARK(BM_Goal_AlphaBlit32_Reference);

// ABGR onto XRGB: the exact path (truncated division by 255, channels moved).
void BM_Goal_AlphaBlitExact32_Toolkit(benchmark::State& state) {
    AlphaBlit(state, 0xFF, 0xFF00, 0xFF0000);
}
BENCHMARK(BM_Goal_AlphaBlitExact32_Toolkit);

void BM_Goal_AlphaBlitExact32_Reference(benchmark::State& state) {
    CopyReference(state, 4);
}
BENCHMARK(BM_Goal_AlphaBlitExact32_Reference);

// A full-screen fill with a colour whose bytes differ.
void Fill(benchmark::State& state, int depth) {
    SurfacePtr s = Screen(depth, 0, 0, 0, 0);
    uint32_t pixel = 0x11223344;
    FillSurfaceRect(s.get(), nullptr, pixel, MainDisplayIndex); // pages in before timing
    for (auto _ : state) {
        FillSurfaceRect(s.get(), nullptr, ++pixel, MainDisplayIndex);
        benchmark::ClobberMemory();
    }
    Account(state, depth / 8);
}

void BM_Goal_Fill32_Toolkit(benchmark::State& state) {
    Fill(state, 32);
}
BENCHMARK(BM_Goal_Fill32_Toolkit);

void BM_Goal_Fill32_Reference(benchmark::State& state) {
    SetReference(state, 4);
}
BENCHMARK(BM_Goal_Fill32_Reference);

void BM_Goal_Fill16_Toolkit(benchmark::State& state) {
    Fill(state, 16);
}
BENCHMARK(BM_Goal_Fill16_Toolkit);

void BM_Goal_Fill16_Reference(benchmark::State& state) {
    SetReference(state, 2);
}
BENCHMARK(BM_Goal_Fill16_Reference);

// A full-screen blit between two surfaces of one format.
void BM_Goal_Copy32_Toolkit(benchmark::State& state) {
    SurfacePtr src = Screen(32, 0xFF0000, 0xFF00, 0xFF, 0);
    SurfacePtr dst = Screen(32, 0xFF0000, 0xFF00, 0xFF, 0);
    FillSurfaceRect(src.get(), nullptr, 0x123456, MainDisplayIndex);
    FillSurfaceRect(dst.get(), nullptr, 0, MainDisplayIndex);
    for (auto _ : state) {
        SurfaceRect to{0, 0, 0, 0};
        benchmark::DoNotOptimize(BlitSurface(src.get(), nullptr, dst.get(), &to));
        benchmark::ClobberMemory();
    }
    Account(state, 4);
}
BENCHMARK(BM_Goal_Copy32_Toolkit);

void BM_Goal_Copy32_Reference(benchmark::State& state) {
    CopyReference(state, 4);
}
BENCHMARK(BM_Goal_Copy32_Reference);

} // namespace
