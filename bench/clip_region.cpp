// Clip-region operations beside the same work on a plain pixel bitmap of the
// screen (one byte per pixel, rows set with memset).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "ov/region.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The same count, size and seed give the same boxes, which is how the region and bitmap variants
// get equal work. Sides run from 1 to maxSize, and maxSize must stay below kHeight or the modulo
// for y could reach zero. With w = 64, x is at most 959, so the right edge is at most 1023 and
// each box lies inside the screen.
std::vector<RECT> RandomRects(int count, int maxSize, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<RECT> rects;
    for (int i = 0; i < count; ++i) {
        const int w = 1 + rng() % maxSize, h = 1 + rng() % maxSize;
        const int x = rng() % (kWidth - w), y = rng() % (kHeight - h);
        rects.push_back({x, y, x + w, y + h});
    }
    return rects;
}

// Right and bottom are exclusive. Nothing is clipped here, so the box must already lie within the
// kWidth x kHeight bitmap, as those from RandomRects do.
void FillBitmap(std::vector<unsigned char>& bits, const RECT& rc, unsigned char value) {
    for (int y = rc.top; y < rc.bottom; ++y)
        memset(&bits[y * kWidth + rc.left], value, rc.right - rc.left);
}

// Keeps ClipRectHeap set up for the length of one benchmark. Declare it before any region that
// uses the heap, so that the heap is destroyed last.
struct HeapScope {
    HeapScope() { InitClipRectHeap(); }
    ~HeapScope() { DestroyClipRectHeap(); }
};

void BM_UnionOf1000Rects_Region(benchmark::State& state) {
    HeapScope heap;
    const auto rects = RandomRects(1000, 64, 1);
    size_t nodes = 0;
    for (auto _ : state) {
        ClipRegion rgn;
        InitClipRgn(&rgn, &ClipRectHeap);
        for (const RECT& rc : rects)
            AddClipRect(&rgn, &rc);
        // Restarted on each pass so that the counter reports the nodes of one finished region, not
        // a sum over the iterations. The walk over the list is part of the timed work.
        nodes = 0;
        for (const ClipRect* n = rgn.head; n; n = n->next)
            ++nodes;
        benchmark::DoNotOptimize(rgn.head);
        // Done inside the loop, so emptying the region is timed along with building it, and the
        // next pass starts from a new one.
        EmptyClipRgn(&rgn);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_UnionOf1000Rects_Region)->Unit(benchmark::kMicrosecond);

void BM_UnionOf1000Rects_Bitmap(benchmark::State& state) {
    const auto rects = RandomRects(1000, 64, 1);
    std::vector<unsigned char> bits(kWidth * kHeight);
    for (auto _ : state) {
        // Clearing all 1024 x 768 = 786,432 bytes is timed too, as the counterpart of starting
        // from an empty region.
        memset(bits.data(), 0, bits.size());
        for (const RECT& rc : rects)
            FillBitmap(bits, rc, 1);
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UnionOf1000Rects_Bitmap)->Unit(benchmark::kMicrosecond);

void BM_Subtract100FromScreen_Region(benchmark::State& state) {
    HeapScope heap;
    // Fewer but larger boxes than in the union, with sides up to 128; the bitmap variant passes
    // the same arguments to get the same boxes.
    const auto rects = RandomRects(100, 128, 2);
    const RECT screen = {0, 0, kWidth, kHeight};
    size_t nodes = 0;
    for (auto _ : state) {
        ClipRegion rgn;
        InitClipRgn(&rgn, &ClipRectHeap);
        // The region starts as the whole screen in one rectangle, and each subtraction then cuts
        // into what is left.
        SetClipRgn(&rgn, &screen);
        for (const RECT& rc : rects)
            SubtractClipRect(&rgn, &rc);
        nodes = 0;
        for (const ClipRect* n = rgn.head; n; n = n->next)
            ++nodes;
        benchmark::DoNotOptimize(rgn.head);
        EmptyClipRgn(&rgn);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_Subtract100FromScreen_Region)->Unit(benchmark::kMicrosecond);

void BM_Subtract100FromScreen_Bitmap(benchmark::State& state) {
    const auto rects = RandomRects(100, 128, 2);
    std::vector<unsigned char> bits(kWidth * kHeight);
    for (auto _ : state) {
        // Here 1 means still in the region, so the bitmap starts full and the boxes write 0.
        memset(bits.data(), 1, bits.size());
        for (const RECT& rc : rects)
            FillBitmap(bits, rc, 0);
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Subtract100FromScreen_Bitmap)->Unit(benchmark::kMicrosecond);

// Invalidating the rows of a long list one by one: every row a band of its
// own below the ones before. The goal pair sets 4,096 rows against 256, so a
// linear cost gives 16 and a whole-region rebuild per row 256.
void UnionOfRows(benchmark::State& state, int rows) {
    HeapScope heap;
    for (auto _ : state) {
        ClipRegion rgn;
        InitClipRgn(&rgn, &ClipRectHeap);
        for (int i = 0; i < rows; ++i) {
            const RECT row = {8, 3 * i, 1000, 3 * i + 2};
            AddClipRect(&rgn, &row);
        }
        benchmark::DoNotOptimize(rgn.tail);
        EmptyClipRgn(&rgn);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_Goal_RegionRows_Toolkit(benchmark::State& state) {
    UnionOfRows(state, 4096);
}
BENCHMARK(BM_Goal_RegionRows_Toolkit)->Unit(benchmark::kMicrosecond);

void BM_Goal_RegionRows_Reference(benchmark::State& state) {
    UnionOfRows(state, 256);
}
BENCHMARK(BM_Goal_RegionRows_Reference)->Unit(benchmark::kMicrosecond);

// Taking the rows out of a full-screen region in order, each below the last.
void BM_SubtractRowsInOrder_Region(benchmark::State& state) {
    HeapScope heap;
    const RECT screen = {0, 0, kWidth, kHeight};
    for (auto _ : state) {
        ClipRegion rgn;
        InitClipRgn(&rgn, &ClipRectHeap);
        SetClipRgn(&rgn, &screen);
        // The condition keeps the exclusive bottom y + 2 within kHeight. y runs 0, 3, .. 765,
        // which makes 256 rows.
        for (int y = 0; y + 1 < kHeight; y += 3) {
            // The row stops short of both sides, so each cut leaves a strip on the left (0 to 8)
            // and one on the right (1000 to 1024), as well as the free line below.
            const RECT row = {8, y, 1000, y + 2};
            SubtractClipRect(&rgn, &row);
        }
        benchmark::DoNotOptimize(rgn.tail);
        EmptyClipRgn(&rgn);
    }
}
BENCHMARK(BM_SubtractRowsInOrder_Region)->Unit(benchmark::kMicrosecond);

} // namespace
