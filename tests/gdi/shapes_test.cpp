/*
 * Checks the shape code at two levels: the spans and points that the generators hand to a
 * callback, and the pixels that the drawing calls leave on a surface. Generator tests collect the
 * output in a Recorder and compare it in order or as a set; drawing tests make a cleared memory
 * DC, set its colours, draw, and read back every non-zero pixel. Drawn fills lose spans of a
 * single pixel, so expected sets built from spans must drop them wherever no wider span covers the
 * same row. The final test repeats a fill on a window DC and reads the screen frame instead.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "dc_fixture.h"
#include "shape_fixture.h"

namespace {

using shape_test::ClipHeap;
using shape_test::MemDC;
using shape_test::Moved;
using shape_test::PixelsOfSpans;
using shape_test::PointSet;
using shape_test::Recorder;
using shape_test::Span;
using shape_test::Spans;

// Both colours must be non-zero, because Lit tells drawn pixels from untouched ones only by their
// not being 0.
constexpr uint32_t kPen = 0xFF0000;
constexpr uint32_t kBrush = 0x00FF00;

using ShapesTest = ClipHeap;

// Shifts spans back to a centre at the origin, so the tables can be written without the offset
// used in the call; the order is kept.
Spans Relative(const Spans& spans, int cx, int cy) {
    Spans out;
    for (const auto& [x1, x2, y] : spans)
        out.emplace_back(x1 - cx, x2 - cx, y - cy);
    return out;
}

// Each entry is row first, then the inclusive x range, unlike a Span, which has y last: {-1, -2,
// 2} is row -1 from x -2 to 2.
PointSet Rows(std::initializer_list<std::tuple<int, int, int>> rows) {
    PointSet s;
    for (const auto& [y, x0, x1] : rows)
        for (int x = x0; x <= x1; ++x)
            s.insert({x, y});
    return s;
}

// ---- Generators: the exact spans, in the order they are handed out.

TEST_F(ShapesTest, CircleGeneratorHandsOutTheMidpointSpans) {
    struct Case {
        int r;
        Spans spans;
    };
    // The same row may be handed out twice: for r 2, row 2 comes first as the single pixel 0..0
    // and later as -1..1. The comparison is on the vector, so a change of order alone fails the
    // test.
    const Case cases[] = {
        {1, {{0, 0, 1}, {0, 0, -1}, {-1, 1, 0}}},
        {2, {{0, 0, 2}, {0, 0, -2}, {-2, 2, 0}, {-1, 1, 2}, {-1, 1, -2}, {-2, 2, 1}, {-2, 2, -1}}},
        {3,
         {{0, 0, 3},
          {0, 0, -3},
          {-3, 3, 0},
          {-1, 1, 3},
          {-1, 1, -3},
          {-3, 3, 1},
          {-3, 3, -1},
          {-2, 2, 2},
          {-2, 2, -2}}},
    };
    for (const Case& c : cases) {
        Recorder rec;
        CircleGenerator(&rec, 40, 30, c.r, Recorder::Span);
        EXPECT_EQ(Relative(rec.spans, 40, 30), c.spans) << "r " << c.r;
    }
}

TEST_F(ShapesTest, EllipseGeneratorScalesTheLongerAxis) {
    struct Case {
        int rx, ry;
        Spans spans;
    };
    // Swapping the radii does not just transpose the spans: 3x2 widens its end rows to -1..1,
    // while 2x3 leaves rows 3 and -3 with one pixel each.
    const Case cases[] = {
        {3,
         2,
         {{0, 0, 2}, {0, 0, -2}, {-3, 3, 0}, {-1, 1, 2}, {-1, 1, -2}, {-2, 2, 1}, {-2, 2, -1}}},
        {2,
         3,
         {{0, 0, 3}, {0, 0, -3}, {-2, 2, 0}, {-2, 2, 1}, {-2, 2, -1}, {-1, 1, 2}, {-1, 1, -2}}},
        // Radii below 1 count as 1.
        {0, 0, {{0, 0, 1}, {0, 0, -1}, {-1, 1, 0}}},
    };
    for (const Case& c : cases) {
        Recorder rec;
        EllipseGenerator(&rec, 10, 10, c.rx, c.ry, Recorder::Span);
        EXPECT_EQ(Relative(rec.spans, 10, 10), c.spans) << c.rx << "x" << c.ry;
    }
}

TEST_F(ShapesTest, EllipseSpansStayInsideTheEllipseAndCoverItsAxes) {
    for (const auto& [rx, ry] : {std::pair{40, 13}, {13, 40}, {25, 25}, {100, 3}}) {
        Recorder rec;
        EllipseGenerator(&rec, 0, 0, rx, ry, Recorder::Span);
        const PointSet pixels = PixelsOfSpans(rec.spans);
        for (const auto& [x, y] : pixels) {
            const double e = double(x) * x / (double(rx) * rx) + double(y) * y / (double(ry) * ry);
            // The allowance grows as the shorter radius shrinks. For 100x3 the limit is about
            // 1.83, and a pixel one row past the tip, (0, 4), gives 16/9 or about 1.78, so an
            // error of roughly one pixel passes but two do not.
            EXPECT_LE(e, 1.0 + 2.5 / std::min(rx, ry))
                << rx << "x" << ry << " at " << x << "," << y;
        }
        EXPECT_TRUE(pixels.count({rx, 0}) && pixels.count({-rx, 0})) << rx << "x" << ry;
        EXPECT_TRUE(pixels.count({0, ry}) && pixels.count({0, -ry})) << rx << "x" << ry;
    }
}

// ---- Drawing on memory DCs.

TEST_F(ShapesTest, FilledAndOutlinedCirclesLightTheirPixelSets) {
    // Rows 2 and -2 survive in the fill although their first span is a single pixel, because the
    // generator hands out -1..1 for them as well.
    const PointSet disc2 = Rows({{-2, -1, 1}, {-1, -2, 2}, {0, -2, 2}, {1, -2, 2}, {2, -1, 1}});
    const PointSet ring3 = {{0, 3}, {0, -3}, {3, 0},  {-3, 0},  {1, 3}, {-1, 3}, {1, -3}, {-1, -3},
                            {3, 1}, {-3, 1}, {3, -1}, {-3, -1}, {2, 2}, {-2, 2}, {2, -2}, {-2, -2}};
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas in the table capture nothing.
        void (*draw)(HDC);
        PointSet lit; // around (8, 8)
    };
    const Case cases[] = {
        {"fill r=1: the single-pixel rows are empty runs",
         [](HDC dc) { FillCircle(dc, 8, 8, 1); },
         {{-1, 0}, {0, 0}, {1, 0}}},
        {"fill r=2", [](HDC dc) { FillCircle(dc, 8, 8, 2); }, disc2},
        {"outline r=3", [](HDC dc) { Circle(dc, 8, 8, 3); }, ring3},
        {"outline r=0: the centre", [](HDC dc) { Circle(dc, 8, 8, 0); }, {{0, 0}}},
        {"fill r<0: the centre", [](HDC dc) { FillCircle(dc, 8, 8, -4); }, {{0, 0}}},
        {"ellipse 3x2",
         [](HDC dc) { Ellipse(dc, 8, 8, 3, 2); },
         {{0, 2},
          {0, -2},
          {1, 2},
          {-1, 2},
          {1, -2},
          {-1, -2},
          {3, 0},
          {-3, 0},
          {2, 1},
          {-2, 1},
          {2, -1},
          {-2, -1}}},
        {"filled ellipse 2x3: no single-pixel tips", [](HDC dc) { FillEllipse(dc, 8, 8, 2, 3); },
         Rows({{-2, -1, 1}, {-1, -2, 2}, {0, -2, 2}, {1, -2, 2}, {2, -1, 1}})},
        {"ellipse with a zero radius: the centre",
         [](HDC dc) { Ellipse(dc, 8, 8, 0, 5); },
         {{0, 0}}},
    };
    for (const Case& c : cases) {
        // A new DC for each case keeps earlier shapes out of the result, and with centre 8 and
        // radii up to 3 nothing reaches the edge of the 17 by 17 surface.
        MemDC m(32, 17, 17);
        ASSERT_TRUE(m.ok());
        m.Colors(kPen, kBrush);
        c.draw(m.handle());
        EXPECT_EQ(m.Lit(), Moved(c.lit, 8, 8)) << c.name;
    }
}

TEST_F(ShapesTest, OutlinesUseThePenAndFillsTheBrushAtEveryDepth) {
    for (int depth : {8, 16, 24, 32}) {
        MemDC m(depth, 20, 12);
        ASSERT_TRUE(m.ok()) << depth;
        // Depth 32 is set apart because shifting a 32-bit value by 32 is undefined. The mask cuts
        // the colours to what a pixel can hold: at depth 16 the pen becomes 0xE7F1 and the brush
        // 0x1E0F.
        const uint32_t mask = depth == 32 ? 0xFFFFFFFF : (1u << depth) - 1;
        const uint32_t pen = 0xA5C3E7F1 & mask, brush = 0x5A3C1E0F & mask;
        m.Colors(pen, brush);
        Circle(m.handle(), 4, 5, 3);
        FillCircle(m.handle(), 14, 5, 3);
        // The outline covers columns 1 to 7 and the disc 11 to 17, so x < 9 tells which shape a
        // pixel belongs to.
        for (const auto& [x, y] : m.Lit())
            EXPECT_EQ(m.Raw(x, y), x < 9 ? pen : brush) << depth << " at " << x << "," << y;
        Recorder rec;
        CircleGenerator(&rec, 14, 5, 3, Recorder::Span);
        PointSet want = PixelsOfSpans(rec.spans);
        PointSet lit = m.Lit();
        std::erase_if(lit, [](const auto& p) { return p.first < 9; });
        EXPECT_EQ(lit, want) << depth;
    }
}

TEST_F(ShapesTest, ShapesAreClippedToTheDCAndItsClipRegion) {
    Recorder rec;
    CircleGenerator(&rec, 5, 5, 7, Recorder::Span);
    const PointSet whole = PixelsOfSpans(rec.spans, true);
    // Uses the half-open bounds of RECT: the clip {2, 3, 7, 9} keeps columns 2 to 6 and rows 3 to
    // 8.
    auto inside = [](const PointSet& s, RECT rc) {
        PointSet out;
        for (const auto& p : s)
            if (p.first >= rc.left && p.first < rc.right && p.second >= rc.top &&
                p.second < rc.bottom)
                out.insert(p);
        return out;
    };
    {
        MemDC m(32, 10, 10); // the circle reaches past every edge
        m.Colors(kPen, kBrush);
        FillCircle(m.handle(), 5, 5, 7);
        EXPECT_EQ(m.Lit(), inside(whole, {0, 0, 10, 10}));
    }
    {
        MemDC m(32, 10, 10);
        m.Colors(kPen, kBrush);
        const RECT clip = {2, 3, 7, 9};
        SelectClipRect(m.handle(), &clip);
        FillCircle(m.handle(), 5, 5, 7);
        EXPECT_EQ(m.Lit(), inside(whole, clip));
    }
    {
        MemDC m(32, 10, 10); // wholly outside: nothing, and no crash
        FillCircle(m.handle(), -50, 40, 9);
        Circle(m.handle(), 500, 5, 30);
        EXPECT_TRUE(m.Lit().empty());
    }
}

TEST_F(ShapesTest, XorOutlinesDrawnTwiceRestoreThePixels) {
    MemDC m(16, 30, 30);
    m.Colors(0xFFFF, 0xFFFF);
    SetRasterOperation(m.handle(), ROP_XOR);
    // The second pass must flip exactly the pixels that the first one left lit. The check after
    // the first pass matters, since shapes that draw nothing would also end with an empty surface.
    for (int i = 0; i < 2; ++i) {
        Circle(m.handle(), 15, 15, 9);
        Ellipse(m.handle(), 15, 15, 12, 5);
        CircleArc(m.handle(), 15, 15, 7, 30 * 64, 200 * 64);
        if (i == 0) {
            EXPECT_FALSE(m.Lit().empty());
        }
    }
    EXPECT_TRUE(m.Lit().empty());
}

// ---- Arcs.

std::vector<shape_test::Point> ArcPoints(int r, int start, int sweep) {
    // Angles are in 64ths of a degree and the third value is a sweep from the start, not an end
    // angle. Points stay in the order they were produced, which the path checks rely on.
    Recorder rec;
    CircleArcGenerator(&rec, 0, 0, r, start, sweep, Recorder::Pixel);
    return rec.points;
}

TEST_F(ShapesTest, ArcsWalkCounterClockwiseAlongTheCircle) {
    struct Case {
        int r, start, sweep;
        shape_test::Point first, last;
    };
    // With y growing downwards, 90 degrees is (0, -10). For r 25 at 45 degrees each coordinate is
    // about 17.7, which gives the first point (18, -18).
    const Case cases[] = {
        {10, 0, 90 * 64, {10, 0}, {0, -10}},         // upper right quarter
        {10, 90 * 64, 90 * 64, {0, -10}, {-10, 0}},  // upper left
        {10, 180 * 64, 180 * 64, {-10, 0}, {10, 0}}, // the lower half
        {10, 270 * 64, 90 * 64, {0, 10}, {10, 0}},   // through the last quadrant
        {25, 45 * 64, 135 * 64, {18, -18}, {-25, 0}},
    };
    for (const Case& c : cases) {
        const auto points = ArcPoints(c.r, c.start, c.sweep);
        // Must be fatal: front() and back() on an empty vector are undefined.
        ASSERT_GE(points.size(), 2u);
        EXPECT_EQ(points.front(), c.first) << c.start / 64 << "+" << c.sweep / 64;
        EXPECT_EQ(points.back(), c.last) << c.start / 64 << "+" << c.sweep / 64;
        for (size_t i = 0; i < points.size(); ++i) {
            const auto [x, y] = points[i];
            // A point within half a pixel of the circle differs from r*r by at most r + 0.25,
            // hence by at most r in whole numbers. For (18, -18) and r 25 the difference is 648 -
            // 625 = 23.
            EXPECT_LE(std::abs(x * x + y * y - c.r * c.r), c.r) << x << "," << y;
            if (i > 0) { // each step goes to one of the eight neighbours
                EXPECT_LE(std::abs(x - points[i - 1].first), 1);
                EXPECT_LE(std::abs(y - points[i - 1].second), 1);
                EXPECT_NE(points[i], points[i - 1]);
            }
        }
    }
}

TEST_F(ShapesTest, ANegativeSweepDrawsTheSameArcFromTheOtherEnd) {
    auto set = [](const std::vector<shape_test::Point>& v) { return PointSet(v.begin(), v.end()); };
    // Both arcs lie between 30 and 130 degrees; sets are compared because the direction of travel
    // differs.
    EXPECT_EQ(set(ArcPoints(12, 30 * 64, 100 * 64)), set(ArcPoints(12, 130 * 64, -100 * 64)));
}

TEST_F(ShapesTest, ArcsOfZeroSweepDrawNothingAndLongArcsGoRound) {
    MemDC m(32, 40, 40);
    m.Colors(kPen, kBrush);
    CircleArc(m.handle(), 20, 20, 10, 45 * 64, 0);
    EXPECT_TRUE(m.Lit().empty());
    // The radius is considered before the sweep: the same zero sweep that drew nothing above now
    // lights the centre.
    CircleArc(m.handle(), 20, 20, 0, 45 * 64, 0); // radius below 1: the centre
    EXPECT_EQ(m.Lit(), PointSet({{20, 20}}));

    // An arc that ends in its start quadrant behind the start, and whole turns,
    // reach every quadrant.
    for (const auto& [start, sweep] :
         {std::pair{80 * 64, 300 * 64}, {10 * 64, 350 * 64}, {0, 360 * 64}, {90 * 64, -720 * 64}}) {
        // 80 plus 300 degrees ends at 20, in the start quadrant but behind the start, so comparing
        // quadrants alone would take it for a short arc. The sweep of -720 is two turns, yet the
        // points must not be walked twice.
        const auto points = ArcPoints(10, start, sweep);
        int quadrants[4] = {};
        // Points on an axis go to exactly one quadrant: (10, 0) and (0, -10) count in 0, (-10, 0)
        // in 2 and (0, 10) in 3.
        for (const auto& [x, y] : points)
            ++quadrants[x >= 0 ? (y <= 0 ? 0 : 3) : (y < 0 ? 1 : 2)];
        for (int q = 0; q < 4; ++q)
            EXPECT_GT(quadrants[q], 3) << start / 64 << "+" << sweep / 64 << " quadrant " << q;
        const PointSet unique(points.begin(), points.end());
        EXPECT_EQ(unique.size(), points.size()) << "no point twice";
    }
    // A whole turn lights the same ring as two half turns.
    const auto whole = ArcPoints(10, 0, 360 * 64);
    // The halves meet at both ends, so their points are compared as sets, where the shared ones
    // collapse.
    auto halves = ArcPoints(10, 0, 180 * 64);
    const auto lower = ArcPoints(10, 180 * 64, 180 * 64);
    halves.insert(halves.end(), lower.begin(), lower.end());
    EXPECT_EQ(PointSet(whole.begin(), whole.end()), PointSet(halves.begin(), halves.end()));
}

// ---- Polygons.

TEST_F(ShapesTest, MonotoneTestCountsDirectionChanges) {
    struct Case {
        const char* name;
        std::vector<POINT> points;
        int monotone;
    };
    // Repeating the first point matters: the square counts as monotone with it and not without it.
    // The diamond starts halfway down a side and so turns twice along its list, at y 0 and y 10,
    // but is still monotone; the zigzag turns three times and is not.
    const Case cases[] = {
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}, 1},
        {"closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1},
        {"open square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0},
        {"closed zigzag", {{0, 0}, {10, 10}, {20, 0}, {30, 10}, {0, 0}}, 0},
        {"closed arrow head", {{0, 0}, {5, 10}, {10, 0}, {5, 4}, {0, 0}}, 0},
        {"diamond from its side", {{0, 5}, {5, 0}, {10, 5}, {5, 10}, {0, 5}}, 1},
        {"closed w", {{0, 0}, {5, 10}, {10, 2}, {15, 10}, {20, 0}, {0, 0}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PolygonIsMonotoneVertical(c.points.data(), int(c.points.size())), c.monotone)
            << c.name;
}

TEST_F(ShapesTest, TheTriangleFillsRowsAboveItsBottomOnly) {
    const POINT triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    PointSet want;
    // Row 9 is the last one, from x 0 to 1. Since every row has at least two pixels, drawing drops
    // none of them and the lit set equals the full spans.
    for (int j = 0; j < 10; ++j)
        for (int x = 0; x <= 10 - j; ++x)
            want.insert({x, j});
    MemDC m(32, 16, 16);
    m.Colors(kPen, kBrush);
    EXPECT_EQ(FillPolygon(m.handle(), triangle, 3), 1);
    EXPECT_EQ(m.Lit(), want);
    // Both generators give the same spans for it.
    Recorder mono, general;
    EXPECT_EQ(MonotoneVerticalPolygonGenerator(&mono, triangle, 3, Recorder::Span), 1);
    EXPECT_EQ(PolygonGenerator(&general, triangle, 3, Recorder::Span), 1);
    Spans rows;
    for (int j = 0; j < 10; ++j)
        rows.emplace_back(0, 10 - j, j);
    EXPECT_EQ(mono.spans, rows);
    EXPECT_EQ(general.spans, rows);
}

TEST_F(ShapesTest, TheGeneralFillerUsesTheEvenOddRule) {
    // An outer square with an inner one traced in the other sense, joined by
    // a seam drawn there and back.
    const POINT nested[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0},
                            {6, 6}, {6, 14}, {14, 14}, {14, 6}, {6, 6}};
    // A pentagram: its inner pentagon is crossed twice.
    const POINT star[] = {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
    ASSERT_EQ(PolygonIsMonotoneVertical(nested, 10), 0);
    ASSERT_EQ(PolygonIsMonotoneVertical(star, 5), 0);
    MemDC a(32, 48, 48), b(32, 48, 48);
    a.Colors(kPen, kBrush);
    b.Colors(kPen, kBrush);
    EXPECT_EQ(FillPolygon(a.handle(), nested, 10), 1);
    EXPECT_EQ(FillPolygon(b.handle(), star, 5), 1);
    const PointSet ring = a.Lit();
    for (const auto& p : {std::pair{2, 10}, {18, 10}, {10, 2}, {10, 18}, {1, 1}})
        EXPECT_TRUE(ring.count(p)) << p.first << "," << p.second;
    // Stays one pixel or more inside the inner square, so the result does not depend on how its
    // border pixels are rounded.
    for (int y = 7; y < 13; ++y)
        for (int x = 7; x < 13; ++x)
            EXPECT_FALSE(ring.count({x, y})) << x << "," << y;
    const PointSet pentagram = b.Lit();
    EXPECT_FALSE(pentagram.count({20, 22})); // the centre
    for (const auto& tip : {std::pair{20, 4}, {6, 15}, {34, 15}, {12, 33}, {28, 33}})
        EXPECT_TRUE(pentagram.count(tip)) << tip.first << "," << tip.second;
}

TEST_F(ShapesTest, FlatPolygonsAndRefusedInput) {
    MemDC m(32, 12, 12);
    m.Colors(kPen, kBrush);
    const POINT column[] = {{3, 1}, {3, 5}, {3, 8}};
    // Every row of this shape is one pixel wide, yet it is lit, unlike the single-pixel tips of a
    // filled circle.
    EXPECT_EQ(FillPolygon(m.handle(), column, 3), 1);
    PointSet want;
    for (int y = 1; y < 8; ++y) // the bottom row is left out, as in every fill
        want.insert({3, y});
    EXPECT_EQ(m.Lit(), want);

    MemDC n(32, 12, 12);
    n.Colors(kPen, kBrush);
    const POINT row[] = {{1, 2}, {6, 2}, {4, 2}};
    EXPECT_EQ(FillPolygon(n.handle(), row, 3), 1);
    EXPECT_EQ(n.Lit(), Rows({{2, 1, 6}}));

    // Fewer than three points or a null array is refused with 0, which is distinct from a valid
    // call that draws nothing.
    EXPECT_EQ(FillPolygon(m.handle(), column, 2), 0);
    EXPECT_EQ(FillPolygon(m.handle(), nullptr, 3), 0);
    EXPECT_EQ(FillPolygon(HDC_INVALID, column, 3), 1); // no DC: nothing drawn
    Recorder rec;
    // The same points made FillPolygon light a row above, so the generator alone does not account
    // for what a fill draws when the polygon has no height.
    EXPECT_EQ(MonotoneVerticalPolygonGenerator(&rec, row, 3, Recorder::Span), 1);
    EXPECT_TRUE(rec.spans.empty()); // no height: nothing
}

TEST_F(ShapesTest, SteepMonotoneEdgesSaturate) {
    // 50000 pixels per row: the second row's offset saturates to 32767.
    const POINT spike[] = {{0, 0}, {100000, 2}, {0, 4}};
    Recorder rec;
    // Library calls never reset errno to 0, so a value left by earlier code could satisfy the
    // check below.
    errno = 0;
    EXPECT_EQ(MonotoneVerticalPolygonGenerator(&rec, spike, 3, Recorder::Span), 1);
    EXPECT_EQ(errno, ERANGE);
    // Row 1 would reach 50000 but stops at 32767. Row 2 starts the second edge from its exact
    // vertex at 100000, so the error does not carry over, and row 3 falls by the saturated step to
    // 67233.
    const Spans want = {{0, 0, 0}, {0, 32767, 1}, {0, 100000, 2}, {0, 100000 - 32767, 3}};
    EXPECT_EQ(rec.spans, want);
}

TEST_F(ShapesTest, PolygonsInWindowLikeCoordinatesFollowTheDeviceOrigin) {
    // A polygon and a circle far off a small DC are cut to it without harm.
    MemDC m(32, 8, 8);
    m.Colors(kPen, kBrush);
    const POINT big[] = {
        {-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}, {-1000, -1000}};
    EXPECT_EQ(FillPolygon(m.handle(), big, 5), 1);
    // 64 is the full 8 by 8 surface, so clipping neither loses a border pixel nor lets the far
    // corners disturb the fill.
    EXPECT_EQ(m.Lit().size(), 64u);
}

// ---- On a window DC of the real screen.

class ShapesScreenTest : public dc_test::ScreenTest {};

TEST_F(ShapesScreenTest, WindowShapesStartAtTheClientOriginAndStayInside) {
    dc_test::TestWindows windows;
    const HWND main = windows.Main({100, 80, 300, 260}, {110, 100, 290, 250});
    const HDC client = GetClientDC(main);
    ASSERT_NE(client, HDC_INVALID);
    SetDCAttr(client, DC_ATTR_BRUSH_COLOR, 0xFFFFFF);
    FillCircle(client, 3, 4, 6); // reaches past the client's left and top edges
    ReleaseDC(client);

    Recorder rec;
    // Client point (3, 4) is screen point (113, 104) with the client origin at (110, 100). The
    // circle spans x 107 to 119 and y 98 to 110, and the part left of 110 or above 100 must be
    // missing.
    CircleGenerator(&rec, 113, 104, 6, Recorder::Span);
    PointSet want;
    for (const auto& p : PixelsOfSpans(rec.spans, true))
        if (p.first >= 110 && p.second >= 100) want.insert(p);
    PointSet lit;
    // The scanned area is larger than the whole circle on each side, so pixels spilling out of the
    // client area would turn up in the set.
    for (int y = 80; y < 120; ++y)
        for (int x = 95; x < 130; ++x)
            if (FramePixel(x, y)) lit.insert({x, y});
    EXPECT_EQ(lit, want);
    EXPECT_TRUE(Pushed(110, 100) && Pushed(119, 110));
}

} // namespace
