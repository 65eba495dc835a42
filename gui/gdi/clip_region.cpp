// Clip-region records: set-up, copies, the point and rectangle tests, offset.
#include "gui/gdi/clip_region.h"

#include <algorithm>
#include <cstdlib>

BlockDataHeap ClipRectHeap;

// Records in the pool before each further one is allocated on its own: a
// region of every row of a long list (one band a row) stays in the pool. The
// pool is made at the first record and its untouched pages cost nothing.
constexpr size_t kClipRectPool = 8192;

extern "C" void InitClipRectHeap(void) {
    InitBlockDataHeap(&ClipRectHeap, sizeof(ClipRect), kClipRectPool);
}

extern "C" void DestroyClipRectHeap(void) {
    DestroyBlockDataHeap(&ClipRectHeap);
}

ClipRect* AppendRegionRect(ClipRegion* region, int left, int top, int right, int bottom) {
    auto* node = static_cast<ClipRect*>(BlockDataAlloc(region->heap));
    if (!node) return nullptr;
    node->rc = {left, top, right, bottom};
    node->next = nullptr;
    node->prev = region->tail;
    if (region->tail)
        region->tail->next = node;
    else
        region->head = node;
    region->tail = node;
    return node;
}

void FreeRegionNodes(ClipRegion* region) {
    for (ClipRect* node = region->head; node;) {
        ClipRect* next = node->next;
        BlockDataFree(region->heap, node);
        node = next;
    }
    region->type = NULLREGION;
    region->rcBound = {0, 0, 0, 0};
    region->head = region->tail = nullptr;
}

void UpdateRegionBound(ClipRegion* region) {
    if (!region->head) {
        region->rcBound = {0, 0, 0, 0};
        return;
    }
    RECT bound = {region->head->rc.left, region->head->rc.top, region->head->rc.right,
                  region->tail->rc.bottom};
    for (const ClipRect* node = region->head->next; node; node = node->next) {
        bound.left = std::min(bound.left, node->rc.left);
        bound.right = std::max(bound.right, node->rc.right);
    }
    region->rcBound = bound;
}

void MakeRectRegion(ClipRegion* region, ClipRect* node, const RECT* rc) {
    node->rc = *rc;
    node->next = node->prev = nullptr;
    region->type = SIMPLEREGION;
    region->rcBound = *rc;
    region->head = region->tail = node;
    region->heap = nullptr;
}

extern "C" void InitClipRgn(ClipRegion* region, BlockDataHeap* heap) {
    region->type = NULLREGION;
    region->rcBound = {0, 0, 0, 0};
    region->head = region->tail = nullptr;
    region->heap = heap;
}

extern "C" ClipRegion* CreateClipRgn(void) {
    auto* region = static_cast<ClipRegion*>(malloc(sizeof(ClipRegion)));
    if (region) InitClipRgn(region, &ClipRectHeap);
    return region;
}

extern "C" void DestroyClipRgn(ClipRegion* region) {
    if (!region) return;
    FreeRegionNodes(region);
    free(region);
}

extern "C" void EmptyClipRgn(ClipRegion* region) {
    FreeRegionNodes(region);
}

extern "C" int IsEmptyClipRgn(const ClipRegion* region) {
    return region->head == nullptr;
}

extern "C" void GetClipRgnBoundRect(const ClipRegion* region, RECT* bound) {
    *bound = region->rcBound;
}

// Rectangles without area (including inverted ones) are refused: a node
// without area would break the band order of every later operation.
extern "C" int SetClipRgn(ClipRegion* region, const RECT* rc) {
    if (!RectHasArea(rc)) return 0;
    FreeRegionNodes(region);
    if (!AppendRegionRect(region, rc->left, rc->top, rc->right, rc->bottom)) return 0;
    region->type = SIMPLEREGION;
    region->rcBound = *rc;
    return 1;
}

// On a node shortage dst ends empty and the copy reports 0.
extern "C" int ClipRgnCopy(ClipRegion* dst, const ClipRegion* src) {
    if (dst == src) return 0;
    FreeRegionNodes(dst);
    for (const ClipRect* node = src->head; node; node = node->next) {
        if (!AppendRegionRect(dst, node->rc.left, node->rc.top, node->rc.right, node->rc.bottom)) {
            FreeRegionNodes(dst);
            return 0;
        }
    }
    dst->type = src->type;
    dst->rcBound = src->rcBound;
    return 1;
}

extern "C" int PtInRegion(const ClipRegion* region, int x, int y) {
    if (!region->head || y >= region->tail->rc.bottom || y < region->head->rc.top) return 0;
    const ClipRect* node = region->head;
    while (node && y >= node->rc.bottom)
        node = node->next;
    // Only the band that contains row y can hold the point.
    const int bandTop = node->rc.top;
    for (; node && node->rc.top == bandTop; node = node->next) {
        if (x >= node->rc.left && x < node->rc.right && y >= node->rc.top) return 1;
    }
    return 0;
}

// A rectangle without area covers no pixel, so it overlaps nothing.
extern "C" int RectInRegion(const ClipRegion* region, const RECT* rc) {
    const RECT& b = region->rcBound;
    if (!region->head || !RectHasArea(rc) || rc->left >= b.right || b.left >= rc->right ||
        rc->top >= b.bottom || b.top >= rc->bottom)
        return 0;
    for (const ClipRect* node = region->head; node; node = node->next) {
        if (node->rc.bottom <= rc->top) continue;
        if (node->rc.top >= rc->bottom) return 0;
        if (node->rc.left < rc->right && node->rc.right > rc->left) return 1;
    }
    return 0;
}

extern "C" void OffsetRegion(ClipRegion* region, int dx, int dy) {
    for (ClipRect* node = region->head; node; node = node->next) {
        node->rc.left += dx;
        node->rc.right += dx;
        node->rc.top += dy;
        node->rc.bottom += dy;
    }
    if (region->head) {
        region->rcBound.left += dx;
        region->rcBound.right += dx;
        region->rcBound.top += dy;
        region->rcBound.bottom += dy;
    }
}

void AddRegionHLine(void* context, int x1, int x2, int y) {
    auto* region = static_cast<ClipRegion*>(context);
    const RECT run = {std::min(x1, x2), y, std::max(x1, x2) + 1, y + 1};
    if (!region->head) {
        SetClipRgn(region, &run);
        return;
    }
    ClipRect node;
    ClipRegion one;
    MakeRectRegion(&one, &node, &run);
    UnionRegion(region, region, &one);
}
