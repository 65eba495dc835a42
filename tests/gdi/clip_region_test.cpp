/*
 * Checks the region operations, which keep a region as a linked list of rectangles sorted into
 * horizontal bands, by comparing whole node lists and not just the area covered. Small cases state
 * the expected nodes by hand, random cases compare them with a bitset of pixels, and others run
 * the same operation with the shortcuts on and off. Most tests go through a fixture that sets up
 * the shared rectangle heap before a region takes nodes and tears it down last. SetRegionTailOps
 * is global state as well, so a test that turns it off has to turn it on again.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "gui/gdi/clip_region.h"
#include "ov/rect.h"
#include "ov/region.h"

namespace {

using Rects = std::vector<RECT>;

// Gives failure messages a readable node list, in list order.
std::string Show(const Rects& rects) {
    std::string s;
    for (const RECT& r : rects) {
        // Four 32-bit numbers of at most 11 characters each plus 6 fixed ones make 50, so with the
        // NUL the text fits in 64.
        char buf[64];
        snprintf(buf, sizeof buf, "{%d,%d,%d,%d} ", r.left, r.top, r.right, r.bottom);
        s += buf;
    }
    return s;
}

bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}

// The comparison goes by position: the same rectangles in another order, or the same area cut
// differently, count as different.
bool Same(const Rects& a, const Rects& b) {
    // Equal sizes are needed before the loop, which uses one index for both lists.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!Same(a[i], b[i])) return false;
    }
    return true;
}

// Copies the rectangles out by following the next links, so the result stays valid after the
// region changes. It does not look at the back links or the tail; WellFormed does.
Rects Nodes(const ClipRegion& rgn) {
    Rects out;
    for (const ClipRect* n = rgn.head; n; n = n->next)
        out.push_back(n->rc);
    return out;
}

// Every node's links and the band order that the operations rely on.
::testing::AssertionResult WellFormed(const ClipRegion& rgn) {
    const ClipRect* prev = nullptr;
    // An empty region must report this all-zero bound, so it is also the starting value.
    RECT bound = {0, 0, 0, 0};
    for (const ClipRect* n = rgn.head; n; prev = n, n = n->next) {
        const RECT& r = n->rc;
        if (n->prev != prev) return ::testing::AssertionFailure() << "broken back link";
        // Right and bottom edges are exclusive, so equal edges already mean no pixels.
        if (r.left >= r.right || r.top >= r.bottom)
            return ::testing::AssertionFailure() << "node without area";
        if (prev) {
            const RECT& p = prev->rc;
            // Nodes with the same top belong to one band and must share the bottom and run left to
            // right. Neighbours that touch, such as 0..4 and 4..9, pass here; that they should
            // have been joined only shows in a comparison of node lists.
            if (p.top == r.top) {
                if (p.bottom != r.bottom || p.right > r.left)
                    return ::testing::AssertionFailure()
                           << "band out of order " << Show(Nodes(rgn));
            } else if (p.bottom > r.top) {
                // Bands may touch but not overlap. A node that starts above its predecessor fails
                // here too, since the predecessor's bottom is then below its top.
                return ::testing::AssertionFailure() << "bands overlap " << Show(Nodes(rgn));
            }
        }
        if (!prev) {
            bound = r;
        } else {
            bound.left = std::min(bound.left, r.left);
            bound.right = std::max(bound.right, r.right);
            // Bands go downwards, so the latest bottom is the largest, and the top set by the
            // first node needs no update.
            bound.bottom = r.bottom;
        }
    }
    // This covers the empty list as well, where prev is still null and the tail must be null.
    if (rgn.tail != prev) return ::testing::AssertionFailure() << "tail is not the last node";
    if (!Same(bound, rgn.rcBound)) return ::testing::AssertionFailure() << "stale bound";
    // Only the empty kind is tied to the node count. A single rectangle may be SIMPLEREGION or
    // COMPLEXREGION, depending on how it came about.
    if ((rgn.type == NULLREGION) != (rgn.head == nullptr))
        return ::testing::AssertionFailure() << "kind " << int(rgn.type) << " does not fit";
    return ::testing::AssertionSuccess();
}

class ClipRegionTest : public ::testing::Test {
  protected:
    void SetUp() override { InitClipRectHeap(); }
    void TearDown() override {
        // The regions hold nodes from the rectangle heap, so they are destroyed while it still
        // exists.
        for (ClipRegion* r : made)
            DestroyClipRgn(r);
        DestroyClipRectHeap();
    }
    // A region built by adding the rectangles in order.
    ClipRegion* Make(const Rects& rects) {
        ClipRegion* r = CreateClipRgn();
        // The fixture owns the region from here on, so tests must not destroy what Make returns.
        made.push_back(r);
        // Each addition is a union, so the region may end up with other nodes than the rectangles
        // passed in: overlapping ones are cut into bands and adjoining ones joined.
        for (const RECT& rc : rects)
            AddClipRect(r, &rc);
        return r;
    }
    std::vector<ClipRegion*> made;
};

using RegionOp = int (*)(ClipRegion*, const ClipRegion*, const ClipRegion*);

// One operation with its operands and everything it must leave behind: the return value, the exact
// nodes in order, and the kind. The operand lists go through Make, so they may be given in any
// order or overlap.
struct OpCase {
    const char* what;
    RegionOp op;
    Rects a, b;
    int result;
    Rects nodes;
    BYTE kind;
};

// The kind records the path taken as well as the shape. A union that sweeps two squares into one
// rectangle ends as COMPLEXREGION, while one that can copy an operand keeps its SIMPLEREGION.
// Intersection returns 0 when the bounds share no area and 1 when it ran, even if nothing
// remained; both leave the destination empty.
TEST_F(ClipRegionTest, OperationsGiveTheExactNodeLists) {
    // The nodes follow from cutting at each top and bottom edge. For the overlapping squares these
    // are y = 0, 5, 10 and 15: the first band holds only a, 0..10; the second holds both, 0..15;
    // the third only b, 5..15. Bands that touch and have equal spans are then merged, as with the
    // stacked halves.
    const std::vector<OpCase> cases = {
        {"union of side by side squares joins them",
         UnionRegion,
         {{0, 0, 10, 10}},
         {{10, 0, 20, 10}},
         1,
         {{0, 0, 20, 10}},
         COMPLEXREGION},
        {"union of stacked halves coalesces the bands",
         UnionRegion,
         {{0, 0, 10, 5}},
         {{0, 5, 10, 10}},
         1,
         {{0, 0, 10, 10}},
         COMPLEXREGION},
        {"union of overlapping squares",
         UnionRegion,
         {{0, 0, 10, 10}},
         {{5, 5, 15, 15}},
         1,
         {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}},
         COMPLEXREGION},
        {"union with a gap keeps two rectangles in a band",
         UnionRegion,
         {{0, 0, 4, 4}},
         {{6, 0, 9, 4}},
         1,
         {{0, 0, 4, 4}, {6, 0, 9, 4}},
         COMPLEXREGION},
        {"union inside a covering rectangle copies it",
         UnionRegion,
         {{0, 0, 20, 20}},
         {{2, 2, 4, 4}, {8, 8, 9, 9}},
         1,
         {{0, 0, 20, 20}},
         SIMPLEREGION},
        {"union with an empty region copies the other",
         UnionRegion,
         {},
         {{1, 2, 3, 4}},
         1,
         {{1, 2, 3, 4}},
         SIMPLEREGION},
        {"subtracting the middle leaves four pieces",
         SubtractRegion,
         {{0, 0, 10, 10}},
         {{2, 2, 8, 8}},
         1,
         {{0, 0, 10, 2}, {0, 2, 2, 8}, {8, 2, 10, 8}, {0, 8, 10, 10}},
         COMPLEXREGION},
        {"subtracting a covering rectangle empties",
         SubtractRegion,
         {{2, 2, 8, 8}},
         {{0, 0, 10, 10}},
         1,
         {},
         NULLREGION},
        {"subtracting from the side",
         SubtractRegion,
         {{0, 0, 10, 10}},
         {{5, -5, 20, 5}},
         1,
         {{0, 0, 5, 5}, {0, 5, 10, 10}},
         COMPLEXREGION},
        {"subtracting a far rectangle copies a",
         SubtractRegion,
         {{0, 0, 10, 10}},
         {{20, 20, 30, 30}},
         1,
         {{0, 0, 10, 10}},
         SIMPLEREGION},
        {"subtracting a bar splits every band",
         SubtractRegion,
         {{0, 0, 4, 4}, {6, 0, 10, 4}},
         {{2, 1, 8, 3}},
         1,
         {{0, 0, 4, 1}, {6, 0, 10, 1}, {0, 1, 2, 3}, {8, 1, 10, 3}, {0, 3, 4, 4}, {6, 3, 10, 4}},
         COMPLEXREGION},
        {"intersection of overlapping squares",
         ClipRgnIntersect,
         {{0, 0, 10, 10}},
         {{5, 5, 15, 15}},
         1,
         {{5, 5, 10, 10}},
         COMPLEXREGION},
        {"intersection of bounds that only touch is refused",
         ClipRgnIntersect,
         {{0, 0, 10, 10}},
         {{10, 0, 20, 10}},
         0,
         {},
         NULLREGION},
        {"intersection with an empty region is refused",
         ClipRgnIntersect,
         {{0, 0, 10, 10}},
         {},
         0,
         {},
         NULLREGION},
        {"intersection of a frame and a bar",
         ClipRgnIntersect,
         {{0, 0, 10, 2}, {0, 2, 2, 8}, {8, 2, 10, 8}, {0, 8, 10, 10}},
         {{-1, 4, 11, 6}},
         1,
         {{0, 4, 2, 6}, {8, 4, 10, 6}},
         COMPLEXREGION},
        {"disjoint intersection inside overlapping bounds is empty but accepted",
         ClipRgnIntersect,
         {{0, 0, 2, 2}, {8, 8, 10, 10}},
         {{3, 3, 7, 7}},
         1,
         {},
         NULLREGION},
        {"xor of overlapping squares",
         XorRegion,
         {{0, 0, 10, 10}},
         {{5, 5, 15, 15}},
         1,
         {{0, 0, 10, 5}, {0, 5, 5, 10}, {10, 5, 15, 10}, {5, 10, 15, 15}},
         COMPLEXREGION},
        {"xor of equal regions is empty",
         XorRegion,
         {{0, 0, 10, 10}},
         {{0, 0, 10, 10}},
         1,
         {},
         NULLREGION},
    };
    for (const OpCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClipRegion* a = Make(c.a);
        ClipRegion* b = Make(c.b);
        ClipRegion* dst = Make({{100, 100, 101, 101}}); // old content must go
        // Destination and operands are three separate regions here; the random tests below cover
        // the cases where they coincide.
        EXPECT_EQ(c.op(dst, a, b), c.result);
        EXPECT_TRUE(Same(Nodes(*dst), c.nodes)) << Show(Nodes(*dst));
        EXPECT_EQ(dst->type, c.kind);
        EXPECT_TRUE(WellFormed(*dst));
    }
}

// One region serves as both operands and as the destination. Kind and bound have to be reset
// together with the nodes, or a later bound test would use the old extent.
TEST_F(ClipRegionTest, XorOfARegionWithItselfIsEmpty) {
    ClipRegion* a = Make({{0, 0, 10, 10}, {20, 5, 30, 15}});
    EXPECT_EQ(XorRegion(a, a, a), 1);
    EXPECT_EQ(IsEmptyClipRgn(a), 1);
    EXPECT_EQ(a->type, NULLREGION);
    EXPECT_TRUE(Same(a->rcBound, RECT{0, 0, 0, 0}));
}

TEST_F(ClipRegionTest, SetClipRgnRefusesRectanglesWithoutArea) {
    ClipRegion* r = Make({});
    const RECT rc = {1, 2, 30, 40};
    // The call replaces the content with one rectangle, so the bound is that rectangle and the
    // kind is SIMPLEREGION.
    EXPECT_EQ(SetClipRgn(r, &rc), 1);
    EXPECT_EQ(r->type, SIMPLEREGION);
    EXPECT_TRUE(Same(r->rcBound, rc));
    // The three have zero width, zero height and swapped left and right edges. Each is refused
    // with 0, and the earlier rectangle must survive.
    for (const RECT bad : {RECT{5, 5, 5, 10}, RECT{5, 5, 10, 5}, RECT{10, 5, 5, 10}}) {
        EXPECT_EQ(SetClipRgn(r, &bad), 0);
        EXPECT_TRUE(Same(Nodes(*r), Rects{rc}));
    }
}

// The steps share one region and build on each other, so the expected nodes depend on the order of
// the calls.
TEST_F(ClipRegionTest, RectangleOperationsAndTheirRefusals) {
    ClipRegion* r = Make({{0, 0, 10, 10}});
    const RECT flat = {3, 3, 3, 8}, inverted = {8, 3, 3, 8}, far = {20, 0, 30, 10},
               touching = {10, 0, 20, 10};

    EXPECT_EQ(AddClipRect(r, &flat), 0);
    EXPECT_EQ(AddClipRect(r, &inverted), 0);
    EXPECT_EQ(SubtractClipRect(r, &flat), 0);
    // The rectangle lies wholly outside the bound, which is reported as 0, whereas the touching
    // one further down returns 1.
    EXPECT_EQ(SubtractClipRect(r, &far), 0);
    EXPECT_TRUE(Same(Nodes(*r), Rects{{0, 0, 10, 10}}));
    EXPECT_EQ(r->type, SIMPLEREGION);

    // Touching passes the subtraction's bound test and leaves the pixels alone.
    EXPECT_EQ(SubtractClipRect(r, &touching), 1);
    EXPECT_TRUE(Same(Nodes(*r), Rects{{0, 0, 10, 10}}));

    const RECT corner = {5, 5, 15, 15};
    // The corner cuts at y = 5: the upper band stays whole and the lower one keeps x 0..5. The
    // part of the corner beyond 10 has no effect.
    EXPECT_EQ(SubtractClipRect(r, &corner), 1);
    EXPECT_TRUE(Same(Nodes(*r), Rects{{0, 0, 10, 5}, {0, 5, 5, 10}}));
    EXPECT_EQ(r->type, COMPLEXREGION);

    const RECT clip = {2, 2, 8, 8};
    // Each band is cut to 2..8 in both directions: {0,0,10,5} becomes {2,2,8,5} and {0,5,5,10}
    // becomes {2,5,5,8}.
    EXPECT_EQ(IntersectClipRect(r, &clip), 1);
    EXPECT_TRUE(Same(Nodes(*r), Rects{{2, 2, 8, 5}, {2, 5, 5, 8}}));
    EXPECT_TRUE(WellFormed(*r));

    // Addition and subtraction refuse a rectangle without area and change nothing, but an
    // intersection with it succeeds and empties the region.
    EXPECT_EQ(IntersectClipRect(r, &flat), 1);
    EXPECT_EQ(IsEmptyClipRgn(r), 1);
    EXPECT_TRUE(WellFormed(*r));
}

// A one-rectangle region is cut to a rectangle in place: it must end as the
// band sweep leaves it (nodes, bound, kind) and use no node of the heap.
TEST_F(ClipRegionTest, CuttingOneRectangleInPlaceMatchesTheSweep) {
    // Every cut below is measured against this square. For the one over a corner, the larger left
    // and top and the smaller right and bottom give {20,10,30,15}.
    const RECT square = {10, 10, 30, 30};
    const struct {
        const char* what;
        RECT cut;
        Rects nodes;
    } cases[] = {
        {"inside", {15, 12, 20, 25}, {{15, 12, 20, 25}}},
        {"over a corner", {20, 0, 40, 15}, {{20, 10, 30, 15}}},
        {"covering it", {0, 0, 50, 50}, {{10, 10, 30, 30}}},
        {"the same", {10, 10, 30, 30}, {{10, 10, 30, 30}}},
        {"touching its edge", {30, 10, 40, 30}, {}},
        {"apart", {50, 50, 60, 60}, {}},
        {"without area", {15, 15, 15, 20}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClipRegion* inPlace = Make({square});
        ClipRegion* swept = Make({square});
        // The address of the only node is kept to tell a node that was changed in place from a new
        // one with the same rectangle.
        const ClipRect* node = inPlace->head;
        EXPECT_EQ(IntersectClipRect(inPlace, &c.cut), 1);
        // With the switch off, the same call takes the general band sweep and supplies the
        // reference. The switch is global, so it goes back on right after the call.
        SetRegionTailOps(false);
        EXPECT_EQ(IntersectClipRect(swept, &c.cut), 1);
        SetRegionTailOps(true);
        EXPECT_TRUE(WellFormed(*inPlace));
        EXPECT_TRUE(Same(Nodes(*inPlace), c.nodes)) << Show(Nodes(*inPlace));
        EXPECT_TRUE(Same(Nodes(*swept), c.nodes)) << Show(Nodes(*swept));
        EXPECT_TRUE(Same(inPlace->rcBound, swept->rcBound));
        EXPECT_EQ(inPlace->type, swept->type);
        // An empty result has no node left whose address could be compared.
        if (!c.nodes.empty()) EXPECT_EQ(inPlace->head, node) << "the node was replaced";
    }
}

TEST_F(ClipRegionTest, PointTestUsesExclusiveEdges) {
    // A frame two pixels wide around a hole from 2 to 8, so points can fall inside the bound and
    // still miss the region.
    ClipRegion* r = Make({{0, 0, 10, 2}, {0, 2, 2, 8}, {8, 2, 10, 8}, {0, 8, 10, 10}});
    struct {
        // Left and top edges belong to the region, right and bottom ones do not: at y = 5, x = 8
        // is in the right bar, while x = 2 is already in the hole.
        int x, y, in;
    } const cases[] = {{0, 0, 1}, {9, 9, 1}, {10, 0, 0}, {0, 10, 0}, {5, 5, 0}, {1, 5, 1},
                       {8, 5, 1}, {2, 5, 0}, {-1, 0, 0}, {0, -1, 0}, {9, 2, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PtInRegion(r, c.x, c.y), c.in) << c.x << "," << c.y;
    ClipRegion* empty = Make({});
    EXPECT_EQ(PtInRegion(empty, 0, 0), 0);
}

TEST_F(ClipRegionTest, RectangleTestNeedsOnePixelInCommon) {
    // The same frame as in the point test: a rectangle inside the hole overlaps the bound but no
    // node, so a bound test alone cannot give the answer.
    ClipRegion* r = Make({{0, 0, 10, 2}, {0, 2, 2, 8}, {8, 2, 10, 8}, {0, 8, 10, 10}});
    struct {
        RECT rc;
        int in;
    } const cases[] = {
        {{3, 3, 7, 7}, 0},                       // the hole
        {{1, 3, 7, 7}, 1},                       // one column of the frame
        {{10, 0, 20, 10}, 0},                    // touches the right edge only
        {{-5, -5, 0, 0}, 0},                     // touches the corner only
        {{9, 9, 10, 10}, 1},  {{3, 3, 3, 7}, 0}, // no area
        {{1, 5, 1, 5}, 0},    {{7, 5, 1, 6}, 0}, // inverted
    };
    for (const auto& c : cases)
        EXPECT_EQ(RectInRegion(r, &c.rc), c.in) << Show({c.rc});
    ClipRegion* empty = Make({});
    const RECT any = {-100, -100, 100, 100};
    // Even a rectangle around the origin misses an empty region, whose all-zero bound must not
    // count as a place.
    EXPECT_EQ(RectInRegion(empty, &any), 0);
}

TEST_F(ClipRegionTest, OffsetMovesNodesAndBound) {
    ClipRegion* r = Make({{0, 0, 10, 5}, {5, 5, 15, 15}});
    // The list is taken first because OffsetRegion moves the nodes in place.
    const Rects before = Nodes(*r);
    OffsetRegion(r, -3, 7);
    Rects expected;
    for (RECT rc : before)
        expected.push_back({rc.left - 3, rc.top + 7, rc.right - 3, rc.bottom + 7});
    EXPECT_TRUE(Same(Nodes(*r), expected));
    // This also checks that the bound moved with the nodes, since it is recomputed from them.
    EXPECT_TRUE(WellFormed(*r));

    ClipRegion* empty = Make({});
    OffsetRegion(empty, 5, 5);
    // The bound of an empty region stays all zero and does not become {5,5,5,5}, which WellFormed
    // would reject.
    EXPECT_TRUE(Same(empty->rcBound, RECT{0, 0, 0, 0}));
}

TEST_F(ClipRegionTest, CopyKeepsKindBoundAndOrder) {
    // Two rectangles share the first band and one stands alone in the second, so the copy has to
    // keep the order both within a band and between bands.
    ClipRegion* src = Make({{0, 0, 4, 4}, {6, 0, 9, 4}, {2, 6, 3, 9}});
    ClipRegion* dst = Make({{50, 50, 60, 60}});
    EXPECT_EQ(ClipRgnCopy(dst, src), 1);
    EXPECT_TRUE(Same(Nodes(*dst), Nodes(*src)));
    EXPECT_EQ(dst->type, src->type);
    EXPECT_TRUE(Same(dst->rcBound, src->rcBound));
    // The copy has nodes of its own; with shared ones, changing or destroying one region would
    // damage the other.
    EXPECT_NE(dst->head, src->head);

    // Copying a region onto itself is refused with 0. Clearing the destination first would have
    // destroyed the source, so the three nodes are counted again.
    EXPECT_EQ(ClipRgnCopy(src, src), 0);
    EXPECT_EQ(Nodes(*src).size(), 3u);

    ClipRegion* empty = Make({});
    // Copying an empty region is a success that clears the destination, not a refusal.
    EXPECT_EQ(ClipRgnCopy(dst, empty), 1);
    EXPECT_EQ(IsEmptyClipRgn(dst), 1);
}

TEST_F(ClipRegionTest, RegionsOnTheirOwnHeapOutgrowThePool) {
    // This heap belongs to the test and not to the fixture, so both it and the regions on the
    // stack have to be released by hand before the test ends.
    BlockDataHeap heap;
    InitBlockDataHeap(&heap, sizeof(ClipRect), 4);
    ClipRegion r;
    InitClipRgn(&r, &heap);
    // A checkerboard row by row: 50 separate nodes from a pool of 4.
    for (int y = 0; y < 10; ++y)
        for (int x = y % 2; x < 10; x += 2) {
            // Each of the 10 rows has 5 cells, and cells of adjoining rows meet only at corners.
            // Nothing can be joined, so the heap has to grow far beyond its first 4 nodes.
            const RECT px = {x, y, x + 1, y + 1};
            AddClipRect(&r, &px);
        }
    EXPECT_EQ(Nodes(r).size(), 50u);
    EXPECT_TRUE(WellFormed(r));
    ClipRegion copy;
    // The copy sits on another heap than its source, so its nodes must come from its own heap for
    // the checks below to hold.
    InitClipRgn(&copy, &ClipRectHeap);
    ClipRgnCopy(&copy, &r);
    EmptyClipRgn(&r);
    // Emptying returns the nodes but keeps the heap, so the region could be filled again.
    EXPECT_EQ(r.heap, &heap);
    EXPECT_EQ(Nodes(copy).size(), 50u);
    // This region is not in the fixture's list, so its nodes go back here, before TearDown
    // destroys the heap they came from.
    EmptyClipRgn(&copy);
    DestroyBlockDataHeap(&heap);
}

TEST_F(ClipRegionTest, HorizontalRunsBuildAShape) {
    // A diamond of radius 3 from runs given in both directions.
    ClipRegion* r = Make({});
    for (int dy = -3; dy <= 3; ++dy) {
        // The half width shrinks with the distance from the middle row: 0 at dy = -3, 3 at dy = 0,
        // and 0 again at dy = 3.
        const int w = 3 - std::abs(dy);
        // For negative odd rows the remainder is -1, which is still true, so every odd row is
        // passed from right to left. Both ends belong to the run: at w = 0 it must give exactly
        // one pixel.
        if (dy % 2)
            AddRegionHLine(r, 10 + w, 10 - w, 20 + dy);
        else
            AddRegionHLine(r, 10 - w, 10 + w, 20 + dy);
    }
    EXPECT_TRUE(WellFormed(*r));
    // The scan goes beyond the diamond on all sides, so a run that is too long is noticed as well.
    for (int y = 15; y < 26; ++y)
        for (int x = 5; x < 16; ++x)
            EXPECT_EQ(PtInRegion(r, x, y), std::abs(x - 10) + std::abs(y - 20) <= 3)
                << x << "," << y;
    // Adjoining rows differ in width, so none of the seven can be merged into one band.
    EXPECT_EQ(Nodes(*r).size(), 7u);
}

// ---- Cross-check against a plain pixel set on a small grid.

constexpr int kGrid = 20;
using Pixels = std::bitset<kGrid * kGrid>;

// Rectangles are cut to the grid, and pixel (x, y) is bit y * 20 + x. Exclusive right and bottom
// edges match those of the regions.
Pixels PixelsOf(const Rects& rects) {
    Pixels p;
    for (const RECT& r : rects)
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, kGrid); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, kGrid); ++x)
                p.set(y * kGrid + x);
    return p;
}

// The one banded form of a pixel set: maximal spans per row, rows with equal
// spans merged into one band.
Rects Canonical(const Pixels& p) {
    Rects out;
    // These are the spans of the band still open. The next row extends that band only if its spans
    // are exactly the same.
    std::vector<std::pair<int, int>> band;
    // Index in out of the first rectangle of the open band, so extending the band touches only its
    // own rectangles.
    size_t bandStart = 0;
    for (int y = 0; y <= kGrid; ++y) {
        std::vector<std::pair<int, int>> spans;
        // The outer loop runs one row past the grid; the test on y keeps that row from reading
        // bits that do not exist.
        for (int x = 0; y < kGrid && x < kGrid; ++x) {
            if (!p[y * kGrid + x]) continue;
            int end = x;
            while (end < kGrid && p[y * kGrid + end])
                ++end;
            spans.push_back({x, end});
            // The loop's own increment then skips the pixel at end, which is known to be clear or
            // past the grid.
            x = end;
        }
        // A blank row replaces band with an empty list, so equal spans on either side of a gap
        // stay two bands. Rows 0 and 1 with the span 0..4 give one rectangle with bottom 2.
        if (spans == band && !band.empty()) {
            for (size_t i = bandStart; i < out.size(); ++i)
                out[i].bottom = y + 1;
            continue;
        }
        band = spans;
        bandStart = out.size();
        for (auto [l, r] : spans)
            out.push_back({l, y, r, y + 1});
    }
    return out;
}

TEST_F(ClipRegionTest, RandomOperationsMatchAPixelModel) {
    // A fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    std::mt19937 rng(20240615);
    // The range includes 20 because an exclusive right or bottom edge may lie on the grid's
    // border.
    auto coord = [&] { return int(rng() % (kGrid + 1)); };
    auto randomRect = [&] {
        RECT r;
        // Random corners may coincide, so it draws again until the rectangle has area. Ordering
        // the edges first keeps draws that were merely swapped.
        do {
            r = {coord(), coord(), coord(), coord()};
            NormalizeRect(&r);
        } while (!RectHasArea(&r));
        return r;
    };
    // A region from random additions and holes, with its pixel set.
    auto randomRegion = [&](Pixels& pixels) {
        // The region is not registered with the fixture, so the loop that asked for it also
        // destroys it.
        ClipRegion* r = CreateClipRgn();
        pixels.reset();
        // The count is 0 to 5, and 0 gives an empty region, so empty operands occur as well.
        const int n = rng() % 6;
        for (int i = 0; i < n; ++i) {
            const RECT rc = randomRect();
            // The first step is always an addition, since a hole in an empty region would have no
            // effect.
            if (i > 0 && rng() % 3 == 0) {
                SubtractClipRect(r, &rc);
                // The pixel set follows each change of the region, so the two describe the same
                // area at the end.
                pixels &= ~PixelsOf({rc});
            } else {
                AddClipRect(r, &rc);
                pixels |= PixelsOf({rc});
            }
        }
        return r;
    };
    struct Op {
        const char* name;
        RegionOp fn;
        // The same operation on pixels, one bit operation each. The lambdas capture nothing and so
        // convert to plain function pointers.
        Pixels (*model)(const Pixels&, const Pixels&);
    };
    const Op ops[] = {
        {"union", UnionRegion, [](const Pixels& a, const Pixels& b) { return a | b; }},
        {"intersect", ClipRgnIntersect, [](const Pixels& a, const Pixels& b) { return a & b; }},
        {"subtract", SubtractRegion, [](const Pixels& a, const Pixels& b) { return a & ~b; }},
        {"xor", XorRegion, [](const Pixels& a, const Pixels& b) { return a ^ b; }},
    };
    // Says which region receives the result: a fresh one, one of the operands, or a single region
    // used for all three arguments. An operation that writes its destination too early would spoil
    // an operand in the last three.
    enum Alias { kFresh, kIntoA, kIntoB, kAllSame };

    for (int iter = 0; iter < 3000; ++iter) {
        Pixels pa, pb;
        ClipRegion* a = randomRegion(pa);
        ClipRegion* b = randomRegion(pb);
        ASSERT_TRUE(WellFormed(*a));
        // The inputs are checked first, so that a failure further down points to the operation and
        // not to how its operands were built.
        ASSERT_TRUE(Same(Nodes(*a), Canonical(pa))) << Show(Nodes(*a));

        for (const Op& op : ops) {
            for (Alias alias : {kFresh, kIntoA, kIntoB, kAllSame}) {
                ClipRegion* ca = CreateClipRgn();
                ClipRegion* cb = CreateClipRgn();
                // The operations work on copies because some of them overwrite an operand, and a
                // and b are needed again for the remaining combinations.
                ClipRgnCopy(ca, a);
                ClipRgnCopy(cb, b);
                ClipRegion* dst = CreateClipRgn();
                ClipRegion* result = dst;
                Pixels expected;
                switch (alias) {
                    case kFresh:
                        op.fn(dst, ca, cb);
                        expected = op.model(pa, pb);
                        break;
                    case kIntoA:
                        op.fn(ca, ca, cb);
                        result = ca;
                        expected = op.model(pa, pb);
                        break;
                    case kIntoB:
                        op.fn(cb, ca, cb);
                        result = cb;
                        expected = op.model(pa, pb);
                        break;
                    case kAllSame:
                        op.fn(ca, ca, ca);
                        result = ca;
                        // With one region as both operands the model gets pa twice: union and
                        // intersection return it, subtraction and xor leave nothing.
                        expected = op.model(pa, pa);
                        break;
                }
                SCOPED_TRACE(::testing::Message() << op.name << " alias " << alias << " a "
                                                  << Show(Nodes(*a)) << " b " << Show(Nodes(*b)));
                ASSERT_TRUE(WellFormed(*result));
                // Comparing with the canonical form requires more than the right pixels: spans
                // must be joined and equal bands merged, whatever the operation did on the way.
                ASSERT_TRUE(Same(Nodes(*result), Canonical(expected))) << Show(Nodes(*result));
                // The operand that was not the destination is untouched.
                const ClipRegion* other = alias == kIntoA ? cb : alias == kIntoB ? ca : nullptr;
                if (other) {
                    // The copy is compared with the region it was made from: ca with a and cb with
                    // b.
                    ASSERT_TRUE(Same(Nodes(*other), Nodes(other == ca ? *a : *b)));
                }
                DestroyClipRgn(ca);
                DestroyClipRgn(cb);
                DestroyClipRgn(dst);
            }
        }

        // Point and rectangle tests on the same regions.
        for (int y = -1; y <= kGrid; ++y)
            for (int x = -1; x <= kGrid; ++x) {
                // The loops also visit -1 and 20. The range tests come first, so the bitset is
                // never indexed with those.
                const bool in = x >= 0 && y >= 0 && x < kGrid && y < kGrid && pa[y * kGrid + x];
                ASSERT_EQ(PtInRegion(a, x, y), in ? 1 : 0);
            }
        for (int k = 0; k < 8; ++k) {
            const RECT rc = randomRect();
            // The rectangle must be reported exactly when it shares at least one pixel with the
            // region.
            ASSERT_EQ(RectInRegion(a, &rc), (pa & PixelsOf({rc})).any() ? 1 : 0) << Show({rc});
        }
        DestroyClipRgn(a);
        DestroyClipRgn(b);
    }
}

// In-place unions and subtractions that work only on the bands below the
// other region's top must leave exactly what the whole sweep leaves: the same
// nodes in the same order, bands coalesced alike, the same bound and kind.
// The operands mostly move down the way list rows do, now and then reaching
// back into the last bands or anywhere.
TEST_F(ClipRegionTest, TailOperationsMatchTheWholeSweep) {
    // The last name only counts the operations and is not one itself.
    enum Op { kAddRect, kSubtractRect, kIntersectRect, kUnion, kSubtract, kIntersect, kOps };
    std::mt19937 rng(20261214);
    // Returns 0 to n - 1. The unsigned conversion keeps the remainder from being taken with a
    // signed type.
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    int fastPathSteps = 0;
    for (int round = 0; round < 200; ++round) {
        // Both regions get the same operands in the same order and live through all 40 steps, so
        // any difference would carry over into later steps.
        ClipRegion* fast = CreateClipRgn();
        ClipRegion* whole = CreateClipRgn();
        int cursor = 0;
        for (int step = 0; step < 40; ++step) {
            cursor += pick(4);
            // One step in ten may reach back anywhere up to the top, three in ten up to 6 rows,
            // and the rest not at all.
            const int back = pick(10) == 0 ? cursor : pick(3) == 0 ? 6 : 0;
            auto rect = [&] {
                // Width is at least 1 and at most 20, height at least 1 and at most 5, so every
                // operand has area.
                const int left = pick(30), top = cursor - pick(back + 1) + pick(3);
                return RECT{left, top, left + 1 + pick(20), top + 1 + pick(5)};
            };
            Rects operand = {rect()};
            // About a third of the operands get a second rectangle, which only the region
            // operations use; the rectangle ones take the first.
            if (pick(3) == 0) operand.push_back(rect());
            // Four steps in ten are forced to be additions and the rest are drawn from all six, so
            // about half add a rectangle. That makes up for the intersections, which can empty the
            // region.
            const Op op = Op(pick(10) < 4 ? kAddRect : pick(kOps));
            ClipRegion* b = CreateClipRgn();
            for (const RECT& rc : operand)
                AddClipRect(b, &rc);
            // Taken from one region only, because the checks of the previous step proved both
            // lists equal.
            const Rects before = Nodes(*fast);

            int results[2];
            ClipRegion* regions[2] = {fast, whole};
            for (int k = 0; k < 2; ++k) {
                // The first pass runs with the shortcut on and the second with it off. The switch
                // is global, so it has to be set before each operation.
                SetRegionTailOps(k == 0);
                ClipRegion* r = regions[k];
                switch (op) {
                    case kAddRect:
                        results[k] = AddClipRect(r, &operand[0]);
                        break;
                    case kSubtractRect:
                        results[k] = SubtractClipRect(r, &operand[0]);
                        break;
                    case kIntersectRect:
                        results[k] = IntersectClipRect(r, &operand[0]);
                        break;
                    case kUnion:
                        // The region is both destination and first operand, which is the in-place
                        // form that the shortcut applies to.
                        results[k] = UnionRegion(r, r, b);
                        break;
                    case kSubtract:
                        results[k] = SubtractRegion(r, r, b);
                        break;
                    // What remains is kIntersect, since pick(kOps) stays below kOps.
                    default:
                        results[k] = ClipRgnIntersect(r, r, b);
                        break;
                }
            }
            // The second pass left the switch off, and the next step builds its operand with it
            // on.
            SetRegionTailOps(true);
            DestroyClipRgn(b);
            SCOPED_TRACE(::testing::Message()
                         << "round " << round << " step " << step << " op " << op << " on "
                         << Show(before) << " with " << Show(operand));
            // The return values have to agree too, so the shortcut must refuse the same operands
            // as the sweep.
            ASSERT_EQ(results[0], results[1]);
            ASSERT_TRUE(WellFormed(*fast));
            ASSERT_TRUE(Same(Nodes(*fast), Nodes(*whole))) << Show(Nodes(*fast)) << "\n"
                                                           << Show(Nodes(*whole));
            ASSERT_TRUE(Same(fast->rcBound, whole->rcBound));
            ASSERT_EQ(fast->type, whole->type);
            // Steps whose operand starts below the region's first band.
            if (!before.empty() && operand[0].top >= before.front().bottom) ++fastPathSteps;
        }
        DestroyClipRgn(fast);
        DestroyClipRgn(whole);
    }
    // Guards the test itself: of 200 * 40 = 8000 steps, more than 2000 must have had an operand
    // below the first band, or the comparison would say little about the shortcut.
    EXPECT_GT(fastPathSteps, 2000);
}

} // namespace
