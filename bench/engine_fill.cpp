// Surface fills beside memset and SDL's own fill of the same rectangle, for the
// whole 1024 x 768 screen and a 256 x 256 box, 32 and 16 bits per pixel.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "gui/kernel/display_state.h"
#include "ov/surface.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

void SetSizes(benchmark::internal::Benchmark* b) {
    for (int depth : {32, 16}) {
        b->Args({kWidth, kHeight, depth});
        b->Args({256, 256, depth});
    }
}

void Account(benchmark::State& state, int bytesPerPixel) {
    const int64_t bytes = state.range(0) * state.range(1) * bytesPerPixel;
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void BM_FillSurfaceRect(benchmark::State& state) {
    const int depth = int(state.range(2));
    Surface* s = CreateSurface(0, kWidth, kHeight, depth, 0, 0, 0, 0);
    const SurfaceRect r{0, 0, int(state.range(0)), int(state.range(1))};
    uint32_t pixel = 0;
    FillSurfaceRect(s, nullptr, pixel, MainDisplayIndex); // pages in before timing
    for (auto _ : state) {
        FillSurfaceRect(s, &r, ++pixel, MainDisplayIndex);
        benchmark::ClobberMemory();
    }
    Account(state, s->format->bytes_per_pixel);
    FreeSurface(s);
}
BENCHMARK(BM_FillSurfaceRect)->Apply(SetSizes);

// Reference: memset of the same rows.
void BM_MemsetRows(benchmark::State& state) {
    const int bpp = int(state.range(2)) / 8;
    std::vector<uint8_t> buffer(size_t(kWidth) * kHeight * bpp);
    const size_t row = size_t(state.range(0)) * bpp;
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (int y = 0; y < state.range(1); ++y)
            memset(buffer.data() + size_t(y) * kWidth * bpp, value, row);
        benchmark::ClobberMemory();
    }
    Account(state, bpp);
}
BENCHMARK(BM_MemsetRows)->Apply(SetSizes);

// Reference: SDL_FillRect on an SDL surface of the same format.
void BM_SDLFillRect(benchmark::State& state) {
    const int depth = int(state.range(2));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, kWidth, kHeight, depth, depth == 32 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565);
    const SDL_Rect r{0, 0, int(state.range(0)), int(state.range(1))};
    uint32_t pixel = 0;
    SDL_FillRect(s, nullptr, pixel);
    for (auto _ : state) {
        SDL_FillRect(s, &r, ++pixel);
        benchmark::ClobberMemory();
    }
    Account(state, s->format->BytesPerPixel);
    SDL_FreeSurface(s);
}
BENCHMARK(BM_SDLFillRect)->Apply(SetSizes);

} // namespace
