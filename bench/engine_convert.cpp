// Pixel-format conversion per megapixel: 565 onto the 32-bit screen format
// through the lookup tables, 888 down to 565, and a general-loop conversion,
// each beside SDL_ConvertPixels doing the same conversion.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "ov/surface.h"

namespace {

constexpr int kSide = 1024; // one megapixel

struct Pair {
    int srcDepth;
    uint32_t sr, sg, sb;
    int dstDepth;
    uint32_t dr, dg, db;
    Uint32 sdlSrc, sdlDst;
};

// 565 to 32-bit (lookup tables), 888 to 565 (fixed formulas), 555 to 32-bit
// (the general loop).
const Pair kPairs[] = {
    {16, 0xF800, 0x7E0, 0x1F, 32, 0xFF0000, 0xFF00, 0xFF, SDL_PIXELFORMAT_RGB565,
     SDL_PIXELFORMAT_RGB888},
    {32, 0xFF0000, 0xFF00, 0xFF, 16, 0xF800, 0x7E0, 0x1F, SDL_PIXELFORMAT_RGB888,
     SDL_PIXELFORMAT_RGB565},
    {15, 0x7C00, 0x3E0, 0x1F, 32, 0xFF0000, 0xFF00, 0xFF, SDL_PIXELFORMAT_RGB555,
     SDL_PIXELFORMAT_RGB888},
};

void Randomise(Surface* s) {
    std::mt19937 rng(7);
    for (int i = 0; i < s->pitch * s->height; ++i)
        s->pixels[i] = static_cast<uint8_t>(rng());
}

void BM_ConvertBlit(benchmark::State& state) {
    const Pair& p = kPairs[state.range(0)];
    Surface* src = CreateSurface(0, kSide, kSide, p.srcDepth, p.sr, p.sg, p.sb, 0);
    Surface* dst = CreateSurface(0, kSide, kSide, p.dstDepth, p.dr, p.dg, p.db, 0);
    Randomise(src);
    SurfaceRect warm{0, 0, 0, 0};
    BlitSurface(src, nullptr, dst, &warm); // plans the blit and pages the target in
    for (auto _ : state) {
        SurfaceRect to{0, 0, 0, 0};
        benchmark::DoNotOptimize(BlitSurface(src, nullptr, dst, &to));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
    FreeSurface(src);
    FreeSurface(dst);
}
BENCHMARK(BM_ConvertBlit)->DenseRange(0, 2)->ArgName("565to32|888to565|555to32");

// Reference: SDL_ConvertPixels between the same formats.
void BM_SDLConvertPixels(benchmark::State& state) {
    const Pair& p = kPairs[state.range(0)];
    const int sb = SDL_BYTESPERPIXEL(p.sdlSrc), db = SDL_BYTESPERPIXEL(p.sdlDst);
    std::vector<uint8_t> src(size_t(kSide) * kSide * sb), dst(size_t(kSide) * kSide * db);
    std::mt19937 rng(7);
    for (uint8_t& b : src)
        b = static_cast<uint8_t>(rng());
    for (auto _ : state) {
        SDL_ConvertPixels(kSide, kSide, p.sdlSrc, src.data(), kSide * sb, p.sdlDst, dst.data(),
                          kSide * db);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_SDLConvertPixels)->DenseRange(0, 2)->ArgName("565to32|888to565|555to32");

} // namespace
