// Full-screen alpha blends per pixel: the general loops, their exact 32-bit
// fast paths and the fixed 888 paths, each beside a plain copy of the same
// bytes (memcpy) as the reference.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "gui/engine/blit_alpha.h"
#include "ov/pixelformat.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr size_t kBytes = size_t(kWidth) * kHeight * 4;

struct Variant {
    const char* name;
    RowBlitter blitter;
    bool perPixel; // ARGB source, else XRGB with a surface alpha of 100
};

const Variant kVariants[] = {
    {"surface/general", BlendSurfaceAlphaNToN, false},
    {"surface/exact-fast", BlendSurfaceAlpha8888, false},
    {"surface/two-part-888", BlendRGB888SurfaceAlpha, false},
    {"pixel/general", BlendPixelAlphaNToN, true},
    {"pixel/exact-fast", BlendPixelAlpha8888, true},
    {"pixel/two-part-888", BlendRGB888PixelAlpha, true},
};

std::vector<uint8_t> RandomBytes(uint32_t seed) {
    std::vector<uint8_t> v(kBytes);
    std::mt19937 rng(seed);
    for (size_t i = 0; i < v.size(); i += 4) {
        const uint32_t r = rng();
        memcpy(&v[i], &r, 4);
    }
    return v;
}

void BM_AlphaBlend(benchmark::State& state) {
    const Variant& v = kVariants[state.range(0)];
    state.SetLabel(v.name);
    PixelFormat* sf = AllocPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, v.perPixel ? 0xFF000000 : 0);
    PixelFormat* df = AllocPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0);
    sf->alpha = 100;
    std::vector<uint8_t> src = RandomBytes(1), dst = RandomBytes(2);
    BlitJob job{};
    job.src_pixels = src.data();
    job.dst_pixels = dst.data();
    job.src_width = job.dst_width = kWidth;
    job.src_height = job.dst_height = kHeight;
    job.src_format = sf;
    job.dst_format = df;
    for (auto _ : state) {
        v.blitter(&job);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
    FreePixelFormat(sf);
    FreePixelFormat(df);
}
BENCHMARK(BM_AlphaBlend)->DenseRange(0, 5);

// Reference: the same number of bytes copied.
void BM_PlainCopy(benchmark::State& state) {
    std::vector<uint8_t> src = RandomBytes(1), dst = RandomBytes(2);
    for (auto _ : state) {
        memcpy(dst.data(), src.data(), kBytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_PlainCopy);

} // namespace
