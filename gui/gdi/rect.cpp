// Pure rectangle functions; output rectangles may alias the inputs.
#include "ov/rect.h"

#include <algorithm>
#include <utility>

using std::max;
using std::min;

// Only equal edges count as empty, so an inverted rectangle such as left 5, right 2 answers 0
// here.
extern "C" int IsRectEmpty(const RECT* rc) {
    return rc->left == rc->right || rc->top == rc->bottom;
}

extern "C" int EqualRect(const RECT* a, const RECT* b) {
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

extern "C" void NormalizeRect(RECT* rc) {
    if (rc->left > rc->right) std::swap(rc->left, rc->right);
    if (rc->top > rc->bottom) std::swap(rc->top, rc->bottom);
}

// Answers whether a lies inside b; shared edges still count as covered.
extern "C" int IsCovered(const RECT* a, const RECT* b) {
    return a->left >= b->left && a->top >= b->top && a->right <= b->right && a->bottom <= b->bottom;
}

// The overlap is built in r first because dst may alias a or b. dst is written even when the
// answer is 0, and may then hold inverted edges.
extern "C" int IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
    RECT r = {max(a->left, b->left), max(a->top, b->top), min(a->right, b->right),
              min(a->bottom, b->bottom)};
    *dst = r;
    return r.left < r.right && r.top < r.bottom;
}

// Closed comparison: spans 0 to 5 and 5 to 9 meet here, while IntersectRect answers 0 for them.
extern "C" int DoesIntersect(const RECT* a, const RECT* b) {
    return max(a->left, b->left) <= min(a->right, b->right) &&
           max(a->top, b->top) <= min(a->bottom, b->bottom);
}

namespace {
// Two spans [a0, a1) and [b0, b1) join when they overlap or touch.
bool SpansJoin(int a0, int a1, int b0, int b1) {
    return a0 <= b0 ? b0 <= a1 : a0 <= b1;
}
} // namespace

// Succeeds only when the union is itself a rectangle: one pair of sides must match and the spans
// on the other axis must join. Otherwise it answers 0 and leaves dst alone, even if one input
// contains the other.
extern "C" int UnionRect(RECT* dst, const RECT* pa, const RECT* pb) {
    RECT a = *pa, b = *pb;
    NormalizeRect(&a);
    NormalizeRect(&b);
    if (a.left == b.left && a.right == b.right) {
        if (!SpansJoin(a.top, a.bottom, b.top, b.bottom)) return 0;
        SetRect(dst, a.left, min(a.top, b.top), a.right, max(a.bottom, b.bottom));
        return 1;
    }
    if (a.top == b.top && a.bottom == b.bottom) {
        if (!SpansJoin(a.left, a.right, b.left, b.right)) return 0;
        SetRect(dst, min(a.left, b.left), a.top, max(a.right, b.right), a.bottom);
        return 1;
    }
    return 0;
}

// Unlike UnionRect this always writes dst, covering any gap between the two.
extern "C" void GetBoundRect(RECT* dst, const RECT* pa, const RECT* pb) {
    RECT a = *pa, b = *pb;
    NormalizeRect(&a);
    NormalizeRect(&b);
    SetRect(dst, min(a.left, b.left), min(a.top, b.top), max(a.right, b.right),
            max(a.bottom, b.bottom));
}

extern "C" int SubtractRect(RECT* dst, const RECT* pa, const RECT* pb) {
    const RECT a = *pa, b = *pb; // dst may alias either input
    if (max(a.left, b.left) > min(a.right, b.right) ||
        max(a.top, b.top) > min(a.bottom, b.bottom)) {
        dst[0] = a;
        return 1;
    }
    // The pieces above and below b take a's full width; the side pieces fill only the rows between
    // them, so nothing overlaps. For a = (0,0,10,10) and b = (2,3,6,7) they are (0,0,10,3),
    // (0,7,10,10), (0,3,2,7) and (6,3,10,7). dst therefore needs room for four, and a wholly
    // covered a gives 0.
    int n = 0;
    int top = a.top, bottom = a.bottom;
    if (b.top > a.top) {
        SetRect(&dst[n++], a.left, a.top, a.right, b.top);
        top = b.top;
    }
    if (b.bottom < a.bottom) {
        SetRect(&dst[n++], a.left, b.bottom, a.right, a.bottom);
        bottom = b.bottom;
    }
    if (b.left > a.left) SetRect(&dst[n++], a.left, top, b.left, bottom);
    if (b.right < a.right) SetRect(&dst[n++], b.right, top, a.right, bottom);
    return n;
}
