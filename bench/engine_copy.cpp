// Same-format surface blits (row copies) beside memcpy of the same rows, and a
// surface blitted onto itself (row moves) beside memmove.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "gui/kernel/display_state.h"
#include "ov/surface.h"

namespace {

// Both buffers keep this full size whatever rectangle is timed, so the smaller case works on part
// of each row and steps over the rest.
constexpr int kWidth = 1024, kHeight = 768;

void SetSizes(benchmark::internal::Benchmark* b) {
    b->Args({kWidth, kHeight});
    b->Args({256, 256});
}

// Four bytes per pixel: a 256 x 256 run counts 262,144 bytes per iteration, the whole surface
// 3,145,728.
void Account(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * state.range(1) * 4);
}

void BM_BlitSurfaceCopy(benchmark::State& state) {
    Surface* src = CreateSurface(0, kWidth, kHeight, 32, 0, 0, 0, 0);
    Surface* dst = CreateSurface(0, kWidth, kHeight, 32, 0, 0, 0, 0);
    FillSurfaceRect(src, nullptr, 0x123456, MainDisplayIndex); // pages in before timing
    FillSurfaceRect(dst, nullptr, 0, MainDisplayIndex);
    SurfaceRect from{0, 0, int(state.range(0)), int(state.range(1))};
    for (auto _ : state) {
        // Made anew in each pass because the blit gets it by non-const pointer: nothing written
        // into it can shift the next pass's target.
        SurfaceRect to{0, 0, 0, 0};
        benchmark::DoNotOptimize(BlitSurface(src, &from, dst, &to));
        benchmark::ClobberMemory();
    }
    Account(state);
    FreeSurface(src);
    FreeSurface(dst);
}
BENCHMARK(BM_BlitSurfaceCopy)->Apply(SetSizes);

// Reference: memcpy of the same rows.
void BM_MemcpyRows(benchmark::State& state) {
    std::vector<uint8_t> src(size_t(kWidth) * kHeight * 4), dst(src.size());
    const size_t row = size_t(state.range(0)) * 4;
    for (auto _ : state) {
        // Copies row by row, since the stride stays 4,096 bytes: at width 256 only the first 1,024
        // bytes of each row are copied, and one single memcpy would cover different pixels.
        for (int y = 0; y < state.range(1); ++y)
            memcpy(dst.data() + size_t(y) * kWidth * 4, src.data() + size_t(y) * kWidth * 4, row);
        benchmark::ClobberMemory();
    }
    Account(state);
}
BENCHMARK(BM_MemcpyRows)->Apply(SetSizes);

// A scroll by 8 rows within one surface.
void BM_BlitSurfaceOntoItself(benchmark::State& state) {
    Surface* s = CreateSurface(0, kWidth, kHeight, 32, 0, 0, 0, 0);
    FillSurfaceRect(s, nullptr, 0x123456, MainDisplayIndex);
    // Source rows 8 to 767 land on rows 0 to 759 in the full-size case, so source and target
    // overlap.
    SurfaceRect from{0, 8, int(state.range(0)), int(state.range(1)) - 8};
    for (auto _ : state) {
        SurfaceRect to{0, 0, 0, 0};
        benchmark::DoNotOptimize(BlitSurface(s, &from, s, &to));
        benchmark::ClobberMemory();
    }
    Account(state);
    FreeSurface(s);
}
BENCHMARK(BM_BlitSurfaceOntoItself)->Apply(SetSizes);

// Reference: memmove of the same rows.
void BM_MemmoveRows(benchmark::State& state) {
    std::vector<uint8_t> buffer(size_t(kWidth) * kHeight * 4);
    const size_t row = size_t(state.range(0)) * 4;
    for (auto _ : state) {
        // The rows must go from the top down: row 8 is copied to row 0 before the pass at y = 8
        // overwrites it with row 16. Going upwards would read rows that were already replaced.
        for (int y = 0; y < state.range(1) - 8; ++y)
            memmove(buffer.data() + size_t(y) * kWidth * 4,
                    buffer.data() + size_t(y + 8) * kWidth * 4, row);
        benchmark::ClobberMemory();
    }
    Account(state);
}
BENCHMARK(BM_MemmoveRows)->Apply(SetSizes);

} // namespace
