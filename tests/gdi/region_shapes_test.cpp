/*
 * Checks that circles, ellipses and polygons turn into clip regions with the right pixels and a
 * sound rectangle list. The fixture sets up the clip heap, then a region holding one unrelated
 * rectangle, and each test overwrites that region through the Init functions, often several times
 * in a row. Expected pixels come from hand-written sets or from running the matching span
 * generator into a Recorder, and WellFormed checks the list structure that a pixel set cannot
 * show. The last test selects such a region into a memory DC and draws through it.
 */
#include <gtest/gtest.h>

#include "gui/gdi/device_context.h"
#include "ov/rect.h"
#include "shape_fixture.h"

namespace {

using shape_test::ClipHeap;
using shape_test::MemDC;
using shape_test::PixelsOfRegion;
using shape_test::PixelsOfSpans;
using shape_test::PointSet;
using shape_test::Recorder;

// Bands sorted and not overlapping, rectangles of a band sorted, apart and of
// the band's height, and the bound the rectangles' bound.
bool WellFormed(const ClipRegion& r) {
    // A region without rectangles is sound only if its type says so too; the bound is not looked
    // at in that case.
    if (!r.head) return r.type == NULLREGION;
    RECT bound = r.head->rc;
    for (const ClipRect* n = r.head; n; n = n->next) {
        if (n->rc.left >= n->rc.right || n->rc.top >= n->rc.bottom) return false;
        if (const ClipRect* p = n->prev) {
            if (p->rc.top == n->rc.top) {
                // Neighbours in a band must leave a gap: {0,0,5,2} followed by {5,0,8,2} fails
                // because 5 >= 5, as the two should have been one rectangle. Bands themselves may
                // touch, since the check below rejects only a bottom greater than the next top.
                if (p->rc.bottom != n->rc.bottom || p->rc.right >= n->rc.left) return false;
            } else if (p->rc.bottom > n->rc.top) {
                return false;
            }
        }
        // The top is never updated: with bands sorted downwards the head already has the smallest
        // one, and the last node visited has the largest bottom.
        bound.left = std::min(bound.left, n->rc.left);
        bound.right = std::max(bound.right, n->rc.right);
        bound.bottom = n->rc.bottom;
    }
    return r.tail && !r.tail->next && bound.left == r.rcBound.left && bound.top == r.rcBound.top &&
           bound.right == r.rcBound.right && bound.bottom == r.rcBound.bottom;
}

class RegionShapesTest : public ClipHeap {
  protected:
    void SetUp() override {
        ClipHeap::SetUp();
        // The region takes its rectangles from ClipRectHeap, so the base class must have set the
        // heap up first.
        InitClipRgn(&region, &ClipRectHeap);
        // Something to be replaced by every shape.
        const RECT old = {100, 100, 120, 130};
        SetClipRgn(&region, &old);
    }
    void TearDown() override {
        // Gives the rectangles back while their heap still exists; the base class destroys it
        // next.
        EmptyClipRgn(&region);
        ClipHeap::TearDown();
    }
    ClipRegion region;
};

TEST_F(RegionShapesTest, RadiiBelowOneGiveTheCentrePixel) {
    struct Case {
        int r, rx, ry;
        bool ellipse;
    };
    for (const Case& c :
         {Case{0, 0, 0, false}, Case{-3, 0, 0, false}, Case{0, 0, 5, true}, Case{0, 4, -1, true}}) {
        EXPECT_EQ(c.ellipse ? InitEllipseRegion(&region, 7, 9, c.rx, c.ry)
                            : InitCircleRegion(&region, 7, 9, c.r),
                  1);
        ASSERT_TRUE(region.head);
        EXPECT_EQ(region.head, region.tail);
        EXPECT_EQ(region.type, SIMPLEREGION);
        const RECT want = {7, 9, 8, 10};
        EXPECT_TRUE(EqualRect(&region.head->rc, &want));
        EXPECT_TRUE(EqualRect(&region.rcBound, &want));
    }
}

TEST_F(RegionShapesTest, CircleAndEllipseRegionsHoldEverySpanPixel) {
    // Unlike drawn fills, regions keep the one-pixel rows at the tips.
    EXPECT_EQ(InitCircleRegion(&region, 5, 5, 1), 1);
    EXPECT_EQ(PixelsOfRegion(region), PointSet({{5, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}}));
    EXPECT_TRUE(WellFormed(region));

    for (int r : {2, 3, 7, 20}) {
        Recorder rec;
        CircleGenerator(&rec, 30, 25, r, Recorder::Span);
        EXPECT_EQ(InitCircleRegion(&region, 30, 25, r), 1);
        EXPECT_EQ(PixelsOfRegion(region), PixelsOfSpans(rec.spans)) << "r " << r;
        EXPECT_TRUE(WellFormed(region)) << "r " << r;
        EXPECT_EQ(region.type, COMPLEXREGION);
        // Right and bottom are exclusive: for r 2 the pixels run from 28 to 32 in x, so the bound
        // is 28 to 33.
        const RECT bound = {30 - r, 25 - r, 31 + r, 26 + r};
        EXPECT_TRUE(EqualRect(&region.rcBound, &bound)) << "r " << r;
    }
    for (const auto& [rx, ry] : {std::pair{2, 3}, {3, 2}, {15, 4}, {4, 15}}) {
        Recorder rec;
        EllipseGenerator(&rec, -4, 6, rx, ry, Recorder::Span);
        EXPECT_EQ(InitEllipseRegion(&region, -4, 6, rx, ry), 1);
        EXPECT_EQ(PixelsOfRegion(region), PixelsOfSpans(rec.spans)) << rx << "x" << ry;
        EXPECT_TRUE(WellFormed(region)) << rx << "x" << ry;
    }
}

TEST_F(RegionShapesTest, PolygonRegionsFollowBothFillers) {
    const POINT triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_EQ(InitPolygonRegion(&region, triangle, 3), 1);
    PointSet want;
    for (int j = 0; j < 10; ++j)
        for (int x = 0; x <= 10 - j; ++x)
            want.insert({x, j});
    EXPECT_EQ(PixelsOfRegion(region), want);
    EXPECT_TRUE(WellFormed(region));

    // Not monotone: the even-odd filler leaves the crossed middle out.
    const POINT bowtie[] = {{0, 0}, {20, 20}, {20, 0}, {0, 20}, {0, 0}, {10, 30}};
    // Guards the premise: if the shape counted as monotone, the comparison with PolygonGenerator
    // below would no longer exercise the general case.
    ASSERT_EQ(PolygonIsMonotoneVertical(bowtie, 6), 0);
    Recorder rec;
    ASSERT_EQ(PolygonGenerator(&rec, bowtie, 6, Recorder::Span), 1);
    EXPECT_EQ(InitPolygonRegion(&region, bowtie, 6), 1);
    EXPECT_EQ(PixelsOfRegion(region), PixelsOfSpans(rec.spans));
    EXPECT_TRUE(WellFormed(region));

    // No height: an empty region.
    const POINT flat[] = {{0, 3}, {9, 3}, {4, 3}};
    // Having nothing to cover is not a failure, so the call returns 1 and the old rectangle is
    // gone.
    EXPECT_EQ(InitPolygonRegion(&region, flat, 3), 1);
    EXPECT_TRUE(IsEmptyClipRgn(&region));
}

TEST_F(RegionShapesTest, AShapeRegionClipsDrawing) {
    MemDC m(32, 24, 24);
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(InitCircleRegion(&region, 12, 12, 9), 1);
    SelectClipRegion(m.handle(), &region);
    SetDCAttr(m.handle(), DC_ATTR_BRUSH_COLOR, 0xFFFFFF);
    // Spans include their right end but fills leave out the bottom row, hence 23 for x and 24 for
    // y: together they cover the whole 24 by 24 surface, and only the region limits what is lit.
    const POINT square[] = {{0, 0}, {23, 0}, {23, 24}, {0, 24}, {0, 0}};
    EXPECT_EQ(FillPolygon(m.handle(), square, 5), 1);
    EXPECT_EQ(m.Lit(), PixelsOfRegion(region));
}

} // namespace
