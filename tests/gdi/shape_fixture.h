// Helpers of the memory-DC, shape and shape-region suites: a memory DC made
// and deleted by the test, pixel sets read straight from its surface, and a
// recorder of the spans and points that the generators hand out.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "gui/gdi/device_context.h"
#include "ov/dc.h"
#include "ov/region.h"
#include "ov/shapes.h"
#include "ov/surface.h"

namespace shape_test {

using Point = std::pair<int, int>;
using PointSet = std::set<Point>;
using Span = std::tuple<int, int, int>; // x1, x2, y as handed out
using Spans = std::vector<Span>;

struct Format {
    int depth;
    uint32_t r, g, b;
};

inline Format FormatOfDepth(int depth) {
    switch (depth) {
        case 16:
            return {16, 0xF800, 0x7E0, 0x1F};
        case 24:
        case 32:
            return {depth, 0xFF0000, 0xFF00, 0xFF};
        default:
            return {depth, 0, 0, 0};
    }
}

// A memory DC of the test's own, cleared to 0.
class MemDC {
  public:
    MemDC(int depth, int width, int height) {
        const Format f = FormatOfDepth(depth);
        handle_ = CreateMemDC(width, height, depth, 0, f.r, f.g, f.b, 0);
    }
    explicit MemDC(HDC handle) : handle_(handle) {}
    ~MemDC() { DeleteMemDC(handle_); }
    MemDC(const MemDC&) = delete;
    MemDC& operator=(const MemDC&) = delete;

    HDC handle() const { return handle_; }
    bool ok() const { return handle_ != HDC_INVALID; }
    DeviceContext* record() const { return DCFromHandle(handle_); }
    Surface* surface() const { return record()->surface; }
    int bytes() const { return surface()->format->bytes_per_pixel; }

    uint32_t Raw(int x, int y) const {
        const Surface* s = surface();
        uint32_t v = 0;
        memcpy(&v, s->pixels + y * s->pitch + x * bytes(), bytes());
        return v;
    }
    // Every point whose pixel is not 0.
    PointSet Lit() const {
        PointSet lit;
        for (int y = 0; y < surface()->height; ++y)
            for (int x = 0; x < surface()->width; ++x)
                if (Raw(x, y) != 0) lit.insert({x, y});
        return lit;
    }
    void Colors(uint32_t pen, uint32_t brush) {
        SetDCAttr(handle_, DC_ATTR_PEN_COLOR, pen);
        SetDCAttr(handle_, DC_ATTR_BRUSH_COLOR, brush);
    }

  private:
    HDC handle_;
};

struct Recorder {
    Spans spans;
    std::vector<Point> points;
    static void Span(void* context, int x1, int x2, int y) {
        static_cast<Recorder*>(context)->spans.emplace_back(x1, x2, y);
    }
    static void Pixel(void* context, int x, int y) {
        static_cast<Recorder*>(context)->points.emplace_back(x, y);
    }
};

// The pixels of spans, both ends included; single-pixel spans counted unless
// dropped as DrawClippedHLine drops them.
inline PointSet PixelsOfSpans(const Spans& spans, bool dropSinglePixels = false) {
    PointSet set;
    for (const auto& [x1, x2, y] : spans) {
        if (dropSinglePixels && x1 == x2) continue;
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            set.insert({x, y});
    }
    return set;
}

inline PointSet Moved(const PointSet& set, int dx, int dy) {
    PointSet out;
    for (const auto& [x, y] : set)
        out.insert({x + dx, y + dy});
    return out;
}

inline PointSet PixelsOfRegion(const ClipRegion& region) {
    PointSet set;
    for (const ClipRect* n = region.head; n; n = n->next)
        for (int y = n->rc.top; y < n->rc.bottom; ++y)
            for (int x = n->rc.left; x < n->rc.right; ++x)
                set.insert({x, y});
    return set;
}

// The clip heap for suites without a screen.
class ClipHeap : public ::testing::Test {
  protected:
    void SetUp() override { InitClipRectHeap(); }
    void TearDown() override { DestroyClipRectHeap(); }
};

} // namespace shape_test
