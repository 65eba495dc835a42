/*
 * Checks line, rectangle, focus frame, dotted line and spline drawing, as well as the segment
 * clipper. Each test draws on a small memory surface and compares the set of lit pixels with the
 * expected set, so a stray pixel fails just as a missing one does. Expected sets are written out,
 * built from the row and column helpers, or taken from the same line drawn without clipping. That
 * last way needs no second line algorithm: clipping may remove pixels from a line but must never
 * move one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "dc_fixture.h"
#include "ov/rect.h"

namespace {

using dc_test::ClipHeapTest;
using dc_test::MemoryDC;
using dc_test::PointSet;

constexpr uint32_t kPen = 0xFFFFFF;

using LinesTest = ClipHeapTest;

// Both ends are included, and x0 must not exceed x1 or the set is empty.
PointSet Row(int y, int x0, int x1) {
    PointSet s;
    for (int x = x0; x <= x1; ++x)
        s.insert({x, y});
    return s;
}

PointSet Column(int x, int y0, int y1) {
    PointSet s;
    for (int y = y0; y <= y1; ++y)
        s.insert({x, y});
    return s;
}

// Each call uses a new surface, so the result holds this one line and nothing drawn earlier.
// Pixels outside w x h are not in it.
PointSet Line(int w, int h, POINT a, POINT b) {
    MemoryDC m(32, w, h);
    SetDCAttr(m.handle(), DC_ATTR_PEN_COLOR, kPen);
    MoveTo(m.handle(), a.x, a.y);
    LineTo(m.handle(), b.x, b.y);
    return m.Lit();
}

TEST_F(LinesTest, LineToFollowsTheEndPointRules) {
    struct Case {
        POINT from, to;
        PointSet lit;
    };
    // The direction of a sloped line matters, because ties round towards the end point. From (0,0)
    // to (4,2) the ideal y at x = 1 is 0.5 and becomes 1; drawn back from (4,2), the same 0.5
    // becomes 0.
    const Case cases[] = {
        {{0, 0}, {10, 0}, Row(0, 0, 10)}, // horizontal: both ends
        {{10, 0}, {0, 0}, Row(0, 0, 10)},
        {{0, 0}, {0, 10}, Column(0, 0, 9)}, // vertical: the larger y is left out
        {{0, 10}, {0, 0}, Column(0, 0, 9)},
        {{0, 0}, {4, 2}, {{1, 1}, {2, 1}, {3, 2}, {4, 2}}}, // sloped: start out, end in
        {{4, 2}, {0, 0}, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {{0, 0}, {1, 3}, {{0, 1}, {1, 2}, {1, 3}}},
        {{3, 3}, {3, 3}, {}}, // one point draws nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(Line(16, 16, c.from, c.to), c.lit)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

TEST_F(LinesTest, LineToMovesThePenAndPolyLineToChainsSegments) {
    MemoryDC m(32, 8, 8);
    SetDCAttr(m.handle(), DC_ATTR_PEN_COLOR, kPen);
    const POINT points[] = {{1, 1}, {5, 1}, {5, 5}};
    PolyLineTo(m.handle(), points, 3);
    // The column stops at y = 4 because a vertical segment leaves out its larger y. So (5, 5)
    // stays dark although the pen ends there.
    PointSet want = Row(1, 1, 5);
    want.merge(Column(5, 1, 4));
    EXPECT_EQ(m.Lit(), want);
    EXPECT_EQ(m.record()->penPos.x, 5);
    EXPECT_EQ(m.record()->penPos.y, 5);
    // Drawing on an invalid handle only has to return without doing harm; there is no result to
    // compare.
    LineTo(HDC_INVALID, 0, 0);
    MoveTo(HDC_INVALID, 0, 0);
}

TEST_F(LinesTest, RectangleDrawsTheBorderOnly) {
    MemoryDC m(16, 8, 8);
    SetDCAttr(m.handle(), DC_ATTR_PEN_COLOR, 0xFFFF);
    Rectangle(m.handle(), 3, 2, 0, 0); // corners in either order
    // Rows 0 and 2 run from x = 0 to 3 and include the corners, which leaves one pixel at each
    // side in row 1.
    PointSet want = Row(0, 0, 3);
    want.merge(Row(2, 0, 3));
    want.insert({0, 1});
    want.insert({3, 1});
    EXPECT_EQ(m.Lit(), want);
}

TEST_F(LinesTest, FocusRectIsADottedXorFrame) {
    MemoryDC m(32, 10, 8);
    m.Fill(0x404040);
    SetDCAttr(m.handle(), DC_ATTR_PEN_COLOR, kPen);
    SetRasterOperation(m.handle(), ROP_OR);
    FocusRect(m.handle(), 0, 0, 6, 4);
    // The frame is drawn with xor, but the caller's raster operation must be back in place
    // afterwards.
    EXPECT_EQ(GetRasterOperation(m.handle()), ROP_OR);
    // The top corners are met by a row and a column run, so xor takes them back.
    const PointSet want = {{2, 0}, {4, 0}, {0, 2}, {6, 2}, {0, 4}, {2, 4}, {4, 4}, {6, 4}};
    // Lit counts pixels that differ from the given background, here the grey filled in above.
    EXPECT_EQ(m.Lit(0x404040), want);
    EXPECT_EQ(m.Raw(2, 0), 0x404040u ^ kPen);
    // Drawing the same frame again with xor restores every pixel. This is how a focus frame is
    // taken away without repainting.
    FocusRect(m.handle(), 0, 0, 6, 4);
    EXPECT_TRUE(m.Lit(0x404040).empty());
    FocusRect(m.handle(), 5, 5, 5, 5); // one point: that pixel
    EXPECT_EQ(m.Lit(0x404040), (PointSet{{5, 5}}));
}

TEST_F(LinesTest, DottedLinesLightEvenCoordinates) {
    struct Case {
        int x, y, length, horizontal;
        PointSet lit;
    };
    // Only the coordinate along the line decides. The horizontal run covers x = 1 to 6 and lights
    // 2, 4, 6; the vertical one stops before its last pixel, covers y = 1 to 5 and lights 2, 4.
    const Case cases[] = {
        {1, 0, 6, 1, {{2, 0}, {4, 0}, {6, 0}}},
        {0, 1, 6, 0, {{0, 2}, {0, 4}}},
        {2, 3, 1, 1, {{2, 3}}}, // one pixel, even along the line
        {3, 3, 1, 1, {}},
        {2, 2, 0, 1, {}},
    };
    for (const Case& c : cases) {
        MemoryDC m(32, 10, 10);
        SetDCAttr(m.handle(), DC_ATTR_PEN_COLOR, kPen);
        DrawHVDotLine(m.handle(), c.x, c.y, c.length, c.horizontal);
        EXPECT_EQ(m.Lit(), c.lit) << c.x << "," << c.y << " length " << c.length;
    }
}

TEST_F(LinesTest, LineClipperCases) {
    struct Case {
        RECT rc;
        int x0, y0, x1, y1;
        int result;
        int cx0, cy0, cx1, cy1;
    };
    const RECT r = {0, 0, 10, 10};
    // Right and bottom edges lie outside, so an end at x = 15 is pulled to 9, and the point (10,
    // 4) is rejected. When the result is 0, the four coordinates come back unchanged.
    const Case cases[] = {
        {r, -5, 5, 15, 5, 1, 0, 5, 9, 5},
        {r, -5, -5, -1, 20, 0, -5, -5, -1, 20},
        {r, 3, 50, 3, -5, 1, 3, 0, 3, 9}, // vertical ends come back ordered
        {r, 1, 1, 8, 5, 1, 1, 1, 8, 5},   // inside: unchanged
        {r, 4, 4, 4, 4, 1, 4, 4, 4, 4},
        {r, 10, 4, 10, 4, 0, 10, 4, 10, 4},
        {r, 12, 0, 20, 9, 0, 12, 0, 20, 9},
        {{5, 5, 5, 9}, 0, 0, 9, 9, 0, 0, 0, 9, 9}, // empty rectangle
    };
    for (const Case& c : cases) {
        // The clipper changes the ends through the pointers, so it gets copies and the case stays
        // intact for the messages.
        int x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
        EXPECT_EQ(LineClipper(&c.rc, &x0, &y0, &x1, &y1), c.result) << c.x0 << "," << c.y0;
        EXPECT_EQ((std::array<int, 4>{x0, y0, x1, y1}),
                  (std::array<int, 4>{c.cx0, c.cy0, c.cx1, c.cy1}));
    }
}

// Clipped ends of a sloped segment lie inside the rectangle, on the ideal line
// rounded along the minor axis; a segment clipped away lights nothing inside.
TEST_F(LinesTest, LineClipperEndsLieOnTheLine) {
    const RECT rc = {20, 20, 40, 36};
    // A fixed seed gives the same segments on each run, so a failure can be repeated.
    srand(7);
    int clipped = 0;
    for (int i = 0; i < 300; ++i) {
        const POINT a = {rand() % 60, rand() % 60}, b = {rand() % 60, rand() % 60};
        // Level and upright segments are left out: the slope below divides by dx or dy, and
        // upright ones may come back with their ends swapped.
        if (a.x == b.x || a.y == b.y) continue;
        int x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
        if (!LineClipper(&rc, &x0, &y0, &x1, &y1)) {
            // A rejected segment is drawn in full on a surface that holds all of it, and none of
            // its pixels may fall inside the rectangle.
            for (auto [x, y] : Line(60, 60, a, b))
                EXPECT_FALSE(PtInRect(&rc, x, y)) << a.x << "," << a.y << " " << b.x << "," << b.y;
            continue;
        }
        ++clipped;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const bool xMajor = std::abs(dx) > std::abs(dy);
        for (POINT p : {POINT{x0, y0}, POINT{x1, y1}}) {
            EXPECT_TRUE(PtInRect(&rc, p.x, p.y));
            // Distance from the ideal line along the minor axis. For (10,20) to (50,30) cut at x =
            // 20, the ideal y is 22.5, so 22 and 23 are both within half a pixel.
            const double off =
                xMajor ? p.y - (a.y + (p.x - a.x) * dy / dx) : p.x - (a.x + (p.y - a.y) * dx / dy);
            EXPECT_LE(std::abs(off), 0.5)
                << a.x << "," << a.y << " " << b.x << "," << b.y << " end " << p.x << "," << p.y;
        }
    }
    // Counts the segments the clipper accepted. If nearly all were rejected, the checks on the
    // ends would prove little.
    EXPECT_GT(clipped, 20);
}

// Whatever the clip region cuts a line into, the pixels left are exactly the
// uncut line's pixels inside the region.
TEST_F(LinesTest, ClippedLinesKeepTheUnclippedPixels) {
    // Holes of different shapes: a full-height strip, a small block, a full-width row and a single
    // pixel. Together they can cut one line into several pieces.
    const RECT holes[] = {{10, 0, 14, 30}, {20, 12, 26, 15}, {0, 21, 40, 22}, {30, 5, 31, 6}};
    srand(11);
    for (int i = 0; i < 60; ++i) {
        const POINT a = {rand() % 40, rand() % 30}, b = {rand() % 40, rand() % 30};
        PointSet want;
        // The reference is the same line without holes, minus the pixels that lie in one.
        for (auto [x, y] : Line(40, 30, a, b)) {
            bool hidden = false;
            for (const RECT& h : holes)
                hidden = hidden || PtInRect(&h, x, y);
            if (!hidden) want.insert({x, y});
        }
        MemoryDC m(32, 40, 30);
        SetDCAttr(m.handle(), DC_ATTR_PEN_COLOR, kPen);
        for (const RECT& h : holes)
            ExcludeClipRect(m.handle(), &h);
        MoveTo(m.handle(), a.x, a.y);
        LineTo(m.handle(), b.x, b.y);
        EXPECT_EQ(m.Lit(), want) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
    }
}

TEST_F(LinesTest, LinesFromOffTheSurfaceKeepTheirPixels) {
    const POINT a = {-23, -9}, b = {37, 14};
    // Moving both ends by 40 turns them into (17, 31) and (77, 54), inside the 100 x 100 surface.
    // A shift by whole pixels does not change the rounding, so the shifted line is a valid
    // reference.
    constexpr int kShift = 40;
    PointSet want;
    for (auto [x, y] : Line(100, 100, {a.x + kShift, a.y + kShift}, {b.x + kShift, b.y + kShift}))
        if (x - kShift >= 0 && x - kShift < 16 && y - kShift >= 0 && y - kShift < 16)
            want.insert({x - kShift, y - kShift});
    // Makes sure the line really crosses the small surface; two empty sets would compare equal.
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(Line(16, 16, a, b), want);
    EXPECT_EQ(Line(16, 16, b, {-1000000, 1000000}).size(), 0u); // nothing inside, no hang
}

TEST_F(LinesTest, SplineOfEqualPointsOnlyMovesThePen) {
    MemoryDC m(32, 8, 8);
    SetDCAttr(m.handle(), DC_ATTR_PEN_COLOR, kPen);
    const POINT same[4] = {{3, 4}, {3, 4}, {3, 4}, {3, 4}};
    SplineTo(m.handle(), same);
    EXPECT_TRUE(m.Lit().empty());
    EXPECT_EQ(m.record()->penPos.x, 3);
    EXPECT_EQ(m.record()->penPos.y, 4);
    // A null point array must be accepted without a crash.
    SplineTo(m.handle(), nullptr);
}

TEST_F(LinesTest, StraightSplineIsItsChord) {
    MemoryDC m(32, 20, 10);
    SetDCAttr(m.handle(), DC_ATTR_PEN_COLOR, kPen);
    // Evenly spaced control points on one row make the curve a straight line, so each pixel from 0
    // to 15 is lit and no gap may show between the short steps.
    const POINT points[4] = {{0, 5}, {5, 5}, {10, 5}, {15, 5}};
    SplineTo(m.handle(), points);
    EXPECT_EQ(m.Lit(), Row(5, 0, 15));
    EXPECT_EQ(m.record()->penPos.x, 15);
}

TEST_F(LinesTest, CurvedSplineIsAConnectedPathToTheLastPoint) {
    MemoryDC m(32, 300, 200);
    SetDCAttr(m.handle(), DC_ATTR_PEN_COLOR, kPen);
    // Chords longer than 181 pixels take the wide path of the length sum.
    const POINT points[4] = {{10, 190}, {40, 0}, {250, 10}, {290, 180}};
    SplineTo(m.handle(), points);
    const PointSet lit = m.Lit();
    EXPECT_EQ(m.record()->penPos.x, 290);
    EXPECT_EQ(m.record()->penPos.y, 180);
    EXPECT_TRUE(lit.count({290, 180}));
    EXPECT_GT(lit.size(), 300u);
    for (auto [x, y] : lit) {
        if (x == 290 && y == 180) continue;
        int neighbours = 0;
        // Counts lit pixels among the eight around this one; the test on dx and dy leaves out the
        // pixel itself. A pixel with none would be cut off from the curve.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                neighbours += (dx || dy) && lit.count({x + dx, y + dy});
        EXPECT_GT(neighbours, 0) << x << "," << y;
    }
}

} // namespace
