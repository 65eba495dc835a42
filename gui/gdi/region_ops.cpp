// Region set operations: one band sweep with per-band callbacks, then
// coalescing of equal neighbouring bands so results stay in canonical form.
#include <algorithm>
#include <atomic>

#include "gui/gdi/clip_region.h"

namespace {

// The region being built and whether a node could not be had on the way.
struct Builder {
    ClipRegion* region;
    bool failed;

    void Append(int left, int top, int right, int bottom) {
        if (!failed && !AppendRegionRect(region, left, top, right, bottom)) failed = true;
    }
};

using BandFn = void (*)(Builder& out, const ClipRect* r1, const ClipRect* r1End, const ClipRect* r2,
                        const ClipRect* r2End, int top, int bottom);
using OneBandFn = void (*)(Builder& out, const ClipRect* r, const ClipRect* rEnd, int top,
                           int bottom);

const ClipRect* BandEnd(const ClipRect* node) {
    const int top = node->rc.top;
    while (node && node->rc.top == top)
        node = node->next;
    return node;
}

// Merges the band starting at curStart into the one starting at prevStart
// (null: the head) when both have the same spans and touch; answers the start
// of the band the next call must treat as previous.
ClipRect* CoalesceRegionBands(ClipRegion* region, ClipRect* prevStart, ClipRect* curStart) {
    if (!prevStart) prevStart = region->head;
    if (prevStart == curStart) return curStart;

    int prevCount = 0;
    for (ClipRect* n = prevStart; n != curStart; n = n->next)
        ++prevCount;
    int curCount = 0;
    ClipRect* after = curStart;
    for (; after && after->rc.top == curStart->rc.top; after = after->next)
        ++curCount;

    ClipRect* answer = curStart;
    if (after) {
        answer = region->tail;
        while (answer->prev && answer->prev->rc.top == region->tail->rc.top)
            answer = answer->prev;
    }

    if (curCount != prevCount || curCount == 0 || prevStart->rc.bottom != curStart->rc.top)
        return answer;
    for (ClipRect *p = prevStart, *c = curStart; p != curStart; p = p->next, c = c->next) {
        if (p->rc.left != c->rc.left || p->rc.right != c->rc.right) return answer;
    }

    // Stretch the previous band and drop the current one.
    ClipRect* p = prevStart;
    ClipRect* c = curStart;
    for (int i = 0; i < curCount; ++i, p = p->next) {
        ClipRect* next = c->next;
        p->rc.bottom = c->rc.bottom;
        c->prev->next = c->next;
        if (c->next)
            c->next->prev = c->prev;
        else
            region->tail = c->prev;
        BlockDataFree(region->heap, c);
        c = next;
    }
    return after ? answer : prevStart;
}

void CopyBandOp(Builder& out, const ClipRect* r, const ClipRect* rEnd, int top, int bottom) {
    for (; r != rEnd; r = r->next)
        out.Append(r->rc.left, top, r->rc.right, bottom);
}

void IntersectBandOp(Builder& out, const ClipRect* r1, const ClipRect* r1End, const ClipRect* r2,
                     const ClipRect* r2End, int top, int bottom) {
    while (r1 != r1End && r2 != r2End) {
        const int left = std::max(r1->rc.left, r2->rc.left);
        const int right = std::min(r1->rc.right, r2->rc.right);
        if (left < right) out.Append(left, top, right, bottom);
        const int r1Right = r1->rc.right, r2Right = r2->rc.right;
        if (r1Right <= r2Right) r1 = r1->next;
        if (r2Right <= r1Right) r2 = r2->next;
    }
}

// Extends the tail when it lies in this band and reaches the span, so touching
// and overlapping spans become one rectangle.
void MergeOrAppend(Builder& out, int left, int right, int top, int bottom) {
    ClipRect* tail = out.region->tail;
    if (tail && tail->rc.top == top && tail->rc.bottom == bottom && tail->rc.right >= left) {
        tail->rc.right = std::max(tail->rc.right, right);
        return;
    }
    out.Append(left, top, right, bottom);
}

void UnionBandOp(Builder& out, const ClipRect* r1, const ClipRect* r1End, const ClipRect* r2,
                 const ClipRect* r2End, int top, int bottom) {
    while (r1 != r1End && r2 != r2End) {
        if (r2->rc.left <= r1->rc.left) {
            MergeOrAppend(out, r2->rc.left, r2->rc.right, top, bottom);
            r2 = r2->next;
        } else {
            MergeOrAppend(out, r1->rc.left, r1->rc.right, top, bottom);
            r1 = r1->next;
        }
    }
    for (; r1 != r1End; r1 = r1->next)
        MergeOrAppend(out, r1->rc.left, r1->rc.right, top, bottom);
    for (; r2 != r2End; r2 = r2->next)
        MergeOrAppend(out, r2->rc.left, r2->rc.right, top, bottom);
}

// r1 walks the minuend band of a, r2 the subtrahend band of b.
void SubtractBandOp(Builder& out, const ClipRect* r1, const ClipRect* r1End, const ClipRect* r2,
                    const ClipRect* r2End, int top, int bottom) {
    int left = r1->rc.left;
    auto nextMinuend = [&] {
        r1 = r1->next;
        if (r1 != r1End) left = r1->rc.left;
    };
    while (r1 != r1End && r2 != r2End) {
        if (r2->rc.right <= left) {
            r2 = r2->next;
            continue;
        }
        if (r2->rc.left > left) {
            if (r2->rc.left >= r1->rc.right) {
                // The subtrahend starts beyond this minuend rectangle.
                if (r1->rc.right > left) out.Append(left, top, r1->rc.right, bottom);
                nextMinuend();
                continue;
            }
            out.Append(left, top, r2->rc.left, bottom);
        }
        if (r2->rc.right >= r1->rc.right) {
            nextMinuend();
        } else {
            left = r2->rc.right;
            r2 = r2->next;
        }
    }
    if (r1 != r1End) {
        out.Append(left, top, r1->rc.right, bottom);
        for (r1 = r1->next; r1 != r1End; r1 = r1->next)
            out.Append(r1->rc.left, top, r1->rc.right, bottom);
    }
}

// Coalesces what was appended after lastBefore (the tail before the step).
void CoalesceAdded(ClipRegion* region, ClipRect* lastBefore, ClipRect*& prevBand) {
    if (region->tail == lastBefore) return;
    ClipRect* firstAdded = lastBefore ? lastBefore->next : region->head;
    prevBand = CoalesceRegionBands(region, prevBand, firstAdded);
}

// The band sweep behind intersection, subtraction and union. result may be a
// or b; both have nodes. Answers false when a node could not be had, with
// result emptied.
bool RegionBandOp(ClipRegion* result, const ClipRegion* a, const ClipRegion* b, BandFn overlap,
                  OneBandFn onlyA, OneBandFn onlyB) {
    ClipRegion temp;
    const bool inPlace = result != a && result != b;
    if (inPlace) {
        FreeRegionNodes(result);
    } else {
        InitClipRgn(&temp, result->heap);
    }
    Builder out = {inPlace ? result : &temp, false};
    ClipRegion* r = out.region;

    int ybot = std::min(a->rcBound.top, b->rcBound.top);
    int ytop = 0;
    ClipRect* prevBand = nullptr;
    const ClipRect* r1 = a->head;
    const ClipRect* r2 = b->head;
    while (r1 && r2 && !out.failed) {
        ClipRect* curBand = r->tail;
        const ClipRect* r1End = BandEnd(r1);
        const ClipRect* r2End = BandEnd(r2);
        if (r1->rc.top < r2->rc.top) {
            const int top = std::max(r1->rc.top, ybot);
            const int bot = std::min(r1->rc.bottom, r2->rc.top);
            if (top != bot && onlyA) onlyA(out, r1, r1End, top, bot);
            ytop = r2->rc.top;
        } else if (r2->rc.top < r1->rc.top) {
            const int top = std::max(r2->rc.top, ybot);
            const int bot = std::min(r2->rc.bottom, r1->rc.top);
            if (top != bot && onlyB) onlyB(out, r2, r2End, top, bot);
            ytop = r1->rc.top;
        } else {
            ytop = r1->rc.top;
        }
        CoalesceAdded(r, curBand, prevBand);

        ybot = std::min(r1->rc.bottom, r2->rc.bottom);
        curBand = r->tail;
        if (ybot > ytop) overlap(out, r1, r1End, r2, r2End, ytop, ybot);
        CoalesceAdded(r, curBand, prevBand);

        if (r1->rc.bottom == ybot) r1 = r1End;
        if (r2->rc.bottom == ybot) r2 = r2End;
    }

    ClipRect* curBand = r->tail;
    const ClipRect* rest = nullptr;
    OneBandFn restFn = nullptr;
    if (r1 && onlyA) {
        rest = r1;
        restFn = onlyA;
    } else if (r2 && onlyB) {
        rest = r2;
        restFn = onlyB;
    }
    while (rest && !out.failed) {
        const ClipRect* restEnd = BandEnd(rest);
        restFn(out, rest, restEnd, std::max(rest->rc.top, ybot), rest->rc.bottom);
        rest = restEnd;
    }
    CoalesceAdded(r, curBand, prevBand);

    if (!inPlace) {
        FreeRegionNodes(result);
        result->head = temp.head;
        result->tail = temp.tail;
    }
    if (out.failed) {
        FreeRegionNodes(result);
        return false;
    }
    UpdateRegionBound(result);
    result->type = result->head ? COMPLEXREGION : NULLREGION;
    return true;
}

std::atomic<bool> g_tailOps{true};

// The first node of the band that starts at or before node (its band start).
ClipRect* BandStartOf(ClipRect* node) {
    while (node->prev && node->prev->rc.top == node->rc.top)
        node = node->prev;
    return node;
}

// Least left and greatest right of the nodes from head up to last.
void SpanOf(const ClipRect* head, const ClipRect* last, int* left, int* right) {
    *left = head->rc.left;
    *right = head->rc.right;
    for (const ClipRect* n = head;; n = n->next) {
        *left = std::min(*left, n->rc.left);
        *right = std::max(*right, n->rc.right);
        if (n == last) break;
    }
}

// In-place union or subtraction when b starts below some of a's bands, as
// when the rows of a list are invalidated one after the other. The bands of
// a that end at or above b's top come out of the sweep unchanged, so only
// the bands below go through it and the result is linked back after them,
// coalescing across the seam as the sweep would. Answers -1 when there is no
// such band and the whole sweep must run; otherwise as the operation.
int TailBandOp(ClipRegion* a, const ClipRegion* b, BandFn overlap, OneBandFn onlyB) {
    if (!g_tailOps.load(std::memory_order_relaxed) || !a->heap) return -1;
    const int bTop = b->head->rc.top;
    // Bottoms never decrease along the list.
    ClipRect* first = nullptr;
    for (ClipRect* n = a->tail; n && n->rc.bottom > bTop; n = n->prev)
        first = n;
    if (first == a->head) return -1;

    const RECT oldBound = a->rcBound;
    ClipRect* keptTail = first ? first->prev : a->tail;
    ClipRect* seamBand = BandStartOf(keptTail);
    ClipRegion rest;
    InitClipRgn(&rest, a->heap);
    RECT restBound = {0, 0, 0, 0};
    if (first) {
        rest.head = first;
        rest.tail = a->tail;
        rest.type = COMPLEXREGION;
        first->prev = nullptr;
        keptTail->next = nullptr;
        a->tail = keptTail;
        UpdateRegionBound(&rest);
        restBound = rest.rcBound;
    }

    bool ok = true;
    if (rest.head) {
        ok = RegionBandOp(&rest, &rest, b, overlap, CopyBandOp, onlyB);
    } else if (onlyB) {
        // Nothing of a reaches b: b's bands are copied as they are.
        Builder out = {&rest, false};
        for (const ClipRect* band = b->head; band && !out.failed;) {
            const ClipRect* end = BandEnd(band);
            onlyB(out, band, end, band->rc.top, band->rc.bottom);
            band = end;
        }
        ok = !out.failed;
    }
    if (!ok) {
        FreeRegionNodes(&rest);
        FreeRegionNodes(a);
        return 0;
    }
    if (rest.head) {
        keptTail->next = rest.head;
        rest.head->prev = keptTail;
        a->tail = rest.tail;
        CoalesceRegionBands(a, seamBand, rest.head);
    }

    // The bound without a scan of the kept bands where it can be had.
    RECT bound = oldBound;
    bound.bottom = a->tail->rc.bottom;
    if (onlyB) {
        // Both bounds are tight, so the union's is their cover.
        bound.left = std::min(oldBound.left, b->rcBound.left);
        bound.right = std::max(oldBound.right, b->rcBound.right);
    } else {
        // A side that the old tail bands defined alone may have moved in.
        const bool leftKept =
            oldBound.left < restBound.left || (rest.head && rest.rcBound.left == oldBound.left);
        const bool rightKept =
            oldBound.right > restBound.right || (rest.head && rest.rcBound.right == oldBound.right);
        if (!leftKept || !rightKept) {
            int left, right;
            SpanOf(a->head, a->tail, &left, &right);
            bound.left = left;
            bound.right = right;
        }
    }
    a->rcBound = bound;
    a->type = COMPLEXREGION;
    return 1;
}

bool BoundsApart(const ClipRegion* a, const ClipRegion* b) {
    const RECT &ra = a->rcBound, &rb = b->rcBound;
    return rb.left >= ra.right || ra.left >= rb.right || rb.top >= ra.bottom || ra.top >= rb.bottom;
}

// Copies src into dst unless they are the same record.
int CopyUnlessSame(ClipRegion* dst, const ClipRegion* src) {
    return dst == src ? 1 : ClipRgnCopy(dst, src);
}

bool SingleNodeCovers(const ClipRegion* one, const ClipRegion* other) {
    if (!one->head || one->head != one->tail) return false;
    const RECT &r = one->head->rc, &o = other->rcBound;
    return r.left <= o.left && r.top <= o.top && r.right >= o.right && r.bottom >= o.bottom;
}

} // namespace

void SetRegionTailOps(bool enabled) {
    g_tailOps.store(enabled);
}

extern "C" int ClipRgnIntersect(ClipRegion* dst, const ClipRegion* a, const ClipRegion* b) {
    if (!a->head || !b->head || BoundsApart(a, b)) {
        FreeRegionNodes(dst);
        return 0;
    }
    return RegionBandOp(dst, a, b, IntersectBandOp, nullptr, nullptr) ? 1 : 0;
}

// The set operations below answer 1, or 0 with dst emptied when nodes ran out.
extern "C" int SubtractRegion(ClipRegion* dst, const ClipRegion* a, const ClipRegion* b) {
    if (!a->head || !b->head || BoundsApart(a, b)) return CopyUnlessSame(dst, a);
    if (dst == a && dst != b) {
        const int done = TailBandOp(dst, b, SubtractBandOp, nullptr);
        if (done >= 0) return done;
    }
    return RegionBandOp(dst, a, b, SubtractBandOp, CopyBandOp, nullptr) ? 1 : 0;
}

extern "C" int UnionRegion(ClipRegion* dst, const ClipRegion* a, const ClipRegion* b) {
    if (a == b || !a->head) return CopyUnlessSame(dst, b);
    if (!b->head) return CopyUnlessSame(dst, a);
    if (SingleNodeCovers(a, b)) return CopyUnlessSame(dst, a);
    if (SingleNodeCovers(b, a)) return CopyUnlessSame(dst, b);
    if (dst == a) {
        const int done = TailBandOp(dst, b, UnionBandOp, CopyBandOp);
        if (done >= 0) return done;
    }
    return RegionBandOp(dst, a, b, UnionBandOp, CopyBandOp, CopyBandOp) ? 1 : 0;
}

extern "C" int XorRegion(ClipRegion* dst, const ClipRegion* a, const ClipRegion* b) {
    // A region over a caller's node (no heap) borrows the destination's heap.
    ClipRegion onlyA, onlyB;
    InitClipRgn(&onlyA, a->heap ? a->heap : dst->heap);
    InitClipRgn(&onlyB, b->heap ? b->heap : dst->heap);
    int ok = SubtractRegion(&onlyA, a, b) && SubtractRegion(&onlyB, b, a);
    if (ok) {
        ok = UnionRegion(dst, &onlyA, &onlyB);
    } else {
        FreeRegionNodes(dst);
    }
    FreeRegionNodes(&onlyA);
    FreeRegionNodes(&onlyB);
    return ok;
}

extern "C" int AddClipRect(ClipRegion* region, const RECT* rc) {
    if (!RectHasArea(rc)) return 0;
    ClipRect node;
    ClipRegion one;
    MakeRectRegion(&one, &node, rc);
    return UnionRegion(region, region, &one);
}

extern "C" int IntersectClipRect(ClipRegion* region, const RECT* rc) {
    if (!RectHasArea(rc)) {
        FreeRegionNodes(region);
        return 1;
    }
    ClipRect node;
    ClipRegion one;
    MakeRectRegion(&one, &node, rc);
    if (!region->head || BoundsApart(region, &one)) {
        FreeRegionNodes(region);
        return 1;
    }
    // One rectangle (a window's visible area when nothing covers it) is cut
    // in place, without giving its node back and taking another.
    if (region->head == region->tail && g_tailOps.load(std::memory_order_relaxed)) {
        RECT& r = region->head->rc;
        r = RECT{std::max(r.left, rc->left), std::max(r.top, rc->top), std::min(r.right, rc->right),
                 std::min(r.bottom, rc->bottom)};
        region->rcBound = r;
        region->type = COMPLEXREGION;
        return 1;
    }
    // Only a shortage of nodes makes this fail.
    return RegionBandOp(region, region, &one, IntersectBandOp, nullptr, nullptr) ? 1 : 0;
}

extern "C" int SubtractClipRect(ClipRegion* region, const RECT* rc) {
    const RECT& b = region->rcBound;
    if (!RectHasArea(rc) || std::min(b.right, rc->right) < std::max(b.left, rc->left) ||
        std::min(b.bottom, rc->bottom) < std::max(b.top, rc->top))
        return 0;
    ClipRect node;
    ClipRegion one;
    MakeRectRegion(&one, &node, rc);
    return SubtractRegion(region, region, &one);
}
