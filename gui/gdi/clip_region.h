// Helpers shared by the clip-region files; not part of the exported interface.
#pragma once

#include "ov/region.h"

// A rectangle covers no pixel unless left < right and top < bottom.
inline bool RectHasArea(const RECT* rc) {
    return rc->left < rc->right && rc->top < rc->bottom;
}

// Takes a node from the region's heap and links it after the tail; null when
// no node can be had.
ClipRect* AppendRegionRect(ClipRegion* region, int left, int top, int right, int bottom);

// Returns every node to the region's heap and clears the record (heap kept).
void FreeRegionNodes(ClipRegion* region);

void UpdateRegionBound(ClipRegion* region);

// A one-node region over a caller-owned node, for the operations that take a
// rectangle; it has no heap and must never be emptied.
void MakeRectRegion(ClipRegion* region, ClipRect* node, const RECT* rc);

// Span callback of the shape generators: adds the row y from x1 to x2, both
// ends included, to the ClipRegion given as context.
void AddRegionHLine(void* context, int x1, int x2, int y);

// Union and subtraction in place work only on the bands at and below the
// other region's top when the bands above cannot change, and a one-rectangle
// region is cut to a rectangle in place; off, every call sweeps the whole
// region (tests compare the two).
void SetRegionTailOps(bool enabled);
