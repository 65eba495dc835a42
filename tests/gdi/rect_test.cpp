/*
 * Checks the RECT helpers on small integer rectangles whose results can be worked out by hand.
 * Each test builds its own inputs on the stack, so the tests share no state and need no fixture.
 * Much of the weight lies on borderline input: rectangles that only touch, are inverted or have no
 * area, and output written over an input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ov/rect.h"

namespace {

// Serves comparisons written inside EXPECT_TRUE; EXPECT_EQ compares within gtest's own namespace,
// where lookup would not find this operator.
bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b);
}

TEST(Rect, EmptinessIsEqualityOnly) {
    RECT r = {5, 5, 3, 9};
    // Left 5 and right 3 differ, so the inverted rectangle is not empty even before it is sorted.
    EXPECT_EQ(IsRectEmpty(&r), 0);
    NormalizeRect(&r);
    EXPECT_TRUE((r == RECT{3, 5, 5, 9}));
    RECT line = {10, 10, 10, 20};
    EXPECT_EQ(IsRectEmpty(&line), 1);
}

TEST(Rect, IntersectAndTouching) {
    RECT a = {0, 0, 10, 10}, b = {10, 0, 20, 10}, dst;
    EXPECT_EQ(IntersectRect(&dst, &a, &b), 0);
    EXPECT_TRUE((dst == RECT{10, 0, 10, 10}));
    // A shared edge gives 0 from IntersectRect, with a zero-width result, but 1 from
    // DoesIntersect, so the two answers are not interchangeable.
    EXPECT_EQ(DoesIntersect(&a, &b), 1);
    RECT c = {11, 0, 20, 10};
    EXPECT_EQ(DoesIntersect(&a, &c), 0);
    RECT d = {5, 5, 15, 15};
    EXPECT_EQ(IntersectRect(&a, &a, &d), 1); // output aliases an input
    EXPECT_TRUE((a == RECT{5, 5, 10, 10}));
}

TEST(Rect, IsCoveredCountsSharedEdges) {
    RECT outer = {0, 0, 10, 10}, same = outer, inner = {0, 2, 10, 8}, out = {0, 0, 11, 10};
    EXPECT_EQ(IsCovered(&same, &outer), 1);
    EXPECT_EQ(IsCovered(&inner, &outer), 1);
    EXPECT_EQ(IsCovered(&out, &outer), 0);
}

struct UnionCase {
    RECT a, b;
    int result;
    RECT joined;
};

TEST(Rect, UnionJoinsOnlyIntoOneRectangle) {
    const std::vector<UnionCase> cases = {
        {{0, 0, 10, 5}, {0, 5, 10, 9}, 1, {0, 0, 10, 9}},
        {{0, 0, 10, 5}, {0, 6, 10, 9}, 0, {}},
        {{0, 0, 10, 5}, {2, 5, 10, 9}, 0, {}},
        {{0, 5, 10, 9}, {0, 0, 10, 5}, 1, {0, 0, 10, 9}},
        {{0, 0, 5, 9}, {5, 0, 8, 9}, 1, {0, 0, 8, 9}},
        {{10, 0, 0, 5}, {0, 3, 10, 8}, 1, {0, 0, 10, 8}}, // inputs normalised
        {{0, 0, 10, 10}, {0, 0, 10, 10}, 1, {0, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        RECT dst = {-1, -1, -1, -1};
        EXPECT_EQ(UnionRect(&dst, &c.a, &c.b), c.result);
        if (c.result)
            EXPECT_TRUE(dst == c.joined);
        else
            EXPECT_TRUE((dst == RECT{-1, -1, -1, -1})) << "dst unchanged";
    }
}

TEST(Rect, BoundRectNormalisesAndKeepsEmptyInputs) {
    RECT a = {10, 10, 0, 0}, b = {20, 20, 20, 20}, dst;
    GetBoundRect(&dst, &a, &b);
    EXPECT_TRUE((dst == RECT{0, 0, 20, 20}));
}

struct SubtractCase {
    RECT b;
    std::vector<RECT> pieces;
};

TEST(Rect, SubtractProducesPiecesInOrder) {
    const RECT a = {0, 0, 10, 10};
    // Pieces come as top, bottom, left, right. The first two take the full width, so the side
    // pieces span only rows 2 to 8 and nothing overlaps.
    const std::vector<SubtractCase> cases = {
        {{2, 2, 8, 8}, {{0, 0, 10, 2}, {0, 8, 10, 10}, {0, 2, 2, 8}, {8, 2, 10, 8}}},
        {{-5, -5, 20, 20}, {}},
        {{20, 20, 30, 30}, {{0, 0, 10, 10}}},
        {{5, -5, 20, 20}, {{0, 0, 5, 10}}},
        {{10, 0, 20, 10}, {{0, 0, 10, 10}}}, // touching: a split that still covers all of a
    };
    for (const auto& c : cases) {
        RECT dst[4];
        int n = SubtractRect(dst, &a, &c.b);
        ASSERT_EQ(n, static_cast<int>(c.pieces.size()));
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(dst[i] == c.pieces[i]) << "piece " << i;
    }
}

TEST(Rect, SubtractMayWriteOverItsInput) {
    RECT pieces[4] = {{0, 0, 10, 10}};
    RECT hole = {0, 0, 10, 4};
    ASSERT_EQ(SubtractRect(pieces, &pieces[0], &hole), 1);
    EXPECT_TRUE((pieces[0] == RECT{0, 4, 10, 10}));
}

} // namespace
