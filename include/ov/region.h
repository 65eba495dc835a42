/* Clip regions: y-x banded lists of non-overlapping rectangles. */
#ifndef OV_REGION_H
#define OV_REGION_H

#include "ov/blockheap.h"
#include "ov/types.h"

OV_BEGIN_DECLS

typedef struct ClipRect {
    RECT rc;
    struct ClipRect* next;
    struct ClipRect* prev;
} ClipRect;

/* Kinds of a region. */
#define NULLREGION 0    /* no node */
#define SIMPLEREGION 1  /* set from one rectangle */
#define COMPLEXREGION 2 /* result of a region operation */

/*
 * Nodes are sorted by top, then left; nodes of one band share top and bottom,
 * bands do not overlap and rectangles of a band do not overlap. A region owns
 * its nodes, so never copy the record by assignment: use ClipRgnCopy.
 */
typedef struct ClipRegion {
    BYTE type;    /* NULLREGION, SIMPLEREGION or COMPLEXREGION */
    RECT rcBound; /* bounding rectangle of the nodes; all 0 without nodes */
    ClipRect* head;
    ClipRect* tail;
    BlockDataHeap* heap; /* where the nodes come from and go back to */
} ClipRegion;

/* The shared node heap of CreateClipRgn and the device contexts (128 pool blocks). */
extern BlockDataHeap ClipRectHeap;
void InitClipRectHeap(void);
void DestroyClipRectHeap(void);

void InitClipRgn(ClipRegion* region, BlockDataHeap* heap);
ClipRegion* CreateClipRgn(void);
void DestroyClipRgn(ClipRegion* region);
void EmptyClipRgn(ClipRegion* region);
int IsEmptyClipRgn(const ClipRegion* region);
void GetClipRgnBoundRect(const ClipRegion* region, RECT* bound);
int SetClipRgn(ClipRegion* region, const RECT* rc);
int ClipRgnCopy(ClipRegion* dst, const ClipRegion* src);

int PtInRegion(const ClipRegion* region, int x, int y);
int RectInRegion(const ClipRegion* region, const RECT* rc);

/* dst may be the same record as a or b. When no node can be had, dst ends empty
 * and the result is 0. */
int ClipRgnIntersect(ClipRegion* dst, const ClipRegion* a, const ClipRegion* b);
int SubtractRegion(ClipRegion* dst, const ClipRegion* a, const ClipRegion* b);
int UnionRegion(ClipRegion* dst, const ClipRegion* a, const ClipRegion* b);
int XorRegion(ClipRegion* dst, const ClipRegion* a, const ClipRegion* b);

int AddClipRect(ClipRegion* region, const RECT* rc);
int IntersectClipRect(ClipRegion* region, const RECT* rc);
int SubtractClipRect(ClipRegion* region, const RECT* rc);
void OffsetRegion(ClipRegion* region, int dx, int dy);

/* Regions of filled shapes; InitPolygonRegion gives 0 when memory is exhausted. */
int InitCircleRegion(ClipRegion* region, int x, int y, int r);
int InitEllipseRegion(ClipRegion* region, int x, int y, int rx, int ry);
int InitPolygonRegion(ClipRegion* region, const POINT* points, int count);

OV_END_DECLS

#endif
